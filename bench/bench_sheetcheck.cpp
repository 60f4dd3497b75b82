// Checks 1,000 stored score sheets of mixed disciplines (single riders,
// pairs, 4er and 6er teams, in stored order) against the shipped ruleset with
// testAll(false), as the check of all stored sheets does, and prints the time
// per sheet. The ruleset is DE/Reglement.ldb beside the program, or the path
// given as the first argument.

#include "BenchRuleset.h"

#include "registration/ACCompetitorSheet.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "storage/ReglementDB.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const int sheetCount = 1000;
const int clubCount = 20;
const int rounds = 3;
const DISZIPLINART disciplines[] = {1, 2, 4, 6};

int storeClub(MeldeListeDB& db, int i)
{
    Club club;
    club.Name(QStringLiteral("RV Bench %1").arg(i));
    club.verband = QStringLiteral("BDR");
    club.contact.setEmail(QStringLiteral("kontakt%1@example.org").arg(i));
    return db.insertClub(club);
}

int storeAthlete(MeldeListeDB& db, int i, int club, int birthYear)
{
    Athlete athlete;
    athlete.setName(QStringLiteral("Vorname%1 Nachname%1").arg(i));
    athlete.setClub(club);
    athlete.setAttributes(Athlete::ATHLETE);
    athlete.setBirthday(QDate(birthYear, 1 + i % 12, 1 + i % 28));
    athlete.setGender(1 + (i / 7) % 2);
    return db.insertAthlete(athlete);
}

// A routine of distinct figure groups from the ruleset's figures of the
// discipline, two-wheel figures before one-wheel figures.
QStringList routine(const QList<ACFigure>& figures, int length, int offset)
{
    QStringList numbers;
    QList<int> groups;
    for (int i = 0; i < figures.size() && numbers.size() < length; ++i) {
        const ACFigure& figure = figures.at((offset + i * 7) % figures.size());
        const int group = figure.number.figureGroup();
        if (figure.isValid() && !groups.contains(group)) {
            groups << group;
            numbers << figure.number.toString();
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool storeSheets(MeldeListeDB& db, ReglementDB& ruleset)
{
    QList<int> clubs;
    for (int i = 0; i < clubCount; ++i)
        clubs << storeClub(db, i);
    const int year = OrvoClock::today().year();
    int athleteNumber = 0;
    for (int i = 0; i < sheetCount; ++i) {
        const DISZIPLINART d = disciplines[i % 4];
        QList<ACFigure> figures;
        ACFigureQuery query;
        query.disci = d;
        ruleset.getUebungen(figures, &query);
        ACCompetitorData entry;
        entry.setDisci(d, true);
        entry.Name(QStringLiteral("Bogen %1").arg(i));
        const int club = clubs.at(i % clubCount);
        const int birthYear = year - 12 - i % 20;
        for (int slot = 0; slot < ReglementDB::getAnzahlSportler(d); ++slot)
            entry.setAthleteID(slot, storeAthlete(db, ++athleteNumber, club, birthYear));
        const QStringList numbers = routine(figures, 10 + i % 15, i * 13);
        for (int slot = 0; slot < numbers.size(); ++slot)
            entry.setFigure(slot, numbers.at(slot));
        if (db.insertACCompetitor(entry) < 1)
            return false;
    }
    return true;
}

// Milliseconds for checking every stored sheet once; the number of sheets
// that passed goes to passed.
double checkAll(MeldeListeDB& db, ReglementDB& ruleset, int& passed)
{
    OrvoDBList<ACCompetitorData> entries;
    if (!db.getACCompetitors(entries, nullptr, ORDER_BY_ID) || entries.size() != sheetCount)
        return -1;
    Competition competition;
    competition.date = OrvoClock::today();
    ACCompetitorSheet sheet(db, &ruleset, competition);
    passed = 0;
    QElapsedTimer timer;
    timer.start();
    for (const ACCompetitorData& entry : entries) {
        sheet.setData(entry);
        passed += sheet.testAll(false) ? 1 : 0;
    }
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    OrvoMessageBox::setScripted(true);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    ReglementDB ruleset;
    if (!openBenchRuleset(ruleset, argc, argv))
        return 1;
    QTemporaryDir folder;
    MeldeListeDB db;
    if (!folder.isValid() || !db.open(folder.filePath(QStringLiteral("meldeliste.ldb"))))
        return 1;
    OrvoProps::instance()->setDatabase(&db);
    OrvoProps::instance()->createTable();
    if (!storeSheets(db, ruleset)) {
        std::fprintf(stderr, "storing the sheets failed\n");
        return 1;
    }
    double best = 1e18;
    int passed = 0;
    for (int round = 0; round < rounds; ++round) {
        const double elapsed = checkAll(db, ruleset, passed);
        if (elapsed < 0) {
            std::fprintf(stderr, "loading the sheets failed\n");
            return 1;
        }
        best = std::min(best, elapsed);
    }
    std::printf("%d stored sheets of disciplines 1, 2, 4 and 6 checked with testAll(false): "
                "%.1f ms, %.3f ms per sheet (%d passed)\n",
                sheetCount, best, best / sheetCount, passed);
    OrvoProps::instance()->setDatabase(nullptr);
    return 0;
}
