#pragma once

#include "storage/BusyState.h"
#include "storage/FileIdentity.h"
#include "storage/SqlCell.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// What a query fills: column names, declared column types and the rows of cell
// texts (a NULL cell is an empty text). Asked for with keepCells, it fills
// the rows of cells as stored too (storage class and bytes), so that a record
// can write back unchanged what it read; the columns it names in
// cellOnlyColumns (found by name, whatever the case) then get no text at
// all, only their cells: a picture's bytes are no text, and making one of
// them takes as long as reading them. Every query clears all but the
// request first.
struct resultList
{
    QStringList columnNames;
    QStringList columnTypes;
    QList<QStringList> rows;
    QList<QVector<SqlCell>> cells;
    bool keepCells = false;
    QStringList cellOnlyColumns;

    void clear()
    {
        columnNames.clear();
        columnTypes.clear();
        rows.clear();
        cells.clear();
    }
};

// Values bound to the placeholders ("?") of a statement, in order. A null
// QVariant binds NULL, integers bind as integers, doubles as reals, a
// SqlCell as the cell it is and everything else as UTF-8 text; a null QString still binds an empty
// text, so that an unset text field is stored as '' and not as NULL.
using SqlValues = QVariantList;

// One SQLite database file: opening, the Descriptor row that tells the kind of
// database, the read and write locks, statements and queries under a mutex and
// the user-facing text of the last failure.
class OrvoDB : public QObject
{
    Q_OBJECT

public:
    enum OrvoDBMsgIds
    {
        MSG_OK = 0,
        MSG_NOT_OPEN = 1,
        MSG_ACCESS_PROTECTED = 2,
        MSG_READ_PROTECTED = 3,
        MSG_WRITE_PROTECTED = 4,
        MSG_LAYOUT_UNREADABLE = 5,
        MSG_NO_TEXT = 6,
        MSG_RESULTS_UNREADABLE = 7,
        MSG_WRONG_TYPE = 8,
        MSG_INVALID_INDEX = 9
    };

    explicit OrvoDB(QObject* parent = nullptr);
    ~OrvoDB() override;

    bool open(const QString& path, bool readOnly = false);
    // Opens as open does, but shows no box when that fails: for a caller
    // that tells the user itself, from the error text.
    bool tryOpen(const QString& path, bool readOnly);
    void close();
    bool isOpen() const { return handle != nullptr; }
    // A number of this opening of a file, never given to another in the
    // run; 0 while no file is open. A record that keeps a cell to read
    // later knows by it that the file it came from is still the one open.
    quint64 connection() const { return handle ? connectionNumber : 0; }
    // A number of the file this opening reads and writes: a later opening
    // of the same file, unchanged since this one was closed, has the same
    // number; a file replaced at the path, or changed while closed here, a
    // new one (FileIdentity). 0 while no file is open.
    quint64 fileNumber() const { return handle ? identity.number() : 0; }
    // Whether the path still names the file this opening writes to, and not
    // another program's file put in its place meanwhile.
    bool holdsFileAtPath() const { return handle && identity.isAtPath(); }
    // What befell the file open when the path no longer names it, as the
    // end of a German sentence (rich text): it was deleted or moved away,
    // or another program put another file in its place. Empty while the
    // path names it.
    QString fileAtPathChange() const;
    // Whether a transaction or savepoint of this connection is open.
    bool inTransaction();
    // Says whether the transaction begun now only reads
    // (OrvoTransaction::Reading). Until it ends every statement that would
    // write is refused, saying so: SQLite refuses such a write only while
    // another program holds the file's write lock, and then at once, without
    // waiting for it.
    void setTransactionReadsOnly(bool readsOnly);
    // How many rows the statements of this opening have inserted, updated or
    // deleted so far, those of triggers included; 0 while no file is open.
    qint64 changesMade();
    virtual bool checkDB();

    static QString getErrorText(int id);

    // How long a statement waits for another connection's lock on the file
    // (a backup or sync tool, a viewer, another program reading it) before
    // it gives up; for every connection opened afterwards.
    static int busyTimeoutMs();
    // Tests make the wait short, or long enough to end the lock meanwhile.
    static void setBusyTimeoutMs(int ms);
    // How often a statement of any connection found the file locked and
    // waited, for tests that end another lock once it is waited for.
    static quint64 lockWaitsRun();
    // How many statements this object has run on its files (each prepared
    // or taken from the kept ones), for tests that hold a piece of work to
    // a number of statements that does not grow with its rows.
    quint64 statementsRun() const { return statementsTaken; }

    bool sql(const char* statement, qint64* lastId = nullptr);
    bool sql(const QByteArray& statement, qint64* lastId = nullptr);
    bool sql(const QString& statement, qint64* lastId = nullptr);
    bool sql(const QString& statement, const SqlValues& values, qint64* lastId = nullptr);

    int insert(const char* statement);
    int insert(const QByteArray& statement);
    int insert(const QString& statement);
    int insert(const QString& statement, const SqlValues& values);
    // Runs one statement that writes and gives the number of rows it
    // changed itself (a row a trigger skipped or wrote does not count), or
    // -1 when it failed; lastId gets the row id of the last insert.
    qint64 changeRows(const QString& statement, const SqlValues& values, qint64* lastId = nullptr);

    bool query(const char* statement, resultList& result);
    bool query(const QByteArray& statement, resultList& result);
    bool query(const QString& statement, resultList& result);
    bool query(const QString& statement, const SqlValues& values, resultList& result);

    QStringList getTableNames();
    bool hasTable(const QString& name);
    void getTableFields(const QString& table, resultList& result);
    int getCount(const QString& table, const QString& condition = QString(),
                 const SqlValues& values = SqlValues());

    int getMagic();
    QString getVersion();
    static QString getSQLiteVersion();
    bool setMagic(int magic);
    bool createDescriptor();

    bool ReadAuthorization(const char* password = nullptr);
    bool WriteAuthorization(const char* password = nullptr);

    // Rebuilds the file without its free pages; refused while a transaction
    // is open, since VACUUM cannot run inside one.
    bool compact();
    // Writes everything committed to the file, whatever its journal mode and
    // while other programs use it, as a database file of its own at the path
    // (SQLite's online backup, never a copy of the file's bytes, which misses
    // the commits kept in a write-ahead log). The copy is made under a
    // passing name beside the path and takes the path only when whole, so a
    // failed copy leaves the path as it was. The copy is its owner's to read
    // and write, also of a read-only file, and open to the others the file
    // was open to when it was opened. Refused while a transaction is open,
    // whose end the copy could not know.
    bool copyTo(const QString& path);
    bool setVersion(const QString& text);
    bool setReadPasswd(const char* password);
    bool setWritePasswd(const char* password);

    const QString& getFileName() const { return fileName; }
    // The text of the last failure, set to "Ok" again by every query: read it
    // right after the call that failed. New code reports its failures by its
    // return value and keeps its own copy of the text (or a list of
    // messages) instead of reading this shared one later.
    const QString& getErrorTextValue() const { return errorText; }
    // Leaves why a caller refused a write (rich text) as the error text, for
    // those that read it there; always false.
    bool refuse(const QString& reason) { return fail(reason); }
    bool isReadLocked() const { return readLocked; }
    bool isWriteLocked() const { return writeLocked; }
    // Whether the last open failed because another program held the file
    // beyond the wait: the file is busy, not known to be unusable.
    bool wasLockedOut() const { return !lockOut.isEmpty(); }
    // Why the last open found the file held by another program (rich text),
    // kept past the queries that set the error text anew; empty when it
    // was not.
    const QString& lockOutText() const { return lockOut; }
    // Whether the file keeps a read or a write password hash.
    bool hasPasswordHash() const { return !rdPasswd.isEmpty() || !wrPasswd.isEmpty(); }

    // Tells watchedRowChanged of every row of these tables that a statement
    // of this connection changes, and watchedRowsChanged whenever rows of
    // them may have changed unseen (a rollback, a dropped table, a new file).
    void watchTables(const QList<QByteArray>& tables);
    // Calls watchedRowsChanged when another connection wrote to the file
    // since the last call.
    void checkOtherConnections();
    // A number that changes whenever another connection (another program)
    // commits a change of the file, and only then: this connection's own
    // writes leave it. -1 when it cannot be read.
    qint64 othersChanges();

signals:
    void newDB();
    // A transaction was rolled back after it had changed rows: whatever the
    // record signals told of them since it began no longer holds, and a
    // window showing rows reads them again.
    void rolledBack();

protected:
    void readDescriptor();
    // Ends a checkDB that found a file of another kind: locks it against
    // reading and writing and names the reason. Always returns false.
    bool refuseWrongType();

    // Called with the mutex held: neither may use the database.
    virtual void watchedRowChanged(const QByteArray& table, qint64 row);
    virtual void watchedRowsChanged();

    int expectedMagic = 0;
    QString errorText;
    sqlite3* handle = nullptr;
    QString fileName;
    bool readLocked = false;
    bool writeLocked = false;
    bool descriptorValid = false;
    int magic = -1;
    QString version;
    QString rdPasswd;
    QString wrPasswd;
    // Recursive, so that a call that comes while a statement waits for a
    // lock (an event the wait runs) is refused, not deadlocked.
    QRecursiveMutex mutex;

private:
    // Holds the mutex through one call, and ends the busy state of a lock
    // waited for in it once the outermost call is done.
    class Use
    {
    public:
        explicit Use(OrvoDB& db);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        OrvoDB& db;
        QMutexLocker locker;
    };

    // A prepared statement that starts at an offset of a statement text, and
    // where the next statement of the text starts.
    struct PreparedStatement
    {
        sqlite3_stmt* statement = nullptr;
        int tail = 0;
    };
    using StatementKey = QPair<QByteArray, int>;

    // The statement at the offset of the text, taken from the cache (reset,
    // its bindings cleared) or prepared and kept there. Null with SQLITE_OK
    // when only blanks or comments are left.
    sqlite3_stmt* prepareAt(const QByteArray& text, int offset, int& tail, int& rc);
    // After its use: a kept statement is reset, any other one finalised.
    void release(const QByteArray& text, sqlite3_stmt* statement);
    void finalizeStatements();
    // Called by SQLite for every row that a statement inserts, updates or
    // deletes in a table with row ids.
    static void rowChanged(void* db, int operation, const char* database, const char* table,
                           qint64 row);
    // Called by SQLite while another connection holds the lock a statement
    // needs: true while the statement shall wait on.
    static int waitForLock(void* db, int attempt);
    // Lets the window repaint while a statement of the window's thread waits
    // for a lock, in a busy state (its box after half a second), running no
    // work of its own meanwhile.
    void repaintWhileLocked();
    // A call that comes while a statement waits for a lock (an event run
    // meanwhile) must not touch the connection: it is refused, saying so.
    bool refusesInsideLockWait();
    // The first read that the file refuses as damaged, after an open that
    // found it sound, is told in a box once, once the program is idle.
    void tellDamageOnce();
    // The text of a statement's failure: a lock that did not end in time is
    // said in German above SQLite's message.
    QString statementFailure(const QString& sqliteText) const;
    static QString failureOf(int code, const QString& sqliteText);
    // After a statement that may have written: calls watchedRowsChanged
    // when it changed rows that rowChanged did not see.
    void noteStatement(sqlite3_stmt* statement, bool failed, qint64 changesBefore,
                       quint64 rowsSeenBefore);

    bool execute(const QByteArray& statements, const SqlValues& values, qint64* lastId,
                 qint64* changed = nullptr);
    int insertRow(const QByteArray& statement, const SqlValues& values);
    bool runQuery(const QByteArray& statement, const SqlValues& values, resultList& result);
    bool queryLocked(const QByteArray& statement, const SqlValues& values, resultList& result);
    bool fail(const QString& text);
    // Whether the statement would write inside a transaction that only
    // reads.
    bool writesWhileReading(sqlite3_stmt* statement) const;
    static QString writeWhileReading();
    bool failStatement(const QByteArray& statements, const QString& text);
    QString sqliteMessage() const;
    // Whether the last statement failed since another connection held the
    // lock it needed beyond the wait.
    bool isLockedOut() const;
    // Whether the last statement failed since the file is damaged.
    bool isDamaged() const;
    QString damageText() const;
    bool openFile(const QString& path, bool readOnly, bool showsFailure);
    bool authorize(const char* password, const QString& storedHash, bool& lock);
    bool storePassword(const char* column, const char* password);

    QHash<StatementKey, PreparedStatement> statements;
    quint64 connectionNumber = 0;
    FileIdentity identity;
    QList<QByteArray> watchedTables;
    quint64 rowsSeen = 0;
    qint64 otherConnectionsVersion = -1;
    qint64 lockWaitStart = 0;
    bool transactionReadsOnly = false;
    // The text of a Descriptor that could not be read, since another
    // connection held the file locked; empty when it was read or missing.
    QString descriptorLockedOut;
    // The text of a Descriptor that could not be read, since the file is
    // damaged; empty when it was read or missing.
    QString descriptorDamage;
    QString lockOut;
    int uses = 0;
    quint64 statementsTaken = 0;
    std::unique_ptr<BusyState::Wait> lockWait;
    bool repaintingInLockWait = false;
    bool opening = false;
    quint64 damageToldFor = 0;
};
