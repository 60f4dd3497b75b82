#pragma once

#include "registration/MeldeListeDB.h"

#include <QImage>

// The registration data the benchmarks measure with, as users have it:
// 10,000 persons of 250 clubs, each club with a long name and a photo-like
// logo of its own, and 1,000 score sheets of mixed disciplines over them.
// The same data can be made without the logos, to tell what they cost.
namespace BenchData {

const int personCount = 10000;
const int clubCount = 250;
const int sheetCount = 1000;

enum class Logos
{
    Stored,
    None
};

// The club of the number i, named at length (over 70 characters) as clubs
// name themselves, with the logo logoPicture(i) as the program stores it,
// unless logos says None.
Club club(int i, Logos logos = Logos::Stored);

// A picture of 300 x 300 pixels, distinct for each i: smooth colour fields
// under per-pixel noise, like a photo, so that its PNG compresses poorly.
// The noise differs from club to club, spreading the logos of any 250
// consecutive numbers as stored (base64 of the compressed PNG) over 80 to
// 330 KB.
QImage logoPicture(int i);

bool storePersons(MeldeListeDB& db, Logos logos = Logos::Stored);
bool storeSheets(MeldeListeDB& db);

// "250 clubs, logos as stored 81-329 KB": the smallest and largest logo of
// the clubs' table as stored, for a benchmark to print.
QString storedLogoSizes(OrvoDB& db);

} // namespace BenchData
