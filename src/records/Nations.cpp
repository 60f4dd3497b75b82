/*
 * Binds NameIcon to the table "Nations" and supplies the rows a new table is filled with, passing
 * LOGOS/Nationen/ as their picture folder. The static lookups build a Nations filter and let
 * NameIcon's lookUp read the matching row. getNations falls back to the built-in codes when the
 * table cannot be read or is empty.
 */
#include "records/Nations.h"

#include <iterator>

namespace {

// Rows a new table is created with; getDefaultNations returns their codes in this order.
const NameIcon::BuiltIn builtInNations[] = {
    {"ARM", "Armenia"},      {"AUS", "Australia"},      {"AUT", "Austria"},
    {"BEL", "Belgium"},      {"BRA", "Brazil"},         {"CAN", "Canada"},
    {"CRO", "Croatia"},      {"CZE", "Czech Republic"}, {"DEN", "Denmark"},
    {"ESP", "Spain"},        {"FRA", "France"},         {"GBR", "Great Britain"},
    {"GER", "Germany"},      {"GRE", "Greece"},         {"HKG", "Hong Kong, China"},
    {"HUN", "Hungary"},      {"IRL", "Ireland"},        {"ITA", "Italy"},
    {"JPN", "Japan"},        {"LIE", "Lichtenstein"},   {"LUX", "Luxembourg"},
    {"MAC", "Macao, China"}, {"MAS", "Malaysia"},       {"NED", "Netherlands"},
    {"NOR", "Norway"},       {"PER", "Peru"},           {"POL", "Poland"},
    {"POR", "Portugal"},     {"ROU", "Romania"},        {"SIN", "Singapore"},
    {"SUI", "Switzerland"},  {"SVK", "Slovakia"},       {"TUR", "Turkey"},
    {"UNK", "UNKNOWN"},      {"UKR", "Ukraine"},        {"USA", "United States of Amerika"},
};

} // namespace

Nations::Nations() : NameIcon(QStringLiteral("Nations")) {}

bool Nations::createTable(OrvoDB& db)
{
    return createTableWithRows(db, builtInNations, int(std::size(builtInNations)),
                               QStringLiteral("LOGOS/Nationen/"));
}

Nations& Nations::operator=(const NameIcon& other)
{
    assign(other);
    return *this;
}

void Nations::getDefaultNations(QStringList& codes)
{
    codes.clear();
    for (const BuiltIn& nation : builtInNations)
        codes.append(QString::fromUtf8(nation.code));
}

bool Nations::getNations(OrvoDB& db, QStringList& codes)
{
    // The table's codes are used only when the read succeeded and found at least one; otherwise
    // the built-in codes replace whatever was read.
    if (Nations().readCodes(db, codes) && !codes.isEmpty())
        return false;
    getDefaultNations(codes);
    return true;
}

Nations Nations::getNationById(OrvoDB& db, int id)
{
    return lookUpById<Nations>(db, id);
}

Nations Nations::getNationByName(OrvoDB& db, const QString& code)
{
    return lookUpByName<Nations>(db, code);
}
