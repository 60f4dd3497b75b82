/*
 * Tests ACFigureJudgement and ACJudgementData: the text forms and addition of marks, summary and
 * state queries, conversion to and from the Wertung_t record, and reading judgements from a
 * registration file through getACJudgements. Helpers build marks from raw values, a judgement with
 * every kind of field set, and the creation statement of an older wertung table. The database
 * cases create tables in a fresh RegistrationFile, insert rows by SQL and read them back, and they
 * expect writing to fail.
 */
#include "registration/ACJudgementData.h"
#include "support/RegistrationFile.h"

#include <QTest>

#include <cstring>

namespace {

// Builds a mark from its five fields, each cut to quint8, with P left at 0 unless given.
ACFigureJudgement marks(int x, int w, int s, int o, int p = 0)
{
    ACFigureJudgement m;
    m.X = quint8(x);
    m.W = quint8(w);
    m.S = quint8(s);
    m.O = quint8(o);
    m.P = quint8(p);
    return m;
}

// A judgement with every kind of field set.
ACJudgementData filledJudgement()
{
    ACJudgementData j;
    j.ID = 4;
    j.WbID = 7;
    j.WettID = 3;
    j.startNumber = 12;
    j.timeStamp = QDateTime(QDate(2024, 3, 9), QTime(14, 30, 5));
    j.jury = 2;
    j.state = 4;
    j.difficultyDeduction = 150;
    j.executionDeduction = 320;
    j.entries[0] = marks(1, 0, 0, 0);
    j.entries[5] = marks(2, 1, 1, 0, 50);
    j.entries[30] = marks(0, 0, 0, 1, 100);
    // Figure 30 is the only entry with tactical data, so it lands in the record's first tactical
    // slot.
    j.entries[30].tacticalCount = 2;
    j.entries[30].tacticalPoints = 250;
    j.entries[ACJudgementData::endRow] = marks(0, 2, 0, 0);
    j.announcer = "Änne Ansager";
    j.writer = "Schreiber";
    j.chief = "Obmann";
    j.times.total = 301;
    j.times.times[0] = 5;
    j.times.times[5] = 30;
    return j;
}

// The older wertung table: the creation statement without the tactical columns.
const char olderWertung[] = "CREATE TABLE wertung ( ID INTEGER PRIMARY KEY,WbID INTEGER,WettID "
                            "INTEGER,Startnummer INTEGER,timeStamp INTEGER,State   INT,Gericht "
                            "INT,Ansager VARCHAR(32),Schreiber VARCHAR(32),Obmann "
                            "VARCHAR(32),AbzugSchw INT , AbzugAusf INT%1,A_X INT, A_W INT, A_S "
                            "INT, A_O INT ,E_X INT, E_W INT, E_S INT, E_O INT  ) ;";

// Fills %1 with the X, W, S, O and P columns of figures 1 to 30. With the twelve leading columns
// and the A_ and E_ sets, the table has 170 columns. That is 27 fewer than the 197 that
// createTable gives, which equals nine triples such as T1_LFD, T1_CNT and T1_PKT.
QString olderWertungStatement()
{
    QString figures;
    for (int n = 1; n <= 30; ++n)
        figures += QStringLiteral(",X%1 INT, W%1 INT, S%1 INT, O%1 INT, P%1 INT").arg(n);
    return QString::fromLatin1(olderWertung).arg(figures);
}

} // namespace

class TestACJudgementData : public QObject
{
    Q_OBJECT

private slots:
    // The mark has W = 1, P = 75, tacticalCount 2 and tacticalPoints 150. Type 6 shows 150 as 1,50
    // with a decimal comma, and types 4 and 5 show 75 and +2. Types 0 and 9 give 0, and type 0 is
    // empty only when emptyIfZero is set.
    void figureJudgementText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("emptyIfZero");
        QTest::addColumn<QString>("text");
        QTest::newRow("tactical count") << 5 << false << "+2";
        QTest::newRow("zero empty") << 0 << true << "";
        QTest::newRow("zero shown") << 0 << false << "0";
        QTest::newRow("tactical points") << 6 << true << "1,50";
        QTest::newRow("percentage") << 4 << true << "75";
        QTest::newRow("unknown type") << 9 << false << "0";
    }

    void figureJudgementText()
    {
        QFETCH(int, type);
        QFETCH(bool, emptyIfZero);
        QFETCH(QString, text);
        ACFigureJudgement m = marks(0, 1, 0, 0, 75);
        m.tacticalCount = 2;
        m.tacticalPoints = 150;
        QCOMPARE(m.toString(ACFigureJudgement::valueType(type), emptyIfZero), text);
    }

    // X, W and O add (2 + 3 = 5, 1 + 1 = 2, 0 + 255 = 255), and so do tacticalPoints (25 + 50 =
    // 75). P and tacticalCount keep the left values 80 and 1.
    void addingMarks()
    {
        ACFigureJudgement left = marks(2, 1, 0, 0, 80);
        left.tacticalCount = 1;
        left.tacticalPoints = 25;
        ACFigureJudgement right = marks(3, 1, 0, 255, 10);
        right.tacticalCount = 4;
        right.tacticalPoints = 50;
        left += right;
        QCOMPARE(int(left.X), 5);
        QCOMPARE(int(left.W), 2);
        QCOMPARE(int(left.O), 255);
        QCOMPARE(int(left.P), 80);
        QCOMPARE(int(left.tacticalCount), 1);
        QCOMPARE(int(left.tacticalPoints), 75);
        // O is a quint8, so 255 + 1 wraps to 0, and the mark is still not empty because X and W
        // are set.
        left += marks(0, 0, 0, 1);
        QCOMPARE(int(left.O), 0);
        QVERIFY(!left.isEmpty());
        QVERIFY(ACFigureJudgement().isEmpty());
    }

    // A default judgement has no summary and is not valid. totalTactical sums tacticalPoints over
    // the entries, 25 + 50 = 75, and of the states tried, only 1 and 3 are not closeable.
    void summaryAndStates()
    {
        ACJudgementData j;
        QVERIFY(j.judgementSummary().isEmpty());
        QVERIFY(!j.isValid());
        QVERIFY(!j.times.isValid());
        j.entries[3].tacticalPoints = 25;
        j.entries[9].tacticalPoints = 50;
        QCOMPARE(j.totalTactical(), 75);
        for (int state : {0, 2, 4, 5, 6, 7}) {
            j.state = state;
            QVERIFY(j.isCloseable());
        }
        for (int state : {1, 3}) {
            j.state = state;
            QVERIFY(!j.isCloseable());
        }
    }

    // The record stores names as UTF-8 and tactical data as figure, count and points. Converting
    // back gives an equal judgement, compared in both directions and also for a default judgement.
    void recordRoundTrip()
    {
        const ACJudgementData judgement = filledJudgement();
        const Wertung_t record = judgement.toWertung();
        QCOMPARE(int(record.tactical[0].figure), 30);
        QCOMPARE(int(record.tactical[0].count), 2);
        QCOMPARE(record.tactical[0].points, 250);
        QCOMPARE(QByteArray(record.Ansager), QString("Änne Ansager").toUtf8());
        QVERIFY(ACJudgementData(record) == judgement);
        QVERIFY(judgement == record);
        QVERIFY(ACJudgementData(ACJudgementData().toWertung()) == ACJudgementData());
    }

    // Ten figures with tactical counts go in, but only figures 1 to 9 come back, so the record
    // keeps nine tactical entries, taken from the lowest figures.
    void recordKeepsNineTacticalEntries()
    {
        ACJudgementData judgement;
        for (int figure = 1; figure <= 10; ++figure)
            judgement.entries[figure].tacticalCount = 1;
        const ACJudgementData back(judgement.toWertung());
        for (int figure = 1; figure <= 9; ++figure)
            QCOMPARE(int(back.entries[figure].tacticalCount), 1);
        QCOMPARE(int(back.entries[10].tacticalCount), 0);
    }

    // 40 copies of a two-byte UTF-8 character become 30 bytes in the record, which read back as 15
    // whole characters.
    void recordCutsLongNames()
    {
        ACJudgementData judgement;
        judgement.chief = QString(40, QChar(0xE4));
        const Wertung_t record = judgement.toWertung();
        QCOMPARE(int(std::strlen(record.Obmann)), 30);
        QCOMPARE(ACJudgementData(record).chief, QString(15, QChar(0xE4)));
    }

    // The three wertung rows differ by ID, WbID and WettID so that each filter can be told apart.
    // Only row 1 gets a zeiten row, whose columns are ID, total and times 0 to 5.
    void readerWithFilters()
    {
        RegistrationFile file;
        QVERIFY(ACJudgementData::createTable(file.db()));
        QCOMPARE(file.columns("wertung").size(), 197);
        QCOMPARE(file.columns("zeiten").size(), 8);
        QVERIFY(file.db().sql("INSERT INTO wertung (ID, WbID, WettID, Ansager, X5, P5, A_X, E_W, "
                              "T1_LFD, T1_CNT, T1_PKT, T2_LFD, T2_CNT, T2_PKT) VALUES (1, 7, 3, "
                              "'Anna', 2, 50, 1, 2, 30, 2, 250, 31, 1, 1);"));
        QVERIFY(file.db().sql("INSERT INTO wertung (ID, WbID, WettID) VALUES (2, 7, 4);"));
        QVERIFY(file.db().sql("INSERT INTO wertung (ID, WbID, WettID) VALUES (3, 8, 3);"));
        QVERIFY(file.db().sql("INSERT INTO zeiten VALUES (1, 301, 5, 0, 0, 0, 0, 30);"));

        OrvoDBList<ACJudgementData> list;
        ACJudgementData filter;
        // WettID -1 with the other filter fields left at their defaults returns all three rows.
        filter.WettID = -1;
        QVERIFY(ACJudgementData::getACJudgements(file.db(), list, &filter));
        QCOMPARE(list.size(), 3);
        filter.WbID = 7;
        filter.WettID = 3;
        QVERIFY(ACJudgementData::getACJudgements(file.db(), list, &filter));
        QCOMPARE(list.size(), 1);
        const ACJudgementData& read = list.first();
        QCOMPARE(read.announcer, QString("Anna"));
        // X5 and P5 map to entry 5, A_ columns to entry 0 and E_ columns to endRow, and T1_LFD 30
        // puts count 2 and points 250 on entry 30.
        QCOMPARE(read.entries[5], marks(2, 0, 0, 0, 50));
        QCOMPARE(read.entries[0], marks(1, 0, 0, 0));
        QCOMPARE(read.entries[ACJudgementData::endRow], marks(0, 2, 0, 0));
        QCOMPARE(int(read.entries[30].tacticalCount), 2);
        QCOMPARE(int(read.entries[30].tacticalPoints), 250);
        QCOMPARE(read.times.total, 301);
        QCOMPARE(int(read.times.times[5]), 30);
        // WbID 7 and WettID 3 are still set, yet ID 3 returns the row with WbID 8. That row has no
        // zeiten row and reads default times.
        filter.ID = 3;
        QVERIFY(ACJudgementData::getACJudgements(file.db(), list, &filter));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().WbID, 8);
        QVERIFY(list.first().times == ACJudgementTimestamps());

        // This program never writes judgements.
        ACJudgementData judgement = filledJudgement();
        QCOMPARE(judgement.insert(file.db()), -1);
        QVERIFY(!judgement.update(file.db()));
        // The row count shows that neither call added a row.
        QCOMPARE(file.rows("SELECT ID FROM wertung").size(), 3);
    }

    // The older table has figure, A_ and E_ columns but no T columns, so it reads with zero
    // tactical points. createTable then brings it to 197 columns, and a later alterTable leaves
    // that count unchanged.
    void olderTableIsReadAndUpgraded()
    {
        RegistrationFile file;
        QVERIFY(file.db().sql(olderWertungStatement()));
        QVERIFY(file.db().sql("INSERT INTO wertung (ID, WbID, X1, E_O) VALUES (1, 7, 3, 1);"));
        OrvoDBList<ACJudgementData> list;
        QVERIFY(ACJudgementData::getACJudgements(file.db(), list, nullptr));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().entries[1], marks(3, 0, 0, 0));
        QCOMPARE(list.first().entries[ACJudgementData::endRow], marks(0, 0, 0, 1));
        QCOMPARE(list.first().totalTactical(), 0);

        QVERIFY(ACJudgementData::createTable(file.db()));
        QCOMPARE(file.columns("wertung").size(), 197);
        QVERIFY(ACJudgementData::alterTable(file.db()));
        QCOMPARE(file.columns("wertung").size(), 197);
    }

    // Without a wertung table the reader fails, and the list that held one entry comes back empty.
    void readerFailsWithoutTable()
    {
        RegistrationFile file;
        OrvoDBList<ACJudgementData> list;
        list.append(ACJudgementData());
        QVERIFY(!ACJudgementData::getACJudgements(file.db(), list, nullptr));
        QVERIFY(list.isEmpty());
    }
};

QTEST_MAIN(TestACJudgementData)
#include "tst_ACJudgementData.moc"
