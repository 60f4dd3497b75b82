/*
 * Tests UciLicence: its check of the eleven-digit licence form, how it reads the nation from the
 * older form, and the warning checkUCI shows for an athlete without a valid licence. It also tests
 * UCIValidator's states and text colours. A TestEnvironment collects the message boxes, and init
 * empties it before each test, so every test counts only its own boxes.
 */
#include "records/Athlete.h"
#include "records/UCIValidator.h"
#include "records/UciLicence.h"
#include "support/TestEnvironment.h"

#include <QTest>
#include <QTextDocument>

class tst_UciLicence : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void validForm_data();
    void validForm();
    void setLicenceRemovesBlanks();
    void lizense2Nation_data();
    void lizense2Nation();
    void checkUCI();
    void checkUCIShowsTheNameAsWritten();
    void validator_data();
    void validator();

private:
    TestEnvironment environment;
};

void tst_UciLicence::init()
{
    environment.clearBoxes();
}

void tst_UciLicence::validForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Only exactly eleven digits form a valid licence; the older form of letters and digits is not
    // one.
    QTest::newRow("eleven digits") << "10012345678" << true;
    QTest::newRow("ten digits") << "1001234567" << false;
    QTest::newRow("twelve digits") << "100123456789" << false;
    QTest::newRow("old form") << "GER19800101" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_UciLicence::validForm()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    UciLicence licence;
    // The assignment and the static isValid are checked to agree on each text.
    licence = text;
    QCOMPARE(licence.isValid(), valid);
    QCOMPARE(UciLicence::isValid(text), valid);
}

void tst_UciLicence::setLicenceRemovesBlanks()
{
    const QString typed = "  100 123 456 78 ";
    UciLicence licence;
    // setLicence drops every blank, turning these 17 characters into 11 digits. The assignment
    // further down stores the text as typed, so it stays invalid.
    licence.setLicence(typed);
    QCOMPARE(licence.text(), QString("10012345678"));
    QVERIFY(licence.isValid());
    licence = typed;
    QCOMPARE(licence.text(), typed);
    QVERIFY(!licence.isValid());
}

void tst_UciLicence::lizense2Nation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("nation");
    // Only three capitals directly followed by eight digits name a nation. Lower case, a ninth
    // digit, a leading blank or the digits-only form give an empty string.
    QTest::newRow("old form") << "GER19800101"
                              << "GER";
    QTest::newRow("lower case") << "ger19800101"
                                << "";
    QTest::newRow("ninth digit") << "GER198001011"
                                 << "";
    QTest::newRow("leading blank") << " GER19800101"
                                   << "";
    QTest::newRow("uci id") << "10012345678"
                            << "";
}

void tst_UciLicence::lizense2Nation()
{
    QFETCH(QString, text);
    QTEST(UciLicence::lizense2Nation(text), "nation");
}

void tst_UciLicence::checkUCI()
{
    Athlete athlete;
    athlete.setName("Hans Müller");
    // With the second argument true the check fails without a box; with false it shows one warning
    // box.
    QVERIFY(!UciLicence::checkUCI(athlete, true));
    QVERIFY(environment.boxes().isEmpty());

    QVERIFY(!UciLicence::checkUCI(athlete, false));
    QCOMPARE(environment.boxes().size(), 1);
    const OrvoMessageBox::Shown box = environment.boxes().first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QString("UCI-Licence"));
    QVERIFY(box.text.startsWith("Für den Sportler <b>Hans Müller</b> ist nicht die"));

    athlete.licence().setLicence("10012345678");
    // A valid licence passes and adds no box, so the count stays at one.
    QVERIFY(UciLicence::checkUCI(athlete, false));
    QCOMPARE(environment.boxes().size(), 1);
}

// A name from a file may hold markup characters: the box shows them as
// written instead of reading them as its own markup.
void tst_UciLicence::checkUCIShowsTheNameAsWritten()
{
    Athlete athlete;
    athlete.setFamilyname("<b>A&B</b>");
    QVERIFY(!UciLicence::checkUCI(athlete, false));
    QTextDocument shown;
    // Reading the box text as HTML turns escaped characters back into themselves and removes real
    // tags, so the plain text holds the name's tags only if the name was escaped.
    shown.setHtml(environment.lastBoxText());
    // The name as the program composes it: the missing first name leaves
    // its blank before the family name.
    QVERIFY2(shown.toPlainText().startsWith("Für den Sportler  <b>A&B</b> ist nicht die"),
             qPrintable(shown.toPlainText()));
}

void tst_UciLicence::validator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    // Digits short of eleven and any text past eleven digits stay Intermediate; only input that
    // starts with a letter is Invalid.
    QTest::newRow("empty field may be left empty") << "" << int(QValidator::Intermediate);
    QTest::newRow("one digit") << "1" << int(QValidator::Intermediate);
    QTest::newRow("ten digits") << "1001234567" << int(QValidator::Intermediate);
    QTest::newRow("eleven digits") << "10012345678" << int(QValidator::Acceptable);
    QTest::newRow("eleven digits and a letter") << "10012345678a" << int(QValidator::Intermediate);
    QTest::newRow("twelve digits") << "100123456789" << int(QValidator::Intermediate);
    QTest::newRow("letter first") << "a1001234567" << int(QValidator::Invalid);
}

void tst_UciLicence::validator()
{
    QFETCH(QString, input);
    QFETCH(int, state);
    UCIValidator validator(nullptr);
    // validate must leave the cursor position as it was.
    int pos = 3;
    QCOMPARE(int(validator.validate(input, pos)), state);
    QCOMPARE(pos, 3);
    // The palette's text is red for every state but Acceptable.
    const QColor text = UCIValidator::paletteFor(QValidator::State(state)).color(QPalette::Text);
    QCOMPARE(text == QColor("red"), state != QValidator::Acceptable);
}

QTEST_MAIN(tst_UciLicence)
#include "tst_UciLicence.moc"
