/*
 * Qt test suite for the registration database. Before each test, init clears the recorded message
 * boxes and creates a new RegistrationFile, and cleanup deletes it, so no test sees another's
 * rows, triggers or closed connection. Each test drives MeldeListeDB through db() and checks three
 * things: its return values, the error text it leaves, and the signals a QSignalSpy records. Some
 * tests write rows, triggers or raw bytes directly, then check that a failed write or open leaves
 * the stored data, or the file's SHA-1 hash, unchanged.
 */
#include "records/AddressDB.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoHelpers.h"
#include "support/DatabaseSentence.h"
#include "support/RegistrationFile.h"
#include "support/StoredCells.h"
#include "support/TeamTestData.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Expected error text when an id of zero or less is given; the less-than sign is compared in its
// escaped form, exactly as stored.
const QString indexError = QString::fromUtf8("Der angegebene Index ist ungültig (&lt;=0).");
const QString wrongType = QString::fromUtf8("Dies ist keine Datenbank vom erforderlichen Typ!");
const QString athleteInSheets =
    QString::fromUtf8("Der Sportler ist noch in Wertungsbögen enthalten!");
const QString athleteInTeams = QString::fromUtf8("Der Sportler ist noch in Teams enthalten!");
const QString teamHasSheets = QString::fromUtf8(
    "Das Team kann nicht gelöscht werden, weil ihm noch Wertungsbogen zugeordnet sind!");

// A trigger that aborts every UPDATE on Teams with the message 'Teams blockiert', so that an
// operation which writes several tables fails partway and can be checked for rolling back.
const char blockTeamUpdates[] = "CREATE TRIGGER block BEFORE UPDATE ON Teams BEGIN "
                                "SELECT RAISE(ABORT, 'Teams blockiert'); END;";

// Hashes the file's whole contents, so a test can prove that an open, check or failed open changed
// no byte; the open's result is not checked.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

// Collects the first argument of each recorded emission as an int, in emission order, so one
// comparison checks both which ids were signalled and how often.
QList<int> ids(const QSignalSpy& spy)
{
    QList<int> result;
    for (const QList<QVariant>& arguments : spy)
        result << arguments.at(0).toInt();
    return result;
}

// Builds an unsaved entry named "Bogen" for the given club and discipline, placing the athletes in
// slots 0, 1, … in list order; teamId defaults to 0.
ACCompetitorData entry(int club, DISZIPLINART d, const QList<int>& athletes, int teamId = 0)
{
    ACCompetitorData e;
    e.Name("Bogen");
    e.clubId = club;
    e.setDisci(d, true);
    for (int slot = 0; slot < athletes.size(); ++slot)
        e.setAthleteID(slot, athletes.at(slot));
    e.team.id = teamId;
    return e;
}

} // namespace

// Test fixture whose slots Qt runs in declaration order, each bracketed by init and cleanup.
class TestMeldeListeDB : public QObject
{
    Q_OBJECT

private:
    // Owned by the fixture: created in init, deleted in cleanup and null between tests.
    RegistrationFile* file = nullptr;
    // Captures message boxes; boxes() and boxTexts() let tests check whether and what the code
    // under test showed.
    TestEnvironment environment;

    // Valid only between init and cleanup, because it dereferences file.
    MeldeListeDB& db() { return file->db(); }
    // Counts the rows a statement returns; used to check how many athletes remain after a refused
    // or completed delete.
    int count(const QString& statement) { return file->rows(statement).size(); }

    // Inserts a team named "Team" and returns insertTeam's result, which later tests show is the
    // new id on success and -1 when the database is closed.
    int storeTeam(DISZIPLINART d, const QList<int>& regulars, const QList<int>& substitutes = {})
    {
        ACTeamData team = TeamTestData::team(d, regulars, substitutes, "Team");
        return db().insertTeam(team);
    }

private slots:
    // A failed QVERIFY here aborts the test before it touches a closed database.
    void init()
    {
        environment.clearBoxes();
        file = new RegistrationFile;
        QVERIFY(db().isOpen());
    }

    void cleanup()
    {
        delete file;
        file = nullptr;
    }

    // A new file must carry the registration magic and the expected tables and column counts, and
    // opening and checking it again must leave the file byte-for-byte unchanged.
    void newFileIsSetUp()
    {
        QCOMPARE(db().getMagic(), MeldeListeDB::registrationMagic);
        QCOMPARE(file->columns("starter").size(), 48);
        QCOMPARE(file->columns("Teams").size(), 18);
        QVERIFY(db().hasTable("vereine") && db().hasTable("sportler"));
        const QString path = file->path();
        // The hash is taken only while the database is closed, so open, checkDB and close together
        // must not write anything.
        db().close();
        const QByteArray before = fileHash(path);
        QVERIFY(db().open(path));
        QVERIFY(db().checkDB());
        db().close();
        QCOMPARE(fileHash(path), before);
    }

    // A file written as an address database is refused on open with the wrong-type text and a
    // message box, and its bytes stay as they were.
    void addressDatabaseIsRefused()
    {
        const QString path = file->path() + ".adr";
        {
            AddressDB address;
            QVERIFY(address.open(path));
        }
        const QByteArray before = fileHash(path);
        MeldeListeDB registration;
        QVERIFY(!registration.open(path));
        QCOMPARE(registration.getErrorTextValue(), wrongType);
        QVERIFY(!environment.boxes().isEmpty());
        QCOMPARE(fileHash(path), before);

        // The type check itself leaves both locks set.
        QVERIFY(db().sql("UPDATE Descriptor SET magic = 940829;"));
        // Overwriting the stored magic makes checkDB on an already open file fail with the same
        // wrong-type text as a refused open.
        QVERIFY(!db().checkDB());
        QVERIFY(db().isReadLocked() && db().isWriteLocked());
        QCOMPARE(db().getErrorTextValue(), wrongType);
    }

    // A copy cut short is damaged, not a file of another kind, and is left
    // as it is, opened to write or only to read.
    void aCopyCutShortIsNamedDamaged_data()
    {
        // Two cut lengths, each opened for writing and for reading only, give four cases.
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("half, to write") << 50 << false;
        QTest::newRow("half, to read") << 50 << true;
        QTest::newRow("nine tenths, to write") << 90 << false;
        QTest::newRow("nine tenths, to read") << 90 << true;
    }

    void aCopyCutShortIsNamedDamaged()
    {
        QFETCH(int, percent);
        QFETCH(bool, readOnly);
        // Two hundred clubs grow the file, so that cutting it at half or nine tenths loses stored
        // data rather than an empty tail.
        for (int i = 0; i < 200; ++i) {
            Club club;
            club.Name(QString("RV %1").arg(i));
            QVERIFY(db().insertClub(club) > 0);
        }
        db().close();
        QFile whole(file->path());
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        const QString path = file->path() + ".cut";
        QFile cut(path);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // Keeps the leading share of the bytes; for example, a 40960-byte file at 50 percent keeps
        // 20480 bytes.
        QVERIFY(cut.write(bytes.left(bytes.size() * percent / 100)) > 0);
        cut.close();
        const QByteArray before = fileHash(path);
        MeldeListeDB registration;
        // The open must fail in both modes, with the damaged-file text followed by SQLite's own
        // message, and must not repair or rewrite the cut copy.
        QVERIFY(!registration.open(path, readOnly));
        QCOMPARE(registration.getErrorTextValue(),
                 QString("Die Datei ist beschädigt; vielleicht wurde sie nur zum Teil kopiert "
                         "oder gespeichert.<br>database disk image is malformed"));
        QCOMPARE(fileHash(path), before);
    }

    // A file damaged beyond the pages an open reads opens; the first read
    // that meets the damage tells it once, as an open tells a cut copy.
    void damageFoundByALaterReadIsToldOnce()
    {
        // Three rows make sure starter's root page holds data that a later count must read.
        for (int sheet = 1; sheet <= 3; ++sheet)
            QVERIFY(db().sql("INSERT INTO starter (ID, WbName, Diszi) VALUES (?, 'Bogen', '1');",
                             {sheet}));
        resultList page;
        // Page numbers in sqlite_master start at 1, so the root page begins at (rootpage - 1) *
        // page_size; with root page 3 and a page size of 4096, that is byte 8192.
        QVERIFY(db().query("SELECT rootpage FROM sqlite_master WHERE name = 'starter';", page));
        resultList pageSize;
        QVERIFY(db().query("PRAGMA page_size;", pageSize));
        const QString path = file->path();
        db().close();
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        const int size = pageSize.rows.first().first().toInt();
        QVERIFY(damaged.seek(qint64(page.rows.first().first().toInt() - 1) * size));
        // Fills that whole page with 0xff bytes while the database is closed.
        QVERIFY(damaged.write(QByteArray(size, '\xff')) == size);
        damaged.close();
        MeldeListeDB registration;
        // The open succeeds and shows no box, because opening does not read the damaged page.
        QVERIFY(registration.open(path));
        QVERIFY(environment.boxTexts().isEmpty());
        // Both reads fail; the second read is there to show it does not produce a second message.
        QVERIFY(registration.StarterCount() <= 0);
        QVERIFY(registration.StarterCount() <= 0);
        // The box is delivered through a posted event, so it appears only after posted events are
        // processed; exactly one text, prefixed with the file's path, is expected.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(environment.boxTexts(),
                 QStringList(asRichText(path) +
                             "<br>Die Datei ist beschädigt; vielleicht wurde sie nur zum Teil "
                             "kopiert oder gespeichert.<br>database disk image is malformed"));
    }

    // A file lacking the Teams table gets it on open with all its columns, stays writable and
    // keeps its existing starter row.
    void olderFileWithoutTeamsTableGetsIt()
    {
        const QString path = file->path();
        QVERIFY(db().sql("DROP TABLE Teams;"));
        QVERIFY(db().sql("INSERT INTO starter (ID, WbName, Diszi) VALUES (1, 'Alt', '1');"));
        db().close();
        QVERIFY(db().open(path));
        QVERIFY(!db().isWriteLocked());
        QCOMPARE(file->columns("Teams").size(), 18);
        QCOMPARE(db().StarterCount(), 1);
    }

    // Checks the id and signals for insert, update, read, rename and delete of an entry, and the
    // index error for an id of zero.
    void entrySignalsAndErrors()
    {
        QSignalSpy changed(&db(), &MeldeListeDB::signalStarterChanged);
        QSignalSpy removed(&db(), &MeldeListeDB::signalStarterRemoved);
        ACCompetitorData e = entry(4, 1, {3});
        const int id = db().insertACCompetitor(e);
        QVERIFY(id > 0);
        // insertACCompetitor writes the new id back into the record it was given.
        QCOMPARE(e.id, id);
        QCOMPARE(ids(changed), QList<int>{id});

        ACCompetitorData unsaved = entry(4, 1, {3});
        // An entry that was never saved has id 0, so the update is refused with the index error
        // and emits nothing.
        QVERIFY(!db().updateACCompetitor(unsaved));
        QCOMPARE(db().getErrorTextValue(), indexError);
        QCOMPARE(changed.size(), 1);

        e.startNumber = 9;
        QVERIFY(db().updateACCompetitor(e));
        QCOMPARE(ids(changed), (QList<int>{id, id}));
        ACCompetitorData read;
        QVERIFY(db().getACCompetitorById(read, unsigned(id)));
        // The read-back start number is 0 although 9 was saved, so that field does not come back
        // from the stored row.
        QCOMPARE(read.startNumber, 0);
        QVERIFY(!db().getACCompetitorById(read, 0));
        QCOMPARE(db().getErrorTextValue(), indexError);
        QVERIFY(!db().getACCompetitorById(read, 999));
        // A failed read leaves the record reset to id 0 rather than holding the previous entry.
        QCOMPARE(read.id, 0);

        QVERIFY(db().updateCompetitorName(id, "Neu;Name"));
        QVERIFY(db().getACCompetitorById(read, unsigned(id)));
        // The stored name has its semicolon replaced by a comma.
        QCOMPARE(read.wbName, QString("Neu,Name"));

        QVERIFY(!db().deleteStarter(0));
        QCOMPARE(db().getErrorTextValue(), indexError);
        QVERIFY(db().deleteStarter(unsigned(id)));
        QCOMPARE(ids(removed), QList<int>{id});
        QCOMPARE(db().StarterCount(), 0);
    }

    // A team whose row another program deleted meanwhile is not saved, and
    // the text says why, naming the team.
    void refusedTeamUpdateSaysWhy()
    {
        // A team of discipline 4 with four regulars, read back and then deleted behind the
        // record's back.
        const int teamId = storeTeam(4, {4, 9, 12, 13});
        ACTeamData team;
        QVERIFY(db().getTeamById(team, unsigned(teamId)));
        QVERIFY(db().sql("DELETE FROM Teams WHERE ID = ?;", {teamId}));
        team.bestPoints = 1234;
        // The update must not recreate the missing row; the count of 0 that follows confirms
        // nothing was reinserted.
        QVERIFY(!db().updateTeam(team));
        QVERIFY2(db().getErrorTextValue().endsWith(
                     "</b> wurde inzwischen gelöscht; die Änderungen sind nicht gespeichert."),
                 qPrintable(db().getErrorTextValue()));
        QCOMPARE(db().getCount("Teams"), 0);
    }

    // When a trigger aborts a write, the database's own message is passed on, partly written
    // changes are rolled back and no change signal is sent.
    void failedWritesReportTheDatabaseText()
    {
        const int teamId = storeTeam(4, {4, 9, 12, 13});
        ACCompetitorData e = entry(4, 4, {4, 9, 12, 13}, teamId);
        QVERIFY(db().insertACCompetitor(e) > 0);
        QVERIFY(db().sql(blockTeamUpdates));
        QSignalSpy changed(&db(), &MeldeListeDB::signalStarterChanged);
        QSignalSpy teamChanged(&db(), &MeldeListeDB::signalTeamChanged);

        e.Name("Geändert");
        // Saving an entry that belongs to a team also writes Teams, so the trigger aborts the
        // whole save and the stored name stays "Bogen".
        QVERIFY(!db().updateACCompetitor(e));
        QCOMPARE(db().getErrorTextValue(), DatabaseSentence::trigger("Teams blockiert"));
        QCOMPARE(file->rows("SELECT WbName FROM starter").first().first(), QString("Bogen"));

        ACTeamData team;
        QVERIFY(db().getTeamById(team, unsigned(teamId)));
        // With both insert and update on Teams aborted, updateTeam fails on either path, and its
        // text names the team before the database message.
        QVERIFY(db().sql("CREATE TRIGGER blockInsert BEFORE INSERT ON Teams BEGIN "
                         "SELECT RAISE(ABORT, 'Teams blockiert'); END;"));
        QVERIFY(!db().updateTeam(team));
        QCOMPARE(db().getErrorTextValue(), "Das Team <b>Team</b> ist nicht gespeichert:<br>" +
                                               DatabaseSentence::trigger("Teams blockiert"));
        // Id 0 is refused before any statement runs, with the index error rather than the trigger
        // text.
        team.id = 0;
        QVERIFY(!db().updateTeam(team));
        QCOMPARE(db().getErrorTextValue(), indexError);
        QVERIFY(changed.isEmpty() && teamChanged.isEmpty());

        ACCompetitorData noTeam = entry(4, 1, {3});
        // Blocks deletes on starter so that deleteStarter reports the trigger message.
        QVERIFY(db().sql("CREATE TRIGGER nodelete BEFORE DELETE ON starter BEGIN "
                         "SELECT RAISE(ABORT, 'starter gesperrt'); END;"));
        QVERIFY(!db().deleteStarter(unsigned(e.id)));
        QCOMPARE(db().getErrorTextValue(), DatabaseSentence::trigger("starter gesperrt"));
        db().close();
        // On a closed database an insert returns -1 and emits no signal.
        QCOMPARE(db().insertACCompetitor(noTeam), -1);
        QVERIFY(changed.isEmpty());
    }

    // Two entries differ only in gender; one of them also belongs to a team.
    void entriesByCombinedAndTeam()
    {
        const int teamId = storeTeam(4, {4, 9, 12, 13});
        ACCompetitorData a = entry(4, 4, {4, 9, 12, 13}, teamId);
        a.setGender(2);
        a.setAgeClass(6);
        ACCompetitorData b = entry(4, 4, {5, 6, 7, 8});
        b.setGender(1);
        b.setAgeClass(6);
        QVERIFY(db().insertACCompetitor(a) > 0);
        QVERIFY(db().insertACCompetitor(b) > 0);
        OrvoDBList<ACCompetitorData> list;
        // The combined key built from discipline 4, gender 2 and age class 6 matches a only, since
        // b has gender 1.
        QVERIFY(db().getACCompetitorsByCombined(list, combineID(4, 2, 6), ORDER_BY_ID));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().id, a.id);
        QVERIFY(db().getACCompetitorsByTeam(list, teamId, UNORDERED));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().id, a.id);
        QVERIFY(db().getACCompetitors(list, nullptr, UNORDERED));
        QCOMPARE(list.size(), 2);
        // Entries read in a list also come back with start number 0.
        QCOMPARE(list.last().startNumber, 0);
    }

    // The among list narrows the search without replacing the filter, and an empty among list
    // yields no rows, not all rows.
    void searchAmongRowsKeepsTheFilter()
    {
        ACCompetitorData first = entry(4, 1, {4});
        ACCompetitorData other = entry(4, 1, {5});
        ACCompetitorData second = entry(4, 1, {4});
        for (ACCompetitorData* e : {&first, &other, &second})
            QVERIFY(db().insertACCompetitor(*e) > 0);
        // The filter has club 0, discipline 1, athlete 4 and no name; within among, only second
        // matches, because other holds athlete 5.
        ACCompetitorData filter = entry(0, 1, {4});
        filter.wbName.clear();
        const QList<int> among{second.id, other.id};
        OrvoDBList<ACCompetitorData> list;
        QVERIFY(db().getACCompetitors(list, &filter, UNORDERED, &among));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().id, second.id);
        const QList<int> none;
        QVERIFY(db().getACCompetitors(list, &filter, UNORDERED, &none));
        QVERIFY(list.isEmpty());
    }

    // A club with an entry of its own cannot be deleted, while an entry with club -1 does not
    // block another club.
    void deleteClubWithEntries()
    {
        TeamTestData data(db());
        const int clubA = data.club("RV A");
        const int clubB = data.club("RV B");
        ACCompetitorData own = entry(clubA, 1, {});
        ACCompetitorData combined = entry(-1, 4, {});
        QVERIFY(db().insertACCompetitor(own) > 0);
        QVERIFY(db().insertACCompetitor(combined) > 0);
        QSignalSpy removed(&db(), &AddressDB::signalVereinRemoved);
        // Refused with a club-specific text, and no removal signal is sent for clubA.
        QVERIFY(!db().deleteClub(unsigned(clubA)));
        QCOMPARE(db().getErrorTextValue(),
                 QString::fromUtf8("Dem Verein sind noch Wertungsbogen zugeordnet!"));
        QVERIFY(db().deleteClub(unsigned(clubB)));
        QCOMPARE(ids(removed), QList<int>{clubB});
        QVERIFY(db().deleteStarter(unsigned(own.id)));
        QVERIFY(db().deleteClub(unsigned(clubA)));
        // Id 0 is refused.
        QVERIFY(!db().deleteClub(0));
    }

    // An athlete referenced in any entry, even one of another club, or as a team substitute,
    // cannot be deleted, and each case has its own text.
    void deleteAthleteInEntryOrTeam()
    {
        TeamTestData data(db());
        const int clubA = data.club("RV A");
        const int clubB = data.club("RV B");
        const int inOtherClubsEntry = data.athlete("Anna Berg", clubA, QDate(2001, 1, 1));
        const int inTeam = data.athlete("Carl Adler", clubA, QDate(2001, 1, 1));
        const int free = data.athlete("Frei Frank", clubA, QDate(2001, 1, 1));
        // Slot 0 holds an id that names no stored athlete; the deletion check still finds the
        // athlete in slot 1.
        ACCompetitorData e = entry(clubB, 2, {99, inOtherClubsEntry});
        QVERIFY(db().insertACCompetitor(e) > 0);
        storeTeam(4, {101, 102, 103, 104}, {inTeam});
        QSignalSpy removed(&db(), &AddressDB::signalSportlerRemoved);

        QVERIFY(!db().deleteAthlete(unsigned(inOtherClubsEntry)));
        QCOMPARE(db().getErrorTextValue(), athleteInSheets);
        QVERIFY(!db().deleteAthlete(unsigned(inTeam)));
        QCOMPARE(db().getErrorTextValue(), athleteInTeams);
        QVERIFY(removed.isEmpty());
        QCOMPARE(count("SELECT ID FROM sportler"), 3);

        // Ids that name no athlete (0 included) leave nothing to delete.
        QVERIFY(db().deleteAthlete(12345));
        QVERIFY(db().deleteAthlete(0));
        QVERIFY(removed.isEmpty());
        QVERIFY(db().deleteAthlete(unsigned(free)));
        QCOMPARE(ids(removed), QList<int>{free});
    }

    // An athlete whose ID another program stored as a text, which the
    // listing reads as its number, is not reported deleted.
    void anAthleteStoredUnderATextIdIsNotReportedDeleted()
    {
        // Rebuilding sportler through CREATE TABLE AS drops its column constraints, so the ID
        // column accepts the text '77x'.
        QVERIFY(db().sql("CREATE TABLE kept AS SELECT * FROM sportler; DROP TABLE sportler; "
                         "CREATE TABLE sportler AS SELECT * FROM kept WHERE 0; DROP TABLE kept; "
                         "INSERT INTO sportler (ID, Nachname) VALUES ('77x', 'Text');"));
        QSignalSpy removed(&db(), &AddressDB::signalSportlerRemoved);
        // Deleting id 77 is refused with a text saying the id is stored as text, and the row and
        // signals stay untouched.
        QVERIFY(!db().deleteAthlete(77));
        QVERIFY2(db().getErrorTextValue().contains("sondern etwa als Text"),
                 qPrintable(db().getErrorTextValue()));
        QCOMPARE(count("SELECT ID FROM sportler"), 1);
        QVERIFY(removed.isEmpty());
    }

    // A record read by id becomes a copy of the stored one: nothing it held
    // before stays, neither athletes nor an error nor a statement text.
    void readByIdReplacesWhatTheRecordHeld()
    {
        TeamTestData data(db());
        const int clubId = data.club("RV A");
        const int anna = data.athlete("Anna Berg", clubId, QDate(2001, 1, 1));
        SqlValues values;

        // The athlete has no id, so the update fails and marks it invalid; the read must then
        // clear the fax, the error id and the validity flags.
        Athlete athlete;
        athlete.setFax("0815");
        QVERIFY(!athlete.update(db()) && !athlete.isValid());
        QVERIFY(db().getAthleteById(athlete, unsigned(anna)));
        QCOMPARE(athlete.getId(), anna);
        QVERIFY(athlete.getFax().isEmpty());
        QCOMPARE(athlete.getErrorId(), 0);
        QCOMPARE(athlete.validityFlags(), quint16(0));

        Club club;
        club.contact.licence().setLicence("10012345678");
        // Fills the club's statement text, which the read by id must empty.
        club.sqlInsertUpdate(values);
        QVERIFY(!club.update(db()));
        QVERIFY(db().getClubById(club, unsigned(clubId)));
        QCOMPARE(club.name(), QString("RV A"));
        QVERIFY(club.contact.licence().text().isEmpty());
        QCOMPARE(club.errorId, 0);
        QVERIFY(club.sqlText().isEmpty());

        const int teamId = storeTeam(4, {5, 7, 8, 10}, {11});
        ACTeamData team = TeamTestData::team(4, {1, 2, 3}, {9}, "Alt");
        team.sqlInsertUpdate(values);
        // The failed update leaves an error and validity flags behind, and the read must replace
        // them together with both player lists.
        QVERIFY(!team.update(db()) && !team.isValid());
        QVERIFY(db().getTeamById(team, unsigned(teamId)));
        QCOMPARE(team.regulars, (QList<int>{5, 7, 8, 10}));
        QCOMPARE(team.substitutes, QList<int>{11});
        QCOMPARE(team.errorId, 0);
        QCOMPARE(team.validityFlags, 0);
        QVERIFY(team.sqlText().isEmpty());

        ACCompetitorData pair = entry(clubId, 2, {anna, 55});
        QVERIFY(db().insertACCompetitor(pair) > 0);
        ACCompetitorData held = entry(clubId, 4, {1, 2, 3});
        // Fails, setting an error code, before both the static and the member read are shown to
        // clear it and the statement text.
        QVERIFY(!held.update(db()));
        held.sqlText = "SELECT 1;";
        QVERIFY(ACCompetitorData::getACCompetitorById(db(), held, unsigned(pair.id)));
        QCOMPARE(held.team.regulars, (QList<int>{anna, 55}));
        QCOMPARE(held.errorCode, 0);
        QVERIFY(held.sqlText.isEmpty());
        held.sqlText = "SELECT 1;";
        QVERIFY(db().getACCompetitorById(held, unsigned(pair.id)));
        QVERIFY(held.sqlText.isEmpty());
    }

    // Joining one athlete into another moves every reference to the kept one and deletes the
    // other's row.
    void joinMovesEntriesAndTeams()
    {
        TeamTestData data(db());
        const int club = data.club("RV A");
        const int kept = data.athlete("Anna Berg", club, QDate(2001, 1, 1));
        // Two athletes with the same name and birth date, so only their ids tell them apart.
        const int other = data.athlete("Anna Berg", club, QDate(2001, 1, 1));
        ACCompetitorData single = entry(club, 1, {other});
        ACCompetitorData pair = entry(club, 2, {55, other});
        QVERIFY(db().insertACCompetitor(single) > 0);
        QVERIFY(db().insertACCompetitor(pair) > 0);
        const int teamId = storeTeam(4, {101, 102, 103, 104}, {other});

        // Returns the id that is kept.
        QCOMPARE(db().joinAthletes(unsigned(other), unsigned(kept)), unsigned(kept));
        QCOMPARE(count(QString("SELECT ID FROM sportler WHERE ID = %1").arg(other)), 0);
        ACCompetitorData read;
        QVERIFY(db().getACCompetitorById(read, unsigned(single.id)));
        QCOMPARE(read.team.regulars, QList<int>{kept});
        QVERIFY(db().getACCompetitorById(read, unsigned(pair.id)));
        // The joined athlete keeps its slot: slot 1 stays in place next to 55.
        QCOMPARE(read.team.regulars, (QList<int>{55, kept}));
        ACTeamData team;
        QVERIFY(db().getTeamById(team, unsigned(teamId)));
        QCOMPARE(team.substitutes, QList<int>{kept});
    }

    // When any step of a join fails, the whole join is undone.
    void failedJoinChangesNothing()
    {
        TeamTestData data(db());
        const int club = data.club("RV A");
        const int kept = data.athlete("Anna Berg", club, QDate(2001, 1, 1));
        const int other = data.athlete("Anna Berg", club, QDate(2001, 1, 1));
        ACCompetitorData single = entry(club, 1, {other});
        QVERIFY(db().insertACCompetitor(single) > 0);
        storeTeam(4, {101, 102, 103, other});
        // The athlete is referenced as a team regular, so the join must update Teams and is
        // aborted there.
        QVERIFY(db().sql(blockTeamUpdates));

        // Returns 0 on failure, and its error text includes the trigger message.
        QCOMPARE(db().joinAthletes(unsigned(kept), unsigned(other)), 0u);
        QVERIFY(db().getErrorTextValue().contains("Teams blockiert"));
        QCOMPARE(count(QString("SELECT ID FROM sportler")), 2);
        // The entry still names the original athlete, so its change was rolled back with the rest.
        QCOMPARE(file->rows("SELECT s0 FROM starter").first().first(), QString::number(other));
        // The file stays usable: no transaction was left open.
        ACCompetitorData next = entry(club, 1, {kept});
        QVERIFY(db().insertACCompetitor(next) > 0);

        // Joining an id into itself, or id 0 into another, changes nothing and returns the second
        // id.
        QCOMPARE(db().joinAthletes(unsigned(kept), unsigned(kept)), unsigned(kept));
        QCOMPARE(db().joinAthletes(0, unsigned(kept)), unsigned(kept));
    }

    // Covers the team signals and the rule that a team with entries cannot be deleted.
    void teamSignalsAndDeletion()
    {
        QSignalSpy changed(&db(), &MeldeListeDB::signalTeamChanged);
        QSignalSpy removed(&db(), &MeldeListeDB::signalTeamRemoved);
        // Inserting a team emits signalTeamChanged once with its new id.
        const int teamId = storeTeam(2, {5, 7});
        QVERIFY(teamId > 0);
        QCOMPARE(ids(changed), QList<int>{teamId});
        ACCompetitorData sheet = entry(4, 2, {5, 7}, teamId);
        QVERIFY(db().insertACCompetitor(sheet) > 0);

        QVERIFY(!db().deleteTeam(unsigned(teamId)));
        QCOMPARE(db().getErrorTextValue(), teamHasSheets);
        QVERIFY(removed.isEmpty());
        // Team id 0 names no team, so every entry stands in its way.
        QVERIFY(!db().deleteTeam(0));
        QCOMPARE(db().getErrorTextValue(), teamHasSheets);
        QVERIFY(db().deleteStarter(unsigned(sheet.id)));
        // With no entries left, id 0 gets the index error instead.
        QVERIFY(!db().deleteTeam(0));
        QCOMPARE(db().getErrorTextValue(), indexError);
        QVERIFY(db().deleteTeam(unsigned(teamId)));
        QCOMPARE(ids(removed), QList<int>{teamId});
        OrvoDBList<ACTeamData> teams;
        QVERIFY(db().getTeams(teams, nullptr));
        QVERIFY(teams.isEmpty());

        db().close();
        ACTeamData team = TeamTestData::team(2, {5, 7});
        // A closed database makes insertTeam return -1 and adds no signal.
        QCOMPARE(db().insertTeam(team), -1);
        QCOMPARE(changed.size(), 1);
    }

    void assignCompetitorsToTeam()
    {
        ACTeamData team = TeamTestData::team(4, {4, 9, 12, 13});
        // A team that was never saved has id 0 and gets -1.
        QCOMPARE(db().assignCompetitorsToTeam(team), -1);
        QVERIFY(db().insertTeam(team) > 0);
        // Only an entry with the same discipline and the same set of athletes, in any order, is
        // taken into the team.
        ACCompetitorData sameSet = entry(4, 4, {13, 12, 9, 4});
        ACCompetitorData otherSet = entry(4, 4, {4, 9, 12, 14});
        ACCompetitorData otherDiscipline = entry(4, 5, {4, 9, 12, 13});
        for (ACCompetitorData* e : {&sameSet, &otherSet, &otherDiscipline})
            QVERIFY(db().insertACCompetitor(*e) > 0);
        QSignalSpy changed(&db(), &MeldeListeDB::signalStarterChanged);

        // Returns the number of entries assigned and signals each one.
        QCOMPARE(db().assignCompetitorsToTeam(team), 1);
        QCOMPARE(ids(changed), QList<int>{sameSet.id});
        OrvoDBList<ACCompetitorData> list;
        QVERIFY(db().getACCompetitorsByTeam(list, team.id, UNORDERED));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().id, sameSet.id);
        // Entries already in the team are not counted again.
        QCOMPARE(db().assignCompetitorsToTeam(team), 0);

        ACTeamData empty = TeamTestData::team(4, {});
        QVERIFY(db().insertTeam(empty) > 0);
        // A team with no athletes gets no entries.
        QCOMPARE(db().assignCompetitorsToTeam(empty), 0);
        QVERIFY(db().getACCompetitorsByTeam(list, empty.id, UNORDERED));
        QVERIFY(list.isEmpty());
    }

    void entryKeepsTheCellsTheUserDidNotChange_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // The cell as an SQL literal, and as it reads.
        QTest::addColumn<QString>("literal");
        QTest::addColumn<SqlCell>("cell");
        // The rows cover blobs, texts with NUL or non-UTF-8 bytes, reals and texts in number or
        // date columns, and NULL, in both starter and Teams.
        QTest::newRow("a place as a blob")
            << "starter"
            << "PbOrt"
            << "x'426f006e6e'" << SqlCell(SqlCell::Blob, QByteArray("Bo\0nn", 5));
        QTest::newRow("a name with a NUL byte")
            << "starter"
            << "WbName"
            << "CAST(x'426f0067656e' AS TEXT)" << SqlCell(SqlCell::Text, QByteArray("Bo\0gen", 6));
        QTest::newRow("a name of bytes that are no UTF-8")
            << "starter"
            << "WbName"
            << "CAST(x'4af6726700' AS TEXT)" << SqlCell(SqlCell::Text, QByteArray("J\xf6rg\0", 5));
        QTest::newRow("a club as a real") << "starter"
                                          << "Verein"
                                          << "4.5" << SqlCell(SqlCell::Real, "4.5");
        QTest::newRow("a date as a text") << "starter"
                                          << "PbDatum"
                                          << "'gestern'" << SqlCell(SqlCell::Text, "gestern");
        QTest::newRow("a checksum as a text") << "starter"
                                              << "Prufsumme"
                                              << "'x1'" << SqlCell(SqlCell::Text, "x1");
        QTest::newRow("a figure as NULL") << "starter"
                                          << "u7"
                                          << "NULL" << SqlCell(SqlCell::Null, {});
        QTest::newRow("an age class as a blob") << "starter"
                                                << "AK"
                                                << "x'36'" << SqlCell(SqlCell::Blob, "6");
        QTest::newRow("the team's date as a text")
            << "Teams"
            << "BestDatum"
            << "'4.5.2019'" << SqlCell(SqlCell::Text, "4.5.2019");
        QTest::newRow("the team's place as a blob")
            << "Teams"
            << "BestOrt"
            << "x'556c6d00'" << SqlCell(SqlCell::Blob, QByteArray("Ulm\0", 4));
        QTest::newRow("the team's best as a real") << "Teams"
                                                   << "Best"
                                                   << "42.25" << SqlCell(SqlCell::Real, "42.25");
    }

    // An entry read, changed in another field and saved keeps every cell of
    // its row and of its team's personal best as stored, whether it was read
    // by its id or in a list.
    void entryKeepsTheCellsTheUserDidNotChange()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, literal);
        QFETCH(SqlCell, cell);
        const int teamId = storeTeam(2, {5, 7});
        ACCompetitorData stored = entry(4, 2, {5, 7}, teamId);
        stored.setPbPlace("Ort");
        stored.team.bestDate = QDate(2023, 6, 3);
        QVERIFY(db().insertACCompetitor(stored) > 0);
        // Cells of Teams are keyed by the team id, and cells of starter by the entry id.
        const int row = table == "Teams" ? teamId : stored.id;
        // The literal is written directly, so the cell holds a storage kind the record classes
        // would not produce.
        QVERIFY(db().sql(QString("UPDATE %1 SET %2 = %3 WHERE ID = ?;").arg(table, column, literal),
                         {row}));
        // Compares the storage kind and raw bytes, so a text and a blob with equal bytes count as
        // different.
        const auto keptAsStored = [&] {
            const SqlCell kept = StoredCells::cell(db(), table, column, row);
            return kept.kind() == cell.kind() && kept.bytes() == cell.bytes();
        };
        // The cell must already read back as the table row expects before any save.
        QVERIFY(keptAsStored());

        ACCompetitorData read;
        QVERIFY(db().getACCompetitorById(read, unsigned(stored.id)));
        // Changes only the given points before the save, so the checked cell must come through the
        // save unchanged.
        read.setGivenPoints(1200);
        QVERIFY(db().updateACCompetitor(read));
        QVERIFY(keptAsStored());

        OrvoDBList<ACCompetitorData> list;
        QVERIFY(db().getACCompetitors(list, nullptr, UNORDERED));
        QCOMPARE(list.size(), 1);
        list.first().setGivenPoints(1300);
        QVERIFY(db().updateACCompetitor(list.first()));
        QVERIFY(keptAsStored());
        // The list path did save, and the given points are stored as an integer in aufgestellt.
        QCOMPARE(StoredCells::cell(db(), "starter", "aufgestellt", stored.id),
                 SqlCell(SqlCell::Integer, "1300"));
    }
};

// Creates the application and runs every private slot as a test.
QTEST_MAIN(TestMeldeListeDB)
#include "tst_MeldeListeDB.moc"
