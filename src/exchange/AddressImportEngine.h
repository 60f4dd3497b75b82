#pragma once

#include "exchange/AddressImport.h"
#include "exchange/ImportWriteBatch.h"
#include "records/AddressDB.h"
#include "records/Athlete.h"
#include "records/Club.h"
#include "records/OrvoDBList.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// Maps the clubs and athletes an import source read onto the rows of an
// address database: a record found there updates the stored one (asking
// before stored values change), a new one is inserted, and every imported id
// is replaced by the row id so that the records referring to it follow. Each
// run leaves an HTML report. A front end takes over the storing of new
// records in interactive mode, and incomplete athletes, through the hooks.
class AddressImportEngine : public QObject
{
    Q_OBJECT

public:
    // How many clubs' persons one read of the stored persons takes: a read
    // of the persons of many clubs holds the window for long.
    static constexpr int clubsPerRead = 25;
    // For tests: the stored persons the imports read to compare with, in
    // the whole program; those of the clubs the files bring, not all.
    static int storedPersonsReadRun() { return storedPersonsRead; }
    explicit AddressImportEngine(QObject* parent = nullptr);

    // True when every club and every athlete was mapped to a row.
    bool ImportAddress(AddressImport* importer, AddressDB& db, bool batch);
    // A setting of the file imported into (the folder of the import's file)
    // that the next run stores in its first batch, so that it waits for no
    // lock of its own: a lock the import meets is waited for and told once,
    // and the setting is not stored then. The name is the setting's as the
    // user knows it, for the box of a refusal.
    void storeWithFirstWrite(const QString& key, const QString& value, const QString& name);
    // After the import, whatever became of it: a setting it never came to
    // write (it stopped before its first batch, or never ran) is stored on
    // its own, and a refusal of the setting is told in a box, now that no
    // lock is held.
    void settleSetting();
    // A club without nation takes that of its first athlete with one.
    void addNation();
    // Marks the clubs no athlete refers to as skipped (empty name) and
    // simplifies and cleans the texts of the others, as they would be
    // stored (Club::cleanTexts): a file's text is compared with a stored
    // one as it would be stored, so that a question shows only what the
    // answer changes. The athletes' texts are cleaned as they are taken.
    void finalizeClubs();
    // Update the stored record of that row from the imported one, asking
    // before a stored value changes, with the import's writes committed.
    // False when the row could not be read or the file refused the change
    // (the database's text says why), or the batch stopped the import.
    bool updateVerein(int id, const Club& imported, AddressDB& db, ImportWriteBatch& batchedWrites);
    bool updateSportler(int id, const Athlete& imported, AddressDB& db,
                        ImportWriteBatch& batchedWrites);

    // Adds the nations (flag 1) and federations (flag 2) of the lists that
    // the database lacks; false, after a box saying why, when the file
    // refused one.
    virtual bool ImportMasterData(AddressDB& db, int flags);
    bool updateNations(AddressDB& db);
    bool updateFederations(AddressDB& db);

    // The hooks leave the row id of what they stored in the record's id; 0
    // or less means not stored. A hook whose record the file refused tells
    // why through hookRefused; one the user declined is not told.
    virtual void VereinInteractiv(AddressDB& db, Club& club);
    virtual void SportlerError(AddressDB& db, Athlete& athlete);
    virtual void SportlerInteractiv(AddressDB& db, Athlete& athlete);

    QString errorText;
    // Begins with "<html>" and has no closing tag.
    QString report;
    // What the run left out of the file, a line each (rich text): the
    // reader's, then the logos it could not compare.
    QStringList leftOut;
    bool batch = false;
    bool interactive = false;
    bool updateClubs = true;
    bool dropUnusedClubs = true;
    bool skipFaultyAthletes = false;
    OrvoDBList<Club> clubs;
    OrvoDBList<Athlete> athletes;
    // The records the last run stored itself (new rows and changes) and
    // committed, by their table.
    QHash<QString, int> recordsStored;

protected:
    // The database's text of why the file refused the record of the running
    // hook, empty when it refused nothing: a record left unstored with a
    // reason stops the import, naming the record and the reason.
    void hookRefused(const QString& reason) { hookRefusal = reason; }
    // Looks at the record the hook ran for, stored or not, with the text
    // naming it, and counts a stored one as the import's in its table;
    // false when the import stops.
    bool hookAccepted(bool stored, const QString& record, const char* table,
                      ImportWriteBatch& batchedWrites);
    // Ends the batch (ImportWriteBatch::finish) and adds what it committed
    // to recordsStored; false when anything failed.
    bool finished(ImportWriteBatch& batchedWrites);
    // The answer to the question, asked only the first time this import
    // meets it: a question stands at most once in an import, also where
    // what it asks about comes again (a team in several entries) or is read
    // again after another program wrote. The answers go with the import.
    bool answeredOnce(const QString& question, const std::function<bool()>& ask);
    // The stored record the user confirms as the candidate, asked with the
    // import's writes committed; null when none is similar, the user
    // confirms none, or the batch stopped the import. A pair asked about
    // before keeps its answer, whatever the stored record is called now.
    template <class Stored, class T>
    T* confirmedSimilar(Stored& stored, const T& candidate, ImportWriteBatch& batchedWrites)
    {
        T* match = nullptr;
        const auto confirms = [this](const T& one, const T& other) {
            return answeredOnce(similarPair(one, other),
                                [&] { return OrvoDBList<T>::confirmsSimilar(one, other); });
        };
        if (stored.hasSimilar(candidate))
            batchedWrites.askUser([&] { match = stored.findSimilar(candidate, confirms); });
        return batchedWrites.failed() ? nullptr : match;
    }
    // The stored record the candidate is the same as, but for one the user
    // said it is not, should another program have renamed it since.
    template <class T, class Current> T* sameStored(const T& candidate, Current current)
    {
        T* same = current().findSame(candidate);
        return same && answers.value(similarPair(candidate, *same), true) ? same : nullptr;
    }
    // The stored record the candidate is: the same one, or beyond batch
    // mode (or in it too, with similarInBatch) a similar one the user
    // confirms. What current gives is what the file holds now, read again
    // when another program wrote, so that a record it stored while the user
    // answered is taken as one stored before; after a question it is
    // looked at once more. Null when none is, or the batch stopped the
    // import.
    template <class T, class Current>
    T* storedMatch(const T& candidate, Current current, ImportWriteBatch& batchedWrites,
                   bool similarInBatch = false)
    {
        T* match = sameStored(candidate, current);
        if (match || (batch && !similarInBatch))
            return match;
        match = confirmedSimilar(current(), candidate, batchedWrites);
        return match || batchedWrites.failed() ? match : sameStored(candidate, current);
    }

private:
    bool importClubs(AddressDB& db, ImportWriteBatch& batchedWrites);
    int storeClub(AddressDB& db, Club& club, ImportWriteBatch& batchedWrites);
    Club::LogoVerdict judgeLogo(const Club& stored, const Club& imported);
    bool importAthletes(AddressDB& db, ImportWriteBatch& batchedWrites);
    // The stored persons of the clubs read so far, by their club.
    struct StoredPersons
    {
        QHash<int, OrvoDBList<Athlete>> byClub;
        QSet<int> clubsRead;
        // The clubs of the file's athletes, in the file's order, and the
        // first that may not be read yet.
        QList<int> fileClubs;
        int nextClub = 0;
    };
    static int storedPersonsRead;
    // The stored clubs, and the stored persons by their club, but for those
    // the import stored itself.
    void readStoredClubs(AddressDB& db, OrvoDBList<Club>& stored) const;
    // Reads the stored persons of the club, with those of the next clubs of
    // the file not read yet, unless they are read.
    void readStoredPersons(AddressDB& db, int club, StoredPersons& stored) const;
    int storeAthlete(AddressDB& db, Athlete& athlete, ImportWriteBatch& batchedWrites);
    // Inserts the names the database lacks until the file refuses one, which
    // a box then names with the reason; the report lines count what was
    // inserted. False after a refusal.
    bool addMissingNames(AddressDB& db, const QStringList& names, const QStringList& known,
                         const char* debugLine, NameIcon&& kind, const QString& refusedRecord,
                         const QString& reportLines);
    static QString clubRecord(const Club& club);
    static QString athleteRecord(const Athlete& athlete);

    // What answeredOnce keeps: the question, or for a similar record the
    // pair, and the answer.
    template <class T> static QString similarPair(const T& candidate, const T& stored)
    {
        using Traits = OrvoDBListTraits<T>;
        return QStringList{Traits::word(), QString::number(Traits::id(stored)),
                           Traits::name(candidate)}
            .join(QLatin1Char('\n'));
    }

    template <class Record, class Merge, class Save>
    bool updateStored(Record& stored, const QString& question, const QString& name, Merge merge,
                      Save save, ImportWriteBatch& batchedWrites);

    struct Setting
    {
        QString key;
        QString value;
        QString name;
    };
    // Stores the setting given for the run in its first batch, unless the
    // batch did not begin.
    void storeSetting(AddressDB& db, const ImportWriteBatch& batchedWrites);

    Setting withFirstWrite;
    QString refusedSetting;
    QString hookRefusal;
    QHash<QString, bool> answers;
    // The rows the running import stored, which it does not compare with.
    QSet<int> clubsStoredHere;
    QSet<int> athletesStoredHere;
};
