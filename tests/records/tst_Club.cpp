/*
 * Tests the club record: comparing and normalising names, merging one club into another with a
 * report of conflicts, fitting and storing logos, and reading and writing the vereine table of a
 * temporary database. Before every test, init empties LogoStore, so pictures decoded in one test
 * are not found in the next. The helpers build clubs, single-colour and noisy pictures and encoded
 * bytes. They also write a row's Logo column directly by SQL, past Club, to imitate a file of
 * another program. Several tests read a counter before and after a step, such as
 * normalizationsRun, decodesRun, the budget's charge or withoutCharactersVisits, to prove that
 * work is done once or in one pass.
 */
#include "records/Club.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "records/RecordTable.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"
#include "support/CraftedPng.h"
#include "support/OversizedPicture.h"
#include "support/StoredCells.h"
#include "support/TempDatabase.h"

#include <QBuffer>
#include <QColorSpace>
#include <QTest>

#include <algorithm>

class tst_Club : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before each test function. Without forgetting the store, a picture kept
    // from an earlier test would be found again and would change the decode counts and kept bytes
    // that later tests compare.
    void init() { LogoStore::forget(); }
    void sameAndSimilar_data();
    void sameAndSimilar();
    void nameIsNormalisedOnceUntilItChanges_data();
    void nameIsNormalisedOnceUntilItChanges();
    void mergeFields_data();
    void mergeFields();
    void mergeNameRenormalises();
    void mergeLogoAndContact();
    void logoScaling_data();
    void logoScaling();
    void undecodableLogo();
    void clearKeepsContactRole();
    void insertReadBack();
    void getClubsFilterAndOrder();
    void getClubById();
    void storedLogoShowsItsPictureWhereItIsUsed_data();
    void storedLogoShowsItsPictureWhereItIsUsed();
    void everyOrdinaryForeignLogoShowsInEveryAction_data();
    void everyOrdinaryForeignLogoShowsInEveryAction();
    void aPictureTheActionCannotPayForShowsInTheNext();
    void aFullStoreNeverLeavesALogoBlank();
    void readingAndDigestingAStoredLogoAreChargedByItsBytes_data();
    void readingAndDigestingAStoredLogoAreChargedByItsBytes();
    void everyCellKindIsKeptThroughEditingAndSaving_data();
    void everyCellKindIsKeptThroughEditingAndSaving();
    void aClubReadWithoutItsLogoNeverWritesAnotherRowsLogo_data();
    void aClubReadWithoutItsLogoNeverWritesAnotherRowsLogo();
    void logoIsKeptThroughReadingAndWriting_data();
    void logoIsKeptThroughReadingAndWriting();
    void aMergeNeverTakesALogoThatWasNotRead();
    void anUnreadOrUnshownLogoIsNeverNoLogo_data();
    void anUnreadOrUnshownLogoIsNeverNoLogo();
    void samePictureIsTheSameLogo_data();
    void samePictureIsTheSameLogo();
    void updateWithoutId();
    void failedUpdateReportsDatabaseText();
    void deleteClubs();
    void upgradeOlderTable();
    void olderLayoutKeepsItsFields();
    void longNameIsNormalisedInOnePass();

private:
    static Club club(const QString& name, int id = 0);
    static QImage picture(int width, int height);
    static QByteArray png(const QImage& image);
    static QByteArray encoded(const QImage& image, const char* format);
    static QByteArray storedLogo(const QImage& image);
    static int storeWithLogo(OrvoDB& db, const QString& name, const QByteArray& logo);
    static QString column(OrvoDB& db, int id);
    static int readWithColumn(OrvoDB& db, const QString& logoColumn, bool withLogo, Club& read);
    static QImage noise(const QSize& size, int seed);
    static QByteArray withSrgbGamma(const QByteArray& png);
};

// Only the name and the id are set, and the name goes through the Name() setter. An id of 0 is the
// unstored state: update refuses it and insert assigns a new one.
Club tst_Club::club(const QString& name, int id)
{
    Club c;
    c.Name(name);
    c.id = id;
    return c;
}

// One flat colour, so its encodings are small. Contrast with noise, whose encodings are large.
QImage tst_Club::picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

QByteArray tst_Club::png(const QImage& image)
{
    return encoded(image, "PNG");
}

// QBuffer wraps the returned array, so QImage::save writes the encoded picture straight into it in
// the given format.
QByteArray tst_Club::encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The bytes the program stores for a logo of this picture.
QByteArray tst_Club::storedLogo(const QImage& image)
{
    // Built with the club's maximum size, so the picture is fitted and turned into PNG bytes just
    // as Club does it (see logoScaling).
    Logo logo(Club::maxLogoSize());
    logo.setLogo(image);
    return logo.getData();
}

// A club whose logo column holds the bytes as they are, as a file of another
// program may.
int tst_Club::storeWithLogo(OrvoDB& db, const QString& name, const QByteArray& logo)
{
    // Inserts through Club first, then overwrites the Logo column with writeBlob's text form of
    // the raw bytes. Returns -1 if that update fails.
    Club c = club(name);
    const int id = c.insert(db);
    if (!db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {writeBlob(logo), id}))
        return -1;
    return id;
}

QString tst_Club::column(OrvoDB& db, int id)
{
    resultList result;
    // QList::value returns a default for a missing index, so a row that does not exist yields an
    // empty string rather than a crash. The deleted case relies on that.
    db.query("SELECT Logo FROM vereine WHERE ID = ?;", {id}, result);
    return result.rows.value(0).value(0);
}

// A club "RC Berg" stored with the logo column as given, and read with or
// without it; its id, or 0.
int tst_Club::readWithColumn(OrvoDB& db, const QString& logoColumn, bool withLogo, Club& read)
{
    // If createTable fails, id stays 0 and the && chain stops before any SQL runs. The column is
    // written exactly as given, even when it is no blob text at all.
    const int id = Club::createTable(db) ? club("RC Berg").insert(db) : 0;
    const bool done =
        id > 0 && db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {logoColumn, id}) &&
        Club::getClubById(db, read, unsigned(id), withLogo ? Club::WITH_LOGO : Club::WITHOUT_LOGO);
    return done ? id : 0;
}

// A picture of its own for each seed, which packs as badly as a photo.
QImage tst_Club::noise(const QSize& size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    // The seed is multiplied into the starting state so that neighbouring seeds start far apart.
    // The added 1 keeps seed 0 from starting at zero.
    quint32 state = quint32(seed) * 2654435761u + 1u;
    for (int y = 0; y < size.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // One linear congruential step for each pixel, so no two pixels in a row follow a
            // visible pattern.
            state = state * 1664525u + 1013904223u;
            // The top 24 bits of the state become the RGB value and alpha is forced to 0xff. This
            // keeps the picture opaque but random, so PNG and JPEG cannot pack it well.
            line[x] = 0xff000000u | (state >> 8);
        }
    }
    return image;
}

// The PNG as common tools write sRGB: a gamma of 1/2.2 and sRGB's
// chromaticities.
QByteArray tst_Club::withSrgbGamma(const QByteArray& png)
{
    // Writes each value as four bytes, most significant first, which is the byte order of PNG
    // chunk fields.
    const auto numbers = [](std::initializer_list<quint32> values) {
        QByteArray data;
        for (const quint32 value : values) {
            for (int shift = 24; shift >= 0; shift -= 8)
                data.append(char((value >> shift) & 0xff));
        }
        return data;
    };
    const QByteArray chromaticities =
        numbers({31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000});
    // The cHRM chunk is inserted first and the gAMA chunk is added to that result, so the returned
    // PNG carries both.
    return CraftedPng::withChunk(
        CraftedPng::withChunk(png, CraftedPng::chunk("cHRM", chromaticities)),
        CraftedPng::chunk("gAMA", numbers({45455})));
}

// isSame ignores blanks, digits, full stops, case, apostrophes and quotes. isSimilar also accepts
// a name contained in the other, in either direction, and shared letter groups. A name made only
// of digits keeps its digits: "1880" is not the same as "1920", but it is the same as " 1880 ".
void tst_Club::sameAndSimilar_data()
{
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("name2");
    QTest::addColumn<bool>("same");
    QTest::addColumn<bool>("similar");
    QTest::newRow("blanks, digits, full stops, case") << "TSV 1880 e.V."
                                                      << "tsv e.v." << true << true;
    QTest::newRow("apostrophes and quotes") << "Rad'ler \"Ost\""
                                            << "Radler Ost" << true << true;
    QTest::newRow("contained") << "TSV Nordstadt"
                               << "TSV Nordstadt-Ost" << false << true;
    QTest::newRow("containing") << "TSV Nordstadt-Ost"
                                << "TSV Nordstadt" << false << true;
    QTest::newRow("letter groups") << "RSV Mustertadt"
                                   << "RSV Musterstadt" << false << true;
    QTest::newRow("letter groups, other words") << "Radsport Beispielheim"
                                                << "RV Beispielheim" << false << true;
    QTest::newRow("different") << "RSV Nordstadt"
                               << "RC Südheim" << false << false;
    QTest::newRow("digits only, other digits") << "1880"
                                               << "1920" << false << false;
    QTest::newRow("digits only, same name") << "1880"
                                            << " 1880 " << true << true;
    QTest::newRow("digits only against a name") << "1880"
                                                << "TSV Nordstadt" << false << false;
    QTest::newRow("a name against digits only") << "TSV Nordstadt"
                                                << "1880" << false << false;
    // Removed with a pattern, the digits cost their number squared.
    QTest::newRow("millions of digits") << "TSV " + QString(4000000, '1') + " Nord"
                                        << "tsv nord" << true << true;
}

// QTEST compares each result with the column of that name in the current row of the _data
// function.
void tst_Club::sameAndSimilar()
{
    QFETCH(QString, name1);
    QFETCH(QString, name2);
    const Club a = club(name1);
    const Club b = club(name2);
    QTEST(a.isSame(b), "same");
    QTEST(a.isSimilar(b), "similar");
}

// Every club of a file is compared with every other: a name that normalised
// to nothing was normalised again at each comparison.
void tst_Club::nameIsNormalisedOnceUntilItChanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a name") << "TSV Nordstadt";
    QTest::newRow("digits only") << "1880";
    QTest::newRow("no name") << "";
}

// The first isSimilar normalises mine and other. The ten rounds that follow, including isSame on a
// fresh copy of mine, must add no normalisation, so the copy carries the cached form. Renaming
// mine forces exactly one more run, for mine alone, because other is still cached.
void tst_Club::nameIsNormalisedOnceUntilItChanges()
{
    QFETCH(QString, name);
    Club mine = club(name);
    const Club other = club("RC Südheim");
    mine.isSimilar(other);
    const int once = Club::normalizationsRun();
    for (int turn = 0; turn < 10; ++turn) {
        mine.isSimilar(other);
        Club(mine).isSame(other);
    }
    QCOMPARE(Club::normalizationsRun(), once);
    mine.Name(name + " 1920");
    QVERIFY(!mine.isSame(other));
    QCOMPARE(Club::normalizationsRun(), once + 1);
}

// "changed" is merge's return value and "report" is its HTML text. An empty own federation takes
// the other's even without overwrite. A conflict without overwrite keeps the own value and reports
// it. With overwrite the other's value is taken silently. An empty other federation changes
// nothing, so merge returns false.
void tst_Club::mergeFields_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("verband");
    QTest::addColumn<QString>("report");
    QTest::newRow("unset federation taken") << ""
                                            << "BAY" << false << true << "BAY"
                                            << "";
    QTest::newRow("conflict reported") << "WTB"
                                       << "BAY" << false << false << "WTB"
                                       << "<b>Verband:</b>  WTB --> BAY<br>\n";
    QTest::newRow("conflict overwritten") << "WTB"
                                          << "BAY" << true << true << "BAY"
                                          << "";
    QTest::newRow("other lacks federation") << "WTB"
                                            << "" << true << false << "WTB"
                                            << "";
}

void tst_Club::mergeFields()
{
    QFETCH(QString, own);
    QFETCH(QString, other);
    QFETCH(bool, overwrite);
    // The ids differ, one of them negative, and merge still combines the clubs, so it does not
    // require matching ids.
    Club mine = club("RSV Nordstadt", 1);
    Club theirs = club("RSV Nordstadt", -3);
    mine.verband = own;
    theirs.verband = other;
    QString report;
    QTEST(mine.merge(theirs, overwrite, &report), "changed");
    QTEST(mine.verband, "verband");
    QTEST(report, "report");
}

// With overwrite, the longer name and the nation are taken. isSame against "rsv nordstadt ev" then
// proves the normalised form was recomputed from the new name. The second merge shows that a club
// of another name is not merged: merge returns false, takes its federation neither way and leaves
// the report empty.
void tst_Club::mergeNameRenormalises()
{
    Club mine = club("RSV Nordstadt");
    Club theirs = club("RSV Nordstadt 1920 e.V.");
    theirs.nation = "GER";
    QString report;
    QVERIFY(mine.merge(theirs, true, &report));
    QCOMPARE(mine.name(), QString("RSV Nordstadt 1920 e.V."));
    QCOMPARE(mine.nation, QString("GER"));
    QVERIFY(mine.isSame(club("rsv nordstadt ev")));
    QVERIFY(report.isEmpty());

    Club stranger = club("RC Südheim");
    stranger.verband = "BAY";
    QVERIFY(!mine.merge(stranger, true, &report));
    QVERIFY(mine.verband.isEmpty());
    QVERIFY(report.isEmpty());
}

// Without overwrite, the differing logo and contact city are only reported, first the logo line
// and then a contact block, and merge returns false. With overwrite, both are taken, and a null
// report pointer is accepted.
void tst_Club::mergeLogoAndContact()
{
    Club mine = club("RSV Nordstadt");
    Club theirs = club("RSV Nordstadt");
    mine.logo.setLogo(picture(10, 10));
    theirs.logo.setLogo(picture(20, 10));
    mine.contact.setName("Hans Müller");
    mine.contact.setCity("Köln");
    theirs.contact.setName("Hans Müller");
    theirs.contact.setCity("Bonn");
    QString report;
    QVERIFY(!mine.merge(theirs, false, &report));
    QCOMPARE(report, QString("<b>Logo</b> ist geändert<br>\n<p>Kontakt:<br>"
                             "<b>Ort:</b>  Köln --> Bonn<br>\n"));
    QVERIFY(mine.merge(theirs, true, nullptr));
    QCOMPARE(mine.logo, theirs.logo);
    QCOMPARE(mine.contact.getCity(), QString("Bonn"));
}

// The longer side is fitted to 300 and the aspect ratio is kept. For example, 600 x 200 is halved
// to 300 x 100 and 150 x 900 is divided by three to 50 x 300. Pictures at or below 300 x 300 are
// not enlarged.
void tst_Club::logoScaling_data()
{
    QTest::addColumn<QSize>("original");
    QTest::addColumn<QSize>("stored");
    QTest::newRow("wide") << QSize(600, 200) << QSize(300, 100);
    QTest::newRow("high") << QSize(150, 900) << QSize(50, 300);
    QTest::newRow("small") << QSize(100, 100) << QSize(100, 100);
    QTest::newRow("exactly the maximum") << QSize(300, 300) << QSize(300, 300);
}

// The same picture is given once as a QImage and once as BMP bytes. Both paths must store PNG
// data, recognised by the "\x89PNG" signature, and show the same fitted size.
void tst_Club::logoScaling()
{
    QFETCH(QSize, original);
    QFETCH(QSize, stored);
    Club c;
    QCOMPARE(c.logo.getMaxSize(), QSize(300, 300));
    const QImage image = picture(original.width(), original.height());
    QVERIFY(c.logo.setLogo(image));
    QVERIFY(c.logo.getData().startsWith("\x89PNG"));
    QCOMPARE(c.logo.image().size(), stored);

    Logo fromBytes(Club::maxLogoSize());
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "BMP"));
    QVERIFY(fromBytes.setLogo(bitmap));
    QVERIFY(fromBytes.getData().startsWith("\x89PNG"));
    QCOMPARE(fromBytes.image().size(), stored);
}

// A failed setLogo does not keep the earlier picture; it leaves the logo empty. Lowering the
// maximum size afterwards re-fits what is shown: 400 x 40 becomes 100 x 10.
void tst_Club::undecodableLogo()
{
    Logo logo(QSize(300, 300));
    QVERIFY(logo.setLogo(picture(50, 50)));
    QVERIFY(!logo.setLogo(QByteArray("no picture")));
    QVERIFY(logo.isEmpty());
    QVERIFY(logo.setLogo(png(picture(400, 40))));
    logo.setMaxSize(QSize(100, 100));
    QCOMPARE(logo.image().size(), QSize(100, 10));
}

// clear resets the id, name, contact name and logo, but the contact keeps its role as contact and
// the logo keeps its 300 x 300 maximum.
void tst_Club::clearKeepsContactRole()
{
    Club c = club("RSV Nordstadt", 4);
    c.contact.setName("Hans Müller");
    c.logo.setLogo(picture(5, 5));
    c.clear();
    QCOMPARE(c.id, 0);
    QVERIFY(c.name().isEmpty());
    QVERIFY(c.contact.getFirstname().isEmpty());
    QVERIFY(c.contact.isContact());
    QVERIFY(c.logo.isEmpty());
    QCOMPARE(c.logo.getMaxSize(), QSize(300, 300));
}

// insert ignores the preset id 17, assigns a fresh one and records its statement in sqlText.
// Double quotes in the name come back as apostrophes, which is why c is renamed before the
// equality check. The raw row has 13 columns, and the last one holds the logo in writeBlob's form.
void tst_Club::insertReadBack()
{
    TempDatabase temp;
    QVERIFY(Club::createTable(temp.db()));
    Club c = club("RSV \"Blau-Weiß\" 1920", 17);
    c.verband = "WTB";
    c.nation = "GER";
    c.nummer = "0815";
    c.contact.setName("Hans Müller");
    c.contact.setCode("70173");
    c.contact.setCity("Stuttgart");
    c.contact.setStreet("Markt 1");
    c.contact.setPhone("0711");
    c.contact.setEmail("h@rsv.de");
    c.contact.setFax("0712");
    c.logo.setLogo(picture(600, 200));
    const int id = c.insert(temp.db());
    QVERIFY(id > 0);
    QVERIFY(id != 17);
    QVERIFY(c.sqlText().startsWith("INSERT INTO vereine"));

    Club read;
    QVERIFY(Club::getClubById(temp.db(), read, unsigned(id), Club::WITH_LOGO));
    QCOMPARE(read.name(), QString("RSV 'Blau-Weiß' 1920"));
    QCOMPARE(read.nummer, QString("0815"));
    QCOMPARE(read.contact.Name(OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST), QString("Hans Müller"));
    QCOMPARE(read.contact.getFax(), QString("0712"));
    QVERIFY(read.contact.isContact());
    QCOMPARE(read.logo.image().size(), QSize(300, 100));
    c.Name("RSV 'Blau-Weiß' 1920");
    QVERIFY(read == c);

    const QStringList row = temp.rows("SELECT * FROM vereine;").value(0);
    QCOMPARE(row.size(), 13);
    QCOMPARE(readBlob(row.value(12)), c.logo.getData());
}

// By postcode the order is 70000, 80000, 90000, so Adler, Berg, Cham. By federation it is BAD,
// BAY, WTB, so Cham, Berg, Adler. An empty filter club selects everything. Filter fields combine:
// nummer "2" leaves two clubs, and adding the name leaves one. Each call replaces the list's
// contents.
void tst_Club::getClubsFilterAndOrder()
{
    TempDatabase temp;
    QVERIFY(Club::createTable(temp.db()));
    const struct
    {
        const char* name;
        const char* verband;
        const char* code;
        const char* nummer;
    } clubs[] = {{"RC Berg", "BAY", "80000", "1"},
                 {"RSV Adler", "WTB", "70000", "2"},
                 {"SV Cham", "BAD", "90000", "2"}};
    for (const auto& entry : clubs) {
        Club c = club(entry.name);
        c.verband = entry.verband;
        c.nummer = entry.nummer;
        c.contact.setCode(entry.code);
        QVERIFY(c.insert(temp.db()) > 0);
    }
    const auto names = [](const OrvoDBList<Club>& list) {
        QStringList result;
        for (const Club& c : list)
            result << c.name();
        return result;
    };
    OrvoDBList<Club> list;
    Club emptyFilter;
    QVERIFY(Club::getClubs(temp.db(), list, &emptyFilter, Club::BY_PLZ));
    QCOMPARE(names(list), QStringList({"RSV Adler", "RC Berg", "SV Cham"}));
    QVERIFY(Club::getClubs(temp.db(), list, nullptr, Club::BY_VERBAND));
    QCOMPARE(names(list), QStringList({"SV Cham", "RC Berg", "RSV Adler"}));
    QVERIFY(Club::getClubs(temp.db(), list, nullptr, Club::BY_NAME));
    QCOMPARE(names(list), QStringList({"RC Berg", "RSV Adler", "SV Cham"}));
    Club byNumber;
    byNumber.nummer = "2";
    QVERIFY(Club::getClubs(temp.db(), list, &byNumber, Club::BY_NAME));
    QCOMPARE(names(list), QStringList({"RSV Adler", "SV Cham"}));
    byNumber.Name("SV Cham");
    QVERIFY(Club::getClubs(temp.db(), list, &byNumber, Club::UNSORTED));
    QCOMPARE(names(list), QStringList({"SV Cham"}));
}

// Both id 0 and an id with no row fail, and the target keeps its earlier name.
void tst_Club::getClubById()
{
    TempDatabase temp;
    QVERIFY(Club::createTable(temp.db()));
    Club stored = club("RC Berg");
    stored.insert(temp.db());
    Club target = club("unchanged");
    QVERIFY(!Club::getClubById(temp.db(), target, 0));
    QVERIFY(!Club::getClubById(temp.db(), target, 42));
    QCOMPARE(target.name(), QString("unchanged"));
}

// An invalid QSize in the shown column means the bytes must show nothing. "damaged" flips bits two
// bytes into the first IDAT data. The 12 bytes cut from the end are the bodiless IEND chunk
// (length, type and CRC). "cut inside its data" keeps just four data bytes after the IDAT tag.
void tst_Club::storedLogoShowsItsPictureWhereItIsUsed_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QSize>("shown");
    const QByteArray written = storedLogo(picture(300, 300));
    QImage palette(120, 80, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(0, 0, 0), qRgb(200, 0, 0)});
    palette.fill(1);
    QByteArray damaged = written;
    damaged[damaged.indexOf("IDAT") + 6] = char(damaged.at(damaged.indexOf("IDAT") + 6) ^ 0x55);
    QImage described = picture(200, 100);
    described.setColorSpace(QColorSpace::AdobeRgb);
    described.setText("Description", QString(80, 'x'));
    QTest::newRow("as the program stores it") << written << QSize(300, 300);
    QTest::newRow("palette picture") << storedLogo(palette) << QSize(120, 80);
    QTest::newRow("with a colour profile and a long text") << png(described) << QSize(200, 100);
    QTest::newRow("bytes after its end") << written + "x" << QSize(300, 300);
    QTest::newRow("wider than a logo") << png(picture(600, 20)) << QSize(300, 10);
    QTest::newRow("JPEG") << encoded(picture(40, 40), "JPEG") << QSize(40, 40);
    QTest::newRow("GIF") << OversizedPicture::gif(QSize(7, 5)) << QSize(7, 5);
    QTest::newRow("cut before its end chunk") << written.left(written.size() - 12) << QSize();
    QTest::newRow("cut inside its data") << written.left(written.indexOf("IDAT") + 8) << QSize();
    QTest::newRow("damaged data") << damaged << QSize();
    QTest::newRow("no picture") << QByteArray("no picture") << QSize();
}

// Reading a club decodes nothing; its logo keeps the bytes as stored and
// shows the picture they hold, fitted into the logo's size, decoded once
// however often it is shown (also when they hold none).
void tst_Club::storedLogoShowsItsPictureWhereItIsUsed()
{
    // The decode count is taken before both reads, so that reading by id and reading as a list
    // decode nothing.
    QFETCH(QByteArray, stored);
    QFETCH(QSize, shown);
    TempDatabase temp;
    QVERIFY(Club::createTable(temp.db()));
    const int id = storeWithLogo(temp.db(), "RC Berg", stored);
    QVERIFY(id > 0);

    const int before = Logo::decodesRun();
    Club byId;
    QVERIFY(Club::getClubById(temp.db(), byId, unsigned(id), Club::WITH_LOGO));
    OrvoDBList<Club> list;
    QVERIFY(Club::getClubs(temp.db(), list, nullptr, Club::UNSORTED, Club::WITH_LOGO));
    QCOMPARE(Logo::decodesRun(), before);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().logo, byId.logo);
    QCOMPARE(byId.logo.getData(), stored);
    // Bytes that hold no picture still count as a logo that is not empty.
    QVERIFY(!byId.logo.isEmpty());

    // A failed decode shows a 0 x 0 image. Showing the two equal logos costs a single decode, so
    // the second one is served from the first.
    QCOMPARE(byId.logo.image().size(), shown.isValid() ? shown : QSize(0, 0));
    QCOMPARE(list.first().logo.image().size(), byId.logo.image().size());
    QCOMPARE(Logo::decodesRun(), before + 1);
}

void tst_Club::everyOrdinaryForeignLogoShowsInEveryAction_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG with a colour profile") << QByteArray("PNG");
    QTest::newRow("JPEG") << QByteArray("JPEG");
}

// 120 distinct logos of 300 x 300 pixels stored by another program: each
// shows when its club is opened, in a run that opens them all, and the
// rows of a listing, thirty at a time, show all of theirs.
void tst_Club::everyOrdinaryForeignLogoShowsInEveryAction()
{
    // Each seed gives a distinct photo-like picture, so no logo can be served from another. The
    // AdobeRgb colour space embeds a profile in each encoding.
    QFETCH(QByteArray, format);
    const int clubs = 120;
    const int inView = 30;
    TempDatabase temp;
    QVERIFY(Club::createTable(temp.db()));
    QList<int> ids;
    for (int i = 0; i < clubs; ++i) {
        QImage photo = noise(QSize(300, 300), i);
        photo.setColorSpace(QColorSpace::AdobeRgb);
        ids << storeWithLogo(temp.db(), QString("RV %1").arg(i), encoded(photo, format));
    }
    int shown = 0;
    for (const int id : qAsConst(ids)) {
        Club opened;
        QVERIFY(Club::getClubById(temp.db(), opened, unsigned(id), Club::WITH_LOGO));
        shown += opened.logo.image().isNull() ? 0 : 1;
    }
    QCOMPARE(shown, clubs);
    // Forgetting the store makes the listing decode every logo again, rather than reuse the
    // pictures of the first loop.
    LogoStore::forget();
    shown = 0;
    for (int first = 0; first < clubs; first += inView) {
        // Each action spans thirty rows, so thirty 300 x 300 foreign logos must fit in one
        // action's budget.
        const LogoAction rowsInView;
        for (int row = first; row < first + inView; ++row) {
            Club listed;
            QVERIFY(Club::getClubById(temp.db(), listed, unsigned(ids.at(row)), Club::WITH_LOGO));
            // The outcome starts as NoPicture, so the comparison below proves that icon set it to
            // Picture.
            LogoStore::Outcome outcome = LogoStore::Outcome::NoPicture;
            shown += LogoStore::icon(listed.logo, QSize(16, 16), &outcome).isNull() ? 0 : 1;
            QCOMPARE(outcome, LogoStore::Outcome::Picture);
        }
    }
    QCOMPARE(shown, clubs);
}

// A picture the rest of an action cannot pay for is not remembered as no
// picture: the next action shows it. A smaller one after it still shows.
void tst_Club::aPictureTheActionCannotPayForShowsInTheNext()
{
    Logo large(Club::maxLogoSize());
    Logo small(Club::maxLogoSize());
    TempDatabase temp;
    QVERIFY(Club::createTable(temp.db()));
    const int largeId = storeWithLogo(temp.db(), "RC Groß", encoded(picture(1000, 1000), "JPEG"));
    const int smallId = storeWithLogo(temp.db(), "RC Klein", encoded(picture(20, 20), "JPEG"));
    Club club;
    QVERIFY(Club::getClubById(temp.db(), club, unsigned(largeId), Club::WITH_LOGO));
    large = club.logo;
    QVERIFY(Club::getClubById(temp.db(), club, unsigned(smallId), Club::WITH_LOGO));
    small = club.logo;
    {
        LogoAction nearlySpent;
        // Charging maxWork minus 2,000,000 leaves too little for decoding the 1000 x 1000 JPEG, so
        // it is Deferred and gives a null picture. The 20 x 20 one still fits in what is left.
        nearlySpent.budget().charge(LogoAction::maxWork - 2 * 1000 * 1000);
        LogoStore::Outcome outcome = LogoStore::Outcome::Picture;
        QVERIFY(LogoStore::picture(large, &outcome).isNull());
        QCOMPARE(outcome, LogoStore::Outcome::Deferred);
        QCOMPARE(LogoStore::picture(small, &outcome).size(), QSize(20, 20));
        QCOMPARE(outcome, LogoStore::Outcome::Picture);
    }
    // Outside the action's scope the large logo decodes and is fitted to 300 x 300, so the
    // deferral was not kept as "no picture".
    QCOMPARE(large.image().size(), QSize(300, 300));
}

// The pictures kept fill their room and make room for the newest: the
// oldest is decoded again when it is shown again, never left blank.
void tst_Club::aFullStoreNeverLeavesALogoBlank()
{
    const QImage fitted = picture(300, 300);
    // This is how many fitted 300 x 300 RGB32 pictures, 360,000 bytes each, fit in the store, plus
    // two. Decoding all of them forces the store to drop at least the oldest.
    const int room = int(LogoStore::maxPictureBytes / fitted.sizeInBytes()) + 2;
    QList<Logo> logos;
    for (int i = 0; i < room; ++i) {
        Logo logo(Club::maxLogoSize());
        logo.readStored(writeBlob(encoded(noise(QSize(300, 300), i), "PNG")));
        QVERIFY(!logo.image().isNull());
        logos << logo;
    }
    // The kept bytes stay within the bound even after more pictures than fit have been decoded.
    QVERIFY(LogoStore::keptBytes() <= LogoStore::maxPictureBytes);
    const int decodes = Logo::decodesRun();
    // The first logo was dropped, so showing it costs one more decode. The last one is still kept
    // and costs none.
    QVERIFY(!logos.first().image().isNull());
    QCOMPARE(Logo::decodesRun(), decodes + 1);
    QVERIFY(!logos.last().image().isNull());
    QCOMPARE(Logo::decodesRun(), decodes + 1);
}

// The same PNG bytes are stored as a raw blob and as writeBlob's text. A blob of the same length
// but no picture must be charged the same.
void tst_Club::readingAndDigestingAStoredLogoAreChargedByItsBytes_data()
{
    QTest::addColumn<SqlCell>("cell");
    const QByteArray bytes = png(noise(QSize(256, 256), 3));
    QTest::newRow("a PNG as a blob") << SqlCell(SqlCell::Blob, bytes);
    QTest::newRow("the program's own text") << SqlCell(SqlCell::Text, writeBlob(bytes).toLatin1());
    QTest::newRow("bytes of no picture as a blob")
        << SqlCell(SqlCell::Blob, QByteArray(bytes.size(), '\x01'));
}

// The action that reads a club's logo is charged for reading its cell, and
// for its digest once it is worked out, by the cell's bytes; a club read
// without its logo charges nothing.
void tst_Club::readingAndDigestingAStoredLogoAreChargedByItsBytes()
{
    // The budget is charged the cell's bytes times Logo::stepsPerReadByte for the read. The digest
    // adds the bytes times stepsPerDigestedByte once, and a second digest adds nothing.
    QFETCH(SqlCell, cell);
    TempDatabase temp;
    QVERIFY(Club::createTable(temp.db()));
    const int id = club("RC Berg").insert(temp.db());
    QVERIFY(temp.db().sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {cell.toValue(), id}));
    const qint64 bytes = cell.bytes().size();
    LogoAction action;
    Club read;
    // The default read leaves the logo out, so nothing is charged.
    QVERIFY(Club::getClubById(temp.db(), read, unsigned(id)));
    QCOMPARE(action.budget().charged(), qint64(0));
    QVERIFY(Club::getClubById(temp.db(), read, unsigned(id), Club::WITH_LOGO));
    QCOMPARE(read.logo.storedCell(), cell);
    QCOMPARE(action.budget().charged(), bytes * Logo::stepsPerReadByte);
    for (int twice = 0; twice < 2; ++twice) {
        read.logo.digest();
        QCOMPARE(action.budget().charged(),
                 bytes * (Logo::stepsPerReadByte + Logo::stepsPerDigestedByte));
    }
}

void tst_Club::everyCellKindIsKeptThroughEditingAndSaving_data()
{
    QTest::addColumn<SqlCell>("cell");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("shown");
    const QImage shown = noise(QSize(40, 30), 1);
    const QByteArray pngBytes = png(shown);
    // The check confirms that the PNG really contains NUL bytes, so the text row built from it
    // must carry them intact.
    QVERIFY(pngBytes.contains('\0'));
    QTest::newRow("raw PNG bytes as a blob") << SqlCell(SqlCell::Blob, pngBytes) << "blob" << true;
    QTest::newRow("raw JPEG bytes as a blob")
        << SqlCell(SqlCell::Blob, encoded(shown, "JPEG")) << "blob" << true;
    QTest::newRow("raw GIF bytes as a blob")
        << SqlCell(SqlCell::Blob, OversizedPicture::gifOfRuns(QSize(40, 30), 40 * 30)) << "blob"
        << true;
    QTest::newRow("the program's own form as a blob")
        << SqlCell(SqlCell::Blob, qCompress(storedLogo(shown))) << "blob" << true;
    QTest::newRow("raw PNG bytes with NUL bytes as a text")
        << SqlCell(SqlCell::Text, pngBytes) << "text" << true;
    QTest::newRow("a text of bytes that are no UTF-8")
        << SqlCell(SqlCell::Text, QByteArray("\xff\xfe\0Logo", 7)) << "text" << false;
    QTest::newRow("an integer") << SqlCell(SqlCell::Integer, "12345") << "integer" << false;
    QTest::newRow("a real") << SqlCell(SqlCell::Real, "0.5") << "real" << false;
    QTest::newRow("NULL") << SqlCell(SqlCell::Null, QByteArray()) << "null" << false;
}

// Whatever a column holds, a club read, changed in another field and saved
// keeps it byte for byte and in its storage class, as an update and as a new
// club, read with its logo or without; the other columns as well.
void tst_Club::everyCellKindIsKeptThroughEditingAndSaving()
{
    // The same cell goes into Logo and into two text fields, Verband and Ort, so non-text values
    // in ordinary fields are covered as well. Types and bytes are recorded before any edit and are
    // the reference for every later check.
    QFETCH(SqlCell, cell);
    QFETCH(QString, type);
    QFETCH(bool, shown);
    TempDatabase temp;
    OrvoDB& db = temp.db();
    QVERIFY(Club::createTable(db));
    const int id = club("RC Berg").insert(db);
    QVERIFY(db.sql("UPDATE vereine SET Logo = ?, Verband = ?, Ort = ? WHERE ID = ?;",
                   {cell.toValue(), cell.toValue(), cell.toValue(), id}));
    QCOMPARE(StoredCells::type(db, "vereine", "Logo", id), type);
    const QStringList columns{"Logo", "Verband", "Ort"};
    QStringList types;
    QList<SqlCell> cells;
    for (const QString& column : columns) {
        types << StoredCells::type(db, "vereine", column, id);
        cells << StoredCells::cell(db, "vereine", column, id);
    }
    // The second pass reads the row again after the first pass's update, so the values must
    // already have survived one save.
    for (const Club::LogoColumn logoColumn : {Club::WITH_LOGO, Club::WITHOUT_LOGO}) {
        Club read;
        QVERIFY(Club::getClubById(db, read, unsigned(id), logoColumn));
        if (logoColumn == Club::WITH_LOGO)
            QCOMPARE(!read.logo.image().isNull(), shown);
        read.contact.setPhone("0711 12345");
        QVERIFY(read.update(db));
        read.id = 0;
        const int copy = read.insert(db);
        QVERIFY(copy > id);
        for (const int row : {id, copy}) {
            for (int column = 0; column < columns.size(); ++column) {
                QCOMPARE(StoredCells::type(db, "vereine", columns.at(column), row),
                         types.at(column));
                QVERIFY2(StoredCells::cell(db, "vereine", columns.at(column), row) ==
                             cells.at(column),
                         qPrintable(columns.at(column)));
            }
            // Only the changed phone is rewritten; it lands in Tel as text in both rows.
            QCOMPARE(StoredCells::cell(db, "vereine", "Tel", row),
                     SqlCell(SqlCell::Text, "0711 12345"));
        }
    }
}

void tst_Club::aClubReadWithoutItsLogoNeverWritesAnotherRowsLogo_data()
{
    QTest::addColumn<QString>("written");
    QTest::newRow("into another database") << "other database";
    QTest::newRow("under another id") << "other id";
    QTest::newRow("after its row was deleted") << "deleted";
}

// A club read without its logo keeps the logo of its own row in its own
// database: an update leaves the column as the row written holds it (and is
// refused in another database), a new club carries its own logo, and one
// whose row is gone is refused, naming why, rather than written without it.
void tst_Club::aClubReadWithoutItsLogoNeverWritesAnotherRowsLogo()
{
    // The setup leaves RC Berg at ownId with its own logo, RC Tal with another logo, and RC Fremd
    // in the other database at the same id as RC Berg with that other logo. The matching id is
    // checked, so only the database tells the rows apart.
    QFETCH(QString, written);
    TempDatabase home;
    TempDatabase other;
    const QString own = writeBlob(storedLogo(picture(40, 30)));
    const QString stranger = writeBlob(storedLogo(picture(20, 20)));
    QVERIFY(Club::createTable(other.db()));
    Club first;
    const int ownId = readWithColumn(home.db(), own, true, first);
    const int strangerRow = storeWithLogo(home.db(), "RC Tal", QByteArray());
    QVERIFY(home.db().sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {stranger, strangerRow}));
    QCOMPARE(storeWithLogo(other.db(), "RC Fremd", QByteArray()), ownId);
    QVERIFY(other.db().sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {stranger, ownId}));
    Club read;
    // The default read leaves the logo unread.
    QVERIFY(Club::getClubById(home.db(), read, unsigned(ownId)));
    QVERIFY(!read.logo.isRead());

    if (written == "other database") {
        QVERIFY(!read.update(other.db()));
        // The refusal names the other database's file in rich-text form.
        QVERIFY(read.refusal().contains(asRichText(other.db().getFileName())));
        QCOMPARE(column(other.db(), ownId), stranger);
        read.id = 0;
        const int copy = read.insert(other.db());
        QVERIFY(copy > ownId);
        QCOMPARE(column(other.db(), copy), own);
    } else if (written == "other id") {
        read.id = strangerRow;
        QVERIFY(read.update(home.db()));
        QCOMPARE(column(home.db(), strangerRow), stranger);
        read.id = 0;
        const int copy = read.insert(home.db());
        QCOMPARE(column(home.db(), copy), own);
    } else {
        QVERIFY(Club::deleteClub(home.db(), unsigned(ownId)));
        QVERIFY(!read.update(home.db()));
        QVERIFY(read.refusal().contains("gelöscht"));
        read.id = 0;
        // The logo can no longer be fetched, so the insert fails with -1 and names the logo. The
        // count shows only RC Tal remains.
        QCOMPARE(read.insert(home.db()), -1);
        QVERIFY(read.refusal().contains("Logo"));
        QCOMPARE(home.db().getCount("vereine"), 1);
    }
    // After the delete there is no row, so column() gives an empty string.
    QCOMPARE(column(home.db(), ownId), written == "deleted" ? QString() : own);
}

void tst_Club::logoIsKeptThroughReadingAndWriting_data()
{
    QTest::addColumn<bool>("withLogo");
    QTest::addColumn<QString>("stored");
    const QByteArray foreign = encoded(picture(40, 30), "JPEG");
    // Chopping 20 bytes removes the IEND chunk and part of the data before it.
    QByteArray cut = storedLogo(picture(40, 30));
    cut.chop(20);
    QTest::newRow("read without its logo, as the program stores it")
        << false << writeBlob(storedLogo(picture(40, 30)));
    QTest::newRow("read without its logo, from another program") << false << writeBlob(foreign);
    QTest::newRow("from another program") << true << writeBlob(foreign);
    QTest::newRow("beyond the bound: a photo PNG of 1400 x 1000 pixels")
        << true << writeBlob(encoded(noise(QSize(1400, 1000), 3), "PNG"));
    QTest::newRow("a PNG of a camera's size, 6000 x 4000 pixels")
        << true << writeBlob(encoded(picture(6000, 4000), "PNG"));
    QTest::newRow("a PNG cut short") << true << writeBlob(cut);
    QTest::newRow("a column that is no stored blob") << true << QString("kein Blob: *?!");
}

// A logo, whatever its bytes and whether or not they were read or shown,
// keeps the column as the row holds it, byte for byte, when its club is
// written again after another change, as an update or as a new club.
void tst_Club::logoIsKeptThroughReadingAndWriting()
{
    // Calling image() attempts a decode before writing, so a failed or too-large decode must not
    // change what is written back.
    QFETCH(bool, withLogo);
    QFETCH(QString, stored);
    TempDatabase temp;
    Club read;
    const int id = readWithColumn(temp.db(), stored, withLogo, read);
    QVERIFY(id > 0);
    QCOMPARE(read.logo.isRead(), withLogo);
    QVERIFY(!read.logo.isEmpty());
    read.logo.image();
    read.Name("RC Berg-Ost");
    QVERIFY(read.update(temp.db()));
    QCOMPARE(column(temp.db(), id), stored);
    read.id = 0;
    read.Name("RC Tal");
    const int copy = read.insert(temp.db());
    QVERIFY(copy > id);
    QCOMPARE(column(temp.db(), copy), stored);

    Club later;
    QVERIFY(Club::getClubById(temp.db(), later, unsigned(id), Club::WITH_LOGO));
    // Reading the row again confirms that the update did write the new name.
    QCOMPARE(later.name(), QString("RC Berg-Ost"));
}

// A club read without its logo brings none to a merge: the other keeps its
// own logo, or none, even when told to take over everything.
void tst_Club::aMergeNeverTakesALogoThatWasNotRead()
{
    TempDatabase temp;
    Club unread;
    // readWithColumn with false reads the club without its logo.
    QVERIFY(readWithColumn(temp.db(), writeBlob(storedLogo(picture(40, 30))), false, unread) > 0);
    for (const bool withLogo : {false, true}) {
        Club own = club("RC Berg");
        if (withLogo)
            QVERIFY(own.logo.setLogo(picture(10, 10)));
        const QByteArray before = own.logo.getData();
        own.merge(unread, true, nullptr);
        // A fresh club's logo counts as read even when it holds nothing, and it stays read after
        // the merge.
        QVERIFY(own.logo.isRead());
        QCOMPARE(own.logo.getData(), before);
    }
}

void tst_Club::anUnreadOrUnshownLogoIsNeverNoLogo_data()
{
    QTest::addColumn<bool>("withLogo");
    QTest::addColumn<QString>("stored");
    QTest::newRow("not read") << false << writeBlob(storedLogo(picture(40, 30)));
    // One byte over Logo::maxStoredBytes puts the stored logo beyond the bound.
    QTest::newRow("beyond the bound")
        << true << writeBlob(QByteArray(int(Logo::maxStoredBytes) + 1, 'x'));
    QTest::newRow("no stored blob") << true << QString("kein Blob");
}

// A merge asks before it replaces a logo it could not read or show; told
// to, it takes the other's.
void tst_Club::anUnreadOrUnshownLogoIsNeverNoLogo()
{
    QFETCH(bool, withLogo);
    QFETCH(QString, stored);
    TempDatabase temp;
    Club read;
    const int id = readWithColumn(temp.db(), stored, withLogo, read);
    QVERIFY(id > 0);
    Club imported = club("RC Berg");
    QVERIFY(imported.logo.setLogo(picture(10, 10)));
    QString report;
    // Merge returns false yet fills the report, so an unshowable logo is treated as a conflict,
    // not as no logo to be filled in. The update after it still writes the column back unchanged.
    QVERIFY(!read.merge(imported, false, &report));
    QCOMPARE(report, QString("<b>Logo</b> ist geändert<br>\n"));
    QVERIFY(read.update(temp.db()));
    QCOMPARE(column(temp.db(), id), stored);
    QVERIFY(read.merge(imported, true, nullptr));
    QCOMPARE(read.logo, imported.logo);
}

void tst_Club::samePictureIsTheSameLogo_data()
{
    QTest::addColumn<QImage>("form");
    QTest::addColumn<bool>("gamma");
    QImage grey(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x)
            grey.setPixel(x, y, qRgb(0, 0, 0) + 0x7f7f7f * ((x / 7 + y / 5) % 3));
    }
    // Each conversion writes the same pixels in a different PNG form. The three greys fit exactly
    // in a palette or in 8-bit grey.
    QTest::newRow("with transparency") << grey.convertToFormat(QImage::Format_ARGB32) << false;
    QTest::newRow("grey") << grey.convertToFormat(QImage::Format_Grayscale8) << false;
    QTest::newRow("palette") << grey.convertToFormat(QImage::Format_Indexed8) << false;
    QTest::newRow("16 bits a channel") << grey.convertToFormat(QImage::Format_RGBA64) << false;
    // As ImageMagick writes a picture by default.
    QTest::newRow("with transparency, gamma of sRGB")
        << grey.convertToFormat(QImage::Format_ARGB32) << true;
    QTest::newRow("16 bits a channel, gamma of sRGB")
        << grey.convertToFormat(QImage::Format_RGBA64) << true;
}

// The same picture stored in other PNG bytes, by another program, is no
// change to the logo the program makes of it: an import asks nothing.
void tst_Club::samePictureIsTheSameLogo()
{
    QFETCH(QImage, form);
    QFETCH(bool, gamma);
    TempDatabase temp;
    QVERIFY(Club::createTable(temp.db()));
    const QByteArray bytes = gamma ? withSrgbGamma(png(form)) : png(form);
    const int id = storeWithLogo(temp.db(), "RC Berg", bytes);
    Club stored;
    QVERIFY(Club::getClubById(temp.db(), stored, unsigned(id), Club::WITH_LOGO));
    Club imported = club("RC Berg");
    QVERIFY(imported.logo.setLogo(form.convertToFormat(QImage::Format_RGB32)));
    // The bytes differ, yet the logos compare equal, so Logo equality goes by the picture, not by
    // the bytes.
    QVERIFY(imported.logo.getData() != stored.logo.getData());
    QCOMPARE(stored.logo, imported.logo);
    QString report;
    QVERIFY(!stored.merge(imported, false, &report));
    QCOMPARE(report, QString());
    Logo fromFile(Club::maxLogoSize());
    QVERIFY(fromFile.setLogo(bytes));
    Logo own(Club::maxLogoSize());
    // A logo set from the foreign file's bytes must equal one read from the program's own stored
    // form of the same picture.
    own.readStored(writeBlob(storedLogo(form)));
    QCOMPARE(fromFile, own);

    QImage other = form.convertToFormat(QImage::Format_RGB32);
    // A single red pixel must be enough to make the logos unequal and have the change reported.
    other.setPixel(0, 0, qRgb(255, 0, 0));
    QVERIFY(imported.logo.setLogo(other));
    QVERIFY(stored.logo != imported.logo);
    QVERIFY(!stored.merge(imported, false, &report));
    QCOMPARE(report, QString("<b>Logo</b> ist geändert<br>\n"));
}

void tst_Club::updateWithoutId()
{
    TempDatabase temp;
    QVERIFY(Club::createTable(temp.db()));
    Club c = club("RC Berg");
    // With id 0 the update is refused with MSG_INVALID_INDEX and writes no row.
    QVERIFY(!c.update(temp.db()));
    QCOMPARE(c.errorId, int(OrvoDB::MSG_INVALID_INDEX));
    QCOMPARE(temp.db().getCount("vereine"), 0);
    // insert sets c.id, so the update that follows finds its row and reports MSG_OK.
    c.insert(temp.db());
    c.verband = "BAY";
    QVERIFY(c.update(temp.db()));
    QCOMPARE(c.errorId, int(OrvoDB::MSG_OK));
    QCOMPARE(temp.db().getCount("vereine"), 1);
}

void tst_Club::failedUpdateReportsDatabaseText()
{
    TempDatabase temp;
    QVERIFY(Club::createTable(temp.db()));
    Club c = club("RC Berg");
    c.insert(temp.db());
    QVERIFY(temp.db().sql("DROP TABLE vereine;"));
    QVERIFY(!c.update(temp.db()));
    // After the table is dropped the update fails. The text built from its errorId must name the
    // table and leave out the method name and the OK message.
    const QString text = RecordTable::failureText("updateVerein()", c.errorId, temp.db());
    QVERIFY(!text.contains("updateVerein"));
    QVERIFY(text.contains("vereine"));
    QVERIFY(!text.contains(OrvoDB::getErrorText(OrvoDB::MSG_OK)));
}

void tst_Club::deleteClubs()
{
    TempDatabase temp;
    QVERIFY(Club::createTable(temp.db()));
    Club a = club("RC Berg");
    Club b = club("SV Cham");
    a.insert(temp.db());
    b.insert(temp.db());
    // Id 0 is refused. deleteAllClubs fails once the table is gone rather than report success.
    QVERIFY(!Club::deleteClub(temp.db(), 0));
    QVERIFY(Club::deleteClub(temp.db(), unsigned(a.id)));
    QCOMPARE(temp.db().getCount("vereine"), 1);
    QVERIFY(Club::deleteAllClubs(temp.db()));
    QCOMPARE(temp.db().getCount("vereine"), 0);
    QVERIFY(temp.db().sql("DROP TABLE vereine;"));
    QVERIFY(!Club::deleteAllClubs(temp.db()));
}

void tst_Club::upgradeOlderTable()
{
    TempDatabase temp;
    QVERIFY(temp.db().sql("CREATE TABLE vereine ( ID INTEGER PRIMARY KEY,Name VARCHAR(32),Verband "
                          "VARCHAR(32),Nummer VARCHAR(16),Fachwart VARCHAR(32),PLZ VARCHAR(10),"
                          "Ort VARCHAR(32),Str VARCHAR(32),Tel VARCHAR(32),Email VARCHAR(64),Fax "
                          "VARCHAR(32));"));
    // Fachwart holds "family, first", and reading splits it into family name and first name.
    QVERIFY(temp.db().sql("INSERT INTO vereine (ID, Name, Fachwart) VALUES (5, 'RC Berg', "
                          "'Müller, Hans');"));
    const QStringList before = temp.columns("vereine");
    QVERIFY(Club::createTable(temp.db()));
    // createTable appends the two missing columns at the end. alterTable then leaves the table at
    // 13 columns.
    QCOMPARE(temp.columns("vereine"), before + QStringList({"Nation", "Logo"}));
    QVERIFY(Club::alterTable(temp.db()));
    QCOMPARE(temp.columns("vereine").size(), 13);

    Club read;
    QVERIFY(Club::getClubById(temp.db(), read, 5, Club::WITH_LOGO));
    QCOMPARE(read.name(), QString("RC Berg"));
    QCOMPARE(read.contact.getFirstname(), QString("Hans"));
    QCOMPARE(read.contact.getFamilyname(), QString("Müller"));
    QVERIFY(read.logo.isEmpty());
    QVERIFY(read.nation.isEmpty());
}

// A file with a logo but without nation gets the nation appended after the
// logo: both stay in their own columns when read, updated and read again.
void tst_Club::olderLayoutKeepsItsFields()
{
    TempDatabase temp;
    QVERIFY(temp.db().sql("CREATE TABLE vereine ( ID INTEGER PRIMARY KEY,Name VARCHAR(32),Verband "
                          "VARCHAR(32),Nummer VARCHAR(16),Fachwart VARCHAR(32),PLZ VARCHAR(10),"
                          "Ort VARCHAR(32),Str VARCHAR(32),Tel VARCHAR(32),Email VARCHAR(64),Fax "
                          "VARCHAR(32),Logo BLOB);"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    Logo logo(Club::maxLogoSize());
    QVERIFY(logo.setLogo(picture));
    QVERIFY(temp.db().sql("INSERT INTO vereine VALUES (5, 'RC Berg', 'BDR', '17', 'Hans Müller', "
                          "'12345', 'Ort', 'Weg 1', '0301', 'rc@berg.de', '0302', ?);",
                          {writeBlob(logo.getData())}));
    // Nation is appended after Logo, so the positions differ from a new table. Reading and
    // updating must go by column name for Fax, Logo and Nation to land right.
    QVERIFY(Club::createTable(temp.db()));

    Club read;
    QVERIFY(Club::getClubById(temp.db(), read, 5, Club::WITH_LOGO));
    QCOMPARE(read.logo.getData(), logo.getData());
    QCOMPARE(read.contact.getFax(), QString("0302"));
    QVERIFY(read.nation.isEmpty());

    read.nation = "GER";
    QVERIFY(read.update(temp.db()));
    Club again;
    QVERIFY(Club::getClubById(temp.db(), again, 5, Club::WITH_LOGO));
    QCOMPARE(again.logo.getData(), logo.getData());
    QCOMPARE(again.nation, QString("GER"));
    QCOMPARE(again.contact.getFax(), QString("0302"));
    // Selecting by name checks the raw row: the nation went into Nation and did not shift Fax.
    QCOMPARE(temp.rows("SELECT Nation, Fax FROM vereine;"), QList<QStringList>({{"GER", "0302"}}));
}

// Every club a file brings is normalised for comparing: a name of 100,000
// characters, half of them removed, is walked once, not copied again for
// every 2,047 characters removed.
void tst_Club::longNameIsNormalisedInOnePass()
{
    // " 1. Nord" has 8 characters, so the name is 2 + 100,000 long. Removing the blanks, the digit
    // and the full stop takes 4 of each 8, leaving "RV" plus 12,500 "Nord", the same as the other
    // name.
    const Club longName = club("RV" + QStringLiteral(" 1. Nord").repeated(12500));
    const Club same = club("RV " + QStringLiteral("Nord").repeated(12500));
    // Comparing same with itself normalises it first, so the counter below counts only longName's
    // pass.
    QVERIFY(same.isSame(same));
    const qint64 before = withoutCharactersVisits();
    QVERIFY(longName.isSame(same));
    // The visit count must equal the name's length, 100,002, which is one visit for each
    // character.
    QCOMPARE(withoutCharactersVisits() - before, qint64(longName.name().size()));
}

// QTEST_MAIN provides main and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_Club)
#include "tst_Club.moc"
