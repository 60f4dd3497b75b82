/*
 * Stores clubs and athletes through the address database given at construction and returns their
 * row ids, so tests can build line-ups from them. team and png only build values and never touch
 * the database.
 */
#include "TeamTestData.h"

#include <QBuffer>

int TeamTestData::club(const QString& name, const QString& federation, const QImage& logo)
{
    Club club;
    club.Name(name);
    club.verband = federation;
    // Every club gets the same nation, whatever federation is given.
    club.nation = QStringLiteral("GER");
    // A null image leaves the club without a logo.
    if (!logo.isNull())
        club.logo.setLogo(logo);
    return database.insertClub(club);
}

int TeamTestData::athlete(const QString& name, int clubId, const QDate& birthday, GESCHLECHT gender,
                          const QString& nation)
{
    Athlete athlete;
    athlete.setName(name);
    athlete.setClub(clubId);
    athlete.setAttributes(Athlete::ATHLETE);
    athlete.setBirthday(birthday);
    athlete.setGender(gender);
    athlete.setNation(nation);
    return database.insertAthlete(athlete);
}

ACTeamData TeamTestData::team(DISZIPLINART discipline, const QList<int>& regulars,
                              const QList<int>& substitutes, const QString& name)
{
    ACTeamData team;
    team.discipline = discipline;
    team.regulars = regulars;
    team.substitutes = substitutes;
    team.setName(name);
    return team;
}

QByteArray TeamTestData::png(const QSize& size)
{
    // The image is filled with a single colour, so its content depends only on the size.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before save can put the PNG bytes into the array it
    // wraps.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
