#pragma once

#include "records/Athlete.h"
#include "records/Logo.h"
#include "records/OrvoDBList.h"
#include "records/StoredRow.h"
#include "storage/OrvoDB.h"

#include <QHash>
#include <QSize>
#include <QString>

#include <atomic>

// One club (table "vereine"): name, federation, nation, club number, logo and
// the contact person who stands for the club, with the rules that decide
// whether two club records are the same or similar clubs and how one takes
// over the data of another.
class Club
{
public:
    enum sortOrder
    {
        UNSORTED = 0,
        BY_NAME = 1,
        BY_VERBAND = 2,
        BY_PLZ = 3
    };

    // Whether a reading takes the logo column. A logo may be a large picture,
    // so only what shows, edits or compares a logo reads it; a club read
    // without it keeps the stored logo when it is written: an update leaves
    // the column out, an insert first reads the logo of the row the club was
    // read from, in its own database, and is refused when that row is gone
    // or its file no longer open.
    enum LogoColumn
    {
        WITHOUT_LOGO = 0,
        WITH_LOGO = 1
    };

    static const char* const tableName;
    // Similar names share more than this percentage of their letter groups,
    // of this many characters (isSimilar).
    static constexpr int similarPercent = 80;
    static constexpr int similarGroup = 3;

    Club();

    static QSize maxLogoSize();

    void clear();
    // Sets the name, white space simplified.
    void Name(const QString& text);
    const QString& name() const { return m_name; }
    const QString& sqlText() const { return m_sqlText; }

    // Always adds a row; the id becomes the new row id, or -1 on failure.
    // A club read without its logo first reads the logo of its row.
    int insert(OrvoDB& db);
    // Writes the club into its own row of its own file (StoredRow); without
    // an id the error id becomes 9.
    bool update(OrvoDB& db);
    // The insert of the whole row, with its values: those the user did not
    // change as the cells they were read from.
    const QString& sqlInsertUpdate(SqlValues& values);
    // The text of the last insert or update the club or its row refused,
    // naming the club and why; empty when the database refused it, or
    // nothing was refused.
    const QString& refusal() const { return m_refusal; }

    static bool getClubs(OrvoDB& db, OrvoDBList<Club>& list, const Club* filter, sortOrder order,
                         LogoColumn logoColumn = WITHOUT_LOGO);
    static bool getClubById(OrvoDB& db, Club& club, unsigned id,
                            LogoColumn logoColumn = WITHOUT_LOGO);
    // The name of every club by its id, read without the logos.
    static QHash<int, QString> names(OrvoDB& db);
    static bool deleteClub(OrvoDB& db, unsigned id);
    static bool deleteAllClubs(OrvoDB& db);
    static bool createTable(OrvoDB& db);
    static bool alterTable(OrvoDB& db);

    bool operator==(const Club& other) const;
    bool operator!=(const Club& other) const { return !(*this == other); }

    // How many times a normalised name was worked out, in the whole program:
    // each name once until it changes, so that comparing every club of a
    // file with every other stays cheap.
    static int normalizationsRun() { return normalizations; }
    // How many pairs of clubs were compared by name (isSame, which
    // isSimilar begins with), in the whole program: an import compares each
    // club only with those an index finds may be alike (ClubIndex).
    static int comparisonsRun() { return comparisons; }

    // The same text for every two clubs isSame holds for: the normalised
    // name, or the name where that is empty, in one case.
    QString sameKey() const;

    // Same club: equal normalised names. A name that normalises to nothing
    // (digits only) matches only the same name.
    bool isSame(const Club& other) const;
    // Same, or one normalised name contains the other, or the names share
    // most of their letter groups.
    bool isSimilar(const Club& other) const;
    // Whether the other's logo differs from this one's: compared in the
    // merge, or as one comparison before it found, so that a question and
    // the answer to it rest on one verdict.
    enum class LogoVerdict
    {
        Compare,
        Same,
        Differs
    };

    // Takes over the data of a similar club; the conflicts not taken go to
    // the report. True when anything changed.
    bool merge(const Club& other, bool overwrite, QString* report,
               LogoVerdict logoVerdict = LogoVerdict::Compare);
    // Every text, the contact's too, as a write stores it (cleanString), so
    // that a club from outside compares with stored ones as it would be
    // stored.
    void cleanTexts();
    // Whether a write would store anything else than the row holds as it
    // was read; a club never read stores a row with any write.
    bool changesRow() const;

    QString verband;
    QString nation;
    QString nummer;
    Athlete contact;
    int errorId = 0;
    Logo logo;
    int id = 0;

private:
    friend class ClubIndex;

    const QString& normalizedName() const;
    bool hasNormalizedName() const { return !normalizedName().isEmpty(); }
    bool mergeLogo(const Club& other, LogoVerdict verdict, bool overwrite, QString* report);
    static void readInto(Club& club, const QStringList& cells, const QVector<SqlCell>& storedCells,
                         OrvoDB& db);
    void readRow(const QStringList& cells, const QVector<SqlCell>& storedCells, OrvoDB& db);
    static QStringList columns(LogoColumn logoColumn);
    // Every column's value to write, those the user did not change as the
    // cells they were read from.
    SqlValues rowValues() const;
    StoredRow::Write rowWrite() const;
    // Reads the logo a club read without it keeps, from its own row.
    bool carryLogo();
    bool refuse(const QString& text);

    QString m_name;
    QString m_sqlText;
    QString m_refusal;
    // The row and file the club was read from, also where a logo left
    // unread is.
    StoredRow stored;
    mutable QString m_normalizedName;
    // Whether m_normalizedName follows the name: it may be empty (a name of
    // digits only), which must not look like not worked out yet.
    mutable bool normalized = false;
    // Counted also in the worker that reads an import's file.
    static std::atomic<int> normalizations;
    static std::atomic<int> comparisons;
};

template <> struct OrvoDBListTraits<Club>
{
    static QString word() { return QStringLiteral("Verein"); }
    static QString name(const Club& club) { return club.name(); }
    static int id(const Club& club) { return club.id; }
};
