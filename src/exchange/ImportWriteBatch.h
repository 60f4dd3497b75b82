#pragma once

#include "exchange/ImportSlices.h"
#include "registration/OrvoTransaction.h"

#include <QHash>
#include <QString>

#include <functional>

class OrvoDB;

// Groups the writes of an import into transactions of a few hundred records,
// so that a large file is not written one commit per row. Unlike a
// transaction it keeps what was written when the run stops early: the import
// ends every run with finish, which commits. A commit that does not go
// through undoes the records since the last one and begins no further
// batch; a write the file refuses is undone alone. Either stops the import
// there, and the user learns from the file what is stored. Whatever asks the
// user runs through askUser: a batch holds the file's write lock, which no
// other program may wait for while the user thinks.
//
// The writes run in the window's thread in slices (ImportSlices): once a
// slice is due, the records written are committed and the window repaints,
// the user's input held back (a busy state whose box says after a moment
// that the file is being stored and offers to cancel), before the next
// batch begins. A cancel stops the import there, what went before stored.
class ImportWriteBatch
{
public:
    explicit ImportWriteBatch(OrvoDB& db, int size = 250);
    ImportWriteBatch(const ImportWriteBatch&) = delete;
    ImportWriteBatch& operator=(const ImportWriteBatch&) = delete;

    // Counts one record; every size records, and once a slice is due, the
    // batch is committed and the next begun, the window repainting between
    // them in the latter case. False once anything failed or the user
    // cancelled: the import stops.
    bool written();
    // Before a record that may be found stored and so not written: lets the
    // window repaint as written does once a slice is due. False once
    // anything failed or the user cancelled.
    bool nextRecord();
    // Looks at the result of one write, right after it: a write the file
    // refused keeps what the record names (rich text ending in a colon, the
    // record's name in bold) and the database's text of why, and stops the
    // import. A reason that names the record itself (a refusal of the
    // record's write) stands alone. False once anything failed.
    bool accepted(bool stored, const QString& record);
    // The same for a write whose reason was kept elsewhere, as an editor
    // keeps the refusal of its save.
    bool accepted(bool stored, const QString& record, const QString& reason);
    // Commits the records since the last commit, runs ask (a question, or an
    // editor that stores its record itself) holding no lock of the file, and
    // begins the next batch after the answer. False when the import stops:
    // the commit failed, and ask did not run, or the next batch did not
    // begin, or a termination signal came before or while ask ran.
    bool askUser(const std::function<void()>& ask);
    // Commits the records since the last commit, also those before a refused
    // write; false when anything failed.
    bool finish();
    // Where a record was written: in the running batch, or by an editor
    // while the import asked, which commits on its own.
    enum class Written
    {
        InBatch,
        Committed
    };
    // Counts a record the import wrote into the table (a new row or a
    // change), right after the write went through: as stored once its
    // batch is committed, never when that fails.
    void counted(const char* table, Written written = Written::InBatch);
    // The records counted and committed, by their table: what the import
    // stored itself, whatever other programs stored meanwhile.
    const QHash<QString, int>& committed() const { return committedRecords; }
    // Whether another program wrote to the file since the import last
    // looked. It can only between batches (a batch holds the write lock),
    // so the file is asked only once a batch began since: after each
    // question, and each batch committed. The first batch sets what the
    // first look compares with.
    bool othersWrote();
    // Whether the import stops: the first batch could not begin, or anything
    // failed since.
    bool failed() const { return !failureText.isEmpty(); }
    // Why the import stopped; empty while everything went through.
    const QString& failure() const { return failureText; }
    // The words of a refused write: the reason alone when it names the
    // record itself (a refusal of the record's write), else below what the
    // record names (rich text ending in a colon, the record's name in bold).
    static QString refusal(const QString& record, const QString& reason);
    // Why an import stops at a question after a termination signal.
    static QString endedText();

private:
    void begin();
    // Commits and begins the next batch when this one is full or a slice
    // is due, the window repainting between them in the latter case; false
    // when the import stops.
    bool goOn(bool full);
    // Lets the window repaint between two batches; false when the user
    // cancelled.
    bool turn();
    bool commit();
    void fail(const QString& text);
    static bool namesRecord(const QString& reason, const QString& record);

    OrvoDB& db;
    OrvoTransaction transaction;
    const int size;
    int count = 0;
    bool open = false;
    QString failureText;
    qint64 othersSeen = -1;
    bool lookAgain = false;
    ImportSlices slices;
    QHash<QString, int> pendingRecords;
    QHash<QString, int> committedRecords;
};
