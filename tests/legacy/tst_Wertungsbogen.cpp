/*
 * Unit tests for the sheet-level data of Wertungsbogen: the routine checksum, start number,
 * maximum figure count, head data, figure list, athletes, line-up type and judge correlations.
 * Most tests build a Starter_t with the sheet helper and, where needed, a LegacySheetFixture
 * database and ruleset. They then construct a Wertungsbogen over that sheet and read results from
 * the form or from the Starter_t it updated in place. Data-driven tests pair a _data slot with
 * columns read by QFETCH and QTEST. Static class settings (global competition, open flag) are set
 * before forms are built and reset afterwards, so later slots see the defaults.
 */
#include "legacy/Wertungsbogen.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "support/LegacySheetFixture.h"

#include <QtTest>

#include <cstring>

namespace {

// The checksum step written out bit by bit: the reflected CRC-32 polynomial
// over the 16 low bits of the value.
quint32 crcOf(const QList<quint32>& values)
{
    // Starts from 0 with no final inversion and feeds each value's bits 0 to 15, lowest first, so
    // bits above 15 never reach the sum. Example: the value 1 from crc 0 makes bit 0 odd, so crc
    // becomes 0xEDB88320 before the next bit.
    quint32 crc = 0;
    for (quint32 value : values) {
        for (int bit = 0; bit < 16; ++bit) {
            const bool odd = ((crc ^ (value >> bit)) & 1u) != 0;
            crc = odd ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return crc;
}

// Flattens the figures to their number strings, so an empty slot shows up as an empty string and
// the whole slot order can be checked in one QCOMPARE.
QStringList numbers(const QList<ACFigure>& figures)
{
    QStringList result;
    for (const ACFigure& figure : figures)
        result << figure.number.toString();
    return result;
}

} // namespace

class tst_Wertungsbogen : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the other slots. Message boxes are scripted and today's date is
    // pinned, so results that depend on the date are the same on every run.
    void initTestCase()
    {
        OrvoMessageBox::setScripted(true);
        OrvoClock::setToday(QDate(2026, 5, 2));
    }

    void labelsComeFromTheOneTable()
    {
        // A known enum value must give exactly the WertungsbogenLabels text. A value outside the
        // table falls back to the placeholder text instead of failing.
        QCOMPARE(Wertungsbogen::getFormularText(WB_PRUEFSUMME),
                 WertungsbogenLabels::text(WB_PRUEFSUMME));
        QCOMPARE(Wertungsbogen::getFormularText(formularEnum_t(46)), QString("MSG_WB_????"));
    }

    void checksum_data()
    {
        // Expected sums come from crcOf, so the bitwise rule is checked rather than a stored
        // constant. The rows feed in these values: 1234a gives 5850, 1234aa gives 5850 * 25, and a
        // '-' slot adds nothing. When the first slot is empty the stored sum decides: 0 stays 0,
        // while any other value is recomputed from the remaining figures.
        QTest::addColumn<QString>("routine");
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("empty routine") << "" << 0u << 0u;
        QTest::newRow("one letter") << "1234a" << 0u << crcOf({5850});
        QTest::newRow("second letter") << "1234aa" << 0u << crcOf({5850 * 25});
        QTest::newRow("gaps skipped") << "1234a - 1001b" << 7u << crcOf({5850, 26});
        QTest::newRow("empty first slot keeps 0") << "- 1234a" << 0u << 0u;
        QTest::newRow("empty first slot, stored sum") << "- 1234a" << 9u << crcOf({5850});
    }

    void checksum()
    {
        QFETCH(QString, routine);
        QFETCH(quint32, stored);
        // The sum is read back from s, not from the form, because the form is expected to write
        // the checksum into the Starter_t it was given.
        Starter_t s = sheet(1, routine);
        s.Prufsumme = stored;
        Wertungsbogen form(nullptr, s, nullptr, nullptr);
        form.Prufsumme();
        QTEST(s.Prufsumme, "expected");
    }

    void startNumber_data()
    {
        // A judged value of -1 means no judgement is attached. A stored number below 100 reads as
        // 0, one from 100 up is kept, and an attached judgement's own number overrides the
        // sheet's.
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("judged");
        QTest::addColumn<int>("expected");
        QTest::newRow("below 100") << 57 << -1 << 0;
        QTest::newRow("from 100") << 157 << -1 << 157;
        QTest::newRow("judgement's") << 157 << 12 << 12;
    }

    void startNumber()
    {
        QFETCH(int, stored);
        QFETCH(int, judged);
        Starter_t s = sheet(1, "1001a");
        s.Startnummer = stored;
        Wertungsbogen form(nullptr, s, nullptr, nullptr);
        Wertung_t w = judgement(1, 0);
        w.Startnummer = judged;
        QPtrList<Wertung_t*> list;
        list.append(&w);
        // setWertung is called only for rows with a judgement, so the -1 rows check the sheet's
        // own number alone. The list holds a pointer to the local w, which lives until the slot
        // returns.
        if (judged >= 0)
            form.setWertung(list);
        QTEST(form.getStartnummer(), "expected");
    }

    void maximumOfFigures_data()
    {
        // The expected maxima are as follows. Without a ruleset the maximum is 30. Under 2017,
        // eleven figures give 25, and the same routine with two empty slots at the wheel change
        // gives 27, two more. A gap before returning to two wheels gives 26 under 2017 but 25
        // under 2007.
        QTest::addColumn<QString>("ruleset");
        QTest::addColumn<DISZIPLINART>("discipline");
        QTest::addColumn<QString>("routine");
        QTest::addColumn<int>("expected");
        const QString tenOnTwoWheels =
            "2001a 2002a 2003a 2004a 2005a 2006a 2007a 2008a 2009a 2010a";
        QTest::newRow("no ruleset") << "none" << 2 << tenOnTwoWheels << 30;
        QTest::newRow("pairs, no gap") << "2017" << 2 << tenOnTwoWheels + " 2300a" << 25;
        QTest::newRow("pairs, gap at wheel change")
            << "2017" << 2 << tenOnTwoWheels + " - - 2300a 2301a" << 27;
        QTest::newRow("back to two wheels from 2008") << "2017" << 2 << "2300a - 2001a" << 26;
        QTest::newRow("back to two wheels before 2008") << "2007" << 2 << "2300a - 2001a" << 25;
    }

    void maximumOfFigures()
    {
        QFETCH(QString, ruleset);
        QFETCH(DISZIPLINART, discipline);
        QFETCH(QString, routine);
        LegacySheetFixture fixture;
        // Stops the slot before a form is built if the fixture could not set up its database. The
        // name "none" yields no ruleset, matching the no-ruleset messages in the checks suite.
        QVERIFY(fixture.isReady());
        Starter_t s = sheet(discipline, routine);
        s.AK = 7;
        Wertungsbogen form(&fixture.db(), s, fixture.ruleset(ruleset), nullptr);
        QTEST(form.maxUebungen(), "expected");
    }

    void combinedTeamNamesEachClubOnce()
    {
        LegacySheetFixture fixture;
        const int a = fixture.data.club("RV Aachen", "NRW");
        const int b = fixture.data.club("RV Bonn", "RKB");
        const QList<int> athletes = {fixture.data.athlete("Anna Adler", a, QDate(2000, 1, 1), 2),
                                     fixture.data.athlete("Berta Berg", b, QDate(2000, 1, 1), 2),
                                     fixture.data.athlete("Carla Clas", a, QDate(2000, 1, 1), 2)};
        Starter_t s = sheet(4, "4001a", athletes);
        // A negative club id marks a combined team. The head lists the club of the first and third
        // athletes only once, and shows the association of club a, not that of club b.
        s.Verein = -a;
        Wertungsbogen form(&fixture.db(), s, fixture.ruleset("2017"), nullptr);
        WbKopfdaten head;
        QVERIFY(form.getKopfdaten(head, nullptr));
        QCOMPARE(head.Verein, QString("RV Aachen / RV Bonn"));
        QCOMPARE(head.Verband, QString("NRW"));
    }

    void missingClubIsReported()
    {
        LegacySheetFixture fixture;
        Starter_t s = sheet(1, "1001a");
        // Id 44 was never stored, so the head lookup fails and text() names the id. A form without
        // a database fails earlier with its own message.
        s.Verein = 44;
        Wertungsbogen form(&fixture.db(), s, nullptr, nullptr);
        WbKopfdaten head;
        QVERIFY(!form.getKopfdaten(head, nullptr));
        QCOMPARE(form.text(), QString("Verein ID=44 not found in Melde-Database"));

        Wertungsbogen withoutDatabase(nullptr, s, nullptr, nullptr);
        QVERIFY(!withoutDatabase.getKopfdaten(head, nullptr));
        QCOMPARE(withoutDatabase.text(), QString("no Melde-Database"));
    }

    void headOfTheSheet()
    {
        LegacySheetFixture fixture;
        const int club = fixture.data.club("RV Aachen", "NRW");
        Starter_t s = sheet(1, "1001a 1002a");
        s.Verein = club;
        s.AK = 7;
        s.m_w = 1;
        s.Bestleistung = 4210;
        s.aufgestellt = 2000;
        // PbDatum holds seconds since the epoch, taken at UTC midnight. The head shows them as
        // day.month.year with zero-padded parts.
        s.PbDatum = qint32(QDateTime(QDate(2025, 6, 3), QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
        // PbOrt is a fixed char array, so the place is copied in with strcpy and has to fit it.
        std::strcpy(s.PbOrt, "Halle");
        s.Startnummer = 120;
        Competition meeting;
        meeting.name = "Pokal";
        meeting.ort = "Aachen";
        meeting.date = QDate(2026, 4, 4);
        Wertungsbogen form(&fixture.db(), s, fixture.ruleset("2017"), &meeting);
        WbKopfdaten head;
        // Without a judgement, the head is filled from the sheet and from the meeting passed to
        // the constructor. The call also computes the checksum, which is why s.Prufsumme is
        // non-zero afterwards and appears in the head as eight upper-case hex digits.
        QVERIFY(form.getKopfdaten(head, nullptr));
        QCOMPARE(head.Verein, QString("RV Aachen"));
        QCOMPARE(head.Bestleistung, punkteToString(4210));
        QCOMPARE(head.PbOrt, QString("Halle"));
        QCOMPARE(head.PbDatum, QString("03.06.2025"));
        QCOMPARE(head.aufgestellt, punkteToString(2000));
        QCOMPARE(head.WbName, QString("Bogen"));
        QCOMPARE(head.Prufsumme, QString::asprintf("%08X", s.Prufsumme));
        QVERIFY(s.Prufsumme != 0);
        QCOMPARE(head.Startnummer, QString("120"));
        // The discipline name comes from the ruleset's getDisciName, not from the sheet.
        QCOMPARE(head.Disziplin, fixture.ruleset("2017")->getDisciName(1, 1, 7));
        QCOMPARE(head.Wettkampf.name, QString("Pokal"));
        QVERIFY(head.frei.isEmpty());
    }

    void competitionOfTheJudgement()
    {
        LegacySheetFixture fixture;
        const int club = fixture.data.club("RV Aachen");
        Competition meeting;
        meeting.name = "Pokal";
        meeting.date = QDate(2026, 4, 4);
        // The meeting has to be stored first so that the judgement can refer to its id. The form
        // itself is built without a competition.
        QVERIFY(fixture.db().insertWettkampf(meeting) > 0);
        Starter_t s = sheet(1, "1001a");
        s.Verein = club;
        Wertungsbogen form(&fixture.db(), s, nullptr, nullptr);
        WbKopfdaten head;

        // For a judgement tied to a stored meeting, the head takes the meeting's name plus " Kr="
        // and the judgement's Gericht, and it takes the meeting's date.
        Wertung_t atMeeting = judgement(1, meeting.id);
        atMeeting.Gericht = 2;
        QVERIFY(form.getKopfdaten(head, &atMeeting));
        QCOMPARE(head.Wettkampf.name, QString("Pokal Kr=2"));
        QCOMPARE(head.Wettkampf.date, QDate(2026, 4, 4));

        // A judgement with competition 0 counts as training: the name becomes "Training", and the
        // date and the HH:mm time come from timeStamp, with the time placed in ort. Fields the
        // training case does not write, such as veranstalter, keep what the reused head already
        // held.
        Wertung_t training = judgement(1, 0);
        const QDateTime time(QDate(2026, 2, 3), QTime(18, 45));
        training.timeStamp = quint32(time.toSecsSinceEpoch());
        head.Wettkampf.veranstalter = "bleibt";
        QVERIFY(form.getKopfdaten(head, &training));
        QCOMPARE(head.Wettkampf.name, QString("Training"));
        QCOMPARE(head.Wettkampf.date, QDate(2026, 2, 3));
        QCOMPARE(head.Wettkampf.ort, QString("18:45"));
        QCOMPARE(head.Wettkampf.veranstalter, QString("bleibt"));
    }

    void sheetsWithoutCompetition()
    {
        Starter_t s = sheet(1, "1001a");
        Competition global;
        global.name = "Landesmeisterschaft";
        global.date = QDate(2026, 9, 9);
        // The global competition is taken when the form is constructed. withGlobal still shows it
        // after the global is cleared, while withoutGlobal, built after clearing, gets an empty
        // name and an invalid date. Clearing the global also keeps the static from reaching later
        // slots.
        Wertungsbogen::setGlobalWettkampf(&global);
        Wertungsbogen withGlobal(nullptr, s, nullptr, nullptr);
        Wertungsbogen::setGlobalWettkampf(nullptr);
        Wertungsbogen withoutGlobal(nullptr, s, nullptr, nullptr);
        WbKopfdaten head;
        withGlobal.getKopfdaten(head, nullptr);
        QCOMPARE(head.Wettkampf.name, QString("Landesmeisterschaft"));
        withoutGlobal.getKopfdaten(head, nullptr);
        QVERIFY(head.Wettkampf.name.isEmpty());
        QVERIFY(!head.Wettkampf.date.isValid());
    }

    void figuresUpToTheLastSlot()
    {
        LegacySheetFixture fixture;
        // The gap and a figure the ruleset lacks both stay as slots up to the last filled one. The
        // unknown 1099z gets an empty text, and getUebungen still succeeds.
        Starter_t s = sheet(1, "1001a - 1099z");
        Wertungsbogen form(&fixture.db(), s, fixture.ruleset("2017"), nullptr);
        QList<ACFigure> figures;
        QVERIFY(form.getUebungen(figures));
        QCOMPARE(numbers(figures), QStringList({"1001a", "", "1099z"}));
        QCOMPARE(figures.at(0).text, QString("Einer Figur 1"));
        QVERIFY(figures.at(2).text.isEmpty());

        Wertungsbogen withoutRuleset(&fixture.db(), s, nullptr, nullptr);
        // Without a ruleset the figure list for the discipline is empty.
        QVERIFY(withoutRuleset.UbungenForDiszi().isEmpty());
    }

    void athletesOfTheSheet()
    {
        LegacySheetFixture fixture;
        const int club = fixture.data.club("RV Aachen");
        const int anna = fixture.data.athlete("Anna Adler", club, QDate(2000, 1, 1), 2);
        // Slot 0 holds athlete id 0, which yields an empty athlete rather than a failure. The list
        // keeps one entry per slot, and family names come back in upper case.
        Starter_t s = sheet(2, "2001a", {0, anna});
        Wertungsbogen form(&fixture.db(), s, nullptr, nullptr);
        QList<ExpandedAthlete> athletes;
        QVERIFY(form.getSportler(athletes, false, true));
        QCOMPARE(athletes.size(), 2);
        QVERIFY(athletes.at(0).getFamilyname().isEmpty());
        QCOMPARE(athletes.at(1).getFamilyname(), QString("ADLER"));
        QCOMPARE(athletes.at(1).clubName, QString("RV Aachen"));

        // Changing s after construction reaches the form, which reads the Starter_t it was given.
        // The unknown id 99 therefore makes the next call fail with a message naming it.
        s.s[2] = 99;
        QVERIFY(!form.getSportler(athletes, false, false));
        QCOMPARE(form.text(), QString("Sportler ID=99 not found in Melde-Database"));
    }

    void lineUpRule_data()
    {
        // These are the mixedType values for disciplines 1 to 7 in order. Discipline 1 gives 0
        // either way. With the open flag every other discipline gives 2; without it the types are
        // 0 1 0 1 1 2 2.
        QTest::addColumn<bool>("offen");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("open") << true << QList<int>{0, 2, 2, 2, 2, 2, 2};
        QTest::newRow("strict") << false << QList<int>{0, 1, 0, 1, 1, 2, 2};
    }

    void lineUpRule()
    {
        QFETCH(bool, offen);
        // The flag is static and read when each form is built, so it is set before the loop. It is
        // reset to true before QTEST, because QTEST returns on failure and would otherwise leave
        // it false for later slots.
        Wertungsbogen::setGlobalOffen(offen);
        QList<int> types;
        for (DISZIPLINART d = 1; d <= 7; ++d) {
            Starter_t s = sheet(d, "");
            types << Wertungsbogen(nullptr, s, nullptr, nullptr).mixedType();
        }
        Wertungsbogen::setGlobalOffen(true);
        QTEST(types, "expected");
    }

    // Judgements by their X counts of the three figures, "+A" adding two X
    // to the start row; the expected X value of every pair in order.
    void correlationOfX_data()
    {
        // Pairs are formed in list order: (1,2), (1,3), (2,3). Identical counts give 1, a pair
        // with the constant 1 1 1 gives 0, and counts running in opposite directions still give 1.
        // With +A the first series becomes 2 1 2 against 0 1 2; its deviations 1/3 -2/3 1/3 times
        // -1 0 1 sum to 0, hence the expected 0. A single judgement forms no pair.
        QTest::addColumn<QStringList>("judgements");
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("pairs in order")
            << QStringList{"1 2 3", "1 2 3", "1 1 1"} << QList<double>{1, 0, 0};
        QTest::newRow("identical") << QStringList{"0 3 1", "0 3 1"} << QList<double>{1};
        QTest::newRow("near-constant, means a third apart")
            << QStringList{"1 1 1", "0 1 1"} << QList<double>{2.0 / 3};
        QTest::newRow("constant, means two apart")
            << QStringList{"0 0 0", "2 2 2"} << QList<double>{0};
        QTest::newRow("opposite course") << QStringList{"1 2 3", "3 2 1"} << QList<double>{1};
        QTest::newRow("start row counts with the first figure")
            << QStringList{"0 1 2 +A", "0 1 2"} << QList<double>{0};
        QTest::newRow("one judgement") << QStringList{"1 2 3"} << QList<double>{};
    }

    void correlationOfX()
    {
        QFETCH(QStringList, judgements);
        Starter_t s = sheet(1, "1001a - 1002a 1003a");
        QList<Wertung_t> records;
        for (const QString& line : judgements) {
            Wertung_t w = zeroWertung();
            const QStringList counts = line.split(' ');
            // The routine fills slots 0, 2 and 3 and leaves slot 1 empty, so the three counts go
            // to those slots. The last value is 50 on every judgement.
            const int filled[] = {0, 2, 3};
            for (int i = 0; i < 3; ++i)
                w.figures[filled[i]] = UebungsWertung{quint8(counts[i].toInt()), 0, 0, 0, 50};
            // Slot 1 is the empty slot of the routine. The expected values show that its X of 9 is
            // skipped: counting it would change every result.
            w.figures[1].X = 9;
            if (counts.contains("+A"))
                w.A = UebungsWertung{2, 0, 0, 0, 90};
            records << w;
        }
        QPtrList<Wertung_t*> list;
        for (Wertung_t& w : records)
            list.append(&w);
        Wertungsbogen form(nullptr, s, nullptr, nullptr);
        form.setWertung(list);
        // result starts with one element to show that getKorrelation replaces the list's contents
        // instead of appending to them.
        QList<correlation_t> result{correlation_t{}};
        form.getKorrelation(result);
        QFETCH(QList<double>, expected);
        QCOMPARE(result.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(qAbs(result.at(i).X - expected.at(i)) < 1e-9,
                     qPrintable(QString::number(result.at(i).X)));
            // The percentages agree throughout; the start row never changes them.
            QCOMPARE(result.at(i).P, 1.0);
        }
    }

    void correlationPerKind()
    {
        Starter_t s = sheet(1, "1001a 1002a 1003a");
        Wertung_t a = zeroWertung();
        Wertung_t b = zeroWertung();
        for (int i = 0; i < 3; ++i) {
            // Over the three figures, a's five values run 1 | 0 1 2 | 2 1 0 | 1 | 40 50 60, and
            // b's run 1 | 0 2 4 | 0 1 2 | 2 | 40 50 60. The expected 1, 1, 1, 0, 1 match these
            // pairs in order: equal constants, the same course, the opposite course, constants 1
            // against 2, and identical series.
            a.figures[i] = UebungsWertung{1, quint8(i), quint8(2 - i), 1, quint8(40 + 10 * i)};
            b.figures[i] = UebungsWertung{1, quint8(2 * i), quint8(i), 2, quint8(40 + 10 * i)};
        }
        QPtrList<Wertung_t*> list;
        list.append(&a);
        list.append(&b);
        Wertungsbogen form(nullptr, s, nullptr, nullptr);
        form.setWertung(list);
        QList<correlation_t> result;
        form.getKorrelation(result);
        QCOMPARE(result.size(), 1);
        const correlation_t& c = result.first();
        QCOMPARE(c.X, 1.0);
        QCOMPARE(c.W, 1.0);
        QCOMPARE(c.S, 1.0);
        QCOMPARE(c.O, 0.0);
        QCOMPARE(c.P, 1.0);
    }

    void noFigureNoCorrelation()
    {
        // An empty routine has no figure to correlate. Even two judgements give an empty result,
        // and the pre-filled element is removed.
        Starter_t s = sheet(1, "");
        Wertung_t a = zeroWertung();
        Wertung_t b = zeroWertung();
        QPtrList<Wertung_t*> list;
        list.append(&a);
        list.append(&b);
        Wertungsbogen form(nullptr, s, nullptr, nullptr);
        form.setWertung(list);
        QList<correlation_t> result{correlation_t{}};
        form.getKorrelation(result);
        QVERIFY(result.isEmpty());
    }
};

QTEST_MAIN(tst_Wertungsbogen)
#include "tst_Wertungsbogen.moc"
