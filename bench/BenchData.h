#pragma once

#include "registration/MeldeListeDB.h"

// The registration data the benchmarks measure with: 10,000 persons of 100
// clubs and 1,000 score sheets of mixed disciplines over them.
namespace BenchData {

const int personCount = 10000;
const int clubCount = 100;
const int sheetCount = 1000;

bool storePersons(MeldeListeDB& db);
bool storeSheets(MeldeListeDB& db);

} // namespace BenchData
