/*
 * Builds three rulesets from the same registration rule script plus the legacy rows: one as is,
 * one with the descriptor version set back, and one without three rule-list tables. Each
 * ReglementDB is opened only when its file has a path, and isReady is true only if the judgement
 * list and all three are open. The settings singleton points at the judgement list from
 * construction until the destructor clears it.
 */
#include "LegacySheetFixture.h"

#include "storage/OrvoProps.h"

#include <QFile>

namespace {
const QString sheetRules = QStringLiteral("../../registration/data/sheet_reglement.sql");

QString legacyRows()
{
    QFile rows(QStringLiteral(TEST_DATA_DIR "/legacy_rules.sql"));
    // A missing data file gives an empty string, so the appended SQL is then the only addition to
    // the rule script.
    return rows.open(QIODevice::ReadOnly) ? QString::fromUtf8(rows.readAll()) : QString();
}
} // namespace

LegacySheetFixture::LegacySheetFixture()
    : current(sheetRules, legacyRows()),
      older(sheetRules, legacyRows() + "UPDATE Descriptor SET version = '01.01.2007';"),
      broken(sheetRules,
             legacyRows() +
                 "DROP TABLE Folgeuebungen; DROP TABLE Standdrehungen; DROP TABLE einzeln;")
{
    if (!current.path().isEmpty())
        currentDb.open(current.path(), true);
    if (!older.path().isEmpty())
        olderDb.open(older.path(), true);
    if (!broken.path().isEmpty())
        brokenDb.open(broken.path(), true);
    OrvoProps::instance()->setDatabase(&file.db());
}

LegacySheetFixture::~LegacySheetFixture()
{
    OrvoProps::instance()->setDatabase(nullptr);
}

bool LegacySheetFixture::isReady() const
{
    return file.isOpen() && currentDb.isOpen() && olderDb.isOpen() && brokenDb.isOpen();
}

ReglementDB* LegacySheetFixture::ruleset(const QString& kind)
{
    if (kind == QLatin1String("2017"))
        return &currentDb;
    if (kind == QLatin1String("2007"))
        return &olderDb;
    if (kind == QLatin1String("broken"))
        return &brokenDb;
    return nullptr;
}
