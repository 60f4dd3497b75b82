#include "exchange/ImportWriteBatch.h"

#include "storage/OrvoDB.h"
#include "storage/ProgramEnd.h"

#include <QCoreApplication>

#include <utility>

ImportWriteBatch::ImportWriteBatch(OrvoDB& db, int size)
    : db(db), transaction(db, "import_batch"), size(size),
      slices(QCoreApplication::translate("ImportWriteBatch", "Die Meldung wird gespeichert."),
             BusyState::Cancel::Offered)
{
    begin();
    othersWrote();
}

// A stopped import reads nothing more: a file whose lock stopped it would
// keep the user waiting for the lock once again.
bool ImportWriteBatch::othersWrote()
{
    if (!lookAgain || failed())
        return false;
    lookAgain = false;
    const qint64 seen = std::exchange(othersSeen, db.othersChanges());
    return othersSeen != seen;
}

bool ImportWriteBatch::written()
{
    return !failed() && goOn(++count % size == 0);
}

bool ImportWriteBatch::nextRecord()
{
    return !failed() && goOn(false);
}

// The window repaints with no lock of the file held: an event run then may
// ask the user (a reply from the network), and another program may write
// meanwhile. Whatever the user or another start asks for waits for the end
// of the busy state.
bool ImportWriteBatch::goOn(bool full)
{
    const bool sliceTaken = ImportSlices::due();
    if (!full && !sliceTaken)
        return true;
    if (!commit() || (sliceTaken && !turn()))
        return false;
    begin();
    return !failed();
}

// A termination signal stops the writes here as the box's cancel does.
bool ImportWriteBatch::turn()
{
    if (slices.turn())
        return true;
    fail(ProgramEnd::isAsked()
             ? QCoreApplication::translate("ImportWriteBatch",
                                           "Das Programm wird beendet: Das Speichern der "
                                           "Meldung wurde abgebrochen.")
             : QCoreApplication::translate("ImportWriteBatch",
                                           "Sie haben das Speichern der Meldung abgebrochen."));
    return false;
}

bool ImportWriteBatch::accepted(bool stored, const QString& record)
{
    return accepted(stored, record, db.getErrorTextValue());
}

bool ImportWriteBatch::accepted(bool stored, const QString& record, const QString& reason)
{
    if (!stored && !failed())
        fail(refusal(record, reason));
    return !failed();
}

QString ImportWriteBatch::refusal(const QString& record, const QString& reason)
{
    return namesRecord(reason, record) ? reason : record + QStringLiteral("<br>") + reason;
}

// After a termination signal nobody may be there to answer: the import
// stops before the question, or at the one that stood, as a cancel of the
// writes stops it, whatever the closed box returned.
bool ImportWriteBatch::askUser(const std::function<void()>& ask)
{
    if (failed() || (open && !commit()))
        return false;
    slices.end();
    // The box the import keeps between its waits must not stand over a
    // question either.
    BusyState::endBoxBetweenWaits();
    if (!ProgramEnd::isAsked())
        ask();
    if (ProgramEnd::isAsked()) {
        fail(endedText());
        return false;
    }
    begin();
    return !failed();
}

QString ImportWriteBatch::endedText()
{
    return QCoreApplication::translate("ImportWriteBatch",
                                       "Das Programm wird beendet: Der Import wurde bei einer "
                                       "Frage abgebrochen, die niemand beantwortet hat.");
}

// The refusal of a record's own write names the record already, in bold as
// the import's words do; a text from outside in the reason is escaped, so
// its markup cannot pass for that.
bool ImportWriteBatch::namesRecord(const QString& reason, const QString& record)
{
    const QString open = QStringLiteral("<b>");
    const QString close = QStringLiteral("</b>");
    const int start = record.indexOf(open);
    const int end = record.indexOf(close, start + open.size());
    return start >= 0 && end >= 0 && reason.contains(record.mid(start, end + close.size() - start));
}

bool ImportWriteBatch::finish()
{
    return (!open || commit()) && !failed();
}

void ImportWriteBatch::begin()
{
    lookAgain = true;
    open = transaction.begin();
    if (!open)
        fail(transaction.failure());
}

void ImportWriteBatch::counted(const char* table, Written written)
{
    ++(written == Written::InBatch ? pendingRecords : committedRecords)[QLatin1String(table)];
}

bool ImportWriteBatch::commit()
{
    open = false;
    const QHash<QString, int> pending = std::exchange(pendingRecords, {});
    if (transaction.commit()) {
        for (auto record = pending.cbegin(); record != pending.cend(); ++record)
            committedRecords[record.key()] += record.value();
        return true;
    }
    fail(QCoreApplication::translate(
             "ImportWriteBatch",
             "Die zuletzt gelesenen Einträge konnten nicht in die Datenbank geschrieben "
             "werden; sie sind nicht gespeichert:") +
         QStringLiteral("<br>") + transaction.failure());
    return false;
}

// A commit that fails after a refused write is told below the refusal.
void ImportWriteBatch::fail(const QString& text)
{
    if (failed())
        failureText += QStringLiteral("<br><br>");
    failureText += text;
}
