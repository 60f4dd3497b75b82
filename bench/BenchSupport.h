#pragma once

#include "records/Athlete.h"
#include "storage/ACFigure.h"
#include "storage/ReglementDB.h"

#include <QList>
#include <QString>
#include <QStringList>

class MeldeListeDB;
class QTemporaryDir;

// The main of a benchmark that measures each case in a run of its own
// (figuresOfRun): under the offscreen platform unless QT_QPA_PLATFORM says
// otherwise, a run called with benchMeasureMode first measures, any other
// compares the runs it calls.
constexpr const char* benchMeasureMode = "--measure";
int runMeasuredBench(int argc, char** argv, int (*measure)(int, char**),
                     int (*compare)(int, char**));

// What every benchmark program does before it measures: message boxes
// answered by script and the log kept quiet, so that only the timings print.
void quietBenchRun();

// The ruleset a benchmark runs with: the path given as its first argument,
// or the DE/Reglement.ldb the build wrote beside the program.
QString benchRulesetPath(int argc, char** argv);
bool openBenchRuleset(ReglementDB& ruleset, const QString& path);

// Opens the ruleset a benchmark runs with and creates the registration
// database of this name in folder, which becomes the database of the
// settings.
bool openBenchFiles(ReglementDB& ruleset, MeldeListeDB& db, const QTemporaryDir& folder,
                    const QString& name, int argc, char** argv);

QList<ACFigure> rulesetFigures(ReglementDB& ruleset, DISZIPLINART discipline);

// Up to length figures of distinct groups, taken from the list at every
// step-th place from start on (wrapping round), in the order taken.
QStringList distinctGroupRoutine(const QList<ACFigure>& figures, int length, int start,
                                 int step = 1);

// An athlete of the club named after the number i, born in birthYear.
Athlete benchAthlete(int i, int club, int birthYear);

// The processor time this process has taken, all its threads, in ms.
double processorMilliseconds();

// The minor page faults of this process so far, all its threads: the
// fresh pages of memory it was given.
long minorPageFaultsOfProcess();

// Runs this program again with the arguments (a measure of its own) and
// reads the numbers the run printed on its standard output, its errors
// passed on; empty when the run failed.
QList<double> figuresOfRun(const QStringList& arguments);

// The memory this process holds in RAM now, and the most it held since it
// started or since the last resetPeakResident, in MB, as Linux counts them;
// -1 where the system does not tell.
double residentMegabytes();
double peakResidentMegabytes();
bool resetPeakResident();
