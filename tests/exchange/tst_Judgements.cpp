/*
 * Writes a competitor sheet of four judgements with XmlExporter, then reads the file back with
 * XmlImport, checking both the XML text and the fields of the records read. A second case reads a
 * prepared data file. The judgement helper fills in everything but the marks, and the first test
 * adds marks to its first judgement only. The exporter lives in an inner block, so it is gone
 * before the file is read.
 */
#include "support/ExportData.h"
#include "support/ImportFixture.h"
#include "support/TestEnvironment.h"

#include "exchange/XmlExporter.h"
#include "exchange/XmlImport.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Every call gets the same officials, time stamp and deductions; only competition and jury differ.
// Deductions are in hundredths: 125 is written as "1,25" and 50 as "0,50".
ACJudgementData judgement(int competition, int jury)
{
    ACJudgementData data;
    data.WettID = competition;
    data.jury = jury;
    data.state = 4;
    data.chief = "Olga Obfrau";
    data.announcer = "Anton";
    data.writer = "Sabine";
    data.timeStamp = QDateTime(QDate(2022, 5, 20), QTime(10, 15));
    data.executionDeduction = 125;
    data.difficultyDeduction = 50;
    return data;
}

// Reads the whole file as UTF-8. If the file cannot be opened, readAll yields empty text, and the
// counts below then fail.
QString read(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}
} // namespace

// The judgement sheets of an entry in the native file: written from a
// sheet's judgements, read into the older judgement records.
class TestJudgements : public QObject
{
    Q_OBJECT

private:
    // One environment, built with a fixed date, serves every case of this object.
    TestEnvironment environment{QDate(2022, 6, 1)};

private slots:
    void judgementsOfASheetAreWrittenAndReadBack()
    {
        ImportFixture fixture;
        ExportData data(fixture);
        QVERIFY(data.isReady());
        ACJudgementData first = judgement(1, 1);
        first.entries[0].X = 1;
        // Entry 5 is reset to a default judgement before its marks are set, so only X, W and P
        // appear in its element.
        first.entries[5] = ACFigureJudgement();
        first.entries[5].X = 1;
        first.entries[5].W = 2;
        first.entries[5].P = 50;
        first.entries[7].tacticalCount = 1;
        first.entries[31].O = 1;
        // The total is in seconds, so 185 is written as "3:05". times[0] becomes the attribute m1.
        first.times.total = 185;
        first.times.times[0] = 3;
        QTemporaryDir folder;
        const QString path = folder.filePath("wertung.xml");
        {
            XmlExporter exporter(path, 1, 0, false);
            ACCompetitorSheet sheet(fixture.db, &fixture.ruleset, ExportData::competition());
            sheet.setData(data.single);
            // Competitions 1, 1, 2, 2 give four Wertung elements in three Wertungsblatt elements,
            // as counted below.
            sheet.judgementList() << first << judgement(1, 2) << judgement(2, 1) << judgement(2, 0);
            QVERIFY(exporter.ExportCompetitorSheet(sheet));
        }
        const QString text = read(path);
        QCOMPARE(text.count("<Wertungsblatt>"), 3);
        QCOMPARE(text.count("<Wertung "), 4);
        // The expected text runs from the first sheet's indentation up to the opening of jury 2's
        // judgement. It fixes attribute order, the comma deductions, and entry 7's tactical count
        // written as "+1".
        QVERIFY2(
            text.contains("   <Wertungsblatt>\n"
                          "    <Wettkampf Datum=\"2022-05-20\" Name=\"Training\" Zeit=\"10:15\"/>\n"
                          "    <Status>Abgeschlossen</Status>\n"
                          "    <Obmann Name=\"Olga Obfrau\"/>\n"
                          "    <Zeiten m1=\"3\" total=\"3:05\"/>\n"
                          "    <Wertung Kampfgericht=\"1\">\n"
                          "     <Ansager Name=\"Anton\"/>\n"
                          "     <Schreiber Name=\"Sabine\"/>\n"
                          "     <Uebung LfdNr=\"0\" X=\"1\"/>\n"
                          "     <Uebung LfdNr=\"5\" P=\"50\" W=\"2\" X=\"1\"/>\n"
                          "     <Uebung LfdNr=\"7\" T=\"+1\" TP=\"\"/>\n"
                          "     <Uebung LfdNr=\"31\" O=\"1\"/>\n"
                          "     <Abzug Ausf=\"1,25\" Schw=\"0,50\" Taktisch=\"0,00\"/>\n"
                          "     <Ausgefahren>2,75</Ausgefahren>\n"
                          "    </Wertung>\n"
                          "    <Wertung Kampfgericht=\"2\">\n"),
            qPrintable(text));

        XmlImport source(path);
        QPtrList<Wertung_t*> records;
        QVERIFY(source.getWertungen(records));
        QCOMPARE(records.size(), 4);
        // Records keep the written order, so the first is jury 1 of competition 1.
        const Wertung_t& read = *records.at(0);
        QCOMPARE(read.Gericht, 1);
        QCOMPARE(read.State, 4);
        QCOMPARE(QString(read.Obmann), QString("Olga Obfrau"));
        // Entry 5's marks are read into figures[4]. A.X, E.O and the first tactical figure read as
        // zero, even though entries 0, 31 and 7 carry marks.
        QCOMPARE(read.figures[4].X, quint8(1));
        QCOMPARE(read.figures[4].W, quint8(2));
        QCOMPARE(read.figures[4].P, quint8(50));
        QCOMPARE(read.A.X, quint8(0));
        QCOMPARE(read.E.O, quint8(0));
        QCOMPARE(read.tactical[0].figure, quint8(0));
        QCOMPARE(read.AbzugAusf, 125);
    }

    void judgementSheetsOfTheFirstEntryAreRead()
    {
        // The prepared file yields two records, both from its first entry.
        XmlImport source(TEST_DATA_DIR "/judgements.xml");
        QPtrList<Wertung_t*> records;
        QVERIFY(source.getWertungen(records));
        QCOMPARE(records.size(), 2);
        const Wertung_t& first = *records.at(0);
        QCOMPARE(first.Gericht, 1);
        QCOMPARE(first.State, 4);
        QCOMPARE(QString(first.Obmann), QString("Olga Obfrau"));
        QCOMPARE(QString(first.Ansager), QString("Anton Ansager"));
        QCOMPARE(QString(first.Schreiber), QString("Sabine Schreiber"));
        QCOMPARE(first.figures[4].S, quint8(3));
        QCOMPARE(first.figures[4].O, quint8(4));
        QCOMPARE(first.A.X, quint8(2));
        QCOMPARE(first.A.W, quint8(1));
        QCOMPARE(first.E.O, quint8(2));
        QCOMPARE(first.AbzugSchw, 50);
        QCOMPARE(first.AbzugAusf, 125);
        // Each tactical slot i holds figure i + 1, and the last slot also carries 58 points.
        for (int i = 0; i < Wertung_t::tacticalEntries; ++i)
            QCOMPARE(int(first.tactical[i].figure), i + 1);
        QCOMPARE(first.tactical[8].points, 58);
        const Wertung_t& second = *records.at(1);
        QCOMPARE(second.State, 0);
        QCOMPARE(second.Gericht, 0);
        QCOMPARE(QString(second.Obmann), QString("Otto Obmann"));
    }
};

QTEST_MAIN(TestJudgements)
#include "tst_Judgements.moc"
