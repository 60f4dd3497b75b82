#pragma once

#include "records/Competition.h"
#include "storage/OrvoDBString.h"
#include "storage/OrvoTypes.h"
#include "storage/QPtrList.h"

#include <QDate>
#include <QGroupBox>

class AddressDB;
class HttpCompetitionWidget;
class OrvoDBSelector;
class OrvoLineEdit;
class QDateEdit;

// The competition for which registrations are made: chosen from the stored
// competitions, typed as a new one, or taken from the online calendar, with
// its day, place and organiser. Saving and deleting go through the chooser,
// which asks whether a changed entry is overwritten or stored as new; this
// group does the database work behind it. The chooser follows the file the
// database has: another file holds other competitions under the same ids.
// In single mode only the competition of one fixed id is offered and no new
// one can be typed.
class WettkampfEdit : public QGroupBox
{
    Q_OBJECT

public:
    WettkampfEdit(QWidget* parent, AddressDB* db, bool withSaveBar, bool singleMode);

    // The id of the competition shown in the chooser, 0 for none.
    int currentID();
    void setWettID(int id);
    // Starts the chooser's save dialogue.
    void save();
    // Shows the competition in the fields; null empties them.
    void setWettkampf(const Competition* competition);
    // The competition as the fields show it, under the chooser's id.
    Competition wettkampf();

public slots:
    void slotWettkampfInput(const QString& text);
    void slotOrtInput(const QString& text);
    void slotVeranstalterInput(const QString& text);
    void slotDatumInput(const QDate& date);
    // Rebuilds the chooser from the database.
    void update();
    // Lists the competitions of the file the database has now and shows its
    // competition of the name shown, or none, as at the start.
    void showFileCompetitions();
    void selected(const OrvoDBString* entry);
    void checkEntryChanged(QString& text);
    void slotSave(ID id = 0);
    void slotRemove();
    void slotUpdate();
    // Opens the online calendar around the day shown.
    void searchHttp();
    void WettkampfSelected(const Competition& competition);

private:
    QWidget* createDateRow();
    void createChooser();
    // A stored competition keeps its real day, even one before the day this
    // editor was built; any other day is limited to that day on.
    void showValues(const Competition& competition, bool stored);
    void showDate(const QDate& date, bool stored);

    AddressDB* db;
    const bool singleMode;
    const QDate constructionDay;
    int fixedId = 0;
    Competition held;
    QPtrList<OrvoDBString*> entries;
    QDateEdit* dateEdit = nullptr;
    OrvoDBSelector* chooser = nullptr;
    OrvoLineEdit* ortEdit = nullptr;
    OrvoLineEdit* veranstalterEdit = nullptr;
    HttpCompetitionWidget* http = nullptr;
};
