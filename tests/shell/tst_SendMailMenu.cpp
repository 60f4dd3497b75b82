/*
 * Tests of the mail menu. Before each test a fresh ShellFixture is built, and after it the fixture
 * is dropped. LinkCapture collects the mailto links that sendMail hands on, and TestEnvironment
 * records the message boxes it shows. The tests write the separator and attach keyword straight
 * into QSettings, then check how sendMail and mailUrl build the link from them and how the menu
 * marks and stores them.
 */
#include "support/LinkCapture.h"
#include "support/ShellFixture.h"
#include "support/TestEnvironment.h"

#include "shell/SendMailMenu.h"

#include <QActionGroup>
#include <QDir>
#include <QSettings>
#include <QUrlQuery>
#include <QtTest>

namespace {
// Returns the checked actions in menu order; theMenuShowsTheStoredChoices relies on the separator
// entry coming before the keyword entry.
QList<QAction*> checked(const QMenu& menu)
{
    QList<QAction*> result;
    for (QAction* action : menu.actions()) {
        if (action->isChecked())
            result << action;
    }
    return result;
}

// Gives the first action whose text matches exactly, or nullptr; callers trigger the result at
// once, so the texts must match real entries.
QAction* entry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}
} // namespace

class TestSendMailMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixture.reset(new ShellFixture); }
    void cleanup() { fixture.reset(); }

    void theFirstMailStoresTheDefaultsAfterTwoBoxes()
    {
        TestEnvironment environment;
        LinkCapture capture;
        // With nothing stored yet, the first send asks two boxes, separator first, then keyword,
        // and stores "," and "attach=".
        SendMailMenu::sendMail({}, "s", "b", {"/tmp/m.xml"});
        QCOMPARE(environment.boxes().size(), 2);
        QVERIFY(environment.boxTexts().at(0).startsWith("Das Trennzeichen"));
        QVERIFY(environment.boxTexts().at(1).startsWith("Das Schlüsselwort"));
        QCOMPARE(QSettings().value("MailSeparator").toString(), QString(","));
        QCOMPARE(QSettings().value("MailAttach").toString(), QString("attach="));
        QCOMPARE(capture.links().size(), 1);

        environment.clearBoxes();
        // The defaults are now stored, so a second send shows no box at all.
        SendMailMenu::sendMail({}, "s", "b", {});
        QCOMPARE(environment.boxes().size(), 0);
    }

    void theLinkHasItsPartsInOrder()
    {
        QSettings().setValue("MailSeparator", ";");
        QSettings().setValue("MailAttach", "attachment=");
        LinkCapture capture;
        SendMailMenu::sendMail({"a@b.de", "c@d.de"}, "Meldung Cup", "Hallo\nWelt",
                               {"/tmp/a b.xml"});
        QCOMPARE(capture.links().size(), 1);
        // Recipients are joined by the stored ";". The body gets a blank line, "Attachment:" and
        // the path, all fully encoded, so "/" becomes %2F. The keyword item ends the link with "/"
        // kept and the space as %20.
        QCOMPARE(capture.links().first().toEncoded(),
                 QByteArray("mailto:a@b.de;c@d.de?subject=Meldung%20Cup"
                            "&body=Hallo%0AWelt%0A%0AAttachment%3A%0A%2Ftmp%2Fa%20b.xml"
                            "&attachment=/tmp/a%20b.xml"));
    }

    void namesCannotCutOrExtendTheLink_data()
    {
        QTest::addColumn<QString>("club");
        QTest::addColumn<QString>("written");
        // "&" would start a new query item and a double quote is rewritten, so both change in
        // subject and body; "#", "?" and "%" survive because they are percent-encoded.
        QTest::newRow("ampersand") << "Rad & Sport"
                                   << "Rad + Sport";
        QTest::newRow("double quote") << "RV \"Adler\""
                                      << "RV 'Adler'";
        QTest::newRow("hash") << "RV #1"
                              << "RV #1";
        QTest::newRow("question mark and percent") << "RV? 100%"
                                                   << "RV? 100%";
    }

    void namesCannotCutOrExtendTheLink()
    {
        QFETCH(QString, club);
        QFETCH(QString, written);
        QSettings().setValue("MailSeparator", ",");
        QSettings().setValue("MailAttach", "attach=");
        const QString file = QDir::temp().filePath(club + ".xml");
        const QUrl url = SendMailMenu::mailUrl({}, "Meldung " + club, "Der " + club, {file});

        // A raw "#" would start a fragment, and a raw "&" would add a fourth item.
        QVERIFY(!url.hasFragment());
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 3);
        QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), "Meldung " + written);
        QVERIFY(
            query.queryItemValue("body", QUrl::FullyDecoded).startsWith("Der " + written + "\n"));
        // The attachment path keeps the club name unaltered, including "&" or quotes, and is only
        // encoded.
        QCOMPARE(query.queryItemValue("attach", QUrl::FullyDecoded), file);
        QVERIFY(url.toEncoded().endsWith(QUrl::toPercentEncoding(file, "/:")));
    }

    void theMenuShowsTheStoredChoices()
    {
        {
            SendMailMenu menu(nullptr);
            // A menu built with nothing stored marks no entry.
            QCOMPARE(checked(menu).size(), 0);
        }
        QSettings().setValue("MailSeparator", ";");
        QSettings().setValue("MailAttach", "attachment=");
        SendMailMenu menu(nullptr);
        QCOMPARE(menu.title(), QString("Email"));
        const QList<QAction*> marks = checked(menu);
        QCOMPARE(marks.size(), 2);
        QCOMPARE(marks.at(0)->text(), QString("Semikolon (Outlook)"));
        QCOMPARE(marks.at(1)->text(), QString("attachment="));
    }

    void choosingAnEntryStoresIt()
    {
        SendMailMenu menu(nullptr);
        entry(menu, "Semikolon (Outlook)")->trigger();
        entry(menu, "attachment=")->trigger();
        QCOMPARE(SendMailMenu::addressSeparator(), QChar(';'));
        QCOMPARE(SendMailMenu::attachKeyword(), QString("attachment="));
        // Passing nullptr to setSeparator leaves the stored ";" as it is.
        menu.setSeparator(nullptr);
        QCOMPARE(SendMailMenu::addressSeparator(), QChar(';'));
    }

private:
    QScopedPointer<ShellFixture> fixture;
};

QTEST_MAIN(TestSendMailMenu)
#include "tst_SendMailMenu.moc"
