#include "BenchData.h"

#include "storage/OrvoTransaction.h"
#include "storage/ReglementDB.h"

namespace BenchData {

namespace {
const DISZIPLINART disciplines[] = {1, 2, 4, 6};
}

bool storePersons(MeldeListeDB& db)
{
    OrvoTransaction transaction(db, "bench_data");
    if (!transaction.begin())
        return false;
    QList<int> clubs;
    for (int i = 0; i < clubCount; ++i) {
        Club club;
        club.Name(QStringLiteral("RV Bench %1").arg(i));
        club.nation = QStringLiteral("GER");
        clubs << db.insertClub(club);
    }
    for (int i = 0; i < personCount; ++i) {
        Athlete person;
        person.setName(QStringLiteral("Vorname%1 Nachname%1").arg(i));
        person.setClub(clubs.at(i % clubCount));
        person.setAttributes(i % 5 == 0 ? QStringLiteral("AC") : QStringLiteral("A"));
        person.setBirthday(QDate(1980 + i % 30, 1 + i % 12, 1 + i % 28));
        person.setGender(1 + i % 2);
        person.setNation(QStringLiteral("GER"));
        if (db.insertAthlete(person) < 1)
            return false;
    }
    return transaction.commit();
}

bool storeSheets(MeldeListeDB& db)
{
    OrvoTransaction transaction(db, "bench_data");
    if (!transaction.begin())
        return false;
    int athlete = 0;
    for (int i = 0; i < sheetCount; ++i) {
        const DISZIPLINART d = disciplines[i % 4];
        ACCompetitorData entry;
        entry.setDisci(d, true);
        entry.Name(QStringLiteral("Bogen %1").arg(i));
        for (int slot = 0; slot < ReglementDB::getAnzahlSportler(d); ++slot)
            entry.setAthleteID(slot, athlete++ % personCount + 1);
        entry.setFigure(0, QStringLiteral("%1001a").arg(d));
        entry.setGivenPoints(1000 + i);
        entry.clubId = i % clubCount + 1;
        if (db.insertACCompetitor(entry) < 1)
            return false;
    }
    return transaction.commit();
}

} // namespace BenchData
