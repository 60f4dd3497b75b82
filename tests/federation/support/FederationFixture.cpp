/*
 * Sets up the federation tests' fixture. It provides the ruleset from the data folder and a
 * registration database in a temporary folder with the settings bound to it. When asked, it also
 * stores a club whose id later athletes and entries take. import runs the engine and keeps its
 * error text.
 */
#include "FederationFixture.h"

#include "exchange/MeldeImportEngine.h"

FederationFixture::FederationFixture(bool withClub)
    : rulesetFile(QStringLiteral("kuras_reglement.sql"))
{
    // The ruleset is opened only when its file was found, and isReady reports a closed one.
    if (!rulesetFile.path().isEmpty())
        ruleset.open(rulesetFile.path(), true);
    // A failed folder or database ends setup before the settings are bound or the club is stored.
    if (!folder.isValid() || !db.open(folder.filePath(QStringLiteral("meldeliste.ldb"))))
        return;
    environment.bindSettings(&db);
    if (!withClub)
        return;
    Club club;
    club.Name(QStringLiteral("RV Nordstadt"));
    club.verband = QStringLiteral("BDR");
    club.contact.setFirstname(QStringLiteral("Eva"));
    club.contact.setFamilyname(QStringLiteral("Kontakt"));
    club.contact.setStreet(QStringLiteral("Hauptstr. 1"));
    club.contact.setCode(QStringLiteral("12345"));
    club.contact.setCity(QStringLiteral("Nordstadt"));
    club.contact.setPhone(QStringLiteral("0123 456"));
    club.contact.setEmail(QStringLiteral("eva@nordstadt.de"));
    // The id that insertClub returns becomes clubId, which addAthlete and entry give to their
    // records.
    clubId = db.insertClub(club);
}

int FederationFixture::addAthlete(const QString& name, int birthYear, const QString& licence,
                                  GESCHLECHT gender, const QString& email)
{
    Athlete athlete;
    athlete.setName(name);
    athlete.setClub(clubId);
    athlete.setEmail(email);
    athlete.setBirthday(QDate(birthYear, 6, 7));
    athlete.setGender(gender);
    athlete.setNation(QStringLiteral("GER"));
    athlete.licence().setLicence(licence);
    return db.insertAthlete(athlete);
}

ACCompetitorData FederationFixture::entry(const QString& name, const QStringList& figures,
                                          const QList<int>& regulars, AK ageClass,
                                          GESCHLECHT gender) const
{
    ACCompetitorData entry;
    entry.clubId = clubId;
    entry.Name(name);
    // Figures fill slots from 0 in list order, and regulars take athlete positions the same way.
    for (int slot = 0; slot < figures.size(); ++slot)
        entry.setFigure(slot, figures.at(slot));
    for (int i = 0; i < regulars.size(); ++i)
        entry.setAthleteID(i, regulars.at(i));
    entry.setAgeClass(ageClass);
    entry.setGender(gender);
    return entry;
}

Competition FederationFixture::competition()
{
    Competition competition;
    competition.name = QStringLiteral("Landesmeisterschaft");
    competition.ort = QStringLiteral("Nordstadt");
    competition.veranstalter = QString();
    competition.date = QDate(2022, 5, 20);
    return competition;
}

bool FederationFixture::import(MeldeImporter& source)
{
    MeldeImportEngine engine;
    const bool imported = engine.ImportMeldung(&source, db, &ruleset, false, false, true);
    // Copied before the engine goes out of scope at the return.
    errorText = engine.errorText;
    return imported;
}
