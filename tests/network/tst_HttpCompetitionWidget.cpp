/*
 * Tests the competition-calendar dialog against the fake server. Each test sets the JSON reply of
 * the calendar route and asks for a date range. It waits with settle() until the request queue is
 * idle, then inspects the tabs, the grid layout, the labels and the selection signal. Every test
 * gets a new bench with one try and "today" fixed at 2026-05-11. The dialog is deleted before the
 * bench, and any log line naming another host fails the test. The last two tests cover the flags
 * from getLogo: built-in drawings, and picture files read from the current folder within size
 * limits.
 */
#include "network/CompetitionButton.h"
#include "network/HttpCompetitionWidget.h"
#include "network/HttpEngine.h"
#include "network/getLogo.h"
#include "support/LinkCapture.h"
#include "support/NetworkBench.h"
#include "support/OversizedPicture.h"
#include "support/TestFolder.h"

#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Lets QSignalSpy store a Competition and value<Competition>() take it back out.
Q_DECLARE_METATYPE(Competition)

namespace {
// Builds one calendar record; the place is "Halle " followed by the name, so tests can check the
// place they picked.
QJsonObject entry(const QString& date, const QString& nation, const QString& name,
                  const QString& url = QString())
{
    return QJsonObject{{"date", date},
                       {"name", name},
                       {"place", "Halle " + name},
                       {"nation", nation},
                       {"url", url}};
}
} // namespace

class TestHttpCompetitionWidget : public QObject
{
    Q_OBJECT

private:
    // A new bench is made in init and deleted in cleanup; server and log point into it and die
    // with it.
    NetworkBench* bench = nullptr;
    FakeHttpServer* server = nullptr;
    EngineLog* log = nullptr;
    HttpCompetitionWidget* dialog = nullptr;
    LinkCapture links;

    QTabWidget* tabs() { return dialog->findChild<QTabWidget*>(); }

    // The route is set before the search starts, so the first request already finds the reply.
    void search(const QJsonArray& reply)
    {
        server->setRoute("/calendarquery.php", 200, QJsonDocument(reply).toJson());
        // Asks for 9 to 13 May, the dates the test entries use.
        dialog->showCompetitions(QDate(2026, 5, 9), QDate(2026, 5, 13));
    }

    // Only visible labels count, so a hidden message left from an earlier search is not found.
    QLabel* visibleLabelWith(const QString& text)
    {
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().contains(text))
                return label;
        }
        return nullptr;
    }

    QLabel* labelOf(int tab, int entryIndex)
    {
        // value() gives nullptr when the tab has fewer labels than entryIndex + 1.
        return tabs()->widget(tab)->findChildren<QLabel*>().value(entryIndex);
    }

private slots:
    // Registered at run time as well, for the QVariant held by the signal spy.
    void initTestCase() { qRegisterMetaType<Competition>(); }

    void init()
    {
        bench = new NetworkBench(1);
        server = bench->server();
        log = bench->log();
        // With "today" fixed, the date field shows 11 May, as oneTabPerNation checks.
        bench->environment().setToday(QDate(2026, 5, 11));
        dialog = new HttpCompetitionWidget(nullptr);
        links.clear();
    }

    void cleanup()
    {
        delete dialog;
        // Read before deleting the bench, because the bench owns the log.
        const QString offHost = bench->offHostAddresses();
        delete bench;
        // Checked after the bench is gone, so a failure still leaves nothing behind; the message
        // lists the offending lines.
        QVERIFY2(offHost.isEmpty(), qPrintable(offHost));
    }

    // Five entries from four nations: GER appears twice but gets one tab, tabs follow first
    // appearance, and "INT" is shown as "international" without an icon.
    void oneTabPerNation()
    {
        search({entry("2026-05-10", "GER", "a"), entry("2026-05-11", "SUI", "b"),
                entry("2026-05-12", "GER", "c"), entry("2026-05-13", "AUT", "d"),
                entry("2026-05-13", "INT", "e")});
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QString("Wettbewerbe"));
        QVERIFY(bench->settle());
        QCOMPARE(tabs()->count(), 4);
        QCOMPARE(tabs()->tabText(0), QString("GER"));
        QCOMPARE(tabs()->tabText(1), QString("SUI"));
        QCOMPARE(tabs()->tabText(2), QString("AUT"));
        QCOMPARE(tabs()->tabText(3), QString("international"));
        // SUI has a built-in flag (see builtInFlags), so its tab carries an icon.
        QVERIFY(!tabs()->tabIcon(1).isNull());
        QVERIFY(tabs()->tabIcon(3).isNull());
        QCOMPARE(dialog->findChild<QDateEdit*>()->date(), QDate(2026, 5, 11));
        dialog->resize(700, 300);
        tabs()->setCurrentIndex(0);
        // Saves a picture of the dialog in the temporary folder for a person to look at.
        dialog->grab().save(QDir::temp().filePath("calendar-dialog.png"));
    }

    // Five entries take three rows. The fifth (layout item 4) starts row 2 at column 0, and row 3
    // is an extra row with stretch 10, which makes four rows in all.
    void fiveEntriesFillThreeRows()
    {
        QJsonArray reply;
        for (int i = 1; i <= 5; ++i)
            reply << entry("2026-05-10", "GER", QString::number(i));
        search(reply);
        QVERIFY(bench->settle());
        QCOMPARE(tabs()->count(), 1);
        auto* grid = qobject_cast<QGridLayout*>(tabs()->widget(0)->layout());
        QCOMPARE(grid->rowCount(), 4);
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(4, &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, 2);
        QCOMPARE(column, 0);
        QCOMPARE(grid->rowStretch(3), 10);
    }

    // An entry with an empty nation goes into one tab named after the portal.
    void resultWithoutNationShowsTheProvider()
    {
        search({entry("2026-05-10", "", "a")});
        QVERIFY(bench->settle());
        QCOMPARE(tabs()->count(), 1);
        // The bench cleared the settings, so the expected name is this default unless the widget
        // stored another.
        QCOMPARE(tabs()->tabText(0), QSettings().value("portalName", "Tarv-Portal").toString());
    }

    // The spy is created before the click so it sees the emission.
    void okButtonPicksTheCompetition()
    {
        search({entry("2026-05-10", "GER", "Pokal")});
        QVERIFY(bench->settle());
        QCOMPARE(tabs()->count(), 1);
        QSignalSpy spy(dialog, &HttpCompetitionWidget::WettkampfSelected);
        auto* button = tabs()->widget(0)->findChild<CompetitionButton*>();
        QCOMPARE(button->text(), QString("OK"));
        // One click emits exactly one selection: date, place and name come from the entry, the
        // organiser is empty, the id is 0, and the dialog closes.
        button->click();
        QCOMPARE(spy.size(), 1);
        const Competition picked = spy.first().first().value<Competition>();
        QCOMPARE(picked.date, QDate(2026, 5, 10));
        QCOMPARE(picked.ort, QString("Halle Pokal"));
        QCOMPARE(picked.name, QString("Pokal"));
        QVERIFY(picked.veranstalter.isEmpty());
        QCOMPARE(picked.id, 0);
        QVERIFY(!dialog->isVisible());
    }

    // Only a web address turns the name into a link. A file address gives plain text, and markup
    // in the name is escaped instead of rendered.
    void calendarTextsAreShownAsText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<bool>("link");
        QTest::newRow("web page") << "Pokal"
                                  << "https://example.invalid/pokal"
                                  << "<a href=\"https://example.invalid/pokal\">Pokal</a>" << true;
        QTest::newRow("no address") << "Pokal"
                                    << ""
                                    << "Pokal" << false;
        QTest::newRow("local file") << "Pokal"
                                    << "file:///etc/passwd"
                                    << "Pokal" << false;
        QTest::newRow("markup in the name") << "<img src=x>Cup"
                                            << ""
                                            << "&lt;img src=x&gt;Cup" << false;
    }

    // The label starts with the escaped name in bold. Activating the row's address must reach the
    // captured links only in the web-page row.
    void calendarTextsAreShownAsText()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, shownName);
        QFETCH(bool, link);
        search({entry("2026-05-10", "GER", name, url)});
        QVERIFY(bench->settle());
        QCOMPARE(tabs()->count(), 1);
        QLabel* label = labelOf(0, 0);
        QVERIFY(label->text().startsWith("<b>" + shownName + "</b><br>"));
        // Emitting linkActivated stands in for a click on the link.
        emit label->linkActivated(url);
        QCOMPARE(links.links().size(), link ? 1 : 0);
    }

    // "go" searches two days either side of the chosen date: 4 July gives 2 to 6 July.
    void goSearchesAroundTheChosenDay()
    {
        server->setRoute("/calendarquery.php", 200, "[]");
        dialog->findChild<QDateEdit*>()->setDate(QDate(2026, 7, 4));
        const auto buttons = dialog->findChildren<QToolButton*>();
        for (QToolButton* button : buttons) {
            // The tool button is found by its text "go".
            if (button->text() == "go")
                button->click();
        }
        QVERIFY(bench->settle());
        QCOMPARE(server->requests().size(), 1);
        // query() is fully decoded, so the dates compare as plain text.
        QCOMPARE(server->requests().first().query(), QString("FROM=2026-07-02&UNTIL=2026-07-06"));
        QCOMPARE(tabs()->count(), 0);
    }

    // A calendar that cannot be read says so in the dialog, and a new
    // search starts without the old message.
    void aCalendarThatCannotBeReadIsToldInTheDialog_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("told");
        QTest::newRow("no server") << false << "ist nicht erreichbar";
        QTest::newRow("garbage") << true << "ist kein lesbarer Wettkampfkalender";
    }

    // The garbage row gets an HTML page instead of JSON. The no-server row closes the listener
    // first, so the connection is refused.
    void aCalendarThatCannotBeReadIsToldInTheDialog()
    {
        QFETCH(bool, reachable);
        QFETCH(QString, told);
        server->setRoute("/calendarquery.php", 200, "<html>Wartungsarbeiten</html>");
        if (!reachable)
            server->close();
        dialog->showCompetitions(QDate(2026, 5, 9), QDate(2026, 5, 13));
        QVERIFY(bench->settle());
        QLabel* failure = visibleLabelWith(told);
        QVERIFY(failure);
        QCOMPARE(tabs()->count(), 0);
        dialog->resize(500, 250);
        dialog->grab().save(QDir::temp().filePath("calendar-failure.png"));

        // Checked right after the call, before any reply: the old message must already be hidden
        // when the new search starts.
        dialog->showCompetitions(QDate(2026, 5, 9), QDate(2026, 5, 13));
        QVERIFY(!failure->isVisible());
    }

    // The Swiss flag is 32×32, red with a white cross; the samples probe the cross and the red
    // just beside its arm. The Austrian flag is 48×32, with red up to row 10, white from row 11
    // and red again at row 22.
    void builtInFlags()
    {
        const QImage swiss = getLogo("SUI").toImage();
        QCOMPARE(swiss.size(), QSize(32, 32));
        QCOMPARE(swiss.pixelColor(0, 0), QColor("#FF0000"));
        QCOMPARE(swiss.pixelColor(16, 8), QColor(Qt::white));
        QCOMPARE(swiss.pixelColor(16, 16), QColor(Qt::white));
        QVERIFY(swiss.pixelColor(13, 8) != QColor(Qt::white));
        QCOMPARE(swiss.pixelColor(12, 8), QColor("#FF0000"));
        const QImage austrian = getLogo("AUT").toImage();
        QCOMPARE(austrian.size(), QSize(48, 32));
        QCOMPARE(austrian.pixelColor(0, 10), QColor("#ED2939"));
        QCOMPARE(austrian.pixelColor(0, 11), QColor(Qt::white));
        QCOMPARE(austrian.pixelColor(0, 22), QColor("#ED2939"));
        // A code without a built-in flag or file gives a null pixmap.
        QVERIFY(getLogo("XYZ").isNull());
    }

    // The current folder is moved to a temporary one so that getLogo reads the flag files written
    // here: GER from "DE" and CZE from "CZ".
    void flagFilesComeInOnlyWithinThePictureLimits()
    {
        QTemporaryDir programDir;
        const QString start = QDir::currentPath();
        QVERIFY(QDir::setCurrent(programDir.path()));
        QDir().mkpath("DE");
        QDir().mkpath("CZ");
        // Beyond the picture limits, so it is refused; the 6×4 PNG below is within them and shown.
        TestFolder::writeFile("DE/flag.png", OversizedPicture::jpeg());
        TestFolder::writeFile("CZ/flag.png",
                              OversizedPicture::encoded(QImage(6, 4, QImage::Format_RGB32), "PNG"));
        const QPixmap refused = getLogo("GER");
        const QPixmap shown = getLogo("CZE");
        // The old folder comes back before the checks, because a failing QVERIFY returns at once
        // and would leave the current folder changed.
        QDir::setCurrent(start);
        QVERIFY(refused.isNull());
        QCOMPARE(shown.size(), QSize(6, 4));
    }
};

// Each test class is its own executable with its own main.
QTEST_MAIN(TestHttpCompetitionWidget)
#include "tst_HttpCompetitionWidget.moc"
