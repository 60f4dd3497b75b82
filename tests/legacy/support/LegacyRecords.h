#pragma once

#include "legacy/WertungListeDB.h"
#include "registration/Starter_t.h"
#include "registration/Wertung_t.h"
#include "support/DatabaseFile.h"

#include <QString>
#include <QStringList>

// A new judgement list file of its own for one test.
class JudgementFile : public DatabaseFile<WertungListeDB>
{
public:
    JudgementFile() : DatabaseFile(QStringLiteral("wertungen.ldb")) {}
};

// Records with every byte zero, as the older interfaces expect them.
Starter_t zeroStarter();
Wertung_t zeroWertung();

// A sheet of the discipline with the routine written as slot codes separated
// by blanks, "-" for an empty slot.
Starter_t sheet(DISZIPLINART discipline, const QString& routine, const QList<int>& athletes = {});

// A judgement of a sheet at a competition (0: a training) with a few marks.
Wertung_t judgement(int sheetId, int competitionId, int state = 4);
