/*
 * Runs HttpPardixReader against a FakeHttpServer held by a NetworkBench. It checks the date window
 * the reader asks for, how reply entries are grouped by nation, which dates are dropped, and what
 * is reported for bad or incomplete replies. init builds a fresh bench, server, log and reader for
 * every test and fixes today, so each window and filter is computed from the same day. Each test
 * sets the route, calls requestCompetitions and waits on settle. It then inspects the groups
 * collected from competitionsReceived, the log, the message boxes and the requests the server
 * recorded.
 */
#include "network/HttpEngine.h"
#include "network/HttpPardixReader.h"
#include "storage/OrvoMessageBox.h"
#include "support/NetworkBench.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTest>

namespace {
// Builds one calendar record in the shape of the reader's JSON reply. place and source have
// defaults, so most tests pass only date, nation and name. The url is derived from name, so a test
// can predict it from the name alone.
QJsonObject entry(const QString& date, const QString& nation, const QString& name,
                  const QString& place = "Ort", const QString& source = "portal")
{
    return QJsonObject{{"date", date},
                       {"name", name},
                       {"place", place},
                       {"nation", nation},
                       {"url", "https://example.invalid/" + name},
                       {"source", source}};
}

// Serialises the records into the reply body the fake server returns.
QByteArray json(const QJsonArray& array)
{
    return QJsonDocument(array).toJson();
}
} // namespace

class TestHttpPardixReader : public QObject
{
    Q_OBJECT

private:
    NetworkBench* bench = nullptr;
    FakeHttpServer* server = nullptr;
    EngineLog* log = nullptr;
    HttpPardixReader* reader = nullptr;
    // One entry per competitionsReceived emission. Tests read each entry as one nation's group.
    QList<QList<HttpCompetition>> groups;

    // value() returns a default-constructed request for an index past the end instead of reading
    // out of range.
    QString queryOf(int request) { return server->requests().value(request).query(); }

    // The route is set before the request is made, so the reply is in place when the server is
    // asked. The window runs from two days before the fixed today to two days after, five days
    // inclusive.
    void answerWith(const QByteArray& body, int status = 200)
    {
        server->setRoute("/calendarquery.php", status, body);
        reader->requestCompetitions(QDate(2026, 5, 9), QDate(2026, 5, 13));
    }

private slots:
    void init()
    {
        // The bench is created anew for each test, so requests, log lines and boxes from one test
        // never reach the next.
        bench = new NetworkBench(1);
        server = bench->server();
        log = bench->log();
        // This setting names the source treated as the older portal. Only entries whose source
        // equals it can be regrouped as international.
        QSettings().setValue("olderPortalName", "pardix");
        // With today fixed, windows that are filled in for null dates are the same on every run.
        bench->environment().setToday(QDate(2026, 5, 11));
        reader = new HttpPardixReader;
        // The test object lives across all tests and data rows, so groups from an earlier row must
        // be dropped.
        groups.clear();
        // The connection has no context object and ends when cleanup deletes the reader, so the
        // captured this is never used after the test.
        connect(reader, &HttpCompetitionReader::competitionsReceived,
                [this](QList<HttpCompetition>& result) { groups << result; });
    }

    void cleanup()
    {
        delete reader;
        // The off-host list is read before the bench is deleted and checked only afterwards. A
        // failing QVERIFY2 returns at once, so this order still frees the bench.
        const QString offHost = bench->offHostAddresses();
        delete bench;
        QVERIFY2(offHost.isEmpty(), qPrintable(offHost));
    }

    // Each missing end is filled in from today or from the other end. Both null gives yesterday to
    // tomorrow; only until gives until minus two days; only from gives from plus two days.
    void asksForTheWindow_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("until");
        QTest::addColumn<QString>("query");
        QTest::newRow("both null: yesterday to tomorrow")
            << QDate() << QDate() << "FROM=2026-05-10&UNTIL=2026-05-12";
        QTest::newRow("only until")
            << QDate() << QDate(2026, 6, 1) << "FROM=2026-05-30&UNTIL=2026-06-01";
        QTest::newRow("only from")
            << QDate(2026, 6, 1) << QDate() << "FROM=2026-06-01&UNTIL=2026-06-03";
        QTest::newRow("both") << QDate(2026, 6, 1) << QDate(2026, 6, 9)
                              << "FROM=2026-06-01&UNTIL=2026-06-09";
    }

    void asksForTheWindow()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, until);
        QFETCH(QString, query);
        // An empty array is a valid reply, yet it must lead to exactly one request and no emission
        // at all.
        server->setRoute("/calendarquery.php", 200, "[]");
        reader->requestCompetitions(from, until);
        QVERIFY(bench->settle());
        QCOMPARE(server->requests().size(), 1);
        QCOMPARE(server->requests().first().path(), QString("/calendarquery.php"));
        QCOMPARE(queryOf(0), query);
        QVERIFY(groups.isEmpty());
    }

    // The reply alternates nations, so three emissions show that entries of one nation are
    // collected into one group. The groups come out in the order each nation first appears, and
    // each group keeps reply order.
    void groupsByNationInOrderOfFirstAppearance()
    {
        answerWith(json({entry("2026-05-10", "GER", "a"), entry("2026-05-11", "SUI", "b"),
                         entry("2026-05-12", "GER", "c"), entry("2026-05-13", "AUT", "d")}));
        QVERIFY(bench->settle());
        QCOMPARE(groups.size(), 3);
        QStringList seen;
        for (const QList<HttpCompetition>& group : qAsConst(groups)) {
            QStringList names;
            for (const HttpCompetition& competition : group)
                names << competition.nation + ":" + competition.name;
            seen << names.join(',');
        }
        QCOMPARE(seen, QStringList({"GER:a,GER:c", "SUI:b", "AUT:d"}));
        // The first entry checks that fields pass through: the date is parsed from its ISO text,
        // and place and url arrive unchanged.
        const HttpCompetition first = groups.first().first();
        QCOMPARE(first.date, QDate(2026, 5, 10));
        QCOMPARE(first.place, QString("Ort"));
        QCOMPARE(first.url, QString("https://example.invalid/a"));
    }

    // Each row breaks one condition for the INT regrouping. The first row meets them all: source
    // equal to the older portal name, nation GER, and the upper-case (INT) mark in the place. The
    // other rows change the source, the nation or the case of the mark, and the nation is then
    // kept.
    void internationalMarkOfTheOlderPortal_data()
    {
        QTest::addColumn<QString>("nation");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("older portal") << "GER"
                                      << "Halle (INT)"
                                      << "pardix"
                                      << "INT";
        QTest::newRow("other source") << "GER"
                                      << "Halle (INT)"
                                      << "portal"
                                      << "GER";
        QTest::newRow("other nation") << "AUT"
                                      << "Halle (INT)"
                                      << "pardix"
                                      << "AUT";
        QTest::newRow("lower case mark") << "GER"
                                         << "Halle (int)"
                                         << "pardix"
                                         << "GER";
    }

    void internationalMarkOfTheOlderPortal()
    {
        QFETCH(QString, nation);
        QFETCH(QString, place);
        QFETCH(QString, source);
        QFETCH(QString, grouped);
        answerWith(json({entry("2026-05-10", nation, "a", place, source)}));
        QVERIFY(bench->settle());
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first().first().nation, grouped);
    }

    // Groups are emitted in first-appearance order, so the expected result means this. The
    // null-dated AUT entry opens no group at all. The day before the window is filtered out of the
    // GER group, while the window's first day is kept. The unparsable SUI date leaves a group that
    // ends up empty.
    void nullDatesTakeNoPartAndOutOfWindowDatesAreFiltered()
    {
        QJsonObject undated = entry("", "AUT", "undated");
        // The date is overwritten with JSON null, so this case is a null value rather than an
        // empty string.
        undated.insert("date", QJsonValue::Null);
        answerWith(json({undated, entry("2026-05-08", "GER", "day before"),
                         entry("2026-05-09", "GER", "first day"),
                         entry("not a date", "SUI", "malformed")}));
        QVERIFY(bench->settle());
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups.at(0).size(), 1);
        QCOMPARE(groups.at(0).first().name, QString("first day"));
        QVERIFY(groups.at(1).isEmpty());
    }

    // Each row pairs a reply with the log line it must produce and the readingFailed text it must
    // begin with. %1 is later filled with providerName. A server error with an empty body logs a
    // parse error but reports the unreachable text. An empty array logs its count and reports
    // nothing.
    void badRepliesEmitNothingButTheReason_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("reason");
        const QString garbage = "Die Antwort von <b>%1</b> ist kein lesbarer Wettkampfkalender.";
        const QString unreachable = "Der Wettkampfkalender von <b>%1</b> ist nicht erreichbar:<br>";
        QTest::newRow("malformed")
            << QByteArray("[{\"date\": ") << 200 << "error parsing data" << garbage;
        QTest::newRow("object") << QByteArray("{}") << 200
                                << "JSON data ok, but not an array --> wrong format" << garbage;
        QTest::newRow("server error") << QByteArray() << 500 << "error parsing data" << unreachable;
        QTest::newRow("empty array")
            << QByteArray("[]") << 200 << "isArray: 1 count 0" << QString();
    }

    void badRepliesEmitNothingButTheReason()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, logged);
        QFETCH(QString, reason);
        // The reasons are collected only in this test, through a connection made after init.
        QStringList reasons;
        connect(reader, &HttpCompetitionReader::readingFailed,
                [&reasons](const QString& text) { reasons << text; });
        answerWith(body, status);
        QVERIFY(bench->settle());
        QVERIFY(log->contains(logged));
        QVERIFY(groups.isEmpty());
        // A bad reply leads only to the readingFailed signal, never to a message box.
        QVERIFY(bench->environment().boxes().isEmpty());
        QCOMPARE(reasons.size(), reason.isEmpty() ? 0 : 1);
        // Only the prefix is compared, since the unreachable text ends in a line break after which
        // more text may follow.
        if (!reason.isEmpty())
            QVERIFY(reasons.first().startsWith(reason.arg(reader->providerName())));
    }

    // Status 500 with a readable body still yields all three groups. Two boxes for one reply mean
    // the warning repeats while the check box stays unticked. It stops once the second queued
    // answer ticks the box.
    void incompleteReplyWarnsUntilTheUserTicksTheBox()
    {
        bench->environment().queueCheckBox(false);
        bench->environment().queueCheckBox(true);
        answerWith(json({entry("2026-05-10", "GER", "a"), entry("2026-05-10", "SUI", "b"),
                         entry("2026-05-10", "AUT", "c")}),
                   500);
        QVERIFY(bench->settle());
        QCOMPARE(groups.size(), 3);
        QCOMPARE(bench->environment().boxes().size(), 2);
        const OrvoMessageBox::Shown box = bench->environment().boxes().first();
        QCOMPARE(box.title, QString("CompetitionReader"));
        QCOMPARE(box.text, QString("Es konnten nicht alle Daten von <b>%1</b> gelesen werden.")
                               .arg(reader->providerName()));
        QCOMPARE(box.checkBoxText, QString("nicht erneut informieren."));
    }
};

QTEST_MAIN(TestHttpPardixReader)
#include "tst_HttpPardixReader.moc"
