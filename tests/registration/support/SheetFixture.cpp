/*
 * Builds what a score-sheet test needs. Each OpenRuleset first builds its ruleset file and opens
 * it only when that worked. The fixture opens a registration database in its own temporary folder
 * and binds the settings to it. isReady tells whether all four databases came up. entry turns a
 * blank-separated routine and lists of athlete ids into a competitor record.
 */
#include "SheetFixture.h"

#include <QStringList>

OpenRuleset::OpenRuleset(const QString& fixture, const QString& adjustment)
    : file(fixture, adjustment)
{
    // An empty path means the file could not be built, so the database stays closed and isOpen
    // reports false.
    if (!file.path().isEmpty())
        db.open(file.path(), true);
}

SheetFixture::SheetFixture()
{
    // On failure the settings stay unbound and db stays closed, so isReady returns false.
    if (!folder.isValid() || !db.open(folder.filePath(QStringLiteral("meldeliste.ldb"))))
        return;
    environment.bindSettings(&db);
}

bool SheetFixture::isReady() const
{
    // A test should check this first, since a closed ruleset would turn every later failure into
    // noise.
    return db.isOpen() && current.isOpen() && older.isOpen() && broken.isOpen();
}

ReglementDB* SheetFixture::ruleset(const QString& kind)
{
    if (kind == QLatin1String("2017"))
        return current.get();
    if (kind == QLatin1String("2007"))
        return older.get();
    if (kind == QLatin1String("broken"))
        return broken.get();
    // Any other kind, "none" included, gives null, which the tests use for a sheet without a
    // ruleset.
    return nullptr;
}

ACCompetitorData SheetFixture::entry(DISZIPLINART discipline, AK ageClass, const QString& routine,
                                     const QList<int>& regulars, const QList<int>& substitutes)
{
    ACCompetitorData e;
    // The discipline is set before the figures and forced with true, so setFigure below checks
    // each figure against it.
    e.setDisci(discipline, true);
    e.setAgeClass(ageClass);
    e.Name(QStringLiteral("Bogen"));
    const QStringList texts = routine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The slot is the word's position, so "1001a - 1002a" leaves slot 1 empty and puts 1002a into
    // slot 2.
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i) != QLatin1String("-"))
            e.setFigure(i, texts.at(i));
    }
    // Regulars fill the slots from 0 in list order.
    for (int i = 0; i < regulars.size(); ++i)
        e.setAthleteID(i, regulars.at(i));
    for (int id : substitutes)
        e.team.addSubstitute(id);
    return e;
}
