/*
 * Fills an ImportFixture's database with two clubs, five athletes and a stored team. It then
 * builds three entries over them, and these entries are not stored. isReady reports whether every
 * insert gave an id.
 */
#include "ExportData.h"

ExportData::ExportData(ImportFixture& fixture)
{
    MeldeListeDB& db = fixture.db;
    Club north = ImportFixture::club("RV Nord", "BDR");
    north.contact.setName("Eva Kontakt");
    north.contact.setStreet("Hauptstr. 1");
    north.contact.setCode("12345");
    north.contact.setCity("Nordstadt");
    north.contact.setEmail("eva@nord.de");
    // The ids returned by the inserts are kept in nord and sued and are used for the athletes and
    // the entries.
    nord = db.insertClub(north);
    Club south = ImportFixture::club("RSV Süd", "WRV");
    sued = db.insertClub(south);
    const QList<QPair<QString, int>> people = {{"Max Muster", nord},
                                               {"Lea Kurz", nord},
                                               {"Tom Lang", nord},
                                               {"Ina Breit", sued},
                                               {"Udo Ersatz", sued}};
    for (int i = 0; i < people.size(); ++i) {
        // The athletes are born 1995 to 1999 in list order, with licences 10012345670 to
        // 10012345674.
        Athlete athlete = ImportFixture::athlete(people.at(i).first, people.at(i).second, 1995 + i,
                                                 QString("1001234567%1").arg(i));
        athletes << db.insertAthlete(athlete);
    }

    // Slots 3 and 4 get empty figures, so only slots 1, 2 and 5 hold one.
    single = ImportFixture::entry("Max Muster", nord, {"1001a", "1002a", "", "", "1005a"},
                                  {athletes.at(0)});
    single.setAgeClass(7);
    single.setGender(1);
    single.team.bestDate = QDate(2021, 9, 12);
    single.team.bestPoints = 12345;
    single.setPbPlace("Nordstadt");

    unknownFigure = ImportFixture::entry("Lea Kurz", nord, {"1003a", "1099a"}, {athletes.at(1)});
    unknownFigure.setAgeClass(7);
    unknownFigure.setGender(1);

    ACTeamData stored;
    stored.discipline = 4;
    stored.regulars = athletes.mid(0, 4);
    stored.substitutes = {athletes.at(4)};
    stored.setName("Vierer Nord-Süd");
    stored.email = "vierer@nord.de";
    const int teamId = db.insertTeam(stored);
    // The team entry has no club (-1), takes the first four athletes as regulars and the fifth as
    // its substitute, and then takes the stored team's id.
    team = ImportFixture::entry("Vierer Nord-Süd", -1, {"4001a", "4002a"}, athletes.mid(0, 4),
                                {athletes.at(4)});
    team.team.id = teamId;
    team.team.setName("Vierer Nord-Süd");
    team.team.email = "vierer@nord.de";
    team.setAgeClass(7);
    team.setGender(1);
    // The data is ready only when both clubs and the team got positive ids and no athlete insert
    // returned -1.
    ready = nord > 0 && sued > 0 && !athletes.contains(-1) && teamId > 0;
}

Competition ExportData::competition()
{
    Competition competition;
    competition.name = "Landes & Meisterschaft";
    competition.ort = "Nordstadt";
    // The organiser is made of blanks only.
    competition.veranstalter = "  ";
    competition.date = QDate(2022, 5, 20);
    return competition;
}
