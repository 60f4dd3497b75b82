/*
 * Drives AddressImportEngine::ImportAddress and ImportMasterData against an ImportFixture
 * database, with a StubImporter as the source of clubs and athletes, and checks the report, the
 * stored rows and the boxes shown. A file's athletes point at its clubs by negative ids, -1 for
 * the first club, -2 for the second and so on. The shared TestEnvironment scripts the answers to
 * the questions and records each box, so init clears it before every slot. The logo tests empty
 * LogoStore and may narrow LogoAction's work, which cleanup restores. Counters such as
 * comparisonsRun or decodesRun are read before and after an import, and only their difference is
 * checked.
 */
#include "support/DatabaseSentence.h"
#include "support/ImportFixture.h"
#include "support/RefusingTrigger.h"
#include "support/StubImporter.h"
#include "support/TestEnvironment.h"

#include "exchange/AddressImportEngine.h"
#include "records/Federations.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "records/Nations.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"
#include "storage/PictureWork.h"
#include "support/ClubLogoPictures.h"
#include "support/OversizedPicture.h"

#include <QRandomGenerator>
#include <QTest>

// Mapping the clubs and athletes of a source onto the address rows: new,
// identical, similar and changed records, the hooks and the report.
class TestAddressImportEngine : public QObject
{
    Q_OBJECT

private:
    // Shared by all slots; the boxes a slot expects come only from that slot because init clears
    // them.
    TestEnvironment environment;

    // Every picture has the same 40 x 30 size and one colour, so a red and a blue one differ in
    // their pixels alone.
    static QImage picture(const QColor& colour)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    // The Logo cell of the club, read as text; if no row is found, value(0).value(0) gives an
    // empty string.
    static QString logoColumn(OrvoDB& db, int id)
    {
        resultList result;
        db.query("SELECT Logo FROM vereine WHERE ID = ?;", {id}, result);
        return result.rows.value(0).value(0);
    }

    // A stored club whose logo column holds the text as it is.
    static int storedClub(ImportFixture& fixture, const QString& logo)
    {
        // Gives -1 if the UPDATE fails; otherwise the new row's id.
        Club stored = ImportFixture::club("RV Nord", "BDR");
        const int id = fixture.db.insertClub(stored);
        if (!fixture.db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {logo, id}))
            return -1;
        return id;
    }

    // Imports the source in an action of the budget, from a store that
    // keeps no picture, answering the question.
    void importUnder(PictureBudget& budget, StubImporter& source, AddressDB& db,
                     QMessageBox::StandardButton answer)
    {
        // Empties the store first, so no picture decoded earlier spares the import its decoding
        // and its charge.
        LogoStore::forget();
        // The action lives until this method returns, so the whole import runs inside it and
        // charges the given budget.
        const LogoAction action(budget);
        environment.queueAnswer(answer);
        AddressImportEngine engine;
        QVERIFY(engine.ImportAddress(&source, db, true));
    }

private slots:
    // Drops the boxes of the slot before, which boxTitles and boxes would otherwise still list.
    void init() { environment.clearBoxes(); }
    // logoComparisonsAreChargedToTheImport lowers the fixed work to a tenth; this puts it back for
    // the slots after it.
    void cleanup() { LogoAction::setFixedWork(LogoAction::maxWork); }

    // A null source fails with the format message and leaves the report as it was, here "alt".
    void withoutImporterNothingRuns()
    {
        ImportFixture fixture;
        AddressImportEngine engine;
        engine.report = "alt";
        QVERIFY(!engine.ImportAddress(nullptr, fixture.db, true));
        QCOMPARE(engine.errorText, QString("Das Format wird nicht unterstützt!"));
        QCOMPARE(engine.report, QString("alt"));
    }

    // Stored "RV Nord" matches the file's first club; RSV Süd and RC West are new; RC Ost has no
    // athlete, so it is neither stored nor counted and keeps id -4. That makes 1 + 2 = 3 rows in
    // vereine.
    void reportCountsNewAndIdenticalRecords()
    {
        ImportFixture fixture;
        Club stored = ImportFixture::club("RV Nord");
        QVERIFY(fixture.db.insertClub(stored) > 0);
        StubImporter source;
        source.addressOnly = true;
        source.fileClubs << ImportFixture::club("RV Nord") << ImportFixture::club("RSV Süd")
                         << ImportFixture::club("RC West") << ImportFixture::club("RC Ost");
        // Athlete i belongs to file club clubOf[i]: athletes 0 and 1 to RV Nord, 2 to RSV Süd, 3
        // and 4 to RC West.
        const QList<int> clubOf{-1, -1, -2, -3, -3};
        for (int i = 0; i < clubOf.size(); ++i)
            source.fileAthletes << ImportFixture::athlete(QString("Max Fahrer%1").arg(i),
                                                          clubOf.at(i), 2000 + i);
        AddressImportEngine engine;
        QVERIFY(engine.ImportAddress(&source, fixture.db, false));
        QCOMPARE(engine.report,
                 QString("<html><br><b>2 neue</b> Vereine übernommen<br><b>1 identische</b> "
                         "Vereine ignoriert<br><br><b>5 neue</b> Sportler übernommen<br><b>0 "
                         "identische</b> Sportler ignoriert<br>"));
        QCOMPARE(fixture.count("vereine"), 3);
        // The identical file club takes the id of the stored row, not a new one.
        QCOMPARE(engine.clubs.at(0).id, stored.id);
        QCOMPARE(engine.clubs.at(3).id, -4);
        // The source's own list keeps its negative ids; only the engine's copies are mapped.
        QCOMPARE(source.clubs.at(1).id, -2);
        for (const Athlete& athlete : engine.athletes)
            QVERIFY(athlete.getId() > 0 && athlete.getClub() > 0);
        // Athlete 2 came with club -2 and now points at the stored row of RSV Süd.
        QCOMPARE(engine.athletes.at(2).getClub(), engine.clubs.at(1).id);
        // Nothing was similar or changed, so even without batch mode no question came up.
        QVERIFY(environment.boxes().isEmpty());

        // The same records a second time: all five athletes are identical and no club is added.
        StubImporter again;
        again.addressOnly = true;
        again.fileClubs = source.fileClubs;
        again.fileAthletes = source.fileAthletes;
        QVERIFY(engine.ImportAddress(&again, fixture.db, false));
        QVERIFY(engine.report.contains("<b>0 neue</b> Sportler übernommen<br><b>5 identische</b>"));
        QCOMPARE(fixture.count("vereine"), 3);
    }

    // Persons of different clubs are never the same: an import reads the
    // stored persons of the clubs its athletes belong to, a few clubs at a
    // read, never the whole table, and finds its athletes among them.
    void onlyThePersonsOfTheFilesClubsAreRead()
    {
        // "100" followed by the number in eight digits, e.g. 5 gives "10000000005".
        const auto licence = [](int i) { return QString("100%1").arg(i, 8, 10, QLatin1Char('0')); };
        // Names told apart by letters, as digits are no part of a name as compared.
        const auto clubName = [](int i) {
            // Two letters from the number, e.g. 1 gives "RV AB" and 27 gives "RV BB".
            return QString("RV %1%2").arg(QChar('A' + i / 26)).arg(QChar('A' + i % 26));
        };
        ImportFixture fixture;
        // Makes clubsPerRead + 6 stored clubs, more than one read could hold, each with three
        // persons.
        const int otherClubs = AddressImportEngine::clubsPerRead + 5;
        // One transaction for all inserts keeps the setup quick.
        QVERIFY(fixture.db.sql("BEGIN;"));
        QList<Club> clubs;
        for (int i = 0; i <= otherClubs; ++i) {
            Club stored = ImportFixture::club(clubName(i));
            QVERIFY(fixture.db.insertClub(stored) > 0);
            clubs << stored;
            for (int person = 0; person < 3; ++person) {
                Athlete athlete =
                    ImportFixture::athlete(QString("Max Fahrer%1x%2").arg(i).arg(person), stored.id,
                                           2000 + person, licence(i * 3 + person));
                QVERIFY(fixture.db.insertAthlete(athlete) > 0);
            }
        }
        QVERIFY(fixture.db.sql("COMMIT;"));
        StubImporter source;
        source.addressOnly = true;
        source.fileClubs << ImportFixture::club(clubName(1));
        // The first athlete is the third person of club 1, "RV AB", with the same birth year and
        // licence(1 * 3 + 2); the second has a licence nobody stored.
        source.fileAthletes << ImportFixture::athlete("Max Fahrer1x2", -1, 2002, licence(5))
                            << ImportFixture::athlete("Eva Neu", -1, 2003, licence(999));
        AddressImportEngine engine;
        const int before = AddressImportEngine::storedPersonsReadRun();
        QVERIFY(engine.ImportAddress(&source, fixture.db, true));
        // Exactly the three persons of RV AB are read, not the (clubsPerRead + 6) * 3 of the
        // table.
        QCOMPARE(AddressImportEngine::storedPersonsReadRun() - before, 3);
        QVERIFY2(engine.report.contains("<b>1 neue</b> Sportler übernommen<br><b>1 identische</b>"),
                 qPrintable(engine.report));
    }

    // Each club a file brings is compared with the stored clubs an index
    // finds may be alike, not with every one: 1,000 new clubs into a file of
    // 1,000 took a million comparisons, each with a line in the debug log.
    void clubsAreComparedWithThoseAlikeOnly()
    {
        ImportFixture fixture;
        // A fixed seed, so every run builds the same names.
        QRandomGenerator random(1000);
        // Names as federations write them, many alike at their ends.
        const QStringList kinds{"RV ", "RSV ", "TSV ", "RC "};
        // A kind, eight random small letters and, half the time, " e.V.".
        const auto name = [&] {
            QString place;
            for (int i = 0; i < 8; ++i)
                place += QChar('a' + random.bounded(26));
            return kinds.at(random.bounded(kinds.size())) + place +
                   (random.bounded(2) ? " e.V." : "");
        };
        const int clubs = 1000;
        QVERIFY(fixture.db.sql("BEGIN;"));
        for (int i = 0; i < clubs; ++i) {
            Club stored = ImportFixture::club(name());
            QVERIFY(fixture.db.insertClub(stored) > 0);
        }
        QVERIFY(fixture.db.sql("COMMIT;"));
        StubImporter source;
        source.addressOnly = true;
        for (int i = 0; i < clubs; ++i)
            source.fileClubs << ImportFixture::club(name());
        source.fileAthletes << ImportFixture::athlete("Max Muster", -1, 2000);
        AddressImportEngine engine;
        // All 1,000 file clubs are kept although only one athlete comes with the file, so vereine
        // ends with 2,000 rows.
        engine.dropUnusedClubs = false;
        const int before = Club::comparisonsRun();
        QVERIFY(engine.ImportAddress(&source, fixture.db, false));
        const int comparisons = Club::comparisonsRun() - before;
        QVERIFY(environment.boxes().isEmpty());
        QCOMPARE(fixture.count("vereine"), 2 * clubs);
        // At most two comparisons per file club on average, far below the 1,000 x 1,000 of
        // comparing each with every stored club.
        QVERIFY2(comparisons <= clubs + clubs, qPrintable(QString::number(comparisons)));
    }

    // Another program stores a club while the import asks about the changes
    // of a stored one, so that the import reads the stored clubs again: a
    // club the import stored itself before is no stored one to compare the
    // file's later clubs with. The user was asked whether "SC Westhafen
    // Ost" is "SC Westhafen", both of the same file.
    void clubsTheImportStoredAreNotComparedAgainAfterOthersWrote()
    {
        ImportFixture fixture;
        Club nord = ImportFixture::club("RV Nord", "BDR");
        QVERIFY(fixture.db.insertClub(nord) > 0);
        StubImporter source;
        source.addressOnly = true;
        source.fileClubs << ImportFixture::club("SC Westhafen", "BDR")
                         << ImportFixture::club("RV Nord", "WRV")
                         << ImportFixture::club("SC Westhafen Ost", "BDR");
        for (int club = 1; club <= source.fileClubs.size(); ++club)
            source.fileAthletes << ImportFixture::athlete(
                QString("Max Fahrer%1").arg(QChar('a' + club)), -club, 2000);
        const QString path = fixture.db.getFileName();
        int stored = 0;
        // Runs each time a box is shown: another connection to the same file stores "RC Fremd"
        // while the question is open.
        environment.setLook([&](const OrvoMessageBox::Shown&) {
            OrvoDB other;
            QVERIFY(other.tryOpen(path, false));
            Club club = ImportFixture::club("RC Fremd", "BDR");
            // Counts the inserts that succeeded; only the question about "RV Nord" opens a box, so
            // the count must end at 1.
            stored += club.insert(other) > 0;
        });
        environment.queueAnswer(QMessageBox::Yes);
        AddressImportEngine engine;
        QVERIFY2(engine.ImportAddress(&source, fixture.db, false), qPrintable(engine.errorText));
        // The callback holds references to locals of this slot; it is removed before they go out
        // of scope and before the next slot uses the environment.
        environment.setLook(nullptr);
        QCOMPARE(stored, 1);
        // No "Ähnlicher Eintrag" question came up for "SC Westhafen Ost" although batch mode is
        // off.
        QCOMPARE(environment.boxTitles(), QStringList("Import"));
        // The ids show the order: RC Fremd was stored during the question, the last file club
        // after it.
        QCOMPARE(fixture.rows("SELECT Name FROM vereine ORDER BY ID"),
                 (QList<QStringList>{
                     {"RV Nord"}, {"SC Westhafen"}, {"RC Fremd"}, {"SC Westhafen Ost"}}));
    }

    // In batch mode the similar club is stored as a new row without a box; otherwise the user is
    // asked, answers Yes and the club is mapped onto the stored one.
    void similarClubIsAskedForUnlessBatch_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("storedClubs");
        QTest::newRow("batch inserts") << true << QStringList() << 2;
        QTest::newRow("confirmed maps")
            << false << QStringList({"Ähnlicher Eintrag", "Import"}) << 1;
    }

    void similarClubIsAskedForUnlessBatch()
    {
        QFETCH(bool, batch);
        ImportFixture fixture;
        Club stored = ImportFixture::club("RV Nord");
        fixture.db.insertClub(stored);
        StubImporter source;
        source.addressOnly = true;
        source.fileClubs << ImportFixture::club("RV Nordstadt");
        source.fileAthletes << ImportFixture::athlete("Max Muster", -1, 2000);
        environment.queueAnswer(QMessageBox::Yes);
        AddressImportEngine engine;
        QVERIFY(engine.ImportAddress(&source, fixture.db, batch));
        QTEST(environment.boxTitles(), "boxes");
        QTEST(fixture.count("vereine"), "storedClubs");
    }

    // Yes takes the file's federation WRV; No keeps the stored BDR.
    void changedClubIsUpdatedOnlyOnYes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("federation");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << "WRV";
        QTest::newRow("No") << int(QMessageBox::No) << "BDR";
    }

    // The stored club's name carries '<' and '>', which the box text must show escaped.
    void changedClubIsUpdatedOnlyOnYes()
    {
        QFETCH(int, answer);
        ImportFixture fixture;
        Club stored = ImportFixture::club("RV <Nord>", "BDR");
        fixture.db.insertClub(stored);
        StubImporter source;
        source.addressOnly = true;
        Club imported = ImportFixture::club("RV <Nord>", "WRV");
        imported.nummer = "17";
        source.fileClubs << imported;
        source.fileAthletes << ImportFixture::athlete("Max Muster", -1, 2000);
        environment.queueAnswer(QMessageBox::StandardButton(answer));
        AddressImportEngine engine;
        QVERIFY(engine.ImportAddress(&source, fixture.db, true));
        QCOMPARE(environment.boxTitles(), QStringList("Import"));
        // The box lists only the federation, yet Yes also takes the number 17; after No the number
        // stays empty.
        QCOMPARE(environment.boxes().at(0).text,
                 QString("Die aktuelle Meldung enthält <b>Änderungen</b> für den Verein <b>RV "
                         "&lt;Nord&gt;</b>:<p><b>Verband:</b>  BDR --> WRV<br>\n<p>Sollen die "
                         "neuen Daten übernommen werden?"));
        Club after;
        QVERIFY(fixture.db.getClubById(after, stored.id));
        QTEST(after.verband, "federation");
        QCOMPARE(after.nummer, QString(answer == QMessageBox::Yes ? "17" : ""));
    }

    // Each row changes one thing in the second import of the same records; only a new federation
    // may ask.
    void aQuestionIsAskedOnlyWhereItsAnswerChangesTheRow_data()
    {
        QTest::addColumn<QString>("again");
        QTest::addColumn<QStringList>("questions");
        QTest::newRow("the same texts, each '&' of them stored as '+'") << "same" << QStringList();
        QTest::newRow("no licence, the stored one kept whatever the answer")
            << "no licence" << QStringList();
        QTest::newRow("fewer roles, those stored kept whatever the answer")
            << "fewer roles" << QStringList();
        QTest::newRow("a new federation, and texts that change only until stored")
            << "federation"
            << QStringList("Die aktuelle Meldung enthält <b>Änderungen</b> für den Verein <b>RV "
                           "Nord + Süd</b>:<p><b>Verband:</b>  BDR --> WRV<br>\n<p>Sollen die "
                           "neuen Daten übernommen werden?");
    }

    // A file's texts are compared with the stored ones as they are stored,
    // every '&' a '+' and so on: a file imported again asks nothing for
    // them, and a question lists only what its answer changes. Nor is a
    // question asked whose Yes would store the row as it is.
    void aQuestionIsAskedOnlyWhereItsAnswerChangesTheRow()
    {
        QFETCH(QString, again);
        ImportFixture fixture;
        // Texts with '&', quotes, ';' and a backslash, which storage may write otherwise than the
        // file brings them.
        const auto fill = [](StubImporter& source) {
            source.addressOnly = true;
            Club club = ImportFixture::club("RV Nord & Süd", "BDR");
            club.nummer = "17;2";
            club.contact.setName("Eva \"Berg\" Tal");
            club.contact.setCity("Berg & Tal");
            source.fileClubs << club;
            Athlete athlete = ImportFixture::athlete("Max Muster & Sohn", -1, 2000);
            athlete.setStreet("Am \"Hof\"; Weg\\1");
            athlete.setCity("Berg & Tal");
            athlete.setAttributes(Athlete::ATHLETE | Athlete::COMMISSAIRE);
            source.fileAthletes << athlete;
        };
        AddressImportEngine engine;
        StubImporter first;
        fill(first);
        QVERIFY(engine.ImportAddress(&first, fixture.db, true));
        const QList<QStringList> clubs = fixture.rows("SELECT * FROM vereine");
        const QList<QStringList> persons = fixture.rows("SELECT * FROM sportler");
        // The stored name shows the '&' of the file turned into '+'.
        QCOMPARE(clubs.value(0).value(1), QString("RV Nord + Süd"));

        StubImporter source;
        fill(source);
        Athlete& athlete = source.fileAthletes.first();
        if (again == "no licence")
            athlete.licence().setLicence(QString());
        else if (again == "fewer roles")
            athlete.setAttributes(Athlete::ATHLETE);
        else if (again == "federation")
            source.fileClubs.first().verband = "WRV";
        // Only the boxes of the second import are compared.
        environment.clearBoxes();
        environment.queueAnswer(QMessageBox::Yes);
        QVERIFY(engine.ImportAddress(&source, fixture.db, true));
        QTEST(environment.boxTexts(), "questions");
        // In every row the person stays as stored: a missing licence or fewer roles change
        // nothing.
        QCOMPARE(fixture.rows("SELECT * FROM sportler"), persons);
        // With a new federation the answer Yes changes the club row, so only the other rows demand
        // that nothing was written.
        if (again != "federation") {
            QCOMPARE(fixture.rows("SELECT * FROM vereine"), clubs);
            QVERIFY(engine.recordsStored.isEmpty());
        }
    }

    // Each row stores a cell of its own for "RV Nord"; the file always brings the blue 40 x 30
    // picture.
    void storedLogoIsAskedAboutAndKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("sameAsFile");
        const QByteArray own = OversizedPicture::encoded(picture(Qt::red), "PNG");
        // The red PNG without its last 20 bytes, a picture that can no longer be decoded in full.
        QByteArray cut = own;
        cut.chop(20);
        QTest::newRow("logo A, the file brings B") << writeBlob(own) << false;
        QTest::newRow("the file brings the same picture in other bytes")
            << writeBlob(OversizedPicture::encoded(picture(Qt::blue), "BMP")) << true;
        QTest::newRow("a JPEG of another program")
            << writeBlob(OversizedPicture::encoded(picture(Qt::red), "JPEG")) << false;
        QTest::newRow("beyond the bound")
            << writeBlob(QByteArray(int(Logo::maxStoredBytes) + 1, 'x')) << false;
        QTest::newRow("a PNG of a camera's size")
            << writeBlob(OversizedPicture::encoded(QImage(6000, 4000, QImage::Format_Mono), "PNG"))
            << false;
        QTest::newRow("a PNG cut short") << writeBlob(cut) << false;
        // Plain text, no picture at all.
        QTest::newRow("no stored blob") << QString("kein Blob") << false;
    }

    // A file that brings a logo for a stored club asks before the stored one
    // changes, whatever the stored bytes are, and "Nein" keeps them byte for
    // byte; the same picture in other bytes asks nothing.
    void storedLogoIsAskedAboutAndKept()
    {
        QFETCH(QString, stored);
        QFETCH(bool, sameAsFile);
        LogoStore::forget();
        ImportFixture fixture;
        const int id = storedClub(fixture, stored);
        StubImporter source;
        source.addressOnly = true;
        Club imported = ImportFixture::club("RV Nord", "BDR");
        QVERIFY(imported.logo.setLogo(picture(Qt::blue)));
        source.fileClubs << imported;
        source.fileAthletes << ImportFixture::athlete("Max Muster", -1, 2000);
        // Every question is answered No, so the stored cell must come back unchanged.
        environment.queueAnswer(QMessageBox::No);
        AddressImportEngine engine;
        QVERIFY(engine.ImportAddress(&source, fixture.db, true));
        QCOMPARE(environment.boxes().size(), sameAsFile ? 0 : 1);
        if (!sameAsFile)
            QVERIFY(environment.boxes().at(0).text.contains("<b>Logo</b> ist geändert"));
        QCOMPARE(logoColumn(fixture.db, id), stored);
    }

    // The same rows; that slot fetches only the stored column.
    void storedLogoIsKeptWhenTheFileBringsNone_data() { storedLogoIsAskedAboutAndKept_data(); }

    // Logos of the same size in other bytes are told apart by their
    // pictures: both were decoded in the window's thread, outside the
    // picture workers and the memory they may hold.
    void logosToldApartByTheirPicturesAreDecodedByThePictureWorkers()
    {
        LogoStore::forget();
        ImportFixture fixture;
        // The stored red PNG and the file's blue BMP have the same size, so only their decoded
        // pixels tell them apart.
        storedClub(fixture, writeBlob(OversizedPicture::encoded(picture(Qt::red), "PNG")));
        StubImporter source;
        source.addressOnly = true;
        Club imported = ImportFixture::club("RV Nord", "BDR");
        QVERIFY(imported.logo.setLogo(OversizedPicture::encoded(picture(Qt::blue), "BMP")));
        // Forgotten again after setLogo, so the file's picture must be decoded during the import
        // as well.
        LogoStore::forget();
        source.fileClubs << imported;
        source.fileAthletes << ImportFixture::athlete("Max Muster", -1, 2000);
        environment.queueAnswer(QMessageBox::No);
        const int inWindow = LogoStore::windowThreadDecodesRun();
        const int decodes = LogoStore::decodesRun();
        PictureWork::resetPeak();
        AddressImportEngine engine;
        QVERIFY(engine.ImportAddress(&source, fixture.db, true));
        QVERIFY(environment.boxes().value(0).text.contains("<b>Logo</b> ist geändert"));
        // Two decodes, the stored picture and the file's, both off the window thread and within
        // the memory the picture workers track.
        QCOMPARE(LogoStore::decodesRun() - decodes, 2);
        QCOMPARE(LogoStore::windowThreadDecodesRun(), inWindow);
        QVERIFY(PictureWork::peakHeld() > 0);
    }

    // A file that brings the very bytes another program stored in the
    // club's cell asks nothing, as for the same picture in other bytes,
    // whether the stored picture is shown or not, as it is or in the
    // program's own packed text; the cell stays byte for byte. A drawing
    // larger than a logo's part and what its bytes paid for was never shown,
    // so "Logo ist geändert" was asked.
    void theBytesOfTheStoredCellAskNothing_data()
    {
        // bytes is the stored cell and the file's logo alike; packed stores it as text from
        // writeBlob, otherwise as a blob; shown says whether the stored picture can be displayed.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("packed");
        QTest::addColumn<bool>("shown");
        const QByteArray drawing = OversizedPicture::encoded(
            ClubLogoPictures::drawing(4, QSize(2000, 2000), QImage::Format_RGB32), "PNG");
        QTest::newRow("drawing of 2000 x 2000 pixels in RGB") << drawing << false << true;
        QTest::newRow("the drawing in the program's own text") << drawing << true << true;
        QImage square(2000, 2000, QImage::Format_ARGB32);
        square.fill(QColor(20, 120, 220, 200));
        QTest::newRow("square of one colour with alpha")
            << OversizedPicture::encoded(square, "PNG") << false << true;
        // Thousands of pixels a byte, more than a grey bomb packs.
        QImage flat(4096, 4096, QImage::Format_Mono);
        flat.fill(1);
        const QByteArray flatBytes = OversizedPicture::encoded(flat, "PNG");
        QTest::newRow("flat square of 4096 x 4096 pixels, not shown")
            << flatBytes << false << false;
        QTest::newRow("the flat square in the program's own text, not shown")
            << flatBytes << true << false;
    }
    void theBytesOfTheStoredCellAskNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, packed);
        QFETCH(bool, shown);
        LogoStore::forget();
        ImportFixture fixture;
        // The same bytes either as a text cell in the program's own packing or as a raw blob.
        const SqlCell cell = packed ? SqlCell(SqlCell::Text, writeBlob(bytes).toLatin1())
                                    : SqlCell(SqlCell::Blob, bytes);
        Club stored = ImportFixture::club("RV Nord", "BDR");
        const int id = fixture.db.insertClub(stored);
        QVERIFY(fixture.db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {cell.toValue(), id}));
        StubImporter source;
        source.addressOnly = true;
        Club imported = ImportFixture::club("RV Nord", "BDR");
        // The file brings exactly the bytes of the cell.
        QVERIFY(imported.logo.setLogo(bytes));
        source.fileClubs << imported;
        source.fileAthletes << ImportFixture::athlete("Max Muster", -1, 2000);
        AddressImportEngine engine;
        QVERIFY(engine.ImportAddress(&source, fixture.db, true));
        QCOMPARE(environment.boxTexts(), QStringList());
        Club after;
        // Read with its logo, so the stored cell's kind and bytes can be compared with those
        // written.
        QVERIFY(fixture.db.getClubById(after, unsigned(id), Club::WITH_LOGO));
        QCOMPARE(after.logo.storedCell().kind(), cell.kind());
        QCOMPARE(after.logo.storedCell().bytes(), cell.bytes());
        // Whether the picture shows is judged from the stored cell, not from a picture the import
        // left in the store.
        LogoStore::forget();
        QCOMPARE(!after.logo.image().isNull(), shown);
    }

    // A file without a logo reads no stored logo; the changed club is saved
    // with its logo column as it was.
    void storedLogoIsKeptWhenTheFileBringsNone()
    {
        QFETCH(QString, stored);
        ImportFixture fixture;
        const int id = storedClub(fixture, stored);
        StubImporter source;
        source.addressOnly = true;
        source.fileClubs << ImportFixture::club("RV Nord", "WRV");
        source.fileAthletes << ImportFixture::athlete("Max Muster", -1, 2000);
        environment.queueAnswer(QMessageBox::Yes);
        // The logo-read counter must not move: a file without a logo never reads the stored one.
        const int reads = Logo::readsRun();
        AddressImportEngine engine;
        QVERIFY(engine.ImportAddress(&source, fixture.db, true));
        QCOMPARE(Logo::readsRun(), reads);
        Club after;
        QVERIFY(fixture.db.getClubById(after, unsigned(id)));
        // Yes took the new federation while the logo column stays as set.
        QCOMPARE(after.verband, QString("WRV"));
        QCOMPARE(logoColumn(fixture.db, id), stored);
    }

    // The comparisons of an import share the work of one action: each stored
    // picture is decoded once, the file's not again, and a comparison the
    // rest of the budget cannot pay for keeps the stored logo and is named
    // in the report, never asked about.
    void logoComparisonsAreChargedToTheImport_data()
    {
        // size and format of each stored logo, and the number of clubs that carry one.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("clubs");
        QTest::newRow("logos of 40 x 30 pixels") << QSize(40, 30) << QByteArray("BMP") << 20;
        // Stored as they came, each asks 18 M steps, within what a stored
        // logo may ask for its bytes, 4.5 M more than its bytes bring: an
        // action of a tenth of a billion steps pays for about twenty.
        QTest::newRow("pictures of 800 x 800 pixels") << QSize(800, 800) << QByteArray("PNG") << 36;
    }

    void logoComparisonsAreChargedToTheImport()
    {
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QFETCH(int, clubs);
        LogoStore::forget();
        // A tenth of the most work for the whole import; cleanup restores the value.
        LogoAction::setFixedWork(OrvoPicture::maxWork / 10);
        ImportFixture fixture;
        StubImporter source;
        source.addressOnly = true;
        for (int i = 0; i < clubs; ++i) {
            // Two letters, the first from i % 26, e.g. 1 gives "RV BA" and 27 gives "RV BB".
            const QString name = QString("RV %1%2").arg(QChar('A' + i % 26), QChar('A' + i / 26));
            QImage logo(size, QImage::Format_RGB32);
            // A hue of its own per club, 0, 10, 20 and so on, so no two logos are alike.
            logo.fill(QColor::fromHsv(i * 10, 255, 255));
            Club stored = ImportFixture::club(name, "BDR");
            const int id = fixture.db.insertClub(stored);
            QVERIFY(fixture.db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;",
                                   {writeBlob(OversizedPicture::encoded(logo, format)), id}));
            Club imported = ImportFixture::club(name, "BDR");
            // The file brings the very picture stored, so each comparison that is paid for finds
            // them equal and asks nothing.
            QVERIFY(imported.logo.setLogo(logo));
            source.fileClubs << imported;
            // The source numbers its clubs -1, -2, ... as it reads them.
            source.fileAthletes << ImportFixture::athlete("Max Muster", -(i + 1), 2000);
        }
        // One No per club, so any question that does come up is answered No and keeps the stored
        // logo.
        for (int i = 0; i < clubs; ++i)
            environment.queueAnswer(QMessageBox::No);
        const int decodes = Logo::decodesRun();
        AddressImportEngine engine;
        QVERIFY(engine.ImportAddress(&source, fixture.db, true));
        const int decoded = Logo::decodesRun() - decodes;
        const int leftOut = engine.leftOut.size();
        QCOMPARE(environment.boxes().size(), 0);
        // Each club is either compared, decoding its stored picture once, or left out and named in
        // the report; none is decoded twice.
        QCOMPARE(decoded + leftOut, clubs);
        // Only the row whose pictures are wider than a logo's maximum runs out of budget; the 40 x
        // 30 row leaves no club out.
        QCOMPARE(leftOut > 0, size.width() > Club::maxLogoSize().width());
    }

    void theLogoIsJudgedOncePerClub_data()
    {
        QTest::addColumn<bool>("nearlySpent");
        QTest::newRow("budget ample") << false;
        QTest::newRow("budget spent after one comparison") << true;
    }

    // A stored JPEG and the file the same picture with another number: the
    // only question names the number, and "Ja" takes the number, never the
    // logo, also when the budget would pay for no second comparison.
    void theLogoIsJudgedOncePerClub()
    {
        QFETCH(bool, nearlySpent);
        // Gradients and an xor pattern, so the JPEG loses detail and its decoded pixels are not
        // the stored bytes.
        QImage photo(600, 600, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x * 255 / 600, y * 255 / 600, (x ^ y) & 255));
        }
        const QByteArray jpeg = OversizedPicture::encoded(photo, "JPEG");
        ImportFixture fixture;
        Club stored = ImportFixture::club("RV Nord", "BDR");
        stored.nummer = "5";
        const int id = fixture.db.insertClub(stored);
        QVERIFY(fixture.db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {writeBlob(jpeg), id}));
        const QString before = logoColumn(fixture.db, id);
        StubImporter source;
        source.addressOnly = true;
        Club imported = ImportFixture::club("RV Nord", "BDR");
        imported.nummer = "17";
        // The file brings the picture decoded from the stored JPEG and a new number.
        QVERIFY(imported.logo.setLogo(OrvoPicture::decode(jpeg)));
        source.fileClubs << imported;
        source.fileAthletes << ImportFixture::athlete("Max Muster", -1, 2000);
        // Answered "Nein", the import compares the logos once.
        PictureBudget once(LogoAction::maxWork);
        importUnder(once, source, fixture.db, QMessageBox::No);
        environment.clearBoxes();
        // The whole budget, e.g. 700,000 left plus 300,000 charged gives 1,000,000.
        const qint64 total = once.left() + once.charged();
        PictureBudget budget(total);
        if (nearlySpent)
            budget.charge(total - once.charged() - 1000);
        importUnder(budget, source, fixture.db, QMessageBox::Yes);
        QCOMPARE(environment.boxes().size(), 1);
        const QString asked = environment.boxes().at(0).text;
        // The logo is not named although the budget could not pay for another look at it.
        QVERIFY2(asked.contains("<b>Nummer:</b>  5 --> 17<br>") && !asked.contains("Logo"),
                 qPrintable(asked));
        // Yes took the number and left the stored logo byte for byte.
        QCOMPARE(logoColumn(fixture.db, id), before);
        Club after;
        QVERIFY(fixture.db.getClubById(after, unsigned(id)));
        QCOMPARE(after.nummer, QString("17"));
    }

    void athleteWithoutUciIdIsStoredOneWithoutNameIsNot()
    {
        ImportFixture fixture;
        StubImporter source;
        source.addressOnly = true;
        source.fileClubs << ImportFixture::club("RV Nord");
        // No licence, which stores the athlete all the same.
        source.fileAthletes << ImportFixture::athlete("Max Muster", -1, 2000, QString());
        Athlete nameless = ImportFixture::athlete(QString(), -1, 2001);
        source.fileAthletes << nameless;
        AddressImportEngine engine;
        // The nameless athlete stops the import with a box and a failure, after the first athlete
        // was stored.
        QVERIFY(!engine.ImportAddress(&source, fixture.db, true));
        QCOMPARE(fixture.count("vereine"), 1);
        QCOMPARE(fixture.rows("SELECT count(*) FROM sportler WHERE Attributes LIKE '%A%'"),
                 QList<QStringList>{{"1"}});
        // The box's text has an empty name between the two breaks.
        QCOMPARE(environment.boxTitles(), QStringList("Tarv - Qt"));
        QCOMPARE(environment.boxes().at(0).text,
                 QString("Die Sportlerdaten für<br><br>sind nicht vollständig!"));
        QVERIFY(engine.report.endsWith("<b>1 neue</b> Sportler übernommen<br><b>0 identische</b> "
                                       "Sportler ignoriert<br>"));

        // The same records again with faulty athletes skipped: the import succeeds and counts the
        // nameless one as faulty.
        engine.skipFaultyAthletes = true;
        StubImporter retry;
        retry.addressOnly = true;
        retry.fileClubs = source.fileClubs;
        retry.fileAthletes = source.fileAthletes;
        QVERIFY(engine.ImportAddress(&retry, fixture.db, true));
        QVERIFY(engine.report.endsWith("<b>1 fehlerhafte</b> Sportler ignoriert<br>"));
    }

    // With interactive set, the engine's base hooks store nothing and fail the import after the
    // club lines of the report.
    void interactiveBaseHooksStoreNothing()
    {
        ImportFixture fixture;
        StubImporter source;
        source.addressOnly = true;
        source.fileClubs << ImportFixture::club("RV Nord");
        source.fileAthletes << ImportFixture::athlete("Max Muster", -1, 2000);
        AddressImportEngine engine;
        engine.interactive = true;
        QVERIFY(!engine.ImportAddress(&source, fixture.db, true));
        QCOMPARE(engine.report, QString("<html><br><b>0 neue</b> Vereine übernommen<br><b>0 "
                                        "identische</b> Vereine ignoriert<br>"));
        QCOMPARE(fixture.count("vereine"), 0);
    }

    // A source that fails to read gives its own message as the error, and the report holds only
    // its start.
    void failedReadEndsWithTheSourcesMessage()
    {
        ImportFixture fixture;
        StubImporter source;
        source.message = "kaputt";
        AddressImportEngine engine;
        QVERIFY(!engine.ImportAddress(&source, fixture.db, true));
        QCOMPARE(engine.errorText, QString("kaputt"));
        QCOMPARE(engine.report, QString("<html>"));
    }

    // A trigger refuses each INSERT into the named table, if any; added holds how many nations and
    // federations were added.
    void masterDataAddsMissingNationsAndFederations_data()
    {
        QTest::addColumn<QString>("refusingTable");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("nationLines");
        // The nations and the federations added.
        QTest::addColumn<QList<int>>("added");
        QTest::addColumn<QString>("box");
        const QString nationsAdded = "<br><b>1 neue</b> Nationen übernommen<br><b>1 identische</b> "
                                     "Nationen ignoriert<br>";
        // Nothing refused: nation QQQ and the federations BDR and XYZ are added.
        QTest::newRow("nothing refused")
            << QString() << true << nationsAdded << QList<int>{1, 2} << QString();
        // A refused nation ends the master data, so neither a nation nor a federation is added.
        QTest::newRow("a nation refused")
            << "Nations" << false
            << "<br><b>0 neue</b> Nationen übernommen<br><b>1 identische</b> Nationen "
               "ignoriert<br>"
            << QList<int>{0, 0}
            << "Die Nation <b>QQQ</b> ist nicht gespeichert:<br>" +
                   DatabaseSentence::trigger("gesperrt") +
                   "<br><b>0 neue</b> Nationen übernommen<br><b>1 identische</b> Nationen "
                   "ignoriert<br>";
        // A refused federation after the nation: the nation stays added, no federation is added.
        QTest::newRow("a federation refused")
            << "Federations" << false << nationsAdded << QList<int>{1, 0}
            << "Der Verband <b>BDR</b> ist nicht gespeichert:<br>" +
                   DatabaseSentence::trigger("gesperrt") +
                   "<br><b>0 neue</b> Verbände übernommen<br><b>0 identische</b> Verbände "
                   "ignoriert<br>";
    }

    // A nation or federation the file refuses was counted as added; it is
    // told, with the reason and what was stored, and ends the master data.
    void masterDataAddsMissingNationsAndFederations()
    {
        QFETCH(QString, refusingTable);
        ImportFixture fixture;
        StubImporter source;
        source.addressOnly = true;
        source.fileClubs << ImportFixture::club("RV Nord", "BDR")
                         << ImportFixture::club("RC West", "XYZ");
        Athlete athlete = ImportFixture::athlete("Max Muster", -1, 2000);
        athlete.setNation("QQQ");
        source.fileAthletes << athlete << ImportFixture::athlete("Tom Lang", -2, 2001);
        AddressImportEngine engine;
        QVERIFY(engine.ImportAddress(&source, fixture.db, true));
        // Both tables are altered before the trigger goes in, so only ImportMasterData's inserts
        // meet the refusal.
        QVERIFY(Nations().alterTable(fixture.db) && Federations().alterTable(fixture.db));
        if (!refusingTable.isEmpty())
            QVERIFY(RefusingTrigger::install(fixture.db, refusingTable, "INSERT", "gesperrt"));
        // The lists before, so only what ImportMasterData adds is counted.
        QStringList nationsBefore;
        Nations::getNations(fixture.db, nationsBefore);
        QStringList federationsBefore;
        Federations::getFederations(fixture.db, federationsBefore);
        environment.clearBoxes();
        QTEST(engine.ImportMasterData(fixture.db, 3), "stored");
        QFETCH(QString, nationLines);
        QVERIFY2(engine.report.contains(nationLines), qPrintable(engine.report));
        QTEST(environment.boxTexts().join('\n'), "box");
        QStringList nations;
        Nations::getNations(fixture.db, nations);
        QStringList federations;
        Federations::getFederations(fixture.db, federations);
        // Added nations and federations as differences of the list sizes.
        QTEST((QList<int>{nations.size() - nationsBefore.size(),
                          federations.size() - federationsBefore.size()}),
              "added");
    }
};

QTEST_MAIN(TestAddressImportEngine)
#include "tst_AddressImportEngine.moc"
