#include "exchange/MeldeImportEngine.h"
#include "federation/CahkImport.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "storage/ReglementDB.h"
#include "support/RulesetFile.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

QString workbook(const QString& name)
{
    return QStringLiteral(WORKBOOK_DIR "/") + name;
}

const Athlete* athleteNamed(const CahkImport& source, const QString& familyName)
{
    for (const Athlete& athlete : source.athletes) {
        if (athlete.getFamilyname() == familyName)
            return &athlete;
    }
    return nullptr;
}

QStringList routine(const ACCompetitorData& entry, int count)
{
    QStringList figures;
    for (int slot = 0; slot < count; ++slot)
        figures << entry.figure(slot);
    return figures;
}

void addSuffixes()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("xls") << ".xls";
    QTest::newRow("xlsx") << ".xlsx";
}

} // namespace

class TestCahkImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { OrvoMessageBox::setScripted(true); }
    void init() { OrvoMessageBox::clearShown(); }

    void notCahk_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const QString format = "falsches Dateiformat - das ist keine CAHK Datei.";
        const QString noFigure = "'Figure' sheet nicht gefunden - das ist keine CAHK Datei.";
        QTest::newRow("missing") << "missing.xls" << format;
        QTest::newRow("random bytes") << "random.bin" << format;
        QTest::newRow("text file") << "text.xlsx" << format;
        QTest::newRow("truncated zip") << "truncated.xlsx" << format;
        QTest::newRow("shared strings missing") << "no-shared-strings.xlsx" << format;
        QTest::newRow("entry above the cap") << "huge-entry.xlsx" << format;
        QTest::newRow("no figure sheet, xls") << "cahk-no-figure.xls" << noFigure;
        QTest::newRow("no figure sheet, xlsx") << "cahk-no-figure.xlsx" << noFigure;
        QTest::newRow("Figures") << "cahk-figures.xlsx" << noFigure;
    }

    void notCahk()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        CahkImport source(workbook(file));
        QVERIFY(!source.import());
        QVERIFY(source.message.startsWith(message));
        QVERIFY(source.clubs.isEmpty() && source.athletes.isEmpty());
        QVERIFY(source.competitors.isEmpty());
        Competition competition;
        QVERIFY(!source.ImportWettbewerb(competition));
        QCOMPARE(source.getReglementVersion(), 0);
        Athlete athlete;
        QVERIFY(!source.decodeSportler(athlete, 2));
    }

    void version_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("newLayout");
        QTest::addColumn<int>("year");
        QTest::newRow("2020B") << "2020B" << true << 2020;
        QTest::newRow("2020") << "2020" << false << 2020;
        QTest::newRow("2021") << "2021" << true << 2021;
        QTest::newRow("2016") << "2016" << false << 2017;
        QTest::newRow("empty") << "empty" << false << 2017;
    }

    void version()
    {
        QFETCH(QString, tag);
        QFETCH(bool, newLayout);
        QFETCH(int, year);
        for (const QString suffix : {".xls", ".xlsx"}) {
            CahkImport source(workbook("cahk-version-" + tag + suffix));
            QCOMPARE(source.hasNewLayout(), newLayout);
            QCOMPARE(source.getReglementVersion(), year);
        }
    }

    void olderLayout_data() { addSuffixes(); }

    void olderLayout()
    {
        QFETCH(QString, suffix);
        CahkImport source(workbook("cahk-older" + suffix));
        QVERIFY(!source.hasNewLayout());
        QVERIFY(source.import());
        QCOMPARE(source.clubs.size(), 2);
        QCOMPARE(source.clubs.at(0).name(), QString("Hong Kong Artistic Cycling Club"));
        QCOMPARE(source.clubs.at(0).verband, QString("HKG"));
        QCOMPARE(source.clubs.at(0).nation, QString("HKG"));
        // "HK" is too short for a federation: the labelled cell gives it.
        QCOMPARE(source.clubs.at(1).name(), QString("Kowloon Riders"));
        QCOMPARE(source.clubs.at(1).verband, QString("HKG"));

        const Athlete* chan = athleteNamed(source, "CHAN");
        QVERIFY(chan);
        QCOMPARE(chan->getFirstname(), QString("Tai Man"));
        QCOMPARE(chan->getBirthday(), QDate(1995, 1, 1));
        QCOMPARE(chan->licence().text(), QString("10012345678"));
        QCOMPARE(chan->getNation(), QString("HKG"));
        QCOMPARE(chan->getGender(), 1);
        QCOMPARE(chan->getClub(), source.clubs.at(0).id);
        const Athlete* chinese = athleteNamed(source, QString::fromUtf8("李小龍"));
        QVERIFY(chinese);
        QCOMPARE(chinese->getFirstname(), QString("..."));
        QCOMPARE(chinese->getBirthday(), QDate());
        QCOMPARE(chinese->getGender(), 2);
        const Athlete* zoe = athleteNamed(source, "Leung");
        QVERIFY(zoe);
        QCOMPARE(zoe->getFirstname(), QString::fromUtf8("Zoé"));
        QCOMPARE(zoe->getBirthday(), QDate(2001, 5, 4));

        QCOMPARE(source.competitors.size(), 2);
        const ACCompetitorData& single = source.competitors.at(0);
        QCOMPARE(single.clubID(), source.clubs.at(0).id);
        QCOMPARE(single.athleteID(0), chan->getId());
        QCOMPARE(single.gender(), 1);
        QCOMPARE(single.ageClass(), 7);
        QCOMPARE(int(single.team.bestPoints), 8530);
        // "Seq." in A10: the routine starts in row 13; a short code stays out.
        QCOMPARE(routine(single, 5), QStringList({"1001a", "1002a", "", "1005a", ""}));
        // "Einer" is too short for a category: the labelled cell gives it.
        const ACCompetitorData& pair = source.competitors.at(1);
        QCOMPARE(pair.gender(), 2);
        QCOMPARE(pair.ageClass(), 7);
        QCOMPARE(routine(pair, 3), QStringList({"2001a", "2002a", ""}));
        QCOMPARE(pair.athleteID(0), chinese->getId());
        QCOMPARE(pair.athleteID(1), zoe->getId());
    }

    void competitionAfterWholeRead_data() { addSuffixes(); }

    // The head of the first entry sheet names the competition, also when a
    // whole read left the "figure" sheet current.
    void competitionAfterWholeRead()
    {
        QFETCH(QString, suffix);
        CahkImport older(workbook("cahk-older" + suffix));
        QVERIFY(older.import());
        Competition competition;
        QVERIFY(older.ImportWettbewerb(competition));
        QCOMPARE(competition.veranstalter, QString("CAHK"));
        QCOMPARE(competition.date, QDate(2024, 3, 16));
        QCOMPARE(competition.name, QString());

        CahkImport newer(workbook("cahk-2020b" + suffix));
        QVERIFY(newer.import());
        competition = Competition();
        QVERIFY(newer.ImportWettbewerb(competition));
        QCOMPARE(competition.veranstalter, QString("CAHK Events"));
        QCOMPARE(competition.date, QDate(2024, 3, 16));
        QCOMPARE(competition.name, QString("Hong Kong Open 2024"));
    }

    void newLayout_data() { addSuffixes(); }

    void newLayout()
    {
        QFETCH(QString, suffix);
        // The form's "FIGURE" sheet counts as the figure sheet.
        CahkImport source(workbook("cahk-2020b" + suffix));
        QVERIFY(source.hasNewLayout());
        QVERIFY(source.import());
        QCOMPARE(source.clubs.size(), 1);
        QCOMPARE(source.clubs.at(0).name(), QString("Tsuen Wan Cyclists"));
        QCOMPARE(source.clubs.at(0).nation, QString("HKG"));
        QCOMPARE(source.athletes.size(), 1);
        const Athlete& wong = source.athletes.at(0);
        QCOMPARE(wong.getFamilyname(), QString("WONG"));
        QCOMPARE(wong.getFirstname(), QString("Mei Ling"));
        QCOMPARE(wong.getBirthday(), QDate(2001, 5, 4));
        QCOMPARE(wong.getGender(), 2);
        QCOMPARE(source.competitors.size(), 1);
        const ACCompetitorData& entry = source.competitors.at(0);
        QCOMPARE(entry.ageClass(), 6);
        QCOMPARE(int(entry.team.bestPoints), 7050);
        // Without a "Seq." cell the routine starts in row 13.
        QCOMPARE(routine(entry, 4), QStringList({"1003a", "1004a", "1006a", ""}));
    }

    void sequenceInA1_data() { addSuffixes(); }

    void sequenceInA1()
    {
        QFETCH(QString, suffix);
        CahkImport source(workbook("cahk-seq-a1" + suffix));
        QVERIFY(source.import());
        QCOMPARE(routine(source.competitors.at(0), 3), QStringList({"1007a", "1008a", ""}));
        // Latin letters after Chinese ones: the Latin name counts.
        QCOMPARE(source.athletes.at(0).getFamilyname(), QString("CHAN"));
        QCOMPARE(source.athletes.at(0).getFirstname(), QString("Siu Ming"));
        QCOMPARE(source.athletes.at(0).getBirthday(), QDate(2003, 2, 3));
        // A number beyond the years is a serial day, never the year 37015.
        QCOMPARE(source.athletes.at(1).getFamilyname(), QString("LAM"));
        QCOMPARE(source.athletes.at(1).getBirthday(), QDate(2001, 5, 4));
    }

    void shortRoutine_data() { addSuffixes(); }

    void shortRoutine()
    {
        QFETCH(QString, suffix);
        CahkImport source(workbook("cahk-29-rows" + suffix));
        QVERIFY(!source.import());
        QCOMPARE(source.message, QString::fromUtf8("ungültige Übungsanzahl"));
        QCOMPARE(source.clubs.size(), 1);
        QVERIFY(source.competitors.isEmpty());
    }

    void invalidSheetOnFirstPass_data() { addSuffixes(); }

    void invalidSheetOnFirstPass()
    {
        QFETCH(QString, suffix);
        CahkImport source(workbook("cahk-empty-sheet" + suffix));
        QVERIFY(source.import());
        QCOMPARE(OrvoMessageBox::shown().size(), 1);
        QCOMPARE(OrvoMessageBox::shown().at(0).title, QString("CAHK import"));
        QCOMPARE(OrvoMessageBox::shown().at(0).text,
                 QString("invalid/empty sheet 'Blank' ignored!"));
        QVERIFY(source.import());
        QCOMPARE(OrvoMessageBox::shown().size(), 1);
        QCOMPARE(source.message, QString("Zuordnung des Vereins fehlgeschlagen."));
        QCOMPARE(source.clubs.size(), 1);
        QCOMPARE(source.competitors.size(), 1);
    }
};

QTEST_MAIN(TestCahkImport)
#include "tst_CahkImport.moc"
