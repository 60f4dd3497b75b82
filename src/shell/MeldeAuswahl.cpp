/*
 * Holds the checks and questions of a registration export, each asked in a modal box of the
 * overview through OrvoMessageBox. checkWettkampf judges the competition date against today and
 * against the ruleset's start and validity years. chooseIds and offerCurrent settle which starter
 * ids go out. collect loads each id into the shared sheet, skips entries that fail their checks,
 * renames teams when asked, and finally asks whether a registration without the club's own
 * athletes is wanted.
 */
#include "shell/MeldeAuswahl.h"

#include "registration/ACCompetitorSheet.h"
#include "storage/Icon.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/ReglementDB.h"

#include <QDebug>
#include <QWidget>

MeldeAuswahl::MeldeAuswahl(QWidget* overview, ReglementDB* reglement)
    : QObject(overview), overview(overview), reglement(reglement)
{
}

QMessageBox::StandardButton MeldeAuswahl::ask(QMessageBox::Icon icon, const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    return OrvoMessageBox::ask(overview, icon, overview->windowTitle(), text, buttons,
                               defaultButton);
}

bool MeldeAuswahl::checkWettkampf(const Competition& competition)
{
    // An incomplete competition is only a warning: the user may go on, and the date checks below
    // still run on its date.
    if (!competition.isValid() &&
        ask(QMessageBox::Information,
            tr("Die Wettkampfdaten sind nicht vollständig!<br>Für das <b>BDR/Kuras</b> Format ist "
               "der Wettkampf <b>zwingend</b> erforderlich!<br><br>Wollen Sie trotzdem "
               "fortfahren?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    const QDate date = competition.date;
    // An invalid date stops the export as surely as a past one does; a competition held today
    // passes.
    if (!date.isValid() || date < OrvoClock::today()) {
        ask(QMessageBox::Information, tr("Das Wettkampfdatum liegt in der Vergangenheit!"),
            QMessageBox::Abort, QMessageBox::Abort);
        return false;
    }
    if (!reglement)
        return true;
    // The ruleset's version string is read as its start date. A version that is no date gives an
    // invalid start, which skips both ruleset checks.
    const QDate start = stringToDate(reglement->getVersion().toUtf8().constData());
    if (start.isValid() && start > date &&
        ask(QMessageBox::Information,
            tr("Zum angegebenen Wettkampfdatum ist ihr <b><font color=#FF0000>Reglement noch "
               "nicht gültig</font></b>!<br><br>Wollen Sie trotzdem fortfahren?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    // Only years are compared: with validYears 4, a ruleset starting in year Y counts as outdated
    // for any date in year Y+4 or later, whatever the month.
    if (start.isValid() && date.year() >= start.year() + reglement->validYears()) {
        ask(QMessageBox::Warning,
            tr("Zum angegebenen Wettkampfdatum ist ihr <b><font color=#FF0000>Reglement "
               "wahrscheinlich nicht mehr gültig!</font><br><br>Bitte aktualisieren Sie Tarv!</b>"),
            QMessageBox::Abort, QMessageBox::Abort);
        return false;
    }
    return true;
}

void MeldeAuswahl::adaptTeamName(ACCompetitorSheet& sheet)
{
    ACCompetitorData entry = sheet.data();
    // A sheet tied to a team takes the team's own name. Otherwise disciplines numbered up to 2
    // take the default name as it is.
    if (entry.team.id != 0) {
        entry.Name(sheet.team().teamName(TeamBase::OWN_NAME));
    } else if (entry.disci() <= 2) {
        entry.Name(sheet.defaultName(entry, false, nullptr));
    } else {
        // In the other disciplines the default name must carry a number; when it has none, the
        // user is asked for one, which is appended after a space.
        bool hasNumber = false;
        const QString name = sheet.defaultName(entry, false, &hasNumber);
        if (hasNumber) {
            entry.Name(name);
        } else {
            QString discipline;
            sheet.team().disciplin(discipline);
            const QString text =
                tr("Bei einer Wettkampfmeldung muß der Mannschaftsname den Verein "
                   "enthalten.<br>Außerdem müssen die Mannschaften eines Vereins eindeutig "
                   "durchnummeriert sein.<br>Deshalb muß folgender Wertungsbogen umbenannt "
                   "werden!<br><br><b>%1 --> %2</b><br>Disziplin: %3<br>Sportler: "
                   "%4<br><br><b>Bitte weisen Sie noch die entsprechende Nummerierung zu.")
                    .arg(asRichText(entry.wbName), asRichText(name), asRichText(discipline),
                         asRichText(
                             sheet.team().getAthleteNames(TeamBase::REGULAR_ATHLETES).join(", ")));
            bool ok = false;
            const int number = OrvoMessageBox::askInteger(
                overview, QStringLiteral("Mannschaftsname"), text, 1, 40, 1, &ok);
            // On cancel the sheet keeps its old name, and collect still appends the entry.
            if (!ok)
                return;
            entry.Name(QString("%1 %2").arg(name).arg(number));
        }
    }
    sheet.setData(entry);
}

QList<int> MeldeAuswahl::chooseIds(const QList<int>& a, const QList<int>& b, const QString& nameA,
                                   const QString& nameB)
{
    // An empty side needs no question: the other list is taken whole, and two empty lists give an
    // empty one.
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    const int choice = OrvoMessageBox::chooseWithPictures(
        overview, QMessageBox::Information, overview->windowTitle(),
        tr("Sie haben im Reiter <b>Wertungsbogen %1 Starter</b> und im Reiter <b>Teams %2 "
           "Starter</b> ausgewählt.<br><br>Welche Starter sollen exportiert werden?")
            .arg(a.size())
            .arg(b.size()),
        {Icon::createIcon(Icon::ScoreSheets), Icon::createIcon(Icon::Teams), QIcon()},
        {nameA, nameB, QStringLiteral("All")}, QSize());
    if (choice == 0)
        return a;
    if (choice == 1)
        return b;
    // Any answer other than the three choices gives an empty list, which collect reports as no
    // sheet chosen.
    if (choice != 2)
        return {};
    // For both, the sheet ids come in their order, then the team ids not yet among them. For
    // example, a = 3,5 and b = 5,7 give 3,5,7.
    QList<int> all = a;
    for (int id : b) {
        if (!all.contains(id))
            all << id;
    }
    return all;
}

void MeldeAuswahl::offerCurrent(QList<int>& ids, int current)
{
    // Ids of 0 or below mean there is no current row, and they are never offered.
    if (current > 0 && !ids.contains(current) &&
        ask(QMessageBox::Information,
            tr("Der aktuell <b>ausgewählte</b> (farblich markierte) Starter wird z.Z. "
               "<b>nicht</b> exportiert!<br><br>Soll er noch in die Liste aufgenommen werden?"),
            QMessageBox::No | QMessageBox::Yes, QMessageBox::No) == QMessageBox::Yes)
        ids << current;
}

bool MeldeAuswahl::passes(ACCompetitorSheet& sheet)
{
    if (sheet.testAll(false))
        return true;
    // A failing sheet is reported with its own report text and skipped; the other ids still go on.
    ask(QMessageBox::Critical,
        tr("Wertungsbogen '%1' ist fehlerhaft und kann deshalb nicht exportiert werden!<br><br>%2")
            .arg(asRichText(sheet.data().wbName), sheet.reportText()),
        QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

bool MeldeAuswahl::hasClubAthlete(const ACCompetitorSheet& sheet, int clubId) const
{
    const TeamBase& lineUp = sheet.team();
    return lineUp.getClubIDs(TeamBase::REGULAR_ATHLETES).contains(clubId) ||
           lineUp.getClubIDs(TeamBase::SUBSTITUTE_ATHLETES).contains(clubId);
}

void MeldeAuswahl::collect(const QList<int>& ids, ACCompetitorSheet& sheet, bool adaptNames,
                           int clubId, OrvoDBList<ACCompetitorData>& entries)
{
    bool clubFound = false;
    for (int id : ids) {
        // An id whose entry cannot be loaded is skipped with a debug line.
        if (!sheet.setData(id)) {
            qDebug("Starter '%d' not found\n", id);
            continue;
        }
        if (!passes(sheet))
            continue;
        if (adaptNames)
            adaptTeamName(sheet);
        entries.append(sheet.data());
        // Only entries that passed are tested for the club, so a failing sheet of the club does
        // not count.
        clubFound = clubFound || hasClubAthlete(sheet, clubId);
    }
    // An empty list afterwards means nothing to output: either no sheet was left, or the user
    // declined a registration of other clubs' starters only.
    if (entries.isEmpty()) {
        ask(QMessageBox::Information, tr("Kein Wertungsbogen ausgewählt"), QMessageBox::Abort,
            QMessageBox::Abort);
    } else if (!clubFound &&
               ask(QMessageBox::Information,
                   tr("Die Meldung enthält keinen Starter des meldenden Vereins.<br><br> Wollen "
                      "Sie wirklich nur <b>Starter anderer Vereine</b> melden?"),
                   QMessageBox::No | QMessageBox::Yes, QMessageBox::No) != QMessageBox::Yes) {
        entries.clear();
    }
}
