#pragma once

#include "records/ACTeamData.h"
#include "records/AddressDB.h"
#include "storage/OrvoTypes.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>

// Stores the clubs and athletes a team test needs in an open address
// database and builds team records over them.
class TeamTestData
{
public:
    explicit TeamTestData(AddressDB& database) : database(database) {}

    // The new club's row id.
    int club(const QString& name, const QString& federation = QString(),
             const QImage& logo = QImage());
    // The new athlete's row id. A null birthday stores none.
    int athlete(const QString& name, int clubId, const QDate& birthday, GESCHLECHT gender = 1,
                const QString& nation = QStringLiteral("GER"));

    static ACTeamData team(DISZIPLINART discipline, const QList<int>& regulars,
                           const QList<int>& substitutes = QList<int>(),
                           const QString& name = QString());
    // A small picture of one colour, as PNG bytes.
    static QByteArray png(const QSize& size);

private:
    AddressDB& database;
};
