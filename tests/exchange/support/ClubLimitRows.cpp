/*
 * Sets up the two columns and the two rows of the club-limit test: exactly AddressImport::maxClubs
 * clubs expects no message, and one more expects the refusal text.
 */
#include "support/ClubLimitRows.h"

#include "exchange/AddressImport.h"

#include <QTest>

void ClubLimitRows::add()
{
    QTest::addColumn<int>("clubs");
    QTest::addColumn<QString>("message");
    QTest::newRow("as many as a file may bring") << AddressImport::maxClubs << QString();
    QTest::newRow("one more") << AddressImport::maxClubs + 1
                              << "Zuordnung des Vereins fehlgeschlagen.<br>Grund: Die Datei "
                                 "bringt mehr als 1000 Vereine mit.";
}
