#pragma once

#include "records/Athlete.h"
#include "records/OrvoDBList.h"
#include "storage/ChangedRecords.h"
#include "widgets/ComboBoxDelegateTable.h"

#include <QHash>
#include <QPointer>

class AddressDB;

// Rows of athletes of the address database, chosen by name and shown with
// UCI ID, name and birth year. The offer holds the athletes of all clubs or
// of one club, read in one query, and follows every change and removal of an
// athlete, each read anew by its id together with the others of a batch
// (storage/ChangedRecords), and reads every athlete anew after a rollback
// that took rows away, when the database takes another file and when
// another program wrote the file (ChangedRecords follows those writes too,
// on the same occasions as the listings); a row whose athlete went from the
// file says so. Tables of
// one editor share what one of them read (takeOfferOf), so that the offer
// of all athletes is read once, however many tables and clubs there are.
class AthleteSelectionTable : public ComboBoxDelegateTable
{
    Q_OBJECT

public:
    // Reads the offer of all athletes, or takes that of the table given.
    AthleteSelectionTable(AddressDB& db, int rows, QWidget* parent,
                          AthleteSelectionTable* offering = nullptr);

    // An id without an offered athlete empties the row and becomes 0. An
    // athlete that went from the file meanwhile, or whose freed id another
    // program gave another person (neither name nor birthday as shown),
    // leaves the row empty to its owner (its id negative), and the row says
    // why with the name it had until it is chosen anew.
    void updateRow(int row) override;

    // For tests, over all tables: the athletes read for the offers, one by
    // one or all.
    static int athletesRead() { return readAthletes; }

    // Offers what the other table offers, taken from it rather than read
    // again: the athletes of its club, or of all clubs.
    void takeOfferOf(AthleteSelectionTable& other);

public slots:
    // 0: the athletes of all clubs. The offer of the club already offered,
    // read in full from the file open, is not read again.
    void setSingleClub(int ID);
    void selected(int row, int col, int index) override;
    // Reloads the offer; the rows are not redrawn.
    virtual void readFromDB();
    // Reloads the offer after a rollback took rows away or the database took
    // another file. An editor open on the old offer closes without a choice,
    // a row whose athlete is no longer offered is emptied, and so is every
    // row chosen in another file, whose id names another person there; the
    // rows are redrawn and announced.
    void offerAnew();

protected:
    // The name column offers an empty entry, then the offered athletes.
    void offerAthletes(const OrvoDBList<Athlete>& athletes);
    void queryAthletes();
    // Reads the offer (readFromDB); only another program's later writes
    // count.
    void readOffer();
    // Takes the athletes of the ids into the offer as they are stored now: a
    // new one last, a changed one in its place; one gone, or no longer an
    // athlete of the club offered, leaves it.
    virtual void offerChanged(const QVector<int>& ids);

    int clubRestriction = 0;

private:
    const Athlete* offeredAthlete(int id) const;
    // Reads the offer anew after another program wrote, as after a rollback,
    // and shows the rows again; a read the file refuses keeps both.
    void followOthers();
    // False, keeping the offer, when the file refused the read.
    bool readOfferAgain();
    void closeOpenEditor();
    // The athletes of the rows by id, as offered.
    QHash<int, Athlete> athletesInRows() const;
    // Notes which of the athletes shown are no longer in the file.
    void noteGone(const QHash<int, Athlete>& shown);
    void takeChangedAthletes();
    // Whether the offer takes the athlete.
    bool offers(const Athlete& athlete) const;
    void showOffer();

    AddressDB& db;
    OrvoDBList<Athlete> offered;
    // Where each offered athlete stands in the offer.
    QHash<int, int> offeredAt;
    // The athletes that went from the file while a row showed them, with
    // the names they had; forgotten when the database takes another file
    // or a rollback took rows away.
    QHash<int, QString> goneAthletes;
    ChangedRecords changedAthletes;
    // The table whose offer this one took last (takeOfferOf).
    QPointer<AthleteSelectionTable> sharing;
    static int readAthletes;
    // The file the offer was read from (OrvoDB::fileNumber).
    quint64 offerFile = 0;
    // Whether the offer holds every athlete it should, as read from that
    // file and followed since.
    bool offerWhole = false;
};
