/*
 * Shared helpers of the benchmark programs: they open the ruleset and a registration database in a
 * temporary folder, pick figures for routines, make athletes, and read this process's processor
 * time, page faults and memory. runMeasuredBench splits a program into two roles: the comparing
 * run starts the same executable again through figuresOfRun and reads back the numbers that child
 * prints as blank-separated text. The memory figures are read from files under /proc/self.
 */
#include "BenchSupport.h"

#include "registration/MeldeListeDB.h"
#include "storage/ACFigureQuery.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

void quietBenchRun()
{
    OrvoMessageBox::setScripted(true);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
}

QString benchRulesetPath(int argc, char** argv)
{
    // TARV_PROGRAM_DIR is joined to the literal when compiling, so this default is fixed at build
    // time rather than found beside the running program.
    return argc > 1 ? QString::fromLocal8Bit(argv[1])
                    : QStringLiteral(TARV_PROGRAM_DIR "/DE/Reglement.ldb");
}

bool openBenchRuleset(ReglementDB& ruleset, const QString& path)
{
    if (ruleset.open(path, true))
        return true;
    std::fprintf(stderr, "cannot open the ruleset %s\n", qPrintable(path));
    return false;
}

bool openBenchFiles(ReglementDB& ruleset, MeldeListeDB& db, const QTemporaryDir& folder,
                    const QString& name, int argc, char** argv)
{
    // The ruleset opens first, and the database is created only in a valid folder; on any failure
    // the settings are left as they were.
    if (!openBenchRuleset(ruleset, benchRulesetPath(argc, argv)) || !folder.isValid() ||
        !db.open(folder.filePath(name)))
        return false;
    OrvoProps::instance()->setDatabase(&db);
    return true;
}

QList<ACFigure> rulesetFigures(ReglementDB& ruleset, DISZIPLINART discipline)
{
    QList<ACFigure> figures;
    ACFigureQuery query;
    query.disci = discipline;
    ruleset.getUebungen(figures, &query);
    return figures;
}

QStringList distinctGroupRoutine(const QList<ACFigure>& figures, int length, int start, int step)
{
    QStringList numbers;
    QList<int> groups;
    // At most figures.size() places are tried. With 10 figures, start 3 and step 4, they are 3, 7,
    // 1, 5, 9 and then again, so a step sharing a factor with the size visits fewer places. The
    // list can then come out shorter than length, and an empty list gives none.
    for (int i = 0; i < figures.size() && numbers.size() < length; ++i) {
        const ACFigure& figure = figures.at((start + i * step) % figures.size());
        const int group = figure.number.figureGroup();
        if (figure.isValid() && !groups.contains(group)) {
            groups << group;
            numbers << figure.number.toString();
        }
    }
    return numbers;
}

Athlete benchAthlete(int i, int club, int birthYear)
{
    Athlete athlete;
    athlete.setName(QStringLiteral("Vorname%1 Nachname%1").arg(i));
    athlete.setClub(club);
    athlete.setAttributes(Athlete::ATHLETE);
    // Months 1 to 12 and days 1 to 28 make a valid date in any year; i = 40 gives 13 May.
    athlete.setBirthday(QDate(birthYear, 1 + i % 12, 1 + i % 28));
    return athlete;
}

double processorMilliseconds()
{
    return std::clock() * 1000.0 / CLOCKS_PER_SEC;
}

long minorPageFaultsOfProcess()
{
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_minflt : -1;
}

int runMeasuredBench(int argc, char** argv, int (*measure)(int, char**),
                     int (*compare)(int, char**))
{
    // Only an unset or empty variable is replaced, and the runs figuresOfRun starts inherit it
    // with the rest of the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && QByteArray(argv[1]) == benchMeasureMode)
        return measure(argc, argv);
    return compare(argc, argv);
}

QList<double> figuresOfRun(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // Waits without a time limit; a crash or a nonzero exit code yields an empty list.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return {};
    QList<double> figures;
    // simplified turns line breaks and runs of blanks into single blanks, so "12.5 340\n" gives
    // 12.5 and 340; a word that is no number reads as 0.
    for (const QByteArray& value : child.readAllStandardOutput().simplified().split(' '))
        figures << value.toDouble();
    return figures;
}

namespace {

// A figure in kB of /proc/self/status, e.g. "VmRSS:", in MB.
double statusMegabytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).simplified().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

} // namespace

double residentMegabytes()
{
    return statusMegabytes("VmRSS:");
}

double peakResidentMegabytes()
{
    return statusMegabytes("VmHWM:");
}

// Linux sets the peak back to what is resident now when "5" is written here.
bool resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}
