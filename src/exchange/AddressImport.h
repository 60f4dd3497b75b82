#pragma once

#include "exchange/ImportSlices.h"
#include "records/Athlete.h"
#include "records/Club.h"
#include "records/OrvoDBList.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

// The base of every source of clubs and athletes: a reader fills the lists
// from its file, folding duplicates while it reads, before anything reaches a
// database. Records appended without an id get temporary ids -1, -2, ... by
// their position, which the import engines later replace by row ids.
class AddressImport : public QObject
{
    Q_OBJECT

public:
    explicit AddressImport(const QString& fileName, QObject* parent = nullptr);

    // Reads the clubs and then, when that found any, the athletes.
    virtual bool import();
    virtual bool importClubs() = 0;
    virtual bool importAthletes() = 0;

    // The most clubs a file may bring. The biggest registration files name
    // about a hundred clubs (the import benchmark's file of 500 entries 80);
    // each new club is looked up among those listed before it by its name
    // as compared, and an import compares it with the stored clubs an index
    // finds may be alike (ClubIndex).
    static constexpr int maxClubs = 1000;
    // The longest name of a club or person a file may bring, in characters
    // after white space is simplified (one beyond the basic plane, an emoji
    // or a rare ideograph, counts one, as the user counts it). The longest
    // real names, a club's full registered name with its year, place and
    // department, run to about 80 characters (the federation's files cut
    // club names to 40 and persons' names to 30, the tables declare 32):
    // this leaves three times that.
    // A longer text is no name but a broken or hostile file, and every name
    // read is compared with the listed ones.
    static constexpr int maxNameLength = 250;

    // A club the same as a listed one fills that one's empty fields; another
    // is appended. False only for a new club beyond maxClubs.
    bool mergeClub(const Club& club);
    // The message of a club that could not be taken, with the reason below
    // it when the file brought more than maxClubs or too long a name.
    QString clubFailure() const;
    // The id of the listed club that is the same, or 0.
    int getClubID(const Club& club) const;
    // An athlete the same as a listed one is dropped; another is appended.
    // Always true.
    bool mergeAthlete(const Athlete& athlete);
    // The id of the listed athlete that is the same person, or 0.
    int getAthleteID(const Athlete& athlete) const;

    // Club and year of birth, and the family name as compared.
    using PersonKey = QPair<QPair<int, int>, QString>;

    // The user-facing reason of a failed read (HTML).
    QString message;
    QString fileName;
    // What the reader left out of the file and the user should know of (a
    // club's logo, say), one HTML line each for the report after the import.
    QStringList leftOut;
    // The line of leftOut for a club's logo left out, and why (HTML).
    static QString logoLeftOut(const QString& club, const QString& why);
    // Set when the caller wants no closing report.
    bool quiet = false;
    OrvoDBList<Club> clubs;
    OrvoDBList<Athlete> athletes;

protected:
    // Whether the file is refused as a whole: it brought more than maxClubs
    // clubs, a name longer than maxNameLength, or the user cancelled.
    bool isRefused() const { return tooManyClubs || refusedName() || cancelled; }
    bool refusedName() const { return !nameRefusal.isEmpty(); }
    // The user cancelled the reading: the file is refused as a whole, with
    // message saying so.
    void refuseAsCancelled() { cancelled = true; }
    // The name read from the file as it stands; empty when it is longer than
    // maxNameLength once its white space is simplified, which refuses the
    // file (import fails and says why), so that such a text is never
    // compared or stored.
    QString checkedName(const QString& text);
    // Lets the window repaint between the records of a large file once a
    // slice is due; the busy state of the reading ends with import, or with
    // endReading.
    void letWindowRepaint();
    void endReading() { reading.end(); }

private:
    // The positions in athletes of those that may be the same person as the
    // athlete, in list order. The index follows the list as it grows and
    // starts afresh when the list was emptied.
    QList<int> samePersonCandidates(const Athlete& athlete) const;
    // The same for the clubs that may be the same club.
    QList<int> sameClubCandidates(const Club& club) const;

    ImportSlices reading{tr("Die Meldung wird gelesen."), BusyState::Cancel::No};
    bool tooManyClubs = false;
    bool cancelled = false;
    // The reason ("Grund: ...") of a name refused, empty while none was.
    QString nameRefusal;
    mutable QHash<PersonKey, QList<int>> athletePositions;
    mutable int indexedAthletes = 0;
    mutable QHash<QString, QList<int>> clubPositions;
    mutable int indexedClubs = 0;
};
