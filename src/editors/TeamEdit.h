#pragma once

#include "records/ACTeamData.h"
#include "storage/OrvoDBString.h"
#include "storage/OrvoTypes.h"
#include "widgets/OrvoDialog.h"

class AthleteSelectionTable;
class DisziplinArtSelector;
class EmailEdit;
class MeldeListeDB;
class OrvoDBSelector;
class OrvoLineEdit;
class QCheckBox;
class QDateEdit;
class QLayout;
class QValidator;

// The editor of one team: name, discipline, age class, e-mail, personal
// best, regular athletes and substitutes. Age class and gender follow from
// the athletes; the athletes come from one club unless the team is a
// combined team ("SG") where the discipline allows one. A team that already
// has score sheets keeps its discipline (a change is stored as a new team),
// and a change of its athletes only acts on new sheets.
class TeamEdit : public OrvoDialog
{
    Q_OBJECT

public:
    TeamEdit(MeldeListeDB& db, ReglementDB* reglement, int id, bool copy);

    // The editor already open for the team, brought to the front, or a new
    // one; a copy or a new team (id 0) always gets a new editor.
    static TeamEdit* create(MeldeListeDB& db, ReglementDB* reglement, int id, bool copy);
    // The check of the personal-best points, shared by every team editor:
    // up to three digits (the first 0 to 3), ',' or '.', up to two decimals.
    static QValidator* pointsValidator();

    int currentID() override;
    bool isEdited() override;
    const ACTeamData& team() const { return edited; }

public slots:
    void slotTeamChanged(int ID);
    void updateAll();
    void slotSportlerSelected();
    void slotSubstitutesChanged();
    void slotBestPunkte(const QString& text);
    void slotBestIn(const QString& text);
    void slotBestAm(const QDate& date);
    void slotName(const QString& text);
    void slotEmail(const QString& text);
    void DisziChanged(DISZIPLINART kind);
    void ageSelected(const OrvoDBString* entry);
    void updateAgeClassesAndGender();
    void editNext();
    void undoAll() override;
    bool save() override;

private:
    void createWidgets();
    QWidget* createBestRow(QWidget* parent);
    QLayout* createButtonRow(QWidget* parent);
    void setUsableRows();
    void showBestDate(const QDate& date);
    void takeDerivedValues();
    // Whether storing must go on, after telling or asking the user about
    // the team's score sheets.
    bool confirmAgainstSheets();
    bool confirmCheck();
    bool store();
    // Tells that the team was not stored, with the database's reason.
    void refuse();

    MeldeListeDB& meldeDb;
    ACTeamData edited;
    ACTeamData reference;
    OrvoLineEdit* nameEdit = nullptr;
    DisziplinArtSelector* disziSelector = nullptr;
    OrvoDBSelector* ageSelector = nullptr;
    EmailEdit* emailEdit = nullptr;
    OrvoLineEdit* pointsEdit = nullptr;
    QDateEdit* bestDateEdit = nullptr;
    QCheckBox* sgBox = nullptr;
    OrvoLineEdit* placeEdit = nullptr;
    AthleteSelectionTable* regularsTable = nullptr;
    AthleteSelectionTable* substitutesTable = nullptr;
};
