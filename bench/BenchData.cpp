#include "BenchData.h"

#include "storage/OrvoHelpers.h"
#include "storage/OrvoTransaction.h"
#include "storage/ReglementDB.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <random>

namespace BenchData {

namespace {
const DISZIPLINART disciplines[] = {1, 2, 4, 6};
const char* const clubWords[] = {"Concordia", "Wanderlust",  "Frisch Auf", "Germania",
                                 "Edelweiß",  "Solidarität", "Vorwärts",   "All Heil"};

// The noise of the logos, in steps of a colour channel either way: from
// hardly any, as in a clear photo, to a grainy one. The two ends make the
// logos as stored span 80 to 330 KB.
const double leastNoise = 0.58;
const double mostNoise = 65;

// The share of the noise range that club i takes: consecutive numbers pass
// through the range in a scattered order, so that neighbouring clubs
// differ in size, and any clubCount of them cover it evenly.
double noiseShare(int i)
{
    return i % clubCount * 101 % clubCount / double(clubCount - 1);
}

// A colour channel's smooth part along one axis: a slow wave of the club's
// own frequency and phase.
QVector<double> wave(std::mt19937& random, int side, double height)
{
    const double frequency = (1 + random() % 40) / 1000.0;
    const double phase = random() % 628 / 100.0;
    QVector<double> values(side);
    for (int at = 0; at < side; ++at)
        values[at] = height * std::sin(at * frequency + phase);
    return values;
}

// Noise of up to amplitude steps either way for one channel, from its ten
// bits of a draw of the generator. Below one step, it is mostly none.
int noise(quint32 bits, int channel, double amplitude)
{
    const int tenBits = int(bits >> (10 * channel) & 1023);
    return int(std::lround((tenBits / 1023.0 * 2 - 1) * amplitude));
}
} // namespace

QImage logoPicture(int i)
{
    const int side = Club::maxLogoSize().width();
    std::mt19937 random(std::mt19937::result_type(i) + 1);
    const QColor base =
        QColor::fromHsv(i * 47 % 360, 90 + int(random() % 120), 100 + int(random() % 100));
    const int bases[] = {base.red(), base.green(), base.blue()};
    QVector<double> across[3], down[3];
    for (int channel = 0; channel < 3; ++channel) {
        across[channel] = wave(random, side, 30 + random() % 40);
        down[channel] = wave(random, side, 30 + random() % 40);
    }
    const double amplitude = leastNoise * std::pow(mostNoise / leastNoise, noiseShare(i));
    const double centre = side / 2.0;
    QImage picture(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // Darker towards the corners, as a lens makes it.
            const double light = 1 - 0.4 * (std::pow(x - centre, 2) + std::pow(y - centre, 2)) /
                                         (2 * centre * centre);
            const quint32 bits = random();
            int values[3];
            for (int channel = 0; channel < 3; ++channel) {
                const double smooth =
                    (bases[channel] + across[channel][x] + down[channel][y]) * light;
                values[channel] = std::clamp(int(smooth) + noise(bits, channel, amplitude), 0, 255);
            }
            line[x] = qRgb(values[0], values[1], values[2]);
        }
    }
    return picture;
}

QString longName(int i)
{
    const QString letters =
        QString(QChar('A' + i / 676 % 26)) + QChar('A' + i / 26 % 26) + QChar('A' + i % 26);
    QString name = QStringLiteral("Kunstrad- und Einradsportverein %1 %2 im Landkreis Obere "
                                  "Mühlenaue e.V.")
                       .arg(QString::fromUtf8(clubWords[i % 8]), letters);
    // The rest is cut from a department's name that has no blank to end on.
    return name + QStringLiteral(" Abt. Kunstradsport/Radball/Einradhockey")
                      .left(nameLength - name.size());
}

Club club(int i, Logos logos)
{
    Club made;
    made.Name(QStringLiteral("Kunstrad- und Einradsportverein %1 Bench-Stadt %2 im Landkreis "
                             "Obere Mühlenaue e.V.")
                  .arg(QString::fromUtf8(clubWords[i % 8]))
                  .arg(i));
    made.nation = QStringLiteral("GER");
    if (logos == Logos::Stored)
        made.logo.setLogo(logoPicture(i));
    return made;
}

bool storeLogoAsIs(MeldeListeDB& db, int id, const QByteArray& bytes)
{
    return db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {writeBlob(bytes), id});
}

bool writeClubs(const QString& path, int clubs, const std::function<void(Club&, int)>& made,
                const std::function<QByteArray(int)>& storedLogo)
{
    MeldeListeDB db;
    if (clubs < 1 || !db.open(path))
        return false;
    OrvoTransaction transaction(db, "bench_clubs");
    if (!transaction.begin())
        return false;
    for (int i = 0; i < clubs; ++i) {
        Club club;
        club.Name(longName(i));
        made(club, i);
        const int id = db.insertClub(club);
        const QByteArray logo = storedLogo(i);
        if (id < 1 || (!logo.isEmpty() && !storeLogoAsIs(db, id, logo)))
            return false;
    }
    return transaction.commit();
}

bool storePersons(MeldeListeDB& db, Logos logos, int persons)
{
    OrvoTransaction transaction(db, "bench_data");
    if (!transaction.begin())
        return false;
    QList<int> clubs;
    for (int i = 0; i < clubCount; ++i) {
        Club stored = club(i, logos);
        clubs << db.insertClub(stored);
    }
    for (int i = 0; i < persons; ++i) {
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

QString storedLogoSizes(OrvoDB& db)
{
    resultList result;
    const QString statement =
        QStringLiteral("SELECT COUNT(*), MIN(LENGTH(Logo)), MAX(LENGTH(Logo)) FROM %1;")
            .arg(QString::fromLatin1(Club::tableName));
    if (!db.query(statement, result) || result.rows.isEmpty())
        return QStringLiteral("clubs not read");
    const QStringList& cells = result.rows.first();
    return QStringLiteral("%1 clubs, logos as stored %2-%3 KB")
        .arg(cells.value(0))
        .arg(cells.value(1).toLongLong() / 1024)
        .arg(cells.value(2).toLongLong() / 1024);
}

} // namespace BenchData
