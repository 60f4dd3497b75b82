#pragma once

#include "records/Club.h"
#include "records/OrvoDBList.h"
#include "registration/ACCompetitorData.h"
#include "registration/ACCompetitorSheet.h"
#include "widgets/OrvoTouchArea.h"

#include <QString>

class ACSheetListing;
class MeldeAuswahl;
class MeldeListeDB;
class OrvoDBListing;
class QButtonGroup;
class QLabel;
class QPainter;
class QPrinter;
class QTabWidget;
class ReglementDB;
class TeamListing;
class WettkampfEdit;

// The working surface of the top window: the score sheets, teams, athletes
// and clubs of the registration database in four tabs, with buttons that
// open, delete, create and duplicate the records of the current tab; the
// printing of score sheets, training sheets and the registration form of the
// selected entries; the export and e-mail of a registration; and below the
// data of the registration itself: the registering club, the competition and
// the club's contact person.
//
// Its parent must offer the slots Import(), help() and showReglement(). The
// listings read their records after the overview is first painted, so that
// the window shows at once however many records there are.
class OrvoMainWindow : public OrvoTouchArea
{
    Q_OBJECT

public:
    // The output types, the ids of the output radio buttons.
    enum OutputTyp
    {
        OUTPUT_WERTUNGSBOGEN = 1,
        OUTPUT_TRAININGSBOGEN = 2,
        OUTPUT_MELDUNG = 4
    };

    OrvoMainWindow(QWidget* parent, MeldeListeDB& db, ReglementDB* reglement);
    ~OrvoMainWindow() override;

    // The ids of the teams checked in the team listing; false, and none, when
    // its rows are not of the file in use (the user is told).
    bool selectedTeams(QList<int>& ids);
    // The club in whose name registrations are written.
    int meldenderVerein() const { return verein.id; }

    // Fills the entry list from the checked entries of the listings;
    // forExport runs the competition checks and adapts team names.
    void getExport(bool forExport);
    bool checkWettkampf();
    void adaptTeamName(ACCompetitorSheet& sheet);
    // Draws the entry list: the registration form first, then the sheets.
    void Ausgabe(QPainter& painter, int& page, int typ);
    // The file of the last export, empty when it was cancelled or failed.
    const QString& exportFile() const { return lastExport; }
    const OrvoDBList<ACCompetitorData>& entries() const { return starter; }

public slots:
    void languageChanged();
    void openSelected(bool copy);
    void openSelected();
    void copySelected();
    void openNew();
    void delSelected();
    void setStarter();
    void setSportler();
    void setVereine();
    void editCurVerein();
    void slotExport();
    void slotEmail();
    void AkChangedAtExport();
    void printAll();
    void previewAll();
    void printPreview(QPrinter* printer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* createListings();
    QLayout* createPrintBox();
    QLayout* createRecordButtons();
    QLayout* createHelpButtons();
    QWidget* createMeldedaten();
    QLayout* centred(QWidget* widget);
    OrvoDBListing* currentListing() const;
    int outputTyp() const;
    // Fills the entry list for printing; true when it holds entries.
    bool selectForOutput();
    bool exportPdf(const QString& file);
    bool exportXml(const QString& file, int format);

    void fillListings();

    MeldeListeDB& db;
    ReglementDB* reglement;
    QTabWidget* tabs = nullptr;
    bool listingsWaiting = true;
    ACSheetListing* sheetListing = nullptr;
    TeamListing* teamListing = nullptr;
    WettkampfEdit* wettkampf = nullptr;
    Club verein;
    QString lastExport;
    QButtonGroup* output = nullptr;
    QLabel* reglementLabel = nullptr;
    ACCompetitorSheet sheet;
    OrvoDBList<ACCompetitorData> starter;
    MeldeAuswahl* auswahl = nullptr;
};
