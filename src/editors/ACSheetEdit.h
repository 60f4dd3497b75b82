#pragma once

#include "registration/ACCompetitorData.h"
#include "registration/ACCompetitorSheet.h"
#include "storage/OrvoDBString.h"
#include "storage/OrvoTypes.h"
#include "widgets/OrvoDialog.h"

#include <QHash>
#include <QMessageBox>
#include <QPointer>

class ACAthleteSelectionTable;
class ACFigureSelectionTable;
class ACTeamSelector;
class DisziplinArtSelector;
class MeldeListeDB;
class OrvoDBSelector;
class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class UebungViewer;

// The editor of one score sheet: its athletes, head data, team and routine,
// or the declared points only of an entry announced without a routine. Every
// input edits a working copy; the stored version changes only by saving.
// Changes and removals of the entry, its athletes, clubs and team elsewhere
// reach the open editor through the database signals.
class ACSheetEdit : public OrvoDialog
{
    Q_OBJECT

public:
    // Brings the open editor of the entry to the front, or opens a new one.
    // A copy (and id 0) always opens a new editor.
    static ACSheetEdit* create(MeldeListeDB& db, ReglementDB* ruleset, int id, bool copy,
                               bool announcementOnly);

    // Opens the stored entry of the id (an empty entry for 0); a copy has id
    // 0 and "Kopie " before its name. Announcement-only is granted only to an
    // entry without figures.
    ACSheetEdit(MeldeListeDB& db, ReglementDB* ruleset, int id, bool copy, bool announcementOnly);
    // Edits the entry of a sheet being imported, on the sheet's databases;
    // the import's sheet receives the entry stored, with its row id.
    ACSheetEdit(QWidget* parent, ACCompetitorSheet& sheet);
    ~ACSheetEdit() override;

    // The row id of the stored version.
    int currentID() override;
    bool isEdited() override;
    // What the inputs have made of the entry so far.
    const ACCompetitorData& workingCopy() const { return working; }
    // Asks which form to print: the score sheet or the training sheet.
    // False when nobody chose the form.
    bool OutputFormat();

public slots:
    virtual void updateAll();
    void test() override;
    void undoAll() override;
    bool save() override;
    void slotSportlerChanged(int id) override;
    void slotSportlerRemoved(int id) override;
    void slotVereinChanged(int id) override;
    void slotVereinRemoved(int id) override;
    virtual void slotSheetChanged(int id);
    virtual void slotSheetRemoved(int id);
    virtual void slotTeamChanged(int id);
    void print() override;
    void preview() override;
    void printPreview(QPrinter* printer) override;
    void slotPbPlace(const QString& text);
    void slotPbDate(const QDate& date);
    void slotPbBest(const QString& text);
    void slotName(const QString& text);
    void slotAhleteSelected();
    void slotAgeSelected(const OrvoDBString* age);
    void slotTeamSelected(const OrvoDBString* entry);
    // The sheet's team is no longer in the file: the box says so before the
    // sheet takes no team.
    void teamGone(const QString& name, const QString& nameNow);
    void slotDisziChanged(DISZIPLINART d);
    void updateAgeClassesAndGender();
    void slotGiven(double value);
    void slotFiguresChanged();

protected:
    // Keeps the wrapped clubs whole at the width they get, and the figure
    // search's rows in sight in the font of the moment.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(bool announcementRequested);
    QLayout* buildTopRow();
    QGridLayout* buildHead();
    QLayout* buildGivenPointsRow();
    QWidget* buildRoutineArea();
    QWidget* buildRoutinePane();
    QWidget* buildRulesetPane();
    static QPushButton* routineButton(Icon::IconId icon, const QString& toolTip);
    // The table shows the working copy's routine again.
    void repaintRoutine();
    void fitWindow();
    // The figure search shows that many rows at least.
    void showSearchRows();
    void connectDatabase();
    static QLabel* rightLabel(const QString& text);
    static QLabel* formLabel(int formular);
    static QLineEdit* textInput(const QString& name);

    // Tells of the athletes' clubs that another program deleted or replaced
    // since they were shown.
    void followClubs();
    static QString clubGoneText(const QString& name, const QString& nameNow,
                                const QStringList& athletesOfClub);
    void updateGender();
    void updateAgeSelector();
    void updateCombinedTeamBox();
    void restrictAthletes();
    void fillEmptyName();

    QString testReport() const;
    void showTestReport();
    // The questions of a sheet that carries a start number; false ends the save.
    bool confirmImportedChanges();
    QMessageBox::StandardButton askRename();
    bool store();
    bool isClubOfAthletes(int clubId) const;
    void warn(const QString& text);

    MeldeListeDB& registration;
    ACCompetitorData stored;
    ACCompetitorData working;
    ACCompetitorSheet sheet;
    // The import's sheet the editor was opened on, if any.
    QPointer<ACCompetitorSheet> imported;
    bool announcementOnly = false;
    bool trainingSheet = false;

    ACAthleteSelectionTable* athletes = nullptr;
    ACFigureSelectionTable* routine = nullptr;
    QDoubleSpinBox* givenPoints = nullptr;
    QLineEdit* pbBest = nullptr;
    QDateEdit* pbDate = nullptr;
    QLineEdit* pbPlace = nullptr;
    QLabel* clubLabel = nullptr;
    UebungViewer* searchHits = nullptr;
    QCheckBox* sgBox = nullptr;
    DisziplinArtSelector* disziSelector = nullptr;
    OrvoDBSelector* ageSelector = nullptr;
    ACTeamSelector* teamSelector = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLabel* checksumLabel = nullptr;
    QLabel* pointsLabel = nullptr;
    // The name of each club of the athletes as last shown by its id; empty
    // for a club not in the file.
    QHash<int, QString> clubsShown;
};
