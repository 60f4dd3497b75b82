/*
 * Sets up the rows of the name-length test. Names at the limit pass, and names one character
 * longer or far longer are refused. The refusal shows the name's first 40 characters, and a
 * character beyond the basic plane counts as one.
 */
#include "support/NameLimitRows.h"

#include "exchange/AddressImport.h"

#include <QTest>

void NameLimitRows::add()
{
    QTest::addColumn<QString>("club");
    QTest::addColumn<QString>("athlete");
    QTest::addColumn<QString>("message");
    const QString athlete = QStringLiteral("Muster");
    // The characters of a refused name that its refusal shows.
    const int shown = 40;
    // "RV " and maxNameLength - 3 x's make a name of exactly maxNameLength characters.
    const QString longest = "RV " + QString(AddressImport::maxNameLength - 3, 'x');
    QTest::newRow("a long real name")
        << "Radsportverein Germania 1908 e.V. Frankfurt am Main-Niederrad, Abteilung Kunstrad"
        << athlete << QString();
    QTest::newRow("a club as long as a name may be") << longest << athlete << QString();
    // The blanks and the line break around the name are expected not to count toward its length.
    QTest::newRow("that club between blanks") << "  " + longest + "\n " << athlete << QString();
    QTest::newRow("a club one character longer")
        << longest + 'x' << athlete << refusal(longest.left(shown));
    const QString digits = "RV " + QString(1000000, '1');
    // Even for a million-digit name, the refusal shows only "RV " and 37 ones.
    QTest::newRow("a club of a million digits") << digits << athlete << refusal(digits.left(shown));
    const QString family = QString(AddressImport::maxNameLength + 1, 'y');
    QTest::newRow("an athlete one character longer")
        << QStringLiteral("RV Nord") << family << refusal(family.left(shown));
    // Characters beyond the basic plane, two UTF-16 units each, count one
    // each, and the name's start shown ends in a whole one.
    const QString bicycle = QStringLiteral("\U0001F6B2");
    QTest::newRow("a club of as many characters beyond the basic plane")
        << bicycle.repeated(AddressImport::maxNameLength) << athlete << QString();
    // The start shown is 40 bicycles, which is 80 UTF-16 units, not the 20 characters that the
    // first 40 units would hold.
    QTest::newRow("a club of one such character more")
        << bicycle.repeated(AddressImport::maxNameLength + 1) << athlete
        << refusal(bicycle.repeated(shown));
    const QString yoshi = QStringLiteral("\U00020BB7");
    // The start shown is "Y" and 39 such characters, 40 in all, so the cut falls after a whole
    // character.
    QTest::newRow("an athlete of such characters after a letter")
        << QStringLiteral("RV Nord") << "Y" + yoshi.repeated(AddressImport::maxNameLength)
        << refusal("Y" + yoshi.repeated(shown - 1));
}

QString NameLimitRows::refusal(const QString& start)
{
    return QStringLiteral("Die Datei wurde nicht übernommen.<br>Grund: Der Name „%1…“ ist länger "
                          "als %2 Zeichen.")
        .arg(start)
        .arg(AddressImport::maxNameLength);
}
