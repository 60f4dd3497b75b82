#include "BenchData.h"

#include "storage/OrvoTransaction.h"
#include "storage/ReglementDB.h"

#include <cmath>
#include <cstdlib>

namespace BenchData {

namespace {
const DISZIPLINART disciplines[] = {1, 2, 4, 6};

// A round badge of shaded rings on white with a band across, drawn pixel by
// pixel (no fonts, so that it can be made without a window system).
QImage logoPicture()
{
    const int side = Club::maxLogoSize().width();
    QImage picture(side, side, QImage::Format_RGB32);
    const double centre = side / 2.0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double distance = std::hypot(x - centre, y - centre);
            QRgb colour = qRgb(255, 255, 255);
            if (distance < centre - 4) {
                const int shade = int(distance) / 3 % 14 * 9;
                colour = qRgb(20 + shade, 60 + shade / 2, 160 - shade);
            }
            if (std::abs(x - y) < 24 && distance < centre - 20)
                colour = qRgb(250, 200, 40);
            picture.setPixel(x, y, colour);
        }
    }
    return picture;
}
} // namespace

Club club(int i)
{
    static Logo logo(Club::maxLogoSize());
    if (logo.isEmpty())
        logo.setLogo(logoPicture());
    Club made;
    made.Name(QStringLiteral("Radsportverein Bench-Stadt %1 e.V.").arg(i));
    made.nation = QStringLiteral("GER");
    made.logo = logo;
    return made;
}

bool storePersons(MeldeListeDB& db)
{
    OrvoTransaction transaction(db, "bench_data");
    if (!transaction.begin())
        return false;
    QList<int> clubs;
    for (int i = 0; i < clubCount; ++i) {
        Club stored = club(i);
        clubs << db.insertClub(stored);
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
