#pragma once

#include "records/Competition.h"
#include "records/OrvoDBList.h"
#include "registration/ACCompetitorData.h"

#include <QList>
#include <QMessageBox>
#include <QObject>

class ACCompetitorSheet;
class ReglementDB;
class QWidget;

// The rules a registration must pass before it is printed or written: the
// competition against today and the ruleset, the score sheets against their
// checks, team names in the form the federation requires, and at least one
// starter of the registering club. Every question and message is a modal box
// of the overview, titled with its title. Nothing here writes the database:
// a renamed team changes only the entry that is handed on.
class MeldeAuswahl : public QObject
{
    Q_OBJECT

public:
    MeldeAuswahl(QWidget* overview, ReglementDB* reglement);

    // True when an export for this competition may go on.
    bool checkWettkampf(const Competition& competition);
    // Renames the sheet's entry in the model as the federation wants it.
    void adaptTeamName(ACCompetitorSheet& sheet);
    // The ids of the sheet tab (a) and of the team tab (b): one of them,
    // or both after asking which.
    QList<int> chooseIds(const QList<int>& a, const QList<int>& b, const QString& nameA,
                         const QString& nameB);
    // Appends the current row's id when the user wants it and it is missing.
    void offerCurrent(QList<int>& ids, int current);
    // Loads, checks and (with adaptNames) renames the entries of the ids in
    // order; the passing ones go to the list. Asks when no entry has an
    // athlete of the club, and empties the list on No.
    void collect(const QList<int>& ids, ACCompetitorSheet& sheet, bool adaptNames, int clubId,
                 OrvoDBList<ACCompetitorData>& entries);

private:
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton);
    bool passes(ACCompetitorSheet& sheet);
    bool hasClubAthlete(const ACCompetitorSheet& sheet, int clubId) const;

    QWidget* overview;
    ReglementDB* reglement;
};
