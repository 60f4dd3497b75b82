/*
 * Holds the federations' table through NameIcon, supplying its name, its built-in rows and the
 * logo folder. Lookups and the list of codes are delegated to NameIcon's shared code, with
 * Federations as the type returned.
 */
#include "records/Federations.h"

#include <iterator>

namespace {

// Each entry pairs a short code with a federation's name and is passed to createTableWithRows
// together with the entry count.
const NameIcon::BuiltIn builtInFederations[] = {
    {"BAD", "Baden"},
    {"BAY", "Bayern"},
    {"BER", "Berlin"},
    {"BRA", "Brandenburg"},
    {"BRE", "Bremen"},
    {"HAM", "Hamburg"},
    {"HES", "Hessen"},
    {"MEV", "Mecklenburg-Vorpommern"},
    {"NDS", "Niedersachsen"},
    {"NRW", "Nordrhein-Westfalen"},
    {"RLP", "Rheinland-Pfalz"},
    {"SAR", "Saarland"},
    {"SAC", "Sachsen"},
    {"SAH", "Sachsen-Anhalt"},
    {"SLH", "Schleswig-Holstein"},
    {"THÜ", "Thüringen"},
    {"WTB", "Württemberg"},
};

} // namespace

Federations::Federations() : NameIcon(QStringLiteral("Federations")) {}

bool Federations::createTable(OrvoDB& db)
{
    // std::size gives the number of entries, 17 here.
    return createTableWithRows(db, builtInFederations, int(std::size(builtInFederations)),
                               QStringLiteral("LOGOS/Verband/"));
}

Federations& Federations::operator=(const NameIcon& other)
{
    // Federations adds no fields of its own, so copying the NameIcon part copies everything.
    assign(other);
    return *this;
}

void Federations::getFederations(OrvoDB& db, QStringList& codes)
{
    // A default-constructed object is used only to reach the table named in the constructor.
    Federations().readCodes(db, codes);
}

Federations Federations::getFederationById(OrvoDB& db, int id)
{
    return lookUpById<Federations>(db, id);
}

Federations Federations::getFederationByName(OrvoDB& db, const QString& code)
{
    return lookUpByName<Federations>(db, code);
}
