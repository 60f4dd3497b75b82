#pragma once

#include "registration/MeldeListeDB.h"

#include <QImage>

#include <functional>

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

// The length of a club's name as the longest real names run.
const int nameLength = 90;

// A name of nameLength characters of its own for the number i (below
// 17,576): told apart from every other by three letters, as the program
// compares club names without their digits.
QString longName(int i);

// A picture of 300 x 300 pixels, distinct for each i: smooth colour fields
// under per-pixel noise, like a photo, so that its PNG compresses poorly.
// The noise differs from club to club, spreading the logos of any 250
// consecutive numbers as stored (base64 of the compressed PNG) over 80 to
// 330 KB.
QImage logoPicture(int i);

// Keeps the bytes as the logo of the club of that id as they are, as another
// program stores them.
bool storeLogoAsIs(MeldeListeDB& db, int id, const QByteArray& bytes);

// Writes an address database of that many clubs of long names (longName) in
// one transaction, each made by made(club, i) and given the bytes
// storedLogo(i) as its logo as they are, where they are not empty.
bool writeClubs(const QString& path, int clubs, const std::function<void(Club&, int)>& made,
                const std::function<QByteArray(int)>& storedLogo);

// The clubs and that many persons of them, personCount unless given.
bool storePersons(MeldeListeDB& db, Logos logos = Logos::Stored, int persons = personCount);
bool storeSheets(MeldeListeDB& db);

// "250 clubs, logos as stored 81-329 KB": the smallest and largest logo of
// the clubs' table as stored, for a benchmark to print.
QString storedLogoSizes(OrvoDB& db);

} // namespace BenchData
