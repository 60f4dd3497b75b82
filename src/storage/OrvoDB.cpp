#include "storage/OrvoDB.h"

#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "storage/ProgramEnd.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLocale>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <crypt.h>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

const char* const errorTexts[] = {
    nullptr,
    QT_TRANSLATE_NOOP("OrvoDB", "Keine Datenbank geöffnet."),
    QT_TRANSLATE_NOOP("OrvoDB", "Die Datenbank ist Zugriffgeschützt."),
    QT_TRANSLATE_NOOP("OrvoDB", "Die Datenbank ist lesegeschützt."),
    QT_TRANSLATE_NOOP("OrvoDB", "Die Datenbank ist schreibgeschützt."),
    QT_TRANSLATE_NOOP("OrvoDB", "Das Layout konnte nicht gelesen werden."),
    nullptr,
    QT_TRANSLATE_NOOP("OrvoDB", "Die Ergebnisse konnten nicht gelesen werden."),
    QT_TRANSLATE_NOOP("OrvoDB", "Dies ist keine Datenbank vom erforderlichen Typ!"),
    QT_TRANSLATE_NOOP("OrvoDB", "Der angegebene Index ist ungültig (&lt;=0)."),
};

// What a failure of SQLite means to the user, said in German above SQLite's
// own English text (or a trigger's text); the first of the result code
// itself or of its kind. Any other failure gets otherFailure.
struct FailureSentence
{
    int code;
    const char* sentence;
};
const FailureSentence failureSentences[] = {
    {SQLITE_CONSTRAINT_TRIGGER,
     QT_TRANSLATE_NOOP("OrvoDB", "Eine Regel der Datei (ein Trigger) weist die Änderung zurück:")},
    {SQLITE_CONSTRAINT,
     QT_TRANSLATE_NOOP("OrvoDB", "Die Änderung verstößt gegen eine Bedingung der Datei:")},
    {SQLITE_FULL,
     QT_TRANSLATE_NOOP("OrvoDB", "Auf dem Datenträger der Datei ist kein Platz mehr frei:")},
    {SQLITE_READONLY, QT_TRANSLATE_NOOP("OrvoDB", "Die Datei darf nicht geändert werden:")},
    {SQLITE_IOERR,
     QT_TRANSLATE_NOOP("OrvoDB", "Die Datei konnte nicht gelesen oder geschrieben werden:")},
    {SQLITE_CORRUPT, QT_TRANSLATE_NOOP("OrvoDB", "Die Datei ist beschädigt:")},
    {SQLITE_NOTADB, QT_TRANSLATE_NOOP("OrvoDB", "Die Datei ist keine Datenbank:")},
    {SQLITE_CANTOPEN, QT_TRANSLATE_NOOP("OrvoDB", "Die Datei kann nicht geöffnet werden:")},
    {SQLITE_NOMEM, QT_TRANSLATE_NOOP("OrvoDB", "Dem Programm fehlt Arbeitsspeicher:")},
};
const char* const otherFailure =
    QT_TRANSLATE_NOOP("OrvoDB", "Die Datenbank hat die Anweisung nicht ausgeführt:");

const int openReadOnlyFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE;
const int openReadWriteFlags =
    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE;

const char createDescriptorTable[] =
    "CREATE TABLE Descriptor (  magic INTEGER, version "
    "VARCHAR(128),  rdPasswd VARCHAR(16), wrPasswd VARCHAR(16) ); ";
const int maxVersionBytes = 128;
// Beyond this many kept statements the cache starts afresh, so that texts
// built with their values inside cannot make it grow without end.
const int maxCachedStatements = 256;
// Longer texts (scripts) are prepared afresh: their keys would cost more to
// compare than preparing them.
const int maxCachedTextBytes = 8192;
// A reader such as a backup tool or a count in another program holds its
// lock for a moment; a few seconds outlast it without leaving the user
// long in doubt.
const int defaultBusyTimeoutMs = 5000;
std::atomic<int> busyTimeout{defaultBusyTimeoutMs};
std::atomic<quint64> lockWaits{0};
// The pauses between looks at a lock: short at first, since most locks
// end at once, then longer.
const int lockPausesMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
// Most locks end within this; one that lasts lets the window repaint between
// the looks, well before a user takes the window for frozen.
const int lockRepaintsAfterMs = 100;

QByteArray firstKeyword(const char* statement)
{
    const QByteArray text = QByteArray(statement).trimmed();
    int length = 0;
    while (length < text.size() && isalpha(static_cast<unsigned char>(text.at(length))))
        ++length;
    return text.left(length).toUpper();
}

// Writing statements after which the rows changed are all the ones SQLite
// counts in its total of changes. A created, dropped or altered table, index
// or trigger may change how rows change, and anything unknown may change
// rows without telling.
bool changesCountedRowsOnly(const QByteArray& keyword)
{
    static const QByteArrayList keywords{"INSERT", "UPDATE", "DELETE", "REPLACE", "PRAGMA"};
    return keywords.contains(keyword);
}

bool isText(const QVariant& value)
{
    return value.userType() == QMetaType::QString || value.userType() == QMetaType::QByteArray;
}

int bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (SqlCell::isCell(value))
        return value.value<SqlCell>().bind(statement, index);
    if (value.isNull() && !isText(value))
        return sqlite3_bind_null(statement, index);
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT);
    }
    }
}

// Binds the next values to all parameters of the statement and advances
// `next`. Missing values are an error rather than a silent NULL.
int bindNext(sqlite3_stmt* statement, const SqlValues& values, int& next)
{
    const int count = sqlite3_bind_parameter_count(statement);
    if (next + count > values.size())
        return SQLITE_RANGE;
    for (int index = 1; index <= count; ++index) {
        const int rc = bindValue(statement, index, values.at(next++));
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

// The cells of the row the statement stands on, as stored.
QVector<SqlCell> storedCells(sqlite3_stmt* statement, int columns)
{
    QVector<SqlCell> cells;
    cells.reserve(columns);
    for (int column = 0; column < columns; ++column)
        cells.append(SqlCell::ofColumn(statement, column));
    return cells;
}

// The text of the cell of the row the statement stands on.
QString cellText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return fromCString(text, text ? sqlite3_column_bytes(statement, column) : -1);
}

// Whether each column of the result is read as a text: all but those read
// only as cells.
QVector<bool> textColumns(const resultList& result)
{
    QVector<bool> texts(result.columnNames.size(), true);
    if (!result.keepCells)
        return texts;
    for (int column = 0; column < texts.size(); ++column)
        texts[column] =
            !result.cellOnlyColumns.contains(result.columnNames.at(column), Qt::CaseInsensitive);
    return texts;
}

// A message of SQLite as part of an error text, which is HTML: the message
// may quote names and texts of a foreign file.
QString sqliteText(const char* message)
{
    return asRichText(fromCString(message));
}

// Binds the statement's values and runs it to its end; returns SQLite's
// message on failure and an empty text on success.
QString stepToEnd(sqlite3_stmt* statement, const SqlValues& values, int& next)
{
    int rc = bindNext(statement, values, next);
    if (rc != SQLITE_OK)
        return sqliteText(sqlite3_errstr(rc));
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? QString() : sqliteText(sqlite3_errmsg(sqlite3_db_handle(statement)));
}

// Copies the pages of the connection's main database, read in one
// transaction, into the file at the path, which then keeps no journal
// beside it; SQLite's text of a failure and its code, or an empty text.
QString backUp(sqlite3* source, const QString& path, int& code)
{
    sqlite3* target = nullptr;
    code = sqlite3_open_v2(QFile::encodeName(path).constData(), &target,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        code = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(target);
        // A lock that outlasted the wait is no lasting error of the backup:
        // only the step tells of it.
        const int finished = backup ? sqlite3_backup_finish(backup) : code;
        code = code == SQLITE_DONE ? finished : code;
    }
    if (code == SQLITE_OK)
        code = sqlite3_exec(target, "PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr);
    if (sqlite3_close(target) != SQLITE_OK && code == SQLITE_OK)
        code = SQLITE_ERROR;
    return code == SQLITE_OK ? QString() : sqliteText(sqlite3_errstr(code));
}

// The permissions of a copy of a file of the mode: a temporary file is its
// owner's alone, and SQLite writes into it as such. The copy stays its
// owner's to read and write (the file copied may be read-only, from a disc
// or a write-protected stick), and whoever could read or write the file
// copied may do so with the copy too, as with a copy of its bytes.
mode_t copyMode(quint32 copiedMode)
{
    return S_IRUSR | S_IWUSR | (copiedMode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH));
}

// Traditional DES crypt(3) hash; empty when the library refuses the salt.
QString hashPassword(const char* password, const QByteArray& salt)
{
    const char* hash = crypt(password, salt.constData());
    if (!hash || hash[0] == '*')
        return QString();
    return QString::fromLatin1(hash);
}

QByteArray randomSalt()
{
    static const char alphabet[] =
        "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QByteArray salt;
    for (int i = 0; i < 2; ++i)
        salt.append(alphabet[QRandomGenerator::global()->bounded(int(sizeof(alphabet) - 1))]);
    return salt;
}

} // namespace

OrvoDB::OrvoDB(QObject* parent) : QObject(parent) {}

OrvoDB::~OrvoDB()
{
    close();
}

bool OrvoDB::open(const QString& path, bool readOnly)
{
    return openFile(path, readOnly, true);
}

bool OrvoDB::tryOpen(const QString& path, bool readOnly)
{
    return openFile(path, readOnly, false);
}

bool OrvoDB::openFile(const QString& path, bool readOnly, bool showsFailure)
{
    if (handle)
        close();
    errorText = getErrorText(MSG_OK);
    fileName = path;
    lockOut.clear();

    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                                   readOnly ? openReadOnlyFlags : openReadWriteFlags, nullptr);
    if (rc != SQLITE_OK) {
        errorText = failureOf(rc, handle ? sqliteMessage() : sqliteText(sqlite3_errstr(rc)));
        sqlite3_close(handle);
        handle = nullptr;
        if (showsFailure)
            displayError(asRichText(path) + "<br>" + errorText, QMessageBox::Critical);
        return false;
    }
    static quint64 openings = 0;
    connectionNumber = ++openings;
    // The open tells a damaged file itself.
    opening = true;
    identity.open(path);
    sqlite3_exec(handle, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_busy_handler(handle, &OrvoDB::waitForLock, this);
    sqlite3_update_hook(handle, &OrvoDB::rowChanged, this);
    otherConnectionsVersion = -1;
    watchedRowsChanged();
    if (!readOnly && !QFileInfo(path).isWritable())
        readOnly = true;

    readLocked = false;
    writeLocked = false;
    readDescriptor();
    readLocked = !rdPasswd.isEmpty();
    writeLocked = !wrPasswd.isEmpty() || readOnly;

    // A file another program holds locked beyond the wait is of no kind
    // yet: neither checked nor set up as a new one.
    const QString lockedOut = descriptorLockedOut;
    const bool typeOk = lockedOut.isEmpty() && !(readOnly && !descriptorValid) && checkDB();
    // A damaged file (a copy cut short, perhaps) is named as such, not taken
    // for a file of another kind.
    const QString damage = descriptorDamage;
    if (!typeOk && !lockedOut.isEmpty()) {
        close();
        errorText = lockedOut;
        lockOut = lockedOut;
    } else if (!typeOk) {
        readDescriptor();
        if (magic == expectedMagic)
            writeLocked = true;
        else
            close();
        // Nothing named the reason when the check failed before any subclass
        // could: the file is simply not of the kind this class works on.
        if (!damage.isEmpty())
            errorText = damage;
        else if (errorText == getErrorText(MSG_OK))
            errorText = getErrorText(MSG_WRONG_TYPE);
    }
    opening = false;
    if (!typeOk && showsFailure)
        displayError(asRichText(path) + "<br>" + errorText, QMessageBox::Critical);
    emit newDB();
    return typeOk;
}

void OrvoDB::close()
{
    {
        Use use(*this);
        if (handle && !refusesInsideLockWait()) {
            finalizeStatements();
            sqlite3_close(handle);
            handle = nullptr;
            identity.close();
            watchedRowsChanged();
        }
    }
    qDebug() << "OrvoDB::close()";
}

bool OrvoDB::inTransaction()
{
    Use use(*this);
    return handle && sqlite3_get_autocommit(handle) == 0;
}

void OrvoDB::setTransactionReadsOnly(bool readsOnly)
{
    Use use(*this);
    transactionReadsOnly = readsOnly;
}

bool OrvoDB::writesWhileReading(sqlite3_stmt* statement) const
{
    return transactionReadsOnly && sqlite3_get_autocommit(handle) == 0 &&
           !sqlite3_stmt_readonly(statement);
}

QString OrvoDB::writeWhileReading()
{
    return tr("Die Änderung wurde nicht ausgeführt: das Programm liest die Datei gerade nur "
              "und schreibt dabei nicht in sie.");
}

qint64 OrvoDB::changesMade()
{
    Use use(*this);
    return handle ? sqlite3_total_changes64(handle) : 0;
}

bool OrvoDB::checkDB()
{
    return true;
}

bool OrvoDB::refuseWrongType()
{
    ReadAuthorization();
    WriteAuthorization();
    errorText = getErrorText(MSG_WRONG_TYPE);
    qDebug().noquote() << errorText;
    return false;
}

int OrvoDB::busyTimeoutMs()
{
    return busyTimeout;
}

void OrvoDB::setBusyTimeoutMs(int ms)
{
    busyTimeout = qMax(ms, 0);
}

quint64 OrvoDB::lockWaitsRun()
{
    return lockWaits;
}

int OrvoDB::waitForLock(void* db, int attempt)
{
    auto* self = static_cast<OrvoDB*>(db);
    const qint64 now = OrvoClock::steadyMs();
    if (attempt == 0)
        self->lockWaitStart = now;
    const qint64 left = busyTimeout - (now - self->lockWaitStart);
    // Nobody waits for the file once the program is asked to end: the
    // statement gives up at once, and its transaction keeps nothing.
    if (left <= 0 || ProgramEnd::isAsked())
        return 0;
    ++lockWaits;
    if (now - self->lockWaitStart >= lockRepaintsAfterMs)
        self->repaintWhileLocked();
    const int pauses = int(sizeof(lockPausesMs) / sizeof(lockPausesMs[0]));
    sqlite3_sleep(int(qMin<qint64>(left, lockPausesMs[qMin(attempt, pauses - 1)])));
    return 1;
}

// Only the window's thread repaints; a worker's statement just sleeps.
void OrvoDB::repaintWhileLocked()
{
    if (QThread::currentThread() != thread() || !QCoreApplication::instance() ||
        thread() != QCoreApplication::instance()->thread())
        return;
    if (!lockWait)
        lockWait = std::make_unique<BusyState::Wait>(
            tr("Datei belegt"),
            tr("Ein anderes Programm benutzt die Datei gerade.\nDas Programm wartet, bis es sie "
               "freigibt …"));
    repaintingInLockWait = true;
    lockWait->turnHolding();
    repaintingInLockWait = false;
}

bool OrvoDB::refusesInsideLockWait()
{
    if (!repaintingInLockWait)
        return false;
    return !fail(tr("Die Anweisung wurde nicht ausgeführt: das Programm wartet gerade darauf, "
                    "dass ein anderes Programm die Datei freigibt."));
}

OrvoDB::Use::Use(OrvoDB& db) : db(db), locker(&db.mutex)
{
    ++db.uses;
}

OrvoDB::Use::~Use()
{
    if (--db.uses == 0)
        db.lockWait.reset();
}

QString OrvoDB::statementFailure(const QString& sqliteText) const
{
    const int code = sqlite3_extended_errcode(handle);
    // SQLite takes a file no longer at its path for a read-only one.
    const QString change = code == SQLITE_READONLY_DBMOVED ? fileAtPathChange() : QString();
    if (!change.isEmpty())
        return tr("Die Änderung wurde nicht ausgeführt: %1").arg(change);
    return failureOf(code, sqliteText);
}

QString OrvoDB::fileAtPathChange() const
{
    if (holdsFileAtPath())
        return QString();
    if (identity.isGone())
        return tr("die geöffnete Datei %1 wurde gelöscht oder an eine andere Stelle verschoben.")
            .arg(asRichText(fileName));
    return tr("ein anderes Programm hat eine andere Datei an die Stelle der geöffneten Datei %1 "
              "gelegt; öffnen Sie die Datei neu.")
        .arg(asRichText(fileName));
}

QString OrvoDB::failureOf(int code, const QString& sqliteText)
{
    // The end of the program ends a lock wait before its time. Said as what
    // happened then: a refused close may withdraw the end, and the user reads
    // it while the program runs on.
    if ((code & 0xff) == SQLITE_BUSY && ProgramEnd::isAsked())
        return tr("Ein anderes Programm benutzt die Datei gerade; da das Programm beendet werden "
                  "sollte, wurde nicht weiter gewartet.") +
               QStringLiteral("<br>") + sqliteText;
    if ((code & 0xff) == SQLITE_BUSY)
        return tr("Ein anderes Programm benutzt die Datei gerade; nach %1 Sekunden Warten wurde "
                  "aufgegeben.")
                   .arg(QLocale().toString(busyTimeout / 1000.0)) +
               QStringLiteral("<br>") + sqliteText;
    const char* sentence = otherFailure;
    for (const FailureSentence& known : failureSentences) {
        if (known.code == code || known.code == (code & 0xff)) {
            sentence = known.sentence;
            break;
        }
    }
    return tr(sentence) + QStringLiteral("<br>") + sqliteText;
}

QString OrvoDB::getErrorText(int id)
{
    if (id == MSG_OK)
        return QStringLiteral("Ok");
    const int count = int(sizeof(errorTexts) / sizeof(errorTexts[0]));
    if (id < 0 || id >= count || !errorTexts[id])
        return QStringLiteral("????");
    return QCoreApplication::translate("OrvoDB", errorTexts[id]);
}

bool OrvoDB::sql(const char* statement, qint64* lastId)
{
    return execute(QByteArray(statement), SqlValues(), lastId);
}

bool OrvoDB::sql(const QByteArray& statement, qint64* lastId)
{
    return execute(statement, SqlValues(), lastId);
}

bool OrvoDB::sql(const QString& statement, qint64* lastId)
{
    return execute(statement.toUtf8(), SqlValues(), lastId);
}

bool OrvoDB::sql(const QString& statement, const SqlValues& values, qint64* lastId)
{
    return execute(statement.toUtf8(), values, lastId);
}

int OrvoDB::insert(const char* statement)
{
    return insertRow(QByteArray(statement), SqlValues());
}

int OrvoDB::insert(const QByteArray& statement)
{
    return insertRow(statement, SqlValues());
}

int OrvoDB::insert(const QString& statement)
{
    return insertRow(statement.toUtf8(), SqlValues());
}

int OrvoDB::insert(const QString& statement, const SqlValues& values)
{
    return insertRow(statement.toUtf8(), values);
}

qint64 OrvoDB::changeRows(const QString& statement, const SqlValues& values, qint64* lastId)
{
    qint64 changed = 0;
    return execute(statement.toUtf8(), values, lastId, &changed) ? changed : -1;
}

bool OrvoDB::query(const char* statement, resultList& result)
{
    return runQuery(QByteArray(statement), SqlValues(), result);
}

bool OrvoDB::query(const QByteArray& statement, resultList& result)
{
    return runQuery(statement, SqlValues(), result);
}

bool OrvoDB::query(const QString& statement, resultList& result)
{
    return runQuery(statement.toUtf8(), SqlValues(), result);
}

bool OrvoDB::query(const QString& statement, const SqlValues& values, resultList& result)
{
    return runQuery(statement.toUtf8(), values, result);
}

QStringList OrvoDB::getTableNames()
{
    Use use(*this);
    resultList result;
    QStringList names;
    if (queryLocked("SELECT name, sql FROM sqlite_master WHERE type='table';", SqlValues(),
                    result)) {
        for (const QStringList& row : qAsConst(result.rows))
            names.append(row.value(0));
    }
    return names;
}

bool OrvoDB::hasTable(const QString& name)
{
    return getTableNames().contains(name, Qt::CaseSensitive);
}

void OrvoDB::getTableFields(const QString& table, resultList& result)
{
    query("SELECT *  FROM " + table + "  LIMIT 0;", result);
}

int OrvoDB::getCount(const QString& table, const QString& condition, const SqlValues& values)
{
    resultList result;
    if (!query("SELECT COUNT(*) FROM " + table + " " + condition + ";", values, result) ||
        result.rows.isEmpty() || result.rows.first().value(0).isEmpty())
        return 0;
    return atoi(result.rows.first().first());
}

int OrvoDB::getMagic()
{
    readDescriptor();
    return magic;
}

QString OrvoDB::getVersion()
{
    readDescriptor();
    return version;
}

QString OrvoDB::getSQLiteVersion()
{
    return QString::fromLatin1(sqlite3_libversion());
}

bool OrvoDB::setMagic(int newMagic)
{
    return createDescriptor() && sql("UPDATE Descriptor SET magic = ?;", SqlValues{newMagic});
}

bool OrvoDB::createDescriptor()
{
    if (!handle || readLocked || writeLocked)
        return fail(getErrorText(MSG_WRITE_PROTECTED));
    if (descriptorValid)
        return true;

    const QString previousError = errorText;
    if (!sql("DROP TABLE Descriptor;"))
        errorText = previousError;
    const bool created =
        sql(createDescriptorTable) &&
        sql("INSERT INTO Descriptor (magic, version, rdPasswd, wrPasswd) VALUES (?, ?, ?, ?);",
            SqlValues{magic, version, rdPasswd, wrPasswd});
    // Reading the new row back makes the members match it, so that the next
    // Descriptor change updates this row instead of recreating the table from
    // values that are no longer current.
    if (created)
        readDescriptor();
    return created;
}

bool OrvoDB::ReadAuthorization(const char* password)
{
    return authorize(password, rdPasswd, readLocked);
}

bool OrvoDB::WriteAuthorization(const char* password)
{
    return authorize(password, wrPasswd, writeLocked);
}

bool OrvoDB::compact()
{
    if (!handle || readLocked || writeLocked)
        return fail(getErrorText(MSG_WRITE_PROTECTED));
    if (inTransaction())
        return fail(tr("Die Datenbank kann nicht während einer Transaktion komprimiert werden."));
    return sql("VACUUM;");
}

bool OrvoDB::copyTo(const QString& path)
{
    Use use(*this);
    if (!handle)
        return fail(getErrorText(MSG_NOT_OPEN));
    if (refusesInsideLockWait())
        return false;
    if (sqlite3_get_autocommit(handle) == 0)
        return fail(tr("Die Datenbank kann nicht während einer Transaktion kopiert werden."));
    // The file itself already is its copy, and one put in its place would
    // leave this connection writing to a file no longer at the path.
    const QFileInfo target(path);
    if (target.exists() && target.canonicalFilePath() == QFileInfo(fileName).canonicalFilePath())
        return true;
    // SQLite takes a journal or log found beside a file for the file's own
    // and would play it into the copy put there.
    for (const char* beside : {"-journal", "-wal"}) {
        const QString journal = path + QLatin1String(beside);
        if (QFileInfo::exists(journal))
            return fail(tr("Neben der Datei liegt %1, ein Journal eines anderen Programms, das "
                           "SQLite in eine Kopie unter diesem Namen spielen würde.")
                            .arg(asRichText(journal)));
    }
    QTemporaryFile part(path + QStringLiteral(".XXXXXX"));
    if (!part.open())
        return fail(asRichText(part.errorString()));
    part.close();
    int code = SQLITE_OK;
    const QString failure = backUp(handle, part.fileName(), code);
    if (!failure.isEmpty())
        return fail(failureOf(code, failure));
    const QByteArray partName = QFile::encodeName(part.fileName());
    errno = 0;
    if (::chmod(partName.constData(), copyMode(identity.openedMode())) != 0 ||
        std::rename(partName.constData(), QFile::encodeName(path).constData()) != 0)
        return fail(asRichText(QString::fromLocal8Bit(std::strerror(errno))));
    part.setAutoRemove(false);
    return true;
}

bool OrvoDB::setVersion(const QString& text)
{
    return createDescriptor() &&
           sql("UPDATE Descriptor SET version = ?;",
               SqlValues{QString::fromUtf8(toUtf8Cut(text, maxVersionBytes))});
}

bool OrvoDB::setReadPasswd(const char* password)
{
    return storePassword("rdPasswd", password);
}

bool OrvoDB::setWritePasswd(const char* password)
{
    return storePassword("wrPasswd", password);
}

void OrvoDB::readDescriptor()
{
    const bool wasReadLocked = readLocked;
    const QString previousError = errorText;
    descriptorValid = false;
    readLocked = false;
    resultList result;
    const bool read = query("SELECT * FROM Descriptor;", result);
    descriptorLockedOut = read || !isLockedOut() ? QString() : errorText;
    descriptorDamage = read || !isDamaged() ? QString() : damageText();
    readLocked = wasReadLocked;
    errorText = previousError;

    if (!result.rows.isEmpty() && result.rows.first().size() == 4) {
        const QStringList& row = result.rows.first();
        magic = atoi(row.at(0));
        version = row.at(1);
        rdPasswd = row.at(2);
        wrPasswd = row.at(3);
        descriptorValid = true;
    } else {
        magic = -1;
        version.clear();
        rdPasswd.clear();
        wrPasswd.clear();
    }
}

// Runs every statement of the text in order, each with as many of the values
// as it has parameters.
bool OrvoDB::execute(const QByteArray& statements, const SqlValues& values, qint64* lastId,
                     qint64* changed)
{
    Use use(*this);
    if (!handle)
        return fail(getErrorText(MSG_NOT_OPEN));
    if (refusesInsideLockWait())
        return false;
    if (readLocked || writeLocked)
        return fail(getErrorText(MSG_ACCESS_PROTECTED));

    int offset = 0;
    int next = 0;
    while (offset < statements.size()) {
        int rc = SQLITE_OK;
        sqlite3_stmt* statement = prepareAt(statements, offset, offset, rc);
        if (rc != SQLITE_OK)
            return failStatement(statements, statementFailure(sqliteMessage()));
        if (!statement)
            continue;
        if (writesWhileReading(statement)) {
            release(statements, statement);
            return failStatement(statements, writeWhileReading());
        }
        const qint64 changesBefore = sqlite3_total_changes64(handle);
        const quint64 rowsSeenBefore = rowsSeen;
        const QString error = stepToEnd(statement, values, next);
        noteStatement(statement, !error.isEmpty(), changesBefore, rowsSeenBefore);
        const QString failure = error.isEmpty() ? error : statementFailure(error);
        release(statements, statement);
        if (!failure.isEmpty())
            return failStatement(statements, failure);
    }
    if (next != values.size())
        return failStatement(statements,
                             failureOf(SQLITE_RANGE, sqliteText(sqlite3_errstr(SQLITE_RANGE))));
    if (lastId)
        *lastId = sqlite3_last_insert_rowid(handle);
    if (changed)
        *changed = sqlite3_changes64(handle);
    return true;
}

bool OrvoDB::failStatement(const QByteArray& statements, const QString& text)
{
    qDebug().noquote() << "SQL FAILED: '" + QString::fromUtf8(statements) + "': " + text;
    return fail(text);
}

int OrvoDB::insertRow(const QByteArray& statement, const SqlValues& values)
{
    qint64 lastId = 0;
    return execute(statement, values, &lastId) ? int(lastId) : -1;
}

bool OrvoDB::runQuery(const QByteArray& statement, const SqlValues& values, resultList& result)
{
    Use use(*this);
    return queryLocked(statement, values, result);
}

// The first statement of the text, with the mutex already held. A statement
// that would change the file is refused while the write lock is set, and a
// step that fails part-way reports the failure instead of a short result.
bool OrvoDB::queryLocked(const QByteArray& statement, const SqlValues& values, resultList& result)
{
    result.clear();
    if (!handle)
        return fail(getErrorText(MSG_NOT_OPEN));
    if (readLocked)
        return fail(getErrorText(MSG_READ_PROTECTED));
    if (refusesInsideLockWait())
        return false;
    errorText = getErrorText(MSG_OK);

    int rc = SQLITE_OK;
    int tail = 0;
    sqlite3_stmt* prepared = prepareAt(statement, 0, tail, rc);
    if (rc != SQLITE_OK) {
        fail(statementFailure(sqliteMessage()));
        tellDamageOnce();
        return false;
    }
    if (!prepared)
        return true;

    int next = 0;
    rc = bindNext(prepared, values, next);
    if (rc == SQLITE_OK && next != values.size())
        rc = SQLITE_RANGE;
    if (rc != SQLITE_OK) {
        release(statement, prepared);
        return fail(failureOf(rc, sqliteText(sqlite3_errstr(rc))));
    }
    if (writeLocked && !sqlite3_stmt_readonly(prepared)) {
        release(statement, prepared);
        return fail(getErrorText(MSG_ACCESS_PROTECTED));
    }
    if (writesWhileReading(prepared)) {
        release(statement, prepared);
        return failStatement(statement, writeWhileReading());
    }

    const qint64 changesBefore = sqlite3_total_changes64(handle);
    const quint64 rowsSeenBefore = rowsSeen;
    // The columns are read after the first step: a kept statement is
    // prepared anew there when the table changed its columns since.
    rc = sqlite3_step(prepared);
    const int columns = sqlite3_column_count(prepared);
    for (int column = 0; column < columns; ++column) {
        result.columnNames.append(QString::fromLatin1(sqlite3_column_name(prepared, column)));
        result.columnTypes.append(QString::fromLatin1(sqlite3_column_decltype(prepared, column)));
    }
    const QVector<bool> texts = textColumns(result);
    while (rc == SQLITE_ROW) {
        if (result.keepCells)
            result.cells.append(storedCells(prepared, columns));
        QStringList row;
        for (int column = 0; column < columns; ++column)
            row.append(texts.at(column) ? cellText(prepared, column) : QString());
        result.rows.append(row);
        rc = sqlite3_step(prepared);
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        errorText = statementFailure(sqliteMessage());
        tellDamageOnce();
    }
    noteStatement(prepared, !ok, changesBefore, rowsSeenBefore);
    release(statement, prepared);
    return ok;
}

sqlite3_stmt* OrvoDB::prepareAt(const QByteArray& text, int offset, int& tail, int& rc)
{
    rc = SQLITE_OK;
    const StatementKey key(text, offset);
    const auto kept = statements.constFind(key);
    if (kept != statements.constEnd()) {
        ++statementsTaken;
        sqlite3_reset(kept->statement);
        sqlite3_clear_bindings(kept->statement);
        tail = kept->tail;
        return kept->statement;
    }
    sqlite3_stmt* statement = nullptr;
    const char* rest = nullptr;
    rc = sqlite3_prepare_v3(handle, text.constData() + offset, text.size() - offset,
                            SQLITE_PREPARE_PERSISTENT, &statement, &rest);
    if (rc != SQLITE_OK)
        return nullptr;
    tail = rest ? int(rest - text.constData()) : text.size();
    if (!statement)
        return nullptr;
    ++statementsTaken;
    if (text.size() > maxCachedTextBytes)
        return statement;
    if (statements.size() >= maxCachedStatements)
        finalizeStatements();
    statements.insert(key, PreparedStatement{statement, tail});
    return statement;
}

void OrvoDB::release(const QByteArray& text, sqlite3_stmt* statement)
{
    if (text.size() > maxCachedTextBytes)
        sqlite3_finalize(statement);
    else
        sqlite3_reset(statement);
}

void OrvoDB::finalizeStatements()
{
    for (const PreparedStatement& kept : qAsConst(statements))
        sqlite3_finalize(kept.statement);
    statements.clear();
}

void OrvoDB::watchTables(const QList<QByteArray>& tables)
{
    Use use(*this);
    watchedTables = tables;
    watchedRowsChanged();
}

void OrvoDB::checkOtherConnections()
{
    // Moves on only when another connection wrote to the file.
    const qint64 version = othersChanges();
    Use use(*this);
    if (!handle)
        return;
    if (version == -1 || version != otherConnectionsVersion)
        watchedRowsChanged();
    otherConnectionsVersion = version;
}

qint64 OrvoDB::othersChanges()
{
    Use use(*this);
    if (!handle || refusesInsideLockWait())
        return -1;
    int rc = SQLITE_OK;
    int tail = 0;
    static const QByteArray dataVersion("PRAGMA data_version;");
    sqlite3_stmt* statement = prepareAt(dataVersion, 0, tail, rc);
    const qint64 version = statement && sqlite3_step(statement) == SQLITE_ROW
                               ? sqlite3_column_int64(statement, 0)
                               : -1;
    if (statement)
        release(dataVersion, statement);
    return version;
}

void OrvoDB::watchedRowChanged(const QByteArray&, qint64) {}

void OrvoDB::watchedRowsChanged() {}

void OrvoDB::rowChanged(void* db, int, const char*, const char* table, qint64 row)
{
    auto* self = static_cast<OrvoDB*>(db);
    ++self->rowsSeen;
    for (const QByteArray& watched : qAsConst(self->watchedTables))
        if (qstricmp(watched.constData(), table) == 0)
            self->watchedRowChanged(watched, row);
}

void OrvoDB::noteStatement(sqlite3_stmt* statement, bool failed, qint64 changesBefore,
                           quint64 rowsSeenBefore)
{
    const QByteArray keyword = firstKeyword(sqlite3_sql(statement));
    // A rollback counts as read-only, like every transaction statement.
    if (sqlite3_stmt_readonly(statement) && keyword != "ROLLBACK")
        return;
    const qint64 counted = sqlite3_total_changes64(handle) - changesBefore;
    if (failed || !changesCountedRowsOnly(keyword) || counted > qint64(rowsSeen - rowsSeenBefore))
        watchedRowsChanged();
}

bool OrvoDB::fail(const QString& text)
{
    errorText = text;
    return false;
}

bool OrvoDB::isLockedOut() const
{
    const int code = handle ? sqlite3_errcode(handle) : SQLITE_OK;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool OrvoDB::isDamaged() const
{
    return handle && sqlite3_errcode(handle) == SQLITE_CORRUPT;
}

QString OrvoDB::damageText() const
{
    return tr("Die Datei ist beschädigt; vielleicht wurde sie nur zum Teil kopiert oder "
              "gespeichert.") +
           QStringLiteral("<br>") + sqliteMessage();
}

// The box waits for the end of the statement and of any wait, as any box
// shown from inside a read could run events that use the file meanwhile.
void OrvoDB::tellDamageOnce()
{
    if (opening || !isDamaged() || damageToldFor == connectionNumber)
        return;
    damageToldFor = connectionNumber;
    const QString text = asRichText(fileName) + QStringLiteral("<br>") + damageText();
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            BusyState::whenIdle(this, [text] { displayError(text, QMessageBox::Critical); });
        },
        Qt::QueuedConnection);
}

QString OrvoDB::sqliteMessage() const
{
    return sqliteText(sqlite3_errmsg(handle));
}

// The lock stays set unless the stored hash equals the hash of the password
// under the stored hash's own salt; a file without a stored hash stays locked.
bool OrvoDB::authorize(const char* password, const QString& storedHash, bool& lock)
{
    lock = true;
    if (!password)
        return false;
    readDescriptor();
    const QString hash = hashPassword(password, storedHash.left(2).toLatin1());
    lock = hash.isEmpty() || hash != storedHash;
    return !lock;
}

bool OrvoDB::storePassword(const char* column, const char* password)
{
    if (!createDescriptor())
        return false;
    const QString hash = password ? hashPassword(password, randomSalt()) : QString("");
    if (password && hash.isEmpty())
        return fail(getErrorText(MSG_WRITE_PROTECTED));
    return sql(QString("UPDATE Descriptor SET %1 = ?;").arg(QLatin1String(column)),
               SqlValues{hash});
}
