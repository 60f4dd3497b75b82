// Imports 760 entries of six-person teams of 300 clubs (4,560 athletes, 760
// teams with their mail, 760 sheets) into an empty registration database in
// batch mode, the engine alone as it takes a reader's records, and states
// the processor time: once each team with a routine of its own, once all of
// one routine (as the teams of a competition may ride), and then the same
// file again, each of its sheets found stored. The ruleset is the
// DE/Reglement.ldb the build wrote beside the program, or the path given as
// first argument. Release, on a machine of 8 cores beside other programs'
// builds (load 13 to 17), three to six runs each, before each team and sheet
// was compared only with the stored ones that can be it (each sheet read
// every stored team sheet of its discipline and routine), and after:
//   a routine each, into an empty file          611-842 ms -> 602-927 ms
//   all of one routine, into an empty file   8742-10554 ms -> 359-651 ms
//   all of one routine, the same file again 15725-24637 ms -> 393-667 ms

#include "BenchSupport.h"
#include "exchange/MeldeImportEngine.h"
#include "exchange/MeldeImporter.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoProps.h"
#include "storage/ReglementDB.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int entryCount = 760;
const int clubCount = 300;
const int teamSize = 6;
const DISZIPLINART sixPersons = 6;

// The records of the file as a reader hands them over, in file order.
class TeamSource : public MeldeImporter
{
public:
    TeamSource() : MeldeImporter(QStringLiteral("bench")) {}

    bool importClubs() override
    {
        for (const Club& club : qAsConst(fileClubs))
            mergeClub(club);
        return !clubs.isEmpty();
    }
    bool importAthletes() override
    {
        for (const Athlete& athlete : qAsConst(fileAthletes))
            mergeAthlete(athlete);
        return !athletes.isEmpty();
    }
    bool importCompetitors() override
    {
        for (const ACCompetitorData& entry : qAsConst(fileEntries))
            mergeCompetitor(entry);
        return !competitors.isEmpty();
    }
    int getReglementVersion() override { return year; }

    QList<Club> fileClubs;
    QList<Athlete> fileAthletes;
    QList<ACCompetitorData> fileEntries;
    int year = 0;
};

// The clubs, athletes and entries of the file; the readers' ids count down
// from -1 in file order.
void fill(TeamSource& source, ReglementDB& ruleset, bool oneRoutine)
{
    source.year = stringToDate(ruleset.getVersion().toUtf8().constData()).year();
    for (int i = 0; i < clubCount; ++i) {
        Club club;
        club.Name(
            QStringLiteral("RV Sechser %1%2").arg(QChar('A' + i % 26)).arg(QChar('A' + i / 26)));
        club.verband = QStringLiteral("BDR");
        source.fileClubs << club;
    }
    const QList<ACFigure> figures = rulesetFigures(ruleset, sixPersons);
    const int birthYear = OrvoClock::today().year() - 25;
    int athleteNumber = 0;
    for (int i = 0; i < entryCount; ++i) {
        const int club = -(1 + i % clubCount);
        ACCompetitorData entry;
        entry.clubId = club;
        entry.Name(QStringLiteral("Sechser %1").arg(i));
        entry.team.email = QStringLiteral("team%1@sechser.de").arg(i);
        const QStringList numbers = distinctGroupRoutine(figures, 10, oneRoutine ? 0 : i);
        for (int slot = 0; slot < numbers.size(); ++slot)
            entry.setFigure(slot, numbers.at(slot));
        for (int slot = 0; slot < teamSize; ++slot) {
            Athlete athlete = benchAthlete(++athleteNumber, club, birthYear);
            athlete.setGender(1);
            athlete.setNation(QStringLiteral("GER"));
            athlete.licence().setLicence(
                QStringLiteral("100%1").arg(athleteNumber, 8, 10, QLatin1Char('0')));
            source.fileAthletes << athlete;
            entry.setAthleteID(slot, -athleteNumber);
        }
        source.fileEntries << entry;
    }
}

// The processor time in ms of importing the file into the database, with
// the engine's report; -1 when it failed.
double importTeams(MeldeListeDB& db, ReglementDB& ruleset, bool oneRoutine, QString& report)
{
    TeamSource source;
    fill(source, ruleset, oneRoutine);
    MeldeImportEngine engine;
    const double start = processorMilliseconds();
    const bool imported = engine.ImportMeldung(&source, db, &ruleset, true, false, true);
    const double used = processorMilliseconds() - start;
    report = imported ? engine.report : engine.errorText;
    return imported ? used : -1;
}

bool measure(const QTemporaryDir& folder, ReglementDB& ruleset, const char* what, bool oneRoutine,
             int runs)
{
    MeldeListeDB db;
    if (!db.open(folder.filePath(QStringLiteral("%1.ldb").arg(oneRoutine ? "eine" : "eigene"))))
        return false;
    OrvoProps::instance()->setDatabase(&db);
    bool ok = true;
    for (int run = 0; run < runs && ok; ++run) {
        QString report;
        const double used = importTeams(db, ruleset, oneRoutine, report);
        ok = used >= 0;
        std::printf("%d six-person team entries, %s%s: %.0f ms of processor time\n  %s\n",
                    entryCount, what, run == 0 ? ", into an empty file" : ", the same file again",
                    used, qPrintable(report));
    }
    OrvoProps::instance()->setDatabase(nullptr);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    quietBenchRun();
    ReglementDB ruleset;
    if (!openBenchRuleset(ruleset, benchRulesetPath(argc, argv)))
        return 1;
    QTemporaryDir folder;
    const bool measured = measure(folder, ruleset, "a routine each", false, 1) &&
                          measure(folder, ruleset, "all of one routine", true, 2);
    return measured ? 0 : 1;
}
