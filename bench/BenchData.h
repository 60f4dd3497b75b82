#pragma once

#include "registration/MeldeListeDB.h"

// The registration data the benchmarks measure with: 10,000 persons of 100
// clubs, each with a logo, and 1,000 score sheets of mixed disciplines over
// them.
namespace BenchData {

const int personCount = 10000;
const int clubCount = 100;
const int sheetCount = 1000;

// The club of the number i, named at length as clubs name themselves, with
// a logo of 300 x 300 pixels as the program stores it (a PNG of about 10 KB).
Club club(int i);

bool storePersons(MeldeListeDB& db);
bool storeSheets(MeldeListeDB& db);

} // namespace BenchData
