#include "editors/ACTeamSelector.h"

#include "records/Competition.h"
#include "registration/ACCompetitorSheet.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoHelpers.h"
#include "widgets/OrvoComboBox.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cstring>

ACTeamSelector::ACTeamSelector(QWidget* parent, MeldeListeDB& db, DISZIPLINART diszi, bool editable)
    : OrvoDBSelector(parent, editable ? EditToggle : 0, 0), db(db), editable(editable),
      changedTeams(
          this, [this] { readAgain(); }, db, [this] { readAgain(); })
{
    entries.setAutoDelete(true);
    connect(this, &OrvoDBSelector::entrySelected, this, &ACTeamSelector::selected);
    connect(this, &OrvoDBSelector::updateCurrentEntry, this, &ACTeamSelector::changeEntry);
    // Read once control returns to the event loop: whoever rolled back or
    // opened the file reads the database's text of why first, which a query
    // sets back.
    connect(&db, &OrvoDB::rolledBack, this, &ACTeamSelector::updateStarter, Qt::QueuedConnection);
    connect(&db, &OrvoDB::newDB, this, &ACTeamSelector::updateStarter, Qt::QueuedConnection);
    // The editable list follows the sheets it is gathered from as it is told.
    if (!editable) {
        connect(&db, &MeldeListeDB::signalTeamChanged, this, [this](int id) {
            chosenTeam.changedHere(id);
            changedTeams.add(id);
        });
        connect(&db, &MeldeListeDB::signalTeamRemoved, this, [this](int id) {
            chosenTeam.removedHere(id);
            changedTeams.add(id);
        });
    }
    // The list is handed over first, so that the first fill shows at once
    // and editing is enabled on a list that is there.
    setStringList(entries);
    if (diszi != 0)
        setDiszi(diszi);
}

// The combo of the base goes last and announces its emptying, which must not
// reach this part any more.
ACTeamSelector::~ACTeamSelector()
{
    blockSignals(true);
}

void ACTeamSelector::setDiszi(DISZIPLINART diszi)
{
    if (diszi == discipline)
        return;
    discipline = diszi;
    updateStarter();
    enableEdit(editable && discipline > 2);
}

// A team's id names another team, or none, in another file: there only a
// team of the same name is chosen again.
void ACTeamSelector::updateStarter()
{
    const bool sameFile = listFile == db.fileNumber();
    const int shown = currentID();
    readTeams();
    update();
    if (sameFile)
        setCurrentID(shown);
}

// Another program or window wrote: the chosen team stays chosen while it is
// the team the user chose (storage/ChosenRecord): under its id, with the same
// athletes (TeamDataBase::isSame), or changed by the program itself. It shows
// its name now and is not announced again, since the editor took its
// athletes when it was chosen and the user may have changed them since. A
// team gone is told and the empty entry announced. A read the file refuses
// (another program's lock) keeps the list, and the next look reads again.
void ACTeamSelector::readAgain()
{
    changedTeams.clear();
    if (editable || listFile != db.fileNumber()) {
        chosenTeam.forget();
        updateStarter();
        return;
    }
    const int shown = currentID();
    const QString shownName = currentText();
    const ACTeamData* shownTeam = teamAt(comboBox()->currentIndex());
    const ACTeamData seen = shownTeam ? *shownTeam : ACTeamData();
    if (!readTeams())
        return;
    const ACTeamData* now = listedTeam(shown);
    const bool kept = chosenTeam.keeps(shown, now, now && now->isSame(seen));
    {
        const QSignalBlocker quiet(this);
        update(kept ? shown : noEntry);
    }
    if (kept)
        return;
    emit teamGone(shownName, now ? now->name() : QString());
    // Announced once, not also as the combo's change.
    const QSignalBlocker once(comboBox());
    setCurrentID(0);
}

const ACTeamData* ACTeamSelector::listedTeam(int id) const
{
    const auto listed = std::find_if(teams.cbegin(), teams.cend(),
                                     [id](const ACTeamData& team) { return team.id == id; });
    return listed == teams.cend() ? nullptr : &*listed;
}

QString ACTeamSelector::goneText(const QString& name, const QString& nameNow)
{
    if (nameNow.isEmpty())
        return tr("Das Team <b>%1</b> ist nicht mehr in der Datenbank: ein anderes Programm "
                  "oder Fenster hat es gelöscht.")
            .arg(asRichText(name));
    return tr("Das Team <b>%1</b> ist nicht mehr in der Datenbank: unter seiner Nummer steht "
              "jetzt <b>%2</b> mit anderen Sportlern. Ein anderes Programm hat seine Sportler "
              "geändert oder es gelöscht und ein anderes Team gespeichert.")
        .arg(asRichText(name), asRichText(nameNow));
}

bool ACTeamSelector::readTeams()
{
    changedTeams.rowsRead();
    if (editable) {
        emulateTeams();
    } else {
        OrvoDBList<ACTeamData> read;
        if (!db.getTeamsForDiszi(read, discipline) && listFile == db.fileNumber()) {
            changedTeams.rowsUnread();
            return false;
        }
        teams = read;
    }
    listFile = db.fileNumber();
    entries.clear();
    if (!editable)
        entries.append(new OrvoDBString(QString(), 0));
    for (const ACTeamData& team : qAsConst(teams))
        entries.append(new OrvoDBString(team.name(), team.id));
    return true;
}

void ACTeamSelector::emulateTeams()
{
    teams.clear();
    ACCompetitorData filter;
    filter.setDisci(discipline, true);
    OrvoDBList<ACCompetitorData> sheets;
    db.getACCompetitors(sheets, &filter, UNORDERED);
    const ACCompetitorSheet namer(db, nullptr, Competition());
    for (const ACCompetitorData& sheet : qAsConst(sheets)) {
        const bool listed =
            std::any_of(teams.cbegin(), teams.cend(), [&sheet](const ACTeamData& t) {
                return (sheet.team.id != 0 && t.id == sheet.team.id) || t.isSame(sheet.team);
            });
        if (listed)
            continue;
        ACTeamData team = sheet.team;
        if (team.id == 0)
            team.setName(namer.defaultName(sheet, false, nullptr));
        teams.append(team);
    }
    // A line-up without substitutes is found by its athletes, not by a row.
    for (ACTeamData& team : teams) {
        if (team.substitutes.isEmpty())
            team.id = 0;
    }
}

ACTeamData* ACTeamSelector::teamAt(int position)
{
    const int index = position + (editable ? 1 : 0) - 1;
    return index >= 0 && index < teams.size() ? &teams[index] : nullptr;
}

void ACTeamSelector::selected(const OrvoDBString*)
{
    const ACTeamData* team = teamAt(comboBox()->currentIndex());
    if (!team) {
        ACTeamData none;
        none.addRegular(-1);
        emit signalTeamSelected(none);
        emit signalMannschaftChanged(nullptr);
        return;
    }
    emit signalTeamSelected(*team);
    Mannschaft_t record;
    fillRecord(record, *team);
    emit signalMannschaftChanged(&record);
}

void ACTeamSelector::fillRecord(Mannschaft_t& record, const ACTeamData& team)
{
    std::memset(&record, 0, sizeof record);
    for (int i = 0; i < team.regulars.size() && i < Mannschaft_t::athleteSlots; ++i)
        record.sportler[i] = team.regulars.at(i);
    record.disziplin = team.discipline;
    toCString(record.name, team.name(), Mannschaft_t::nameSize);
}

void ACTeamSelector::changeEntry(QString& error)
{
    ACTeamData* team = teamAt(comboBox()->currentIndex());
    if (!team) {
        error = tr("Team niot found");
        return;
    }
    {
        // The team is announced once, when every write is done.
        const QSignalBlocker quiet(&db);
        if (team->id != 0 || storeEmulated(*team, error)) {
            team->setName(editedText());
            if (!db.updateTeam(*team))
                error = db.getErrorTextValue();
        }
    }
    if (team->id > 0)
        emit db.signalTeamChanged(team->id);
}

bool ACTeamSelector::storeEmulated(ACTeamData& team, QString& error)
{
    OrvoDBList<ACTeamData> stored;
    if (!db.getTeams(stored, &team)) {
        error = db.getErrorTextValue();
        return false;
    }
    if (!stored.isEmpty())
        team = stored.first();
    else if (db.insertTeam(team) < 1) {
        error = db.getErrorTextValue();
        return false;
    }
    if (db.assignCompetitorsToTeam(team) < 0) {
        error = db.getErrorTextValue();
        return false;
    }
    return true;
}
