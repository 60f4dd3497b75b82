/*
 * Qt Test cases for the small input widgets. OrvoLineEdit is checked for colouring its text by its
 * validator, for showing the start of long text, and for reporting clicks only while read-only.
 * EmailEdit's colour is checked against its static validator, OrvoComboBox against the width it
 * keeps, and NationSelector against its fixed code list and capital-only typing. Each _data slot
 * feeds rows that the matching test reads with QFETCH.
 */
#include "widgets/EmailEdit.h"
#include "widgets/NationSelector.h"
#include "widgets/OrvoComboBox.h"
#include "widgets/OrvoLineEdit.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Style sheets are compared as exact strings, so the spacing here must match what the widgets set.
const QString red = "QLineEdit { color: red;}";
const QString black = "QLineEdit { color: black;}";

// A view that listens to clicks on its read-only fields.
class FieldOwner : public QWidget
{
    Q_OBJECT

public:
    // Rises only through emitFocused. The test makes no connection itself, so a rise shows the
    // edit reached its parent.
    int clicks = 0;

public slots:
    void emitFocused() { ++clicks; }
};

} // namespace

class TestSmallInputs : public QObject
{
    Q_OBJECT

private slots:
    void lineEditColoursByItsValidator_data()
    {
        QTest::addColumn<bool>("withValidator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("style");
        // Without a validator every text counts as acceptable and stays black.
        QTest::newRow("no validator, any text") << false << "abc" << black;
        QTest::newRow("acceptable") << true << "42" << black;
        // 420 lies outside 1..99 and empty text is only intermediate; both must turn red.
        QTest::newRow("out of range") << true << "420" << red;
        QTest::newRow("empty") << true << "" << red;
    }

    void lineEditColoursByItsValidator()
    {
        QFETCH(bool, withValidator);
        QFETCH(QString, text);
        QFETCH(QString, style);
        OrvoLineEdit edit;
        if (withValidator)
            edit.setValidator(new QIntValidator(1, 99, &edit));
        // Setting "x" first makes the tested text a real change, so even the empty row passes
        // through the colouring path.
        edit.setText("x");
        edit.setText(text);
        QCOMPARE(edit.styleSheet(), style);
    }

    void lineEditShowsTheBeginningOfALongText()
    {
        OrvoLineEdit edit;
        // At 40 px, 200 characters overflow, so cursor position 0 shows the text is scrolled to
        // its beginning.
        edit.resize(40, 20);
        edit.setText(QString(200, 'w'));
        QCOMPARE(edit.cursorPosition(), 0);
        // The constructor taking text must give the same start as setText.
        const OrvoLineEdit made(QString(200, 'w'));
        QCOMPARE(made.cursorPosition(), 0);
    }

    void readOnlyLineEditReportsClicksToItsParent()
    {
        FieldOwner owner;
        auto* edit = new OrvoLineEdit("shown", &owner);
        QSignalSpy focused(edit, &OrvoLineEdit::focused);

        // An editable edit takes the click itself and emits nothing.
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(focused.count(), 0);

        edit->setReadOnly(true);
        // Repeating setReadOnly(true) must not add a second report: one click still counts once.
        edit->setReadOnly(true);
        QVERIFY(!edit->hasFrame());
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(focused.count(), 1);
        QCOMPARE(owner.clicks, 1);

        edit->setReadOnly(false);
        QVERIFY(edit->hasFrame());
        // Leaving read-only restores the frame and the Text background role.
        QCOMPARE(edit->backgroundRole(), QPalette::Text);
    }

    void emailAddressesInRedAndBlack_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("style");
        QTest::newRow("usual") << "anna.berg@club-west.de" << black;
        QTest::newRow("capitals") << "ANNA@CLUB.INFO" << black;
        QTest::newRow("empty") << "" << red;
        QTest::newRow("no domain dot") << "anna@club" << red;
        // The rows bound the top-level part: "de" and "info" pass, while one letter or five
        // letters fail.
        QTest::newRow("one letter top level") << "anna@club.d" << red;
        QTest::newRow("five letters top level") << "anna@club.trade" << red;
        QTest::newRow("no at sign") << "anna.club.de" << red;
    }

    void emailAddressesInRedAndBlack()
    {
        QFETCH(QString, address);
        QFETCH(QString, style);
        EmailEdit edit;
        edit.setText("x");
        edit.setText(address);
        QCOMPARE(edit.styleSheet(), style);

        QLineEdit other;
        // The static validator must agree with EmailEdit's colour for every address.
        other.setValidator(EmailEdit::createValidator(&other));
        other.setText(address);
        QCOMPARE(other.hasAcceptableInput(), style == black);
    }

    void comboWidensToItsLongestEntryOnly()
    {
        OrvoComboBox combo(nullptr, "discipline");
        QCOMPARE(combo.objectName(), QString("discipline"));
        QCOMPARE(combo.inputMethodHints(), Qt::ImhNoPredictiveText);
        combo.insertStringList({});
        QCOMPARE(combo.count(), 0);
        // With no entries the combo keeps a minimum width of 18.
        QCOMPARE(combo.minimumWidth(), 18);

        combo.insertStringList({"1er", "Einer Kunstradsport"});
        const int wide = combo.minimumWidth();
        QVERIFY(wide > 18);
        combo.insertStringList({"x"});
        // A shorter entry must not shrink the width set by the longest one.
        QCOMPARE(combo.minimumWidth(), wide);
        QCOMPARE(combo.count(), 3);

        // The flag makes the combo editable, and a null name leaves objectName empty.
        OrvoComboBox editable(true, nullptr, nullptr);
        QVERIFY(editable.isEditable());
        QVERIFY(editable.objectName().isEmpty());
    }

    void nationSelectorShowsStoredCodes_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<bool>("nullCode");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("firstItem");
        QTest::newRow("built-in") << QByteArray("GER") << false << 12 << "ARM";
        // An unknown code appears as item 0 while the count stays 36, so it takes that slot
        // instead of adding one.
        QTest::newRow("unknown code") << QByteArray("XYZ") << false << 0 << "XYZ";
        QTest::newRow("other case is unknown") << QByteArray("ger") << false << 0 << "ger";
        QTest::newRow("empty") << QByteArray("") << false << 0 << "";
        // A null pointer changes nothing, so "BEL" stays selected at index 3.
        QTest::newRow("null leaves the selection") << QByteArray() << true << 3 << "ARM";
    }

    void nationSelectorShowsStoredCodes()
    {
        QFETCH(QByteArray, code);
        QFETCH(bool, nullCode);
        QFETCH(int, index);
        QFETCH(QString, firstItem);
        NationSelector selector(nullptr, "BEL");
        QCOMPARE(selector.count(), 36);
        QCOMPARE(selector.currentIndex(), 3);

        selector.setCurrentText(nullCode ? nullptr : code.constData());
        QCOMPARE(selector.currentIndex(), index);
        QCOMPARE(selector.itemText(0), firstItem);
        QCOMPARE(selector.count(), 36);

        // Choosing "ARM" afterwards must find it at index 0 again, whatever the row put there.
        selector.setCurrentText("ARM");
        QCOMPARE(selector.currentIndex(), 0);
    }

    void nationSelectorTakesThreeCapitalsOnly()
    {
        NationSelector selector(nullptr, QString("GER"));
        QLineEdit* edit = selector.lineEdit();
        QVERIFY(edit);
        edit->clear();

        // Lower-case keys come out as capitals, and the text stays red until three letters make a
        // known code.
        QTest::keyClicks(edit, "ge");
        QCOMPARE(edit->text(), QString("GE"));
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::red));

        QTest::keyClicks(edit, "rm");
        QCOMPARE(edit->text(), QString("GER"));
        QVERIFY(edit->palette().color(QPalette::Text) != QColor(Qt::red));
    }

    void nationSelectorOutlivesItsLineEdit()
    {
        // Turning editing off removes the line edit, and deleting the selector afterwards must
        // still work.
        auto* selector = new NationSelector(nullptr, "AUT");
        selector->setEditable(false);
        QVERIFY(!selector->lineEdit());
        delete selector;
    }
};

QTEST_MAIN(TestSmallInputs)
#include "tst_SmallInputs.moc"
