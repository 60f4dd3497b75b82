#pragma once

#include "storage/ReglementDB.h"

#include <QCoreApplication>

#include <cstdio>

// Opens the ruleset a benchmark runs with: the path given as its first
// argument, or the shipped DE/Reglement.ldb beside the program.
inline bool openBenchRuleset(ReglementDB& ruleset, int argc, char** argv)
{
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QCoreApplication::applicationDirPath() + QStringLiteral("/DE/Reglement.ldb");
    if (ruleset.open(path, true))
        return true;
    std::fprintf(stderr, "cannot open the ruleset %s\n", qPrintable(path));
    return false;
}
