#pragma once

#include "records/AddressFormLabels.h"
#include "records/Athlete.h"
#include "records/Club.h"
#include "records/Competition.h"
#include "records/ExpandedAthlete.h"
#include "records/NameIcon.h"
#include "records/OrvoDBList.h"
#include "records/RecordTable.h"
#include "records/SimpleName.h"
#include "storage/OrvoDB.h"

#include <QHash>
#include <QList>
#include <QString>

// The address database: clubs, persons, competitions, plain names and the
// nation and federation tables of one file. Every change goes through it, so
// that it can refuse harmful deletions, join duplicate persons, tell the
// open windows by its signals and leave the reason of a failure in errorText.
class AddressDB : public OrvoDB
{
    Q_OBJECT

public:
    static const int addressMagic = 940829;

    explicit AddressDB(QObject* parent = nullptr);

    bool checkDB() override;
    virtual bool deleteClub(unsigned id);
    virtual bool deleteAthlete(unsigned id);
    virtual unsigned joinAthletes(unsigned a, unsigned b);
    virtual bool deleteWettkampf(unsigned id);
    virtual bool alterTable();

    int insertClub(Club& club);
    bool updateClub(Club& club);
    bool getClubs(OrvoDBList<Club>& list, const Club* filter, Club::sortOrder order,
                  Club::LogoColumn logoColumn = Club::WITHOUT_LOGO);
    bool getClubById(Club& club, unsigned id, Club::LogoColumn logoColumn = Club::WITHOUT_LOGO);
    // Why getClubById, called right before, read no club of the id.
    QString unreadableClub(unsigned id);
    bool deleteAllClubs();

    int insertAthlete(Athlete& athlete);
    bool updateAthlete(Athlete& athlete);
    bool getAllPersons(OrvoDBList<Athlete>& list, const Athlete* filter, Athlete::sortOrder order);
    bool getAthletes(OrvoDBList<Athlete>& list, const Athlete* filter, Athlete::sortOrder order);
    // The athletes read to be shown and chosen, never written back.
    bool getAthletesToShow(OrvoDBList<Athlete>& list, const Athlete* filter);
    bool getCommissaires(OrvoDBList<Athlete>& list, const Athlete* filter,
                         Athlete::sortOrder order);
    bool getResponsibles(OrvoDBList<Athlete>& list, const Athlete* filter,
                         Athlete::sortOrder order);
    bool getAthleteById(Athlete& athlete, unsigned id);
    // Why getAthleteById, called right before, read no person of the id.
    QString unreadableAthlete(unsigned id);
    // The athlete with its club's texts. An athlete whose club is not in the
    // file (another program deleted it) is read all the same, without them
    // (ExpandedAthlete::clubStored); false when the athlete is not, or the
    // file refused a read.
    bool getExpandedAthleteById(ExpandedAthlete& athlete, unsigned id);
    // Reads the athletes of these ids that are not kept yet in a few
    // statements and keeps them, for a caller that will ask for many.
    void keepAthletes(const QList<int>& ids);
    // Above 0 an athlete; below 0 the contact person of the club -id.
    bool getPersonById(Athlete& athlete, int id);
    // A person as "family, first|club" (or a club's contact as the club name
    // alone), a text that finds the same person in another database.
    QString portablePerson(int id);
    int portablePerson(const QString& text);

    int insertWettkampf(Competition& competition);
    bool updateWettkampf(Competition& competition);
    bool getWettkampf(QList<Competition>& list, const Competition* filter);
    bool getWettkampfById(Competition& competition, unsigned id);

    int insertNameIcon(NameIcon& item);
    bool updateNameIcon(NameIcon& item);
    bool deleteNameIcon(NameIcon& item);

    int insertName(SimpleName& name);
    bool updateName(SimpleName& name);
    bool getNamen(QList<SimpleName>& list);
    bool deleteName(unsigned id);

    static QString getFormularText(addressEnum_t field);

signals:
    void signalNameChanged(int ID);
    void signalVereinChanged(int ID);
    void signalSportlerChanged(int ID);
    void signalNameRemoved(int ID);
    void signalVereinRemoved(int ID);
    void signalSportlerRemoved(int ID);
    void signalWettkampfChanged(int ID);
    void signalWettkampfRemoved(int ID);
    void signalNameIconChanged(const NameIcon& item);
    void signalNameIconRemoved(const NameIcon& item);

protected:
    // Takes a record's refusal, which names the record and why, as the
    // error text; without one the database's own text stays.
    void keepRefusal(const QString& refusal);
    void watchedRowChanged(const QByteArray& table, qint64 row) override;
    void watchedRowsChanged() override;

    // Set by joinAthletes when it joined two different ids; the registration
    // database reads it to learn whether references have to move.
    bool joining = false;

private:
    // What an athlete's reading takes of its club.
    struct KeptClub
    {
        QString name;
        QString verband;
    };

    // Whether athletes and clubs may be kept: not while another program
    // holds the file.
    bool mayKeep();
    bool keptClubOf(ExpandedAthlete& athlete);
    bool idIsRowId(const char* table);
    bool schemaMayReplaceUnseen();
    bool readClubOf(ExpandedAthlete& athlete);
    void setUpNewFile();
    bool personsBelongTo(unsigned clubId);
    bool getPersons(OrvoDBList<Athlete>& list, const Athlete* filter, int mask,
                    Athlete::sortOrder order);
    int clubIdByName(const QString& clubName);
    int personIdByName(int clubId, const QString& personName);
    // Refuses a record without row id with the text of that reason.
    bool refusedIndex(qint64 id);

    QHash<unsigned, Athlete> keptAthletes;
    QHash<int, KeptClub> keptClubs;
    // Whether the notice of a changed row names the one kept record that
    // changed: the ids are the row ids and nothing deletes rows unseen.
    bool rowNoticesJudged = false;
    bool rowNoticesSuffice = false;
};
