#pragma once

#include "records/OrvoDBList.h"
#include "records/Person.h"
#include "records/StoredRow.h"
#include "records/UciLicence.h"
#include "storage/OrvoDB.h"
#include "storage/OrvoQuery.h"

// A person as the address database stores it (table "sportler"): a Person
// with the club it belongs to, its row id, its UCI licence and its roles.
// Athletes, commissaires, responsible persons and club contact persons are all
// Athletes, told apart by their role letters.
class Athlete : public Person
{
public:
    // Roles, stored as the letters A, C, R, F.
    enum attributes
    {
        ATHLETE = 1,
        COMMISSAIRE = 2,
        RESPONSIBLE = 4,
        CONTACT = 8
    };
    // Bits of validityFlags() besides those of Person.
    enum AthleteValidityFlag : quint16
    {
        INVALID_CLUB = 0x10,
        INVALID_LICENCE = 0x20,
        INVALID_EMAIL = 0x40,
    };
    enum sortOrder
    {
        UNSORTED = 0,
        BY_NACHNAME = 1,
        BY_VEREIN = 2,
        BY_JAHRGANG = 3
    };

    static const char* const tableName;

    Athlete();
    ~Athlete() override = default;
    Athlete(const Athlete&) = default;
    Athlete& operator=(const Athlete&) = default;
    // Takes the person's fields; club, id, licence and roles become empty.
    Athlete& operator=(const Person& person);

    int getClub() const { return club; }
    void setClub(int clubId) { club = clubId; }
    int getId() const { return id; }
    void setId(int rowId) { id = rowId; }
    int getErrorId() const { return errorId; }
    const UciLicence& licence() const { return uciLicence; }
    UciLicence& licence() { return uciLicence; }

    int getAttributes() const { return roles; }
    void setAttributes(int bits) { roles = bits; }
    // The roles whose letters occur in the text.
    void setAttributes(const QString& letters);
    static QString attributeString(int bits);
    QString attributeString() const { return attributeString(roles); }
    bool isAthlete() const { return roles & ATHLETE; }
    bool isCommissaire() const { return roles & COMMISSAIRE; }
    bool isResponsible() const { return roles & (RESPONSIBLE | CONTACT); }
    bool isContact() const { return roles & CONTACT; }

    bool isValid() const override;
    void clear() override;

    using Person::isSame;
    using Person::isSimilar;
    using Person::merge;
    using Person::operator==;
    using Person::operator!=;
    // Persons of different clubs are never duplicates.
    virtual bool isSame(const Athlete& other) const;
    virtual bool isSimilar(const Athlete& other) const;
    virtual bool operator==(const Athlete& other) const;
    virtual bool operator!=(const Athlete& other) const;
    virtual bool merge(const Athlete& other, bool overwrite, QString* report);
    void cleanTexts() override;
    // Whether a write would store anything else than the row holds as it
    // was read; a person never read stores a row with any write.
    bool changesRow() const;

    // Always adds a row; the id becomes the new row id, or -1 on failure.
    int insert(OrvoDB& db);
    // Writes the person into its own row of its own file (StoredRow);
    // without an id the error id becomes 9.
    bool update(OrvoDB& db);
    // Why the last insert or update was refused, naming the person; empty
    // when the database failed or nothing was refused.
    const QString& refusal() const { return stored.refusal(); }

    static bool createTable(OrvoDB& db);
    static bool alterTable(OrvoDB& db);
    // The persons that match the filter's id, club, names and gender and,
    // with a mask, have that role.
    static bool getAllPersons(OrvoDB& db, OrvoDBList<Athlete>& list, const Athlete* filter,
                              int mask, sortOrder order);
    // The same, read to be shown and chosen, never to be written back: the
    // cells as stored, which cost the most of a read of thousands, are not
    // kept.
    static bool getPersonsToShow(OrvoDB& db, OrvoDBList<Athlete>& list, const Athlete* filter,
                                 int mask, sortOrder order);
    static bool getAthleteById(OrvoDB& db, Athlete& athlete, unsigned id);
    // The persons of these ids (row ids all of them), read in one statement.
    static bool getAthletesByIds(OrvoDB& db, OrvoDBList<Athlete>& list, const QList<unsigned>& ids);
    // Every person of one of the clubs, in the table's order.
    static bool getPersonsOfClubs(OrvoDB& db, OrvoDBList<Athlete>& list, const QList<int>& clubs);
    static bool deleteAthlete(OrvoDB& db, unsigned id);
    static bool deleteAllAthletes(OrvoDB& db);

private:
    SqlValues rowValues() const;
    StoredRow::Write rowWrite() const;
    void readRow(const QStringList& cells);
    static OrvoQuery personsQuery(const Athlete* filter, int mask, sortOrder order);
    static void readInto(Athlete& athlete, const QStringList& cells,
                         const QVector<SqlCell>& storedCells, OrvoDB& db);
    bool mergeLicence(const Athlete& other, bool overwrite, QString* report);
    bool mergeRoles(const Athlete& other, bool overwrite, QString* report);

    int club = 0;
    int errorId = 0;
    // The row and file the person was read from, so that what the user did
    // not change is written back as stored, into that row only.
    StoredRow stored;
    int id = 0;
    UciLicence uciLicence;
    int roles = 0;
};

template <> struct OrvoDBListTraits<Athlete>
{
    static QString word() { return QStringLiteral("Sportler"); }
    static QString name(const Athlete& athlete) { return athlete.Name(); }
    static int id(const Athlete& athlete) { return athlete.getId(); }
};
