/*
 * Tests the OrvoProps settings store, which keeps key/value texts in an OrvoProps table of an
 * OrvoDB database and is reached through the instance() singleton. Before each test, init deletes
 * the singleton and binds the store to a new database file. After each test, cleanup tears both
 * down again. The tests cover named getters' defaults and setters, raw text, int, bool and image
 * access, duplicate rows, null values, and the savepoint around each write. That savepoint is read
 * back from the debug output that DebugLog captures. They also cover a store with no database and
 * loading header logos from the program folder.
 */
#include "storage/OrvoDB.h"
#include "storage/OrvoProps.h"
#include "storage/OrvoTransaction.h"
#include "support/DatabaseSentence.h"
#include "support/OversizedPicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Collects the debug lines written while it lives.
class DebugLog
{
public:
    // Installs collect in place of the current handler and keeps the old one for the destructor.
    // The shared list is cleared so lines from an earlier DebugLog do not leak into this one's
    // checks.
    DebugLog() : previous(qInstallMessageHandler(&DebugLog::collect)) { lines().clear(); }
    // Puts the previous handler, usually QTest's own, back in place, so later output and
    // QTest::ignoreMessage work again.
    ~DebugLog() { qInstallMessageHandler(previous); }

    // A function-local static, because the message handler is a plain function pointer with no
    // object to hold the list. The lines survive the DebugLog until the next one clears them.
    static QStringList& lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    // Stores every message type, not only debug, and does not forward to the previous handler.
    // While a DebugLog lives, messages are neither printed nor seen by QTest.
    static void collect(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        lines().append(text);
    }

    QtMessageHandler previous;
};
} // namespace

class TestOrvoProps : public QObject
{
    Q_OBJECT

private:
    // Removed with all its files when the test object ends. Each test gets its own file inside it.
    QTemporaryDir dir;
    std::unique_ptr<OrvoDB> db;
    // Incremented in each init, data rows included, so every test opens props1.db, props2.db and
    // so on: a file never used before.
    int dbNumber = 0;

    OrvoProps* props() { return OrvoProps::instance(); }

    // Counts raw rows, which reveals duplicates that getText would hide.
    int rowsOf(const QString& key) { return db->getCount("OrvoProps", "WHERE key = ?", {key}); }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Every test starts with a new store (transaction counter 0) bound to a
    // new database file.
    void init()
    {
        delete OrvoProps::instance();
        db = std::make_unique<OrvoDB>();
        QVERIFY(db->open(dir.filePath(QString("props%1.db").arg(++dbNumber))));
        // The table must be absent before binding, so the table that
        // freshDatabaseGetsTableAndDefaults finds is created by setDatabase.
        QVERIFY(!db->hasTable("OrvoProps"));
        props()->setDatabase(db.get());
    }

    void cleanup()
    {
        // The store is deleted before the database, so it never points at a closed OrvoDB.
        delete OrvoProps::instance();
        db.reset();
    }

    void freshDatabaseGetsTableAndDefaults()
    {
        QVERIFY(db->hasTable("OrvoProps"));
        QCOMPARE(OrvoProps::getDefaultClub(), 0);
        QCOMPARE(OrvoProps::getDezimalTrenner(), ',');
        QCOMPARE(OrvoProps::getNameFormat(), OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST);
        QCOMPARE(OrvoProps::getHeaderLayout(), OrvoProps::HEADER_LAYOUT_0);
        QCOMPARE(OrvoProps::getHeaderContent(), 7u);
        QCOMPARE(OrvoProps::getBannerLayout(), OrvoProps::BANNER_LAYOUT_1);
        QCOMPARE(OrvoProps::getMaxHeaderHeight(), 64);
        // All defaults above were read without adding a row, so reading a missing key stores
        // nothing.
        QCOMPARE(db->getCount("OrvoProps"), 0);
    }

    void namedSettingsAreStored()
    {
        QVERIFY(OrvoProps::setDefaultClub(12));
        QVERIFY(OrvoProps::setDezimalTrenner('.'));
        QVERIFY(OrvoProps::setHeaderLayout(OrvoProps::HEADER_LAYOUT_1));
        QVERIFY(OrvoProps::setHeaderContent(3));
        QVERIFY(OrvoProps::setBannerLayout(OrvoProps::BANNER_LAYOUT_0));
        QVERIFY(OrvoProps::setMaxHeaderHeight(80));
        // A second write to the same key; the single row checked below shows it updates rather
        // than appends.
        QVERIFY(OrvoProps::setDefaultClub(13));
        QCOMPARE(OrvoProps::getDefaultClub(), 13);
        QCOMPARE(rowsOf("DEFAULT_CLUB"), 1);
        QCOMPARE(OrvoProps::getDezimalTrenner(), '.');
        QCOMPARE(props()->getText("DEZIMALSEPARATION"), QString("."));
        QCOMPARE(OrvoProps::getHeaderLayout(), OrvoProps::HEADER_LAYOUT_1);
        QCOMPARE(OrvoProps::getHeaderContent(), 3u);
        QCOMPARE(OrvoProps::getBannerLayout(), OrvoProps::BANNER_LAYOUT_0);
        QCOMPARE(OrvoProps::getMaxHeaderHeight(), 80);
    }

    void startgemeinschaftDefaults()
    {
        // With nothing stored, 1 is refused while 2 and 4 are allowed; 5 at the end was never set
        // and reads as allowed.
        QVERIFY(!OrvoProps::isStartgeneimschaftAllowed(1));
        QVERIFY(OrvoProps::isStartgeneimschaftAllowed(2));
        QVERIFY(OrvoProps::isStartgeneimschaftAllowed(4));
        QVERIFY(OrvoProps::setStartgeneimschaftAllowed(4, false));
        QVERIFY(!OrvoProps::isStartgeneimschaftAllowed(4));
        QCOMPARE(props()->getText("STARTGEMEINSCHAFT_4"), QString("0"));
        QVERIFY(OrvoProps::setStartgeneimschaftAllowed(1, true));
        QVERIFY(OrvoProps::isStartgeneimschaftAllowed(1));
        QVERIFY(OrvoProps::isStartgeneimschaftAllowed(5));
    }

    void nullValueDeletesEveryRowOfTheKey()
    {
        DebugLog log;
        // Deleting a key that has no row succeeds without logging any transaction line.
        QVERIFY(props()->setText("MISSING", static_cast<const char*>(nullptr)));
        QVERIFY(DebugLog::lines().filter("TRANSACTION").isEmpty());

        QVERIFY(props()->setText("TWICE", "a"));
        // A raw insert creates a second TWICE row, a state setText itself does not produce.
        QVERIFY(db->sql("INSERT INTO OrvoProps (key, value) VALUES (?, ?);", {"TWICE", "b"}));
        QVERIFY(props()->setText("OTHER", "c"));
        QCOMPARE(rowsOf("TWICE"), 2);
        // The null write removes both TWICE rows while OTHER keeps its value.
        QVERIFY(props()->setText("TWICE", static_cast<const char*>(nullptr)));
        QCOMPARE(rowsOf("TWICE"), 0);
        QCOMPARE(props()->getText("OTHER"), QString("c"));
    }

    void updateChangesEveryRowOfTheKey()
    {
        QVERIFY(props()->setText("TWICE", "a"));
        QVERIFY(db->sql("INSERT INTO OrvoProps (key, value) VALUES (?, ?);", {"TWICE", "b"}));
        QVERIFY(props()->setInt("TWICE", 5));
        resultList result;
        QVERIFY(db->query("SELECT value FROM OrvoProps WHERE key = ?;", {"TWICE"}, result));
        // setInt rewrites both existing rows to "5" instead of adding a third.
        QCOMPARE(result.rows, QList<QStringList>({{"5"}, {"5"}}));
    }

    // The prefix is taken literally (an underscore is no wildcard), and a key
    // stored twice gives its first row's value, as a single read does.
    void textsStartingWithAPrefixAtOnce()
    {
        QVERIFY(props()->setText("Wb_Favorite_1", "1"));
        QVERIFY(props()->setText("Wb_Favorite_2", "0"));
        QVERIFY(props()->setText("WbXFavoriteX3", "1"));
        QVERIFY(props()->setText("Wb_Favorit", "1"));
        QVERIFY(
            db->sql("INSERT INTO OrvoProps (key, value) VALUES (?, ?);", {"Wb_Favorite_1", "9"}));
        const QHash<QString, QString> texts = props()->getTextsStartingWith("Wb_Favorite_");
        QCOMPARE(texts, (QHash<QString, QString>{{"Wb_Favorite_1", "1"}, {"Wb_Favorite_2", "0"}}));
        QCOMPARE(texts.value("Wb_Favorite_1"), props()->getText("Wb_Favorite_1"));
        // An empty prefix yields an empty hash, not every stored key.
        QVERIFY(props()->getTextsStartingWith("").isEmpty());
    }

    void everyWriteHasItsOwnNumberedTransaction()
    {
        DebugLog log;
        QVERIFY(props()->setInt("A", 1));
        QVERIFY(props()->setInt("A", 2));
        // Dropping the table makes the next write fail, which forces a ROLLBACK TO in the log.
        QVERIFY(db->sql("DROP TABLE OrvoProps;"));
        QVERIFY(!props()->setInt("A", 3));
        // Recreates the table so the fourth write can succeed.
        props()->createTable();
        QVERIFY(props()->setInt("A", 4));

        const QStringList transactions =
            DebugLog::lines().filter(QRegularExpression("^(SAVEPOINT|RELEASE|ROLLBACK TO) "));
        QCOMPARE(
            transactions,
            QStringList({"SAVEPOINT props_0; INSERT INTO OrvoProps (key, value) VALUES (?, ?);",
                         "RELEASE props_0;",
                         "SAVEPOINT props_1; UPDATE OrvoProps SET value = ? WHERE key = ?;",
                         "RELEASE props_1;",
                         "SAVEPOINT props_2; INSERT INTO OrvoProps (key, value) VALUES (?, ?);",
                         "ROLLBACK TO props_2;",
                         "SAVEPOINT props_3; INSERT INTO OrvoProps (key, value) VALUES (?, ?);",
                         "RELEASE props_3;"}));
        QCOMPARE(props()->getInt("A"), 4);
    }

    // An import stores its settings while its own transaction is open: the
    // writes become part of it, and a refused write undoes only itself.
    void writesInsideTheCallersTransactionBecomePartOfIt()
    {
        QVERIFY(db->sql("CREATE TABLE rows (n INTEGER);"));
        // The trigger aborts only inserts whose key is BLOCKED, so exactly one write fails inside
        // the open outer transaction.
        QVERIFY(db->sql("CREATE TRIGGER block BEFORE INSERT ON OrvoProps WHEN NEW.key = 'BLOCKED' "
                        "BEGIN SELECT RAISE(ABORT, 'blocked'); END;"));
        OrvoTransaction outer(*db, "import");
        QVERIFY(outer.begin());
        QVERIFY(db->sql("INSERT INTO rows VALUES (1);"));
        QVERIFY(props()->setText("FOLDER", "/data/in"));
        QVERIFY(!props()->setText("BLOCKED", "x"));
        // The trigger's message reaches the database's error text through
        // DatabaseSentence::trigger.
        QCOMPARE(db->getErrorTextValue(), DatabaseSentence::trigger("blocked"));
        QVERIFY(props()->setInt("FOLDER_COUNT", 2));
        // The refused write did not end the outer transaction, and the writes around it remain
        // part of it.
        QVERIFY(db->inTransaction());
        QVERIFY(db->sql("INSERT INTO rows VALUES (2);"));
        QVERIFY(outer.commit());

        QVERIFY(!db->inTransaction());
        QCOMPARE(db->getCount("rows"), 2);
        QCOMPARE(props()->getText("FOLDER"), QString("/data/in"));
        QCOMPARE(props()->getInt("FOLDER_COUNT"), 2);
        // FOLDER and FOLDER_COUNT survived the commit, while the blocked row is gone.
        QCOMPARE(rowsOf("BLOCKED"), 0);
    }

    void textsRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("apostrophe") << "RV d'Artagnan"
                                    << "RV d'Artagnan";
        QTest::newRow("quotes and umlauts") << "\"Müller\"; x"
                                            << "\"Müller\"; x";
        QTest::newRow("empty") << ""
                               << "";
        // 1022 ASCII letters plus ü, which takes two UTF-8 bytes: 1024 bytes in all. The expected
        // stored text drops the whole ü rather than keeping half of its bytes.
        const QString tooLong = QString(1022, 'a') + QString("ü");
        QTest::newRow("cut before a split character") << tooLong << QString(1022, 'a');
    }

    void textsRoundTrip()
    {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        bool found = false;
        QVERIFY(props()->setText("CLUB", value));
        QCOMPARE(props()->getText("CLUB", "default", &found), stored);
        QVERIFY(found);
        // The const char* overload gets the UTF-8 bytes of the same value and must store the same
        // text, so it reads its input as UTF-8.
        QVERIFY(props()->setText("CLUB_C", value.toUtf8().constData()));
        QCOMPARE(props()->getText("CLUB_C"), stored);
    }

    void integersFromText()
    {
        bool found = false;
        QVERIFY(props()->setText("WORD", "abc"));
        // Non-numeric text gives 0, not the default, with found set. Empty text gives the default
        // with found set. A missing key gives the default with found cleared.
        QCOMPARE(props()->getInt("WORD", 17, &found), 0);
        QVERIFY(found);
        QVERIFY(props()->setText("EMPTY", ""));
        QCOMPARE(props()->getInt("EMPTY", 17, &found), 17);
        QVERIFY(found);
        QCOMPARE(props()->getInt("ABSENT", 17, &found), 17);
        QVERIFY(!found);
        QVERIFY(props()->setInt("FLAG", 1));
        QVERIFY(props()->getBool("FLAG", false));
        QVERIFY(props()->setInt("FLAG", 2));
        // Only 1 reads as true: 2 gives false even with default true.
        QVERIFY(!props()->getBool("FLAG", true));
        QVERIFY(props()->getBool("ABSENT", true));
    }

    void unboundStoreGivesDefaultsAndRefusesWrites()
    {
        // The next instance() is never bound to a database, so reads fall back to defaults and
        // writes must fail.
        delete OrvoProps::instance();
        bool found = true;
        QCOMPARE(props()->getText("KEY", "M\xfcller", &found), QString("Müller"));
        QVERIFY(!found);
        QCOMPARE(props()->getText("KEY"), QString());
        QCOMPARE(props()->getInt("KEY", 5), 5);
        QVERIFY(props()->getBool("KEY", true));
        QVERIFY(props()->getImage("KEY", &found).isNull());
        QVERIFY(!found);
        QCOMPARE(OrvoProps::getDezimalTrenner(), ',');
        QVERIFY(OrvoProps::isStartgeneimschaftAllowed(4));
        QVERIFY(!props()->setText("KEY", "x"));
        // Even the delete form of setText is refused without a database.
        QVERIFY(!props()->setText("KEY", static_cast<const char*>(nullptr)));
        QVERIFY(!props()->setInt("KEY", 1));
        QVERIFY(!props()->setImage("KEY", QImage(2, 2, QImage::Format_RGB32)));
        QVERIFY(!OrvoProps::setDefaultClub(3));
        // The refused write leaves the default club at its default.
        QCOMPARE(OrvoProps::getDefaultClub(), 0);
    }

    void writesWithoutKeyAreRefused()
    {
        // A null QString and an empty key are both refused, and no row appears.
        QVERIFY(!props()->setText(QString(), "x"));
        QVERIFY(!props()->setInt("", 1));
        QCOMPARE(db->getCount("OrvoProps"), 0);
    }

    void imagesAsPngBase64()
    {
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(props()->setImage("PICTURE", image));
        QVERIFY(
            QByteArray::fromBase64(props()->getText("PICTURE").toLatin1()).startsWith("\x89PNG"));
        bool found = false;
        QCOMPARE(props()->getImage("PICTURE", &found), image);
        QVERIFY(found);
        image.fill(Qt::blue);
        QVERIFY(props()->setImage("PICTURE", image));
        // Overwriting the image keeps a single row.
        QCOMPARE(rowsOf("PICTURE"), 1);
        QCOMPARE(props()->getImage("PICTURE"), image);
    }

    void oversizedPictureIsNotDecoded_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::newRow("PNG") << OversizedPicture::png();
        QTest::newRow("GIF screen") << OversizedPicture::gif();
    }
    void oversizedPictureIsNotDecoded()
    {
        QFETCH(QByteArray, picture);
        // Stored directly, bypassing setImage, so only the reading side is tested.
        QVERIFY(db->sql("INSERT INTO OrvoProps (key, value) VALUES (?, ?);",
                        {"PICTURE", QString::fromLatin1(picture.toBase64())}));
        bool found = false;
        QVERIFY(props()->getImage("PICTURE", &found).isNull());
        // The key exists, so found is set even though no image is returned.
        QVERIFY(found);
    }

    void headerLogoComesFromTheProgramFolderOnce()
    {
        // The logo file is placed beside the test executable.
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("logo_left.png");
        QImage logo(4, 4, QImage::Format_ARGB32);
        logo.fill(Qt::green);
        QVERIFY(logo.save(path));
        // With no HEADER_LOGO_0 row yet, the call logs this line and loads the file.
        QTest::ignoreMessage(QtDebugMsg, "logo HEADER_LOGO_0 not present");
        QCOMPARE(OrvoProps::getHeaderLogo(OrvoProps::HEADER_LOGO_LEFT), logo);
        // After the file is deleted the second call still returns the logo, from the row stored by
        // the first call.
        QVERIFY(QFile::remove(path));
        QCOMPARE(OrvoProps::getHeaderLogo(OrvoProps::HEADER_LOGO_LEFT), logo);
        QCOMPARE(rowsOf("HEADER_LOGO_0"), 1);
    }

    void headerLogoFileBeyondTheLimitsIsNotDecoded()
    {
        const QString path =
            QDir(QCoreApplication::applicationDirPath()).filePath("logo_right.png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(OversizedPicture::gif());
        file.close();
        QTest::ignoreMessage(QtDebugMsg, "logo HEADER_LOGO_1 not present");
        // The file is rejected by its declared size before decoding, and both debug lines are
        // expected in this order.
        QTest::ignoreMessage(QtDebugMsg, "picture too large, not decoded: QSize(16000, 16000)");
        const QImage logo = OrvoProps::getHeaderLogo(OrvoProps::HEADER_LOGO_RIGHT);
        // The file is removed before the logo is checked, so a failing check does not leave it
        // behind for other tests.
        QVERIFY(file.remove());
        QVERIFY(logo.isNull());
    }

    void nameFormatIsKeptAndAnnounced()
    {
        QSignalSpy changed(props(), &OrvoProps::nameFormatChanged);
        QVERIFY(OrvoProps::setNameFormat(OrvoProps::NAMEFORMAT_FAMILY_NAME_FIRST));
        QCOMPARE(OrvoProps::currentNameFormat(), OrvoProps::NAMEFORMAT_FAMILY_NAME_FIRST);
        QCOMPARE(OrvoProps::getNameFormat(), OrvoProps::NAMEFORMAT_FAMILY_NAME_FIRST);
        QCOMPARE(changed.count(), 1);
        // The signal carries 1 for NAMEFORMAT_FAMILY_NAME_FIRST and, below, 0 for
        // NAMEFORMAT_FIRST_NAME_FIRST.
        QCOMPARE(changed.at(0).at(0).toInt(), 1);

        // 5 is no known name format. After this raw write and the read, both getters fall back to
        // first-name-first and a second signal is expected.
        QVERIFY(props()->setInt("NAMEFORMAT", 5));
        QCOMPARE(OrvoProps::getNameFormat(), OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST);
        QCOMPARE(OrvoProps::currentNameFormat(), OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toInt(), 0);
    }
};

// The test class is declared in this .cpp, so the moc output included below is compiled here to
// make Q_OBJECT and the slots work.
QTEST_MAIN(TestOrvoProps)
#include "tst_OrvoProps.moc"
