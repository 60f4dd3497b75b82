/*
 * Sets up the ground each import test stands on: a temporary registration database, and a ruleset
 * file whose version is set by an SQL update. Its helpers build clubs, athletes and entries, and
 * read the rows of a query.
 */
#include "ImportFixture.h"

ImportFixture::ImportFixture(const QString& rulesetVersion)
    : rulesetFile(QStringLiteral("exchange_reglement.sql"),
                  QStringLiteral("UPDATE Descriptor SET version = '%1';").arg(rulesetVersion))
{
    // The ruleset opens only when its file has a path; otherwise isReady reports false.
    if (!rulesetFile.path().isEmpty())
        ruleset.open(rulesetFile.path(), true);
    // If the folder or the database fails, the settings stay unbound and isReady is false.
    if (!folder.isValid() || !db.open(folder.filePath(QStringLiteral("meldeliste.ldb"))))
        return;
    environment.bindSettings(&db);
}

QList<QStringList> ImportFixture::rows(const QString& statement)
{
    resultList result;
    db.query(statement, result);
    return result.rows;
}

Club ImportFixture::club(const QString& name, const QString& federation)
{
    Club club;
    club.Name(name);
    club.verband = federation;
    return club;
}

Athlete ImportFixture::athlete(const QString& name, int clubId, int birthYear,
                               const QString& licence)
{
    Athlete athlete;
    athlete.setName(name);
    athlete.setClub(clubId);
    athlete.setBirthday(QDate(birthYear, 3, 1));
    athlete.setGender(1);
    athlete.setNation(QStringLiteral("GER"));
    athlete.licence().setLicence(licence);
    return athlete;
}

ACCompetitorData ImportFixture::entry(const QString& name, int clubId, const QStringList& figures,
                                      const QList<int>& regulars, const QList<int>& substitutes)
{
    ACCompetitorData entry;
    entry.clubId = clubId;
    entry.Name(name);
    // Slot indexes run from 0 in list order, and empty strings are set too.
    for (int slot = 0; slot < figures.size(); ++slot)
        entry.setFigure(slot, figures.at(slot));
    for (int i = 0; i < regulars.size(); ++i)
        entry.setAthleteID(i, regulars.at(i));
    for (int id : substitutes)
        entry.team.addSubstitute(id);
    return entry;
}
