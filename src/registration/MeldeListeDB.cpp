#include "registration/MeldeListeDB.h"

#include "records/RecordTable.h"
#include "registration/OrvoTransaction.h"
#include "storage/OrvoHelpers.h"

#include <QDebug>

namespace {

const QStringList entryAthleteColumns{"s0", "s1", "s2", "s3", "s4", "s5"};
const QStringList teamAthleteColumns{"s0", "s1", "s2", "s3", "s4", "s5", "r1", "r2"};

// "c1 = ? OR c2 = ? ..." over the columns.
QString anyColumnIs(const QStringList& columns)
{
    QStringList conditions;
    for (const QString& column : columns)
        conditions << column + QStringLiteral(" = ?");
    return conditions.join(QStringLiteral(" OR "));
}

SqlValues repeated(unsigned id, int count)
{
    SqlValues values;
    for (int i = 0; i < count; ++i)
        values << qlonglong(id);
    return values;
}

} // namespace

MeldeListeDB::MeldeListeDB(QObject* parent) : AddressDB(parent)
{
    expectedMagic = registrationMagic;
}

bool MeldeListeDB::checkDB()
{
    if (getMagic() == -1) {
        AddressDB::checkDB();
        if (getMagic() != -1)
            setUpNewFile();
    }
    if (getMagic() == registrationMagic)
        return MeldeListeDB::alterTable();
    ReadAuthorization();
    WriteAuthorization();
    errorText = getErrorText(MSG_WRONG_TYPE);
    qDebug().noquote() << errorText;
    return false;
}

void MeldeListeDB::setUpNewFile()
{
    qDebug() << "this is a new Database, setting up for usage ...";
    if (!setMagic(registrationMagic) || !ACCompetitorData::createTable(*this) ||
        !ACTeamData::createTable(*this))
        setMagic(-1);
}

// Creating a table that exists upgrades it, so a file that lacks a table
// altogether gets it here too.
bool MeldeListeDB::alterTable()
{
    if (!isOpen() || readLocked || writeLocked)
        return true;
    const bool addresses = AddressDB::alterTable();
    const bool entries = ACCompetitorData::createTable(*this);
    const bool teams = ACTeamData::createTable(*this);
    return addresses && entries && teams;
}

int MeldeListeDB::countRows(const char* table, const QString& condition, const SqlValues& values)
{
    resultList result;
    if (!query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2;")
                   .arg(QLatin1String(table), condition),
               values, result) ||
        result.rows.isEmpty())
        return -1;
    return atoi(result.rows.first().value(0));
}

bool MeldeListeDB::refuseWhileUsed(const char* table, const QString& condition,
                                   const SqlValues& values, const QString& refusal)
{
    const int rows = countRows(table, condition, values);
    if (rows > 0)
        errorText = refusal;
    return rows != 0;
}

bool MeldeListeDB::deleteClub(unsigned id)
{
    // Entries of athletes of several clubs (club -1) do not hold a club.
    if (id != 0 && refuseWhileUsed(ACCompetitorData::tableName, QStringLiteral("Verein = ?"),
                                   SqlValues{qlonglong(id)},
                                   tr("Dem Verein sind noch Wertungsbogen zugeordnet!")))
        return false;
    return AddressDB::deleteClub(id);
}

bool MeldeListeDB::refuseWhileAthleteUsed(unsigned id)
{
    return refuseWhileUsed(ACCompetitorData::tableName, anyColumnIs(entryAthleteColumns),
                           repeated(id, entryAthleteColumns.size()),
                           tr("Der Sportler ist noch in Wertungsbögen enthalten!")) ||
           refuseWhileUsed(ACTeamData::tableName, anyColumnIs(teamAthleteColumns),
                           repeated(id, teamAthleteColumns.size()),
                           tr("Der Sportler ist noch in Teams enthalten!"));
}

// Every entry of every club is examined, so that no entry is left naming a
// deleted athlete.
bool MeldeListeDB::deleteAthlete(unsigned id)
{
    if (id == 0)
        return AddressDB::deleteAthlete(id);
    const int found = countRows(Athlete::tableName, QStringLiteral("ID = ?"), {qlonglong(id)});
    if (found <= 0)
        return found == 0;
    if (refuseWhileAthleteUsed(id))
        return false;
    return AddressDB::deleteAthlete(id);
}

bool MeldeListeDB::moveAthlete(unsigned from, unsigned to)
{
    const auto moveIn = [this, from, to](const char* table, const QStringList& columns) {
        for (const QString& column : columns) {
            const QString statement = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?;")
                                          .arg(QLatin1String(table), column);
            qDebug().noquote() << statement << to << from;
            if (!sql(statement, SqlValues{qlonglong(to), qlonglong(from)}))
                return false;
        }
        return true;
    };
    return moveIn(ACCompetitorData::tableName, entryAthleteColumns) &&
           moveIn(ACTeamData::tableName, teamAthleteColumns);
}

unsigned MeldeListeDB::joinAthletes(unsigned a, unsigned b)
{
    if (a == b || a == 0 || b == 0)
        return AddressDB::joinAthletes(a, b);
    joining = true;
    const unsigned kept = qMin(a, b);
    const unsigned removed = qMax(a, b);
    OrvoTransaction transaction(*this, "join_athletes");
    if (!transaction.begin() || !moveAthlete(removed, kept) || !deleteAthlete(removed) ||
        !transaction.commit()) {
        qDebug().noquote() << "joinAthletes failed: " + errorText;
        return 0;
    }
    qDebug("Sportler %u + %u joined to ID=%u", a, b, kept);
    return kept;
}

int MeldeListeDB::insertACCompetitor(ACCompetitorData& entry)
{
    const int newId = entry.insert(*this);
    if (newId < 1)
        return -1;
    entry.id = newId;
    emit signalStarterChanged(newId);
    return newId;
}

bool MeldeListeDB::updateACCompetitor(ACCompetitorData& entry)
{
    if (!entry.update(*this)) {
        errorText = RecordTable::failureText(QStringLiteral("updateACCompetitor(): "),
                                             entry.errorCode, *this);
        return false;
    }
    emit signalStarterChanged(entry.id);
    return true;
}

bool MeldeListeDB::updateCompetitorName(int id, const QString& name)
{
    return sql(QStringLiteral("UPDATE %1 SET WbName = ? WHERE ID = ?;")
                   .arg(QLatin1String(ACCompetitorData::tableName)),
               SqlValues{cleanString(name), id});
}

bool MeldeListeDB::getACCompetitors(OrvoDBList<ACCompetitorData>& list,
                                    const ACCompetitorData* filter, STARTER_ORDER order)
{
    const bool found = ACCompetitorData::getACCompetitors(*this, list, filter, order);
    for (ACCompetitorData& entry : list)
        entry.startNumber = getStartnummer(entry.id);
    return found;
}

bool MeldeListeDB::getACCompetitorById(ACCompetitorData& entry, unsigned id)
{
    entry.clear();
    if (id == 0) {
        errorText = getErrorText(MSG_INVALID_INDEX);
        return false;
    }
    entry.id = ID(id);
    OrvoDBList<ACCompetitorData> found;
    if (getACCompetitors(found, &entry, UNORDERED) && found.size() == 1) {
        entry = found.first();
        return true;
    }
    entry.id = 0;
    return false;
}

bool MeldeListeDB::getACCompetitorsByCombined(OrvoDBList<ACCompetitorData>& list, int category,
                                              STARTER_ORDER order)
{
    ACCompetitorData filter;
    uncombineID(filter.team.discipline, filter.team.gender, filter.team.ageClass, category);
    return getACCompetitors(list, &filter, order);
}

bool MeldeListeDB::getACCompetitorsByTeam(OrvoDBList<ACCompetitorData>& list, int teamId,
                                          STARTER_ORDER order)
{
    ACCompetitorData filter;
    filter.team.id = teamId;
    return getACCompetitors(list, &filter, order);
}

bool MeldeListeDB::deleteStarter(unsigned id)
{
    if (id == 0) {
        errorText = getErrorText(MSG_INVALID_INDEX);
        return false;
    }
    if (!RecordTable::deleteRow(*this, QLatin1String(ACCompetitorData::tableName), id))
        return false;
    emit signalStarterRemoved(int(id));
    return true;
}

int MeldeListeDB::StarterCount()
{
    return getCount(QLatin1String(ACCompetitorData::tableName));
}

int MeldeListeDB::getStartnummer(int)
{
    return 0;
}

int MeldeListeDB::assignCompetitorsToTeam(const ACTeamData& team)
{
    return ACCompetitorData::assignCompetitorsToTeam(*this, team);
}

int MeldeListeDB::insertTeam(ACTeamData& team)
{
    const int newId = team.insert(*this);
    if (newId != -1)
        emit signalTeamChanged(newId);
    return newId;
}

bool MeldeListeDB::updateTeam(ACTeamData& team)
{
    if (!team.update(*this)) {
        errorText = RecordTable::failureText(QStringLiteral("updateTeam(): "), team.errorId, *this);
        return false;
    }
    emit signalTeamChanged(team.id);
    return true;
}

bool MeldeListeDB::deleteTeam(unsigned id)
{
    if (id == 0) {
        errorText = getErrorText(MSG_INVALID_INDEX);
        return false;
    }
    if (refuseWhileUsed(ACCompetitorData::tableName, QStringLiteral("teamID = ?"),
                        SqlValues{qlonglong(id)},
                        tr("Das Team kann nicht gelöscht werden, weil ihm noch Wertungsbogen "
                           "zugeordnet sind!")))
        return false;
    if (!ACTeamData::deleteTeam(*this, id))
        return false;
    emit signalTeamRemoved(int(id));
    return true;
}

bool MeldeListeDB::getTeamById(ACTeamData& team, unsigned id)
{
    return ACTeamData::getTeamById(*this, team, id);
}

bool MeldeListeDB::getTeams(OrvoDBList<ACTeamData>& list, const ACTeamData* filter)
{
    return ACTeamData::getTeams(*this, list, filter);
}

bool MeldeListeDB::getTeamsForDiszi(OrvoDBList<ACTeamData>& list, DISZIPLINART d)
{
    return ACTeamData::getTeamsForDiszi(*this, list, d);
}
