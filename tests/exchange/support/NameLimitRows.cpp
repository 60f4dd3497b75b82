#include "support/NameLimitRows.h"

#include "exchange/AddressImport.h"

#include <QTest>

void NameLimitRows::add()
{
    QTest::addColumn<QString>("club");
    QTest::addColumn<QString>("athlete");
    QTest::addColumn<QString>("message");
    const QString athlete = QStringLiteral("Muster");
    const QString longest = "RV " + QString(AddressImport::maxNameLength - 3, 'x');
    QTest::newRow("a long real name")
        << "Radsportverein Germania 1908 e.V. Frankfurt am Main-Niederrad, Abteilung Kunstrad"
        << athlete << QString();
    QTest::newRow("a club as long as a name may be") << longest << athlete << QString();
    QTest::newRow("that club between blanks") << "  " + longest + "\n " << athlete << QString();
    QTest::newRow("a club one character longer")
        << longest + 'x' << athlete << refusal(longest + 'x');
    const QString digits = "RV " + QString(1000000, '1');
    QTest::newRow("a club of a million digits") << digits << athlete << refusal(digits);
    const QString family = QString(AddressImport::maxNameLength + 1, 'y');
    QTest::newRow("an athlete one character longer")
        << QStringLiteral("RV Nord") << family << refusal(family);
}

QString NameLimitRows::refusal(const QString& name)
{
    return QStringLiteral("Die Datei wurde nicht übernommen.<br>Grund: Der Name „%1…“ ist länger "
                          "als %2 Zeichen.")
        .arg(name.left(40))
        .arg(AddressImport::maxNameLength);
}
