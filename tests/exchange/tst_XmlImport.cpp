#include "support/ClubLimitRows.h"
#include "support/ClubLogoPictures.h"
#include "support/CostlyXml.h"
#include "support/DecodeGate.h"
#include "support/EventTimeout.h"
#include "support/HostileXml.h"
#include "support/NameLimitRows.h"
#include "support/OversizedPicture.h"
#include "support/PictureWorkEnd.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include "exchange/AddressImport.h"
#include "exchange/AddressImportEngine.h"
#include "exchange/GuardedXmlReader.h"
#include "exchange/ImportLogoDecoding.h"
#include "exchange/MeldeImportEngine.h"
#include "exchange/XmlDocumentReader.h"
#include "exchange/XmlImport.h"
#include "exchange/XmlTreeRecords.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "storage/BusyState.h"
#include "storage/OrvoHelpers.h"
#include "storage/PictureBudget.h"
#include "storage/ProgramEnd.h"
#include "support/ImportFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
const QString syntaxBox = QStringLiteral("XmlImport");
const QString formatMessage =
    QStringLiteral("Die Datei enthält nicht das erwartete Datenformat.<br>Wahrscheinlich handelt "
                   "es sich um eine <b>BDR/Kuras XML</b> Meldung.");

// The format message with the line that says why the file was refused.
QString refused(const QString& reason)
{
    return formatMessage + QStringLiteral("<br>Grund: ") + reason;
}

// A file whose root names it a file of this format, refused: said so, with
// what the user can do, and the line that says why.
QString refusedMeldung(const QString& reason)
{
    return QStringLiteral("Die Datei ist eine <b>Tarv XML</b> Meldung, die das Programm so nicht "
                          "liest. Exportieren Sie die Meldung neu, oder bitten Sie den Absender "
                          "darum.<br>Grund: ") +
           reason;
}

const QString tooDeep = QStringLiteral("Die Elemente sind tiefer als 48 Ebenen verschachtelt.");
const QString documentType =
    QStringLiteral("Die Datei enthält eine Dokumenttyp-Deklaration (DOCTYPE), die das Programm "
                   "nicht liest. Löschen Sie die Deklaration aus der Datei, oder bitten Sie den "
                   "Absender um eine Datei ohne sie.");
const QString tooMany = QStringLiteral("Die Elemente, Attribute und Texte der Datei brauchen "
                                       "gelesen zu viel Speicher. Teilen Sie die Datei in kleinere "
                                       "auf.");
const QString notXml = QStringLiteral("Die Datei ist keine XML-Datei.");

QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/") + name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A file of one club, one athlete element and the given parts of one
// "Starter"; the head text goes before "Startpositionen".
QByteArray document(const QString& kopfdaten, const QString& routine = QString(),
                    const QString& head = QString(), int starters = 1)
{
    const QString athlete =
        QStringLiteral("<Sportler><Vorname>Max</Vorname><Nachname>Muster</Nachname>"
                       "<Jahrgang>1995</Jahrgang><Geschlecht>m</Geschlecht></Sportler>");
    QString entries;
    for (int i = 0; i < starters; ++i)
        entries += QStringLiteral("<Starter><Kopfdaten><WBName>Bogen %1</WBName><Verein>RV Nord"
                                  "</Verein>%2%3</Kopfdaten><Wertungsbogen>%4<Aufgestellt>4,50"
                                  "</Aufgestellt></Wertungsbogen></Starter>")
                       .arg(i + 1)
                       .arg(kopfdaten, athlete, routine);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Meldung><Version>20030602"
                          "</Version>%1<Startpositionen><Anzahl>1</Anzahl>%2</Startpositionen>"
                          "</Meldung>\n")
        .arg(head, entries)
        .toUtf8();
}

// The reader's message of the first entry of document(), which it could not
// read for that reason.
QString firstEntryFailed(const QString& reason)
{
    return "Der 1. Wertungsbogen der Datei (<b>Bogen 1</b>):<br>" + reason;
}

// A file of that many entries, each of a club of its own named by digits.
QByteArray clubsOfDigits(int clubs)
{
    QByteArray entries;
    for (int club = 0; club < clubs; ++club)
        entries += "<Starter><Kopfdaten><WBName>Bogen</WBName><Verein>" +
                   QByteArray::number(100000 + club) + "</Verein></Kopfdaten></Starter>";
    return "<Meldung><Startpositionen>" + entries + "</Startpositionen></Meldung>";
}

// A picture of one pixel of the colour, as a logo element's text.
QByteArray logoOf(QRgb colour)
{
    QImage picture(1, 1, QImage::Format_RGB32);
    picture.fill(colour);
    return OversizedPicture::encoded(picture, "PNG").toBase64();
}

QByteArray logos(const QList<QPair<QByteArray, QByteArray>>& clubLogos)
{
    QByteArray elements;
    for (const auto& logo : clubLogos)
        elements += "<Logo Verein=\"" + logo.first + "\">" + logo.second + "</Logo>";
    return elements;
}

// The picture as the club of the number brings it: its bytes of its own by
// the number after the picture's end, which the decoders pass over.
QByteArray copyOf(const QByteArray& picture, int club)
{
    return picture + QByteArray::number(club);
}

// A file of that many clubs named by digits, each with a copy of the
// picture as its logo.
QByteArray clubsWithLogo(int clubs, const QByteArray& picture)
{
    QByteArray elements;
    for (int club = 0; club < clubs; ++club)
        elements += logos({{QByteArray::number(100000 + club), copyOf(picture, club).toBase64()}});
    return clubsOfDigits(clubs).replace("</Meldung>", elements + "</Meldung>");
}

// How many of that many copies of the picture (copyOf) an action of the budget
// reads, one after another, each a club's logo of a file; charged tells the
// steps of all of them.
int readUnder(PictureBudget& budget, const QByteArray& picture, int copies, qint64& charged)
{
    const LogoAction action(budget);
    LogoAction::bringLogos(copies);
    int read = 0;
    charged = 0;
    for (int copy = 0; copy < copies; ++copy) {
        auto refusal = OrvoPicture::Refusal::None;
        qint64 steps = 0;
        Logo logo(Club::maxLogoSize());
        LogoAction::makeBrought(copyOf(picture, copy), logo, refusal, steps);
        charged += steps;
        read += refusal != OrvoPicture::Refusal::BudgetSpent;
    }
    return read;
}

// A picture of smooth colours of its own for the number i, as a drawn logo
// is: it packs to few bytes.
QImage drawing(int i, const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb((x + i) % 256, (y + 3 * i) % 256, (x + y) / 2 % 256));
    }
    return picture;
}

QImage blue(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    return picture;
}

// A logo of 300 x 300 pixels, as a club brings it.
QByteArray blueLogo()
{
    return OversizedPicture::encoded(blue(QSize(300, 300)), "PNG");
}

QString figures(const QList<QPair<QString, QString>>& figureSlots)
{
    QString text;
    for (const auto& slot : figureSlots)
        text += QStringLiteral("<Uebung><LaufendeNummer>%1</LaufendeNummer><Uebungsnummer>%2"
                               "</Uebungsnummer></Uebung>")
                    .arg(slot.first, slot.second);
    return text;
}

// A file of an entry for each club, named as given, and the clubs' logos.
QByteArray entriesWithLogos(const QList<QPair<QByteArray, QByteArray>>& clubLogos)
{
    QByteArray file =
        document("<AK>E</AK>", figures({{"1", "1001a"}}), QString(), clubLogos.size());
    const QByteArray named = "<Verein>RV Nord</Verein>";
    for (const auto& logo : clubLogos)
        file.replace(file.indexOf(named), named.size(), "<Verein>" + logo.first + "</Verein>");
    return file.replace("</Meldung>", logos(clubLogos) + "</Meldung>");
}
} // namespace

// Reading the native registration file: the fixtures, the tolerant lookups
// and defaults, the messages, and damaged or foreign files.
class TestXmlImport : public QObject
{
    Q_OBJECT

private:
    TestEnvironment environment;
    TestFolder folder;

    std::unique_ptr<XmlImport> reader(const QString& name, const QByteArray& bytes)
    {
        return std::make_unique<XmlImport>(folder.write(name, bytes));
    }

    static QStringList tempFiles() { return QDir::temp().entryList(QDir::Files); }

private slots:
    void init() { environment.clearBoxes(); }
    void cleanup() { LogoAction::setFixedWork(LogoAction::maxWork); }

    void readsTheSmallFile()
    {
        auto source = reader("small.xml", fixture("small.xml"));
        QVERIFY(source->import());
        QVERIFY(environment.boxTitles().isEmpty());
        QCOMPARE(source->clubs.size(), 2);
        const Club& nord = source->clubs.at(0);
        QCOMPARE(nord.name(), QString("RV Nord"));
        QCOMPARE(nord.verband, QString("BDR"));
        QCOMPARE(nord.id, -1);
        QCOMPARE(nord.contact.Name(), QString("Eva Kontakt"));
        QCOMPARE(nord.contact.getCode(), QString("12345"));
        QCOMPARE(nord.contact.getCity(), QString("Nord/Stadt"));
        QCOMPARE(nord.contact.getPhone(), QString("0123 456"));
        QCOMPARE(source->clubs.at(1).contact.getEmail(), QString("eva@nord.de"));
        QVERIFY(nord.logo.isEmpty());
        QVERIFY(source->clubs.at(1).logo.isEmpty());

        QCOMPARE(source->athletes.size(), 2);
        const Athlete& max = source->athletes.at(0);
        QCOMPARE(max.getBirthday(), QDate(1995, 3, 7));
        QCOMPARE(max.licence().text(), QString("10012345670"));
        QCOMPARE(max.getClub(), -1);
        QCOMPARE(source->athletes.at(1).getClub(), -2);
        QCOMPARE(source->athletes.at(1).getBirthday(), QDate(2006, 11, 30));

        QCOMPARE(source->competitors.size(), 2);
        const ACCompetitorData& first = source->competitors.at(0);
        QCOMPARE(first.id, ID(1));
        QCOMPARE(first.clubId, -1);
        QCOMPARE(first.wbName, QString("Max Muster"));
        QCOMPARE(first.figure(4), QString("1005a"));
        QCOMPARE(first.figure(2), QString());
        QCOMPARE(first.givenPoints, 450);
        QCOMPARE(int(first.team.bestPoints), 12345);
        QCOMPARE(first.team.bestDate, QDate(2021, 9, 12));
        QCOMPARE(first.team.regulars, QList<int>{-1});
        QCOMPARE(int(source->competitors.at(1).ageClass()), 6);
        QCOMPARE(int(source->competitors.at(1).gender()), 2);

        Competition competition;
        QVERIFY(source->ImportWettbewerb(competition));
        QCOMPARE(competition.veranstalter, QString("  "));
        QCOMPARE(competition.date, QDate(2022, 5, 20));
        QCOMPARE(source->getReglementVersion(), 2012);

        QVERIFY(source->import());
        QCOMPARE(source->clubs.size(), 2);
        QCOMPARE(source->athletes.size(), 2);
        QCOMPARE(source->competitors.size(), 2);
    }

    void theFileIsReadOutsideTheWindowsThread_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "small.xml";
        QTest::newRow("packed") << "small.xqz";
    }

    // Unpacking and parsing the file run in a worker while the window's
    // thread waits for it in the busy state.
    void theFileIsReadOutsideTheWindowsThread()
    {
        QFETCH(QString, name);
        const QByteArray text = fixture("small.xml");
        const int parses = GuardedXmlReader::windowThreadParsesRun();
        const int waits = BusyState::waitsRun();
        auto source = reader(name, name.endsWith("xqz") ? qCompress(text, 9) : text);
        QCOMPARE(GuardedXmlReader::windowThreadParsesRun(), parses);
        QVERIFY(BusyState::waitsRun() > waits);
        QVERIFY(source->import());
        QCOMPARE(source->clubs.size(), 2);
        QCOMPARE(source->competitors.size(), 2);
    }

    // The records of the parsed file are made in the parse's worker too, and
    // the window's thread only takes them: none is made there, on import
    // and on a second import.
    void theRecordsOfAFileAreMadeOutsideTheWindowsThread()
    {
        const int made = XmlTreeRecords::windowThreadRecordsRun();
        auto source = reader("small.xml", fixture("small.xml"));
        for (int run = 0; run < 2; ++run) {
            QVERIFY(source->import());
            QCOMPARE(source->athletes.size(), 2);
            QCOMPARE(source->competitors.size(), 2);
        }
        QCOMPARE(XmlTreeRecords::windowThreadRecordsRun(), made);
    }

    void theTreeIsGoneBeforeTheMemoryIsGivenBack_data()
    {
        theFileIsReadOutsideTheWindowsThread_data();
    }

    // The tree holds many times the records' memory: once its records are
    // made, nothing holds it when the worker gives the memory back, else
    // the allocator keeps what it freed later. A node of the tree kept
    // here loses its parent as the tree goes.
    void theTreeIsGoneBeforeTheMemoryIsGivenBack()
    {
        QFETCH(QString, name);
        const QByteArray text = fixture("small.xml");
        QDomNode kept;
        bool looked = false;
        bool heldThen = true;
        XmlImport::setTreeLooks(
            {[&kept](const QDomDocument& tree) { kept = tree.documentElement().firstChild(); },
             [&] {
                 looked = true;
                 heldThen = !kept.parentNode().isNull();
             }});
        const auto noLooks = qScopeGuard([] { XmlImport::setTreeLooks({}); });
        auto source = reader(name, name.endsWith("xqz") ? qCompress(text, 9) : text);
        QVERIFY(!kept.isNull());
        QVERIFY(looked);
        QVERIFY(!heldThen);
        QVERIFY(source->import());
        QCOMPARE(source->competitors.size(), 2);
    }

    // A program asked to end makes no further record of a file already
    // parsed, and reads no further piece of one: the import stores nothing
    // of the file and says why.
    void theProgramsEndStopsTheReadingAndStoresNothing()
    {
        const QByteArray file = document("<AK>E</AK>", figures({{"1", "1001a"}}), QString(), 7000);
        QVERIFY(file.size() > 2 * GuardedXmlReader::pieceSize);
        QDomDocument tree;
        QVERIFY(XmlDocumentReader::load(file, tree));
        const int made = XmlTreeRecords::windowThreadRecordsRun();
        ProgramEnd::ask();
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        XmlTreeRecords records(tree, "ende.xml", QString(), false);
        tree.clear();
        QVERIFY(!records.import());
        QVERIFY(records.stoppedForEnd());
        QCOMPARE(XmlTreeRecords::windowThreadRecordsRun(), made);

        auto source = reader("ende.xml", file);
        ImportFixture fixture;
        MeldeImportEngine engine;
        QVERIFY(
            !engine.ImportMeldung(source.get(), fixture.db, &fixture.ruleset, true, false, false));
        QVERIFY2(engine.errorText.contains("Die Datei wurde nicht übernommen. Nichts aus der "
                                           "Datei wurde gespeichert.<br>Grund: Das Programm "
                                           "wird beendet"),
                 qPrintable(engine.errorText));
        OrvoDBList<Club> clubs;
        QVERIFY(fixture.db.getClubs(clubs, nullptr, Club::UNSORTED));
        QCOMPARE(clubs.size(), 0);
        OrvoDBList<Athlete> athletes;
        QVERIFY(fixture.db.getAthletes(athletes, nullptr, Athlete::BY_NACHNAME));
        QCOMPARE(athletes.size(), 0);
        QVERIFY(source->competitors.isEmpty());
    }

    void logosGoToTheClubsTheyName()
    {
        QByteArray text = fixture("small.xml");
        const QByteArray png =
            QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8A"
                                   "AAAMBAQDJ/pLvAAAAAElFTkSuQmCC");
        text.replace("LOGO", png.toBase64());
        auto source = reader("logo.xml", text);
        QVERIFY(source->importClubs());
        QVERIFY(source->clubs.at(0).logo.isEmpty());
        QVERIFY(!source->clubs.at(1).logo.isEmpty());
    }

    void oversizedLogoIsSkippedUndecoded_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::newRow("PNG") << OversizedPicture::png();
        QTest::newRow("GIF screen") << OversizedPicture::gif();
    }
    void oversizedLogoIsSkippedUndecoded()
    {
        QFETCH(QByteArray, picture);
        QByteArray text = fixture("small.xml");
        text.replace("LOGO", picture.toBase64());
        auto source = reader("logo.xml", text);
        QVERIFY(source->importClubs());
        QCOMPARE(source->clubs.size(), 2);
        QVERIFY(source->clubs.at(1).logo.isEmpty());
    }

    // Every logo of a club was decoded, each replacing the one before.
    void eachClubDecodesTheLastLogoNamingItOnce_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("decoded");
        QTest::addColumn<QRgb>("colour");
        const QByteArray blue = logoOf(qRgb(0, 0, 255));
        const QByteArray red = logoOf(qRgb(255, 0, 0));
        QTest::newRow("ten logos of the club")
            << logos({{"RV Nord", blue}}).repeated(9) + logos({{"RV Nord", red}}) << 1
            << qRgb(255, 0, 0);
        QTest::newRow("logos of unknown clubs after it")
            << logos({{"RV Nord", blue}}) + logos({{"RV Süd", red}}).repeated(10) << 1
            << qRgb(0, 0, 255);
        QTest::newRow("the last logo no picture")
            << logos({{"RV Nord", blue}}).repeated(9) + logos({{"RV Nord", "AAAA"}}) << 1
            << QRgb(0);
        QTest::newRow("logos of no club") << logos({{"RV Ost", blue}}).repeated(10) << 0 << QRgb(0);
    }

    void eachClubDecodesTheLastLogoNamingItOnce()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, decoded);
        QFETCH(QRgb, colour);
        auto source = reader("logos.xml", document("<AK>E</AK>", QString(), head));
        QVERIFY(source->importClubs());
        QCOMPARE(source->logosDecoded(), decoded);
        const Logo& logo = source->clubs.at(0).logo;
        QCOMPARE(logo.isEmpty(), colour == 0);
        if (colour != 0)
            QCOMPARE(logo.image().pixel(0, 0), colour);
    }

    // A logo left out was named in the debug log only; a damaged one was
    // taken whole, its missing part grey, and one that did not decode was
    // logged as imported.
    void aLogoLeftOutIsReported_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QString>("why");
        const QString damaged = "Das Bild ist beschädigt oder unvollständig.";
        QTest::newRow("too large") << OversizedPicture::png() << "Das Bild ist zu groß.";
        QTest::newRow("too much work")
            << OversizedPicture::jpeg()
            << "Das Bild ist ungewöhnlich aufgebaut und verlangt zum Lesen zu viel Arbeit.";
        const QByteArray jpeg = OversizedPicture::encoded(blue(QSize(320, 240)), "JPEG");
        QTest::newRow("JPEG cut to a third") << jpeg.left(jpeg.size() / 3) << damaged;
        QTest::newRow("JPEG failing at its last scan")
            << OversizedPicture::jpegFailingAtItsLastScan(QSize(64, 64), 4, 9) << damaged;
        QTest::newRow("PNG whose stream lacks its end")
            << OversizedPicture::pngWithoutStreamEnd(blue(QSize(320, 240)), 64) << damaged;
        const QByteArray gif = OversizedPicture::gifOfRuns(QSize(640, 480), 640 * 480);
        QTest::newRow("GIF cut in its codes") << gif.left(gif.size() / 2) << damaged;
        QTest::newRow("arithmetic-coded JPEG")
            << OversizedPicture::jpegOfEmptyScans(QSize(320, 240), 3, 1, true)
            << "Das Bild ist in einer Kodierung gespeichert, die das Programm nicht liest.";
        QTest::newRow("no picture")
            << QByteArray("no picture") << "Die Daten sind kein lesbares Bild.";
    }

    void aLogoLeftOutIsReported()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QString, why);
        auto source = reader("logo.xml", document("<AK>E</AK>", figures({{"1", "1001a"}}),
                                                  logos({{"RV Nord", picture.toBase64()}})));
        ImportFixture fixture;
        MeldeImportEngine engine;
        engine.skipFaultyAthletes = true;
        engine.ImportMeldung(source.get(), fixture.db, &fixture.ruleset, true, false, false);
        QVERIFY(fixture.count("vereine") == 1);
        QVERIFY(source->clubs.at(0).logo.isEmpty());
        const QString report = environment.boxTexts().join('\n');
        QVERIFY2(
            report.contains("Das Logo des Vereins <b>RV Nord</b> wurde nicht übernommen: " + why),
            qPrintable(report));
    }

    void anEmptyLogoElementIsNoLogoLeftOut_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blanks and a line break") << QByteArray("  \n ");
    }

    // An element without data gives no logo, and no line in the report.
    void anEmptyLogoElementIsNoLogoLeftOut()
    {
        QFETCH(QByteArray, text);
        auto source = reader("logo.xml", document("<AK>E</AK>", figures({{"1", "1001a"}}),
                                                  logos({{"RV Nord", text}})));
        ImportFixture fixture;
        MeldeImportEngine engine;
        engine.skipFaultyAthletes = true;
        engine.ImportMeldung(source.get(), fixture.db, &fixture.ruleset, true, false, false);
        QCOMPARE(fixture.count("vereine"), 1);
        QVERIFY(source->clubs.at(0).logo.isEmpty());
        const QString report = environment.boxTexts().join('\n');
        QVERIFY2(!report.contains("Logo"), qPrintable(report));
    }

    void theSamePictureInOtherBytesIsNoChangedLogo_data()
    {
        QTest::addColumn<QImage>("stored");
        const QImage picture = blue(QSize(40, 30));
        QTest::newRow("palette") << picture.convertToFormat(QImage::Format_Indexed8);
        QTest::newRow("with transparency") << picture.convertToFormat(QImage::Format_ARGB32);
        QTest::newRow("16 bits a channel") << picture.convertToFormat(QImage::Format_RGBA64);
        QTest::newRow("grey") << QImage(picture).convertToFormat(QImage::Format_Grayscale8);
    }

    // A club whose stored logo another program wrote, importing the same
    // picture: nothing is asked about the logo.
    void theSamePictureInOtherBytesIsNoChangedLogo()
    {
        QFETCH(QImage, stored);
        ImportFixture fixture;
        LogoStore::forget();
        Club club;
        club.Name("RV Nord");
        const int id = fixture.db.insertClub(club);
        QVERIFY(fixture.db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;",
                               {writeBlob(OversizedPicture::encoded(stored, "PNG")), id}));
        const QImage imported = stored.convertToFormat(QImage::Format_RGB32);
        auto source = reader(
            "logo.xml",
            document("<AK>E</AK>", figures({{"1", "1001a"}}),
                     logos({{"RV Nord", OversizedPicture::encoded(imported, "PNG").toBase64()}})));
        MeldeImportEngine engine;
        engine.skipFaultyAthletes = true;
        engine.ImportMeldung(source.get(), fixture.db, &fixture.ruleset, true, false, false);
        QCOMPARE(fixture.count("vereine"), 1);
        const QString report = environment.boxTexts().join('\n');
        QVERIFY2(!report.contains("Logo"), qPrintable(report));
    }

    // The logos of a file shared a budget of pixels that a picture charged
    // once it had decoded: one that failed after all the decoder's work cost
    // nothing, nor did the blocks a JPEG's scans walk beyond its pixels. Now
    // each is charged before it is decoded, and those that ask more than
    // each club's logo, the fixed part and the file's bytes pay for find
    // the budget spent; those that ask less are all read (flat drawings of
    // 1500 x 1500 pixels with alpha found it spent while parts of it lay
    // unused).
    void theLogosOfAFileShareOneBudgetOfWork_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<int>("clubs");
        QTest::addColumn<QString>("why");
        QTest::addColumn<bool>("spent");
        const QString damaged = "Das Bild ist beschädigt oder unvollständig.";
        QTest::newRow("PNG of 1500 x 1500 pixels with alpha")
            << OversizedPicture::encoded(
                   blue(QSize(1500, 1500)).convertToFormat(QImage::Format_ARGB32), "PNG")
            << 40 << QString() << false;
        QTest::newRow("PNG whose stream lacks its end")
            << OversizedPicture::pngWithoutStreamEnd(blue(QSize(2000, 2000)), 64) << 14 << damaged
            << false;
        QTest::newRow("JPEG failing at its last scan")
            << OversizedPicture::jpegFailingAtItsLastScan(QSize(2280, 2280), 4, 99) << 12 << damaged
            << true;
        QTest::newRow("JPEG of 1 x 16384 sampled 4x1, 4x1, 2x1 in 100 scans")
            << OversizedPicture::jpegOfSampledScans(QSize(1, 16384), {0x41, 0x41, 0x21}, 100) << 26
            << QString() << false;
    }
    void theLogosOfAFileShareOneBudgetOfWork()
    {
        QFETCH(QByteArray, picture);
        QFETCH(int, clubs);
        QFETCH(QString, why);
        const QByteArray file = clubsWithLogo(clubs, picture);
        // The small file brings little: the fixed part and each club's
        // logo pay for the most. Actions are made as large as one picture
        // of another format than PNG may ask, so that few logos spend them.
        const qint64 fixed = OrvoPicture::maxWork + LogoAction::maxStoredLogoWork;
        LogoAction::setFixedWork(fixed);
        const qint64 budget = fixed + LogoAction::stepsPerBroughtByte * file.size();
        PictureBudget alone(budget);
        qint64 charged = 0;
        const int decoded = readUnder(alone, picture, clubs, charged);
        QTEST(decoded < clubs, "spent");
        auto source = reader("logos.xml", file);
        QVERIFY(source->importClubs());
        QCOMPARE(source->logosDecoded(), decoded);
        // The logos that found too little left were walked, not decoded.
        QCOMPARE(source->logoWorkCharged(), charged);
        QVERIFY(source->logoWorkCharged() <= budget + clubs * LogoAction::stepsPerLogo);
        QStringList leftOut;
        for (int club = 0; club < clubs; ++club) {
            const QString named = QString("Das Logo des Vereins <b>%1</b> wurde nicht übernommen: ")
                                      .arg(100000 + club);
            if (club >= decoded)
                leftOut << named + "Die Logos der Datei verlangen zusammen zu viel Arbeit.";
            else if (!why.isEmpty())
                leftOut << named + why;
            QCOMPARE(source->clubs.at(club).logo.isEmpty(), club >= decoded || !why.isEmpty());
        }
        QCOMPARE(source->leftOut, leftOut);
    }

    void aFileOfOrdinaryLogosIsComparedInFull_data()
    {
        QTest::addColumn<int>("clubs");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("everyThird");
        QTest::addColumn<bool>("smooth");
        QTest::newRow("photos") << 15 << QSize(300, 300) << QSize(600, 600) << false;
        // Pictures of few bytes bring little: making their logos must be
        // charged no more than it costs for the fixed part to pay for all.
        QTest::newRow("many small drawings") << 200 << QSize(120, 90) << QSize(120, 90) << true;
    }

    // A file of clubs whose logos are ordinary pictures, each stored by
    // another program in other bytes: the file's logos and their
    // comparisons are one action, which the file's and the stored logos'
    // bytes let take enough to compare every one, and no same picture asks.
    void aFileOfOrdinaryLogosIsComparedInFull()
    {
        QFETCH(int, clubs);
        QFETCH(QSize, size);
        QFETCH(QSize, everyThird);
        QFETCH(bool, smooth);
        ImportFixture fixture;
        QList<QPair<QByteArray, QByteArray>> clubLogos;
        for (int i = 0; i < clubs; ++i) {
            const QSize sized = i % 3 == 0 ? everyThird : size;
            const QImage picture = smooth ? drawing(i, sized) : ClubLogoPictures::photo(i, sized);
            Club stored;
            stored.Name(QString::number(100000 + i));
            const int id = fixture.db.insertClub(stored);
            const QImage other = picture.convertToFormat(QImage::Format_ARGB32);
            QVERIFY(fixture.db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;",
                                   {writeBlob(OversizedPicture::encoded(other, "PNG")), id}));
            clubLogos << qMakePair(QByteArray::number(100000 + i),
                                   OversizedPicture::encoded(picture, "PNG").toBase64());
        }
        // An entry of an athlete for each club, so that the import keeps it.
        auto source = reader("logos.xml", entriesWithLogos(clubLogos));
        LogoStore::forget();
        const int actions = LogoAction::actionsRun();
        AddressImportEngine engine;
        engine.skipFaultyAthletes = true;
        QVERIFY(engine.ImportAddress(source.get(), fixture.db, true));
        QCOMPARE(LogoAction::actionsRun() - actions, 1);
        QCOMPARE(source->logosDecoded(), clubs);
        const QString said = engine.report + environment.boxTexts().join('\n');
        QVERIFY2(!said.contains("Logo"), qPrintable(said));
    }

    // Clubs that bring the same bytes share one logo, decoded and made
    // once: many copies of a costly picture ask the work of one.
    void theSameBytesAreDecodedOnceForAllClubs()
    {
        const QByteArray sampled =
            OversizedPicture::jpegOfSampledScans(QSize(1, 16384), {0x41, 0x41, 0x21}, 100);
        const int clubs = 200;
        QByteArray elements;
        for (int club = 0; club < clubs; ++club)
            elements += logos({{QByteArray::number(100000 + club), sampled.toBase64()}});
        auto source =
            reader("same.xml", clubsOfDigits(clubs).replace("</Meldung>", elements + "</Meldung>"));
        QVERIFY(source->importClubs());
        QCOMPARE(source->logosDecoded(), 1);
        QCOMPARE(source->leftOut, QStringList());
        for (const Club& club : qAsConst(source->clubs))
            QVERIFY(!club.logo.isEmpty());
    }

    void everyOrdinaryLogoOfAFileIsTaken_data()
    {
        QTest::addColumn<ClubLogoPictures::Kind>("kind");
        QTest::addColumn<int>("clubs");
        QTest::addColumn<bool>("packed");
        QTest::addColumn<bool>("registration");
        // Each more clubs than the file's bytes and the fixed part paid for
        // when a logo had no part of its own.
        const struct
        {
            ClubLogoPictures::Kind kind;
            int clubs;
            const char* name;
        } kinds[] = {
            {ClubLogoPictures::Kind::Flat, 80, "flat"},
            {ClubLogoPictures::Kind::FlatPalette, 80, "flat, palette"},
            {ClubLogoPictures::Kind::FlatAlpha, 60, "flat, alpha"},
            {ClubLogoPictures::Kind::TwoColours, 80, "two colours"},
            {ClubLogoPictures::Kind::LargePalette, 40, "large, palette"},
            {ClubLogoPictures::Kind::LargeAlpha, 30, "large, alpha"},
            {ClubLogoPictures::Kind::Mixed, 80, "photos and drawings"},
        };
        // Each kind in both packings, one through each import.
        for (const auto& kind : kinds) {
            for (const bool packed : {false, true})
                QTest::addRow("%s, %s", kind.name, packed ? "xqz, registration" : "xml, addresses")
                    << kind.kind << kind.clubs << packed << packed;
        }
    }

    // A file of many clubs, each with a logo as clubs have them, however
    // well it packs: every logo is taken, as plain file and packed, through
    // either import, and the work stays within the fixed part or the
    // file's bytes, and a logo's own part for each.
    void everyOrdinaryLogoOfAFileIsTaken()
    {
        QFETCH(ClubLogoPictures::Kind, kind);
        QFETCH(int, clubs);
        QFETCH(bool, packed);
        QFETCH(bool, registration);
        QList<QPair<QByteArray, QByteArray>> clubLogos;
        for (int i = 0; i < clubs; ++i)
            clubLogos << qMakePair(QByteArray::number(100000 + i),
                                   ClubLogoPictures::file(kind, i).toBase64());
        const QByteArray file = entriesWithLogos(clubLogos);
        auto source = packed ? reader("logos.xqz", qCompress(file, 9)) : reader("logos.xml", file);
        ImportFixture fixture;
        if (registration) {
            MeldeImportEngine engine;
            engine.skipFaultyAthletes = true;
            engine.ImportMeldung(source.get(), fixture.db, &fixture.ruleset, true, false, false);
        } else {
            AddressImportEngine engine;
            engine.skipFaultyAthletes = true;
            QVERIFY(engine.ImportAddress(source.get(), fixture.db, true));
        }
        QCOMPARE(source->leftOut, QStringList());
        QCOMPARE(source->logosDecoded(), clubs);
        OrvoDBList<Club> stored;
        QVERIFY(fixture.db.getClubs(stored, nullptr, Club::UNSORTED));
        QCOMPARE(stored.size(), clubs);
        for (const Club& listed : qAsConst(stored)) {
            Club club;
            QVERIFY(fixture.db.getClubById(club, unsigned(listed.id), Club::WITH_LOGO));
            QVERIFY2(!club.logo.isEmpty(), qPrintable(club.name()));
        }
        QVERIFY(source->logoWorkCharged() <= LogoAction::maxWork +
                                                 LogoAction::stepsPerBroughtByte * file.size() +
                                                 clubs * LogoAction::stepsPerLogo);
    }

    // The file's bytes let its logos take more, as read: a packed file
    // brings what it unpacks to, so that the same content gives the same
    // logos in either packing. The fixed part is made small, so that the
    // bytes decide: a comment of 32 KB pays for some of the logos beyond
    // their parts, and packs into a few bytes.
    void aPackedFileBringsWhatItUnpacksTo()
    {
        QByteArray file = clubsWithLogo(
            12, OversizedPicture::encoded(
                    blue(QSize(1500, 1500)).convertToFormat(QImage::Format_ARGB32), "PNG"));
        file.replace("</Meldung>", "<!--" + QByteArray(1 << 15, 'x') + "--></Meldung>");
        const QByteArray packed = qCompress(file, 9);
        QVERIFY(packed.size() < file.size() / 10);
        LogoAction::setFixedWork(0);
        const auto fixedBack = qScopeGuard([] { LogoAction::setFixedWork(LogoAction::maxWork); });
        auto plainFile = reader("logos.xml", file);
        QVERIFY(plainFile->importClubs());
        auto packedFile = reader("logos.xqz", packed);
        QVERIFY(packedFile->importClubs());
        QVERIFY(plainFile->logosDecoded() > 0 && plainFile->logosDecoded() < 12);
        QCOMPARE(packedFile->logosDecoded(), plainFile->logosDecoded());
        QCOMPARE(packedFile->leftOut, plainFile->leftOut);
    }

    // The logos are made by workers while the window's thread turns its
    // event loop: each worker waits at its gate until a timer of the
    // window's thread lets it go.
    void logosAreMadeByWorkersWhileTheWindowsEventsRun()
    {
        const int clubs = 4;
        QSemaphore letGo;
        std::atomic<int> letThrough{0};
        PictureWork::setGate([&] { letThrough += letGo.tryAcquire(1, eventTimeoutMs); });
        const auto ungate = qScopeGuard([] { PictureWork::setGate(nullptr); });
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&letGo] { letGo.release(); });
        timer.start(0);
        const int byWorkers = ImportLogoDecoding::madeByWorkersRun();
        auto source = reader("logos.xml", clubsWithLogo(clubs, blueLogo()));
        QVERIFY(source->importClubs());
        timer.stop();
        QCOMPARE(int(letThrough), clubs);
        QCOMPARE(ImportLogoDecoding::madeByWorkersRun() - byWorkers, clubs);
        QCOMPARE(source->leftOut, QStringList());
        for (const Club& club : qAsConst(source->clubs))
            QVERIFY(!club.logo.isEmpty());
    }

    // The base64 texts of a file's logos were decoded on Qt's pool, whose
    // threads are counted from the machine, not from the processors the
    // process may use, with the window's thread blocked and decoding its
    // share: they are decoded on the picture workers, within the affinity.
    void theLogosTextsAreDecodedByThePictureWorkers()
    {
        const int clubs = 20;
        const QByteArray pixel = OversizedPicture::encoded(blue(QSize(1, 1)), "PNG");
        const int outside = ImportLogoDecoding::textsOutsideWorkersRun();
        auto source = reader("logos.xml", clubsWithLogo(clubs, pixel));
        QVERIFY(source->importClubs());
        QCOMPARE(ImportLogoDecoding::textsOutsideWorkersRun(), outside);
        QCOMPARE(source->leftOut, QStringList());
        for (const Club& club : qAsConst(source->clubs))
            QVERIFY(!club.logo.isEmpty());
    }

    // An import keeps the logos it took as the bytes it writes, not as
    // pictures: a file of hundreds of logos would hold each one's picture
    // (up to 352 KB) beside the bytes until its last logo is made.
    void anImportKeepsItsLogosAsBytesOnly()
    {
        const int pictures = 3;
        QVector<QByteArray> bytes;
        for (int picture = 0; picture < pictures; ++picture)
            bytes << copyOf(blueLogo(), picture);
        const LogoAction action;
        LogoAction::bringLogos(pictures);
        ImportLogoDecoding decoding(bytes, Club::maxLogoSize());
        QVERIFY(decoding.run());
        for (int picture = 0; picture < pictures; ++picture) {
            const LogoAction::Made& made = decoding.made(picture);
            QVERIFY(made.decoded);
            QVERIFY(!made.logo.getData().isEmpty());
            QVERIFY(made.fitted.isNull());
        }
    }

    // The workers that make a file's logos pack them for their writes, once
    // a picture however many clubs bring it, so that the writes in the
    // window's thread pack none.
    void theWorkersPackTheLogosForTheirWrites()
    {
        const int pictures = 3;
        QList<QPair<QByteArray, QByteArray>> clubLogos;
        for (int club = 0; club <= pictures; ++club)
            clubLogos << qMakePair(QByteArray::number(100000 + club),
                                   copyOf(blueLogo(), club % pictures).toBase64());
        auto source = reader("logos.xml", entriesWithLogos(clubLogos));
        const int packs = Logo::packsRun();
        QVERIFY(source->importClubs());
        QCOMPARE(Logo::packsRun() - packs, pictures);
        ImportFixture fixture;
        AddressImportEngine engine;
        engine.skipFaultyAthletes = true;
        QVERIFY(engine.ImportAddress(source.get(), fixture.db, true));
        QCOMPARE(Logo::packsRun() - packs, 2 * pictures);
        OrvoDBList<Club> stored;
        QVERIFY(fixture.db.getClubs(stored, nullptr, Club::UNSORTED, Club::WITH_LOGO));
        QCOMPARE(stored.size(), pictures + 1);
        for (const Club& club : qAsConst(stored))
            QCOMPARE(club.logo.storedText(), blobText(source->clubs.first().logo.getData()));
    }

    // "Abbrechen" in the box shown while the logos are made stops the import
    // before anything is written, and the user is told so.
    void cancellingWhileTheLogosAreMadeStoresNothing()
    {
        const int clubs = 3;
        QSemaphore letGo;
        PictureWork::setGate([&letGo] { letGo.tryAcquire(1, eventTimeoutMs); });
        const auto ungate = qScopeGuard([] { PictureWork::setGate(nullptr); });
        bool cancelled = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!box || cancelled)
                return;
            const auto buttons = box->findChildren<QAbstractButton*>();
            for (QAbstractButton* button : buttons) {
                if (button->text() == "Abbrechen")
                    button->click();
            }
            cancelled = true;
            letGo.release(clubs);
        });
        timer.start(1);
        QList<QPair<QByteArray, QByteArray>> clubLogos;
        for (int club = 0; club < clubs; ++club)
            clubLogos << qMakePair(QByteArray::number(100000 + club),
                                   copyOf(blueLogo(), club).toBase64());
        auto source = reader("logos.xml", entriesWithLogos(clubLogos));
        ImportFixture fixture;
        MeldeImportEngine engine;
        QVERIFY(
            !engine.ImportMeldung(source.get(), fixture.db, &fixture.ruleset, true, false, false));
        QVERIFY(cancelled);
        QVERIFY2(engine.errorText.contains("Sie haben den Import abgebrochen, während die Logos "
                                           "der Datei gelesen wurden."),
                 qPrintable(engine.errorText));
        OrvoDBList<Club> stored;
        QVERIFY(fixture.db.getClubs(stored, nullptr, Club::UNSORTED));
        QCOMPARE(stored.size(), 0);
        QVERIFY(source->competitors.isEmpty());
    }

    // An import cancelled while its logo is decoded leaves the worker to end
    // alone; the program ended then waits for it, and nothing of the logo
    // reaches the import.
    void anImportEndedWhileItsLogoIsDecodedLeavesNoWorkerBehind()
    {
        const ProcessorsLimit one(1);
        DecodeGate gate;
        QTimer cancelling;
        // A cancel that came before the logo's work reached its worker
        // would drop the work unstarted, leaving nothing for the end.
        QObject::connect(&cancelling, &QTimer::timeout, [&gate] {
            auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (box && gate.holdsOne())
                emit box->canceled();
        });
        cancelling.start(1);
        auto source = reader("logos.xml", clubsWithLogo(1, blueLogo()));
        LogoStore::forget();
        QVERIFY(!source->importClubs());
        cancelling.stop();
        QVERIFY(gate.waitForOne());
        QCOMPARE(endPictureWorkWhileHeld(gate), 1);
        QCOMPARE(PictureWork::atWork(), 0);
        source.reset();
        QVERIFY(pictureWorkSettled());
        QCOMPARE(LogoStore::keptBytes(), 0);
    }

    // Which logos a file's budget takes does not hang on the workers'
    // timing: a file of costly logos and small ones between them, more than
    // its budget pays for, leaves out the same logos, with the same work,
    // read twice, plain and packed, as logos made one after another, each
    // made once.
    void theLogosTakenDoNotHangOnTheWorkers()
    {
        // Actions of no fixed part, so that a few logos spend what the
        // file's bytes and logos pay for.
        const qint64 fixedWork = 0;
        LogoAction::setFixedWork(fixedWork);
        const auto restore = qScopeGuard([] { LogoAction::setFixedWork(LogoAction::maxWork); });
        const int clubs = 16;
        // JPEGs that fail at their last scan, after all the decoder's work.
        const QByteArray large =
            OversizedPicture::jpegFailingAtItsLastScan(QSize(2280, 2280), 4, 99);
        QList<QPair<QByteArray, QByteArray>> clubLogos;
        QList<QByteArray> pictures;
        for (int club = 0; club < clubs; ++club) {
            pictures << (club % 4 == 3 ? copyOf(blueLogo(), club) : copyOf(large, club));
            clubLogos << qMakePair(QByteArray::number(100000 + club), pictures.last().toBase64());
        }
        const QByteArray file =
            clubsOfDigits(clubs).replace("</Meldung>", logos(clubLogos) + "</Meldung>");
        PictureBudget alone(fixedWork + LogoAction::stepsPerBroughtByte * file.size());
        qint64 charged = 0;
        QList<bool> taken;
        bool spent = false;
        {
            const LogoAction action(alone);
            LogoAction::bringLogos(clubs);
            for (const QByteArray& picture : qAsConst(pictures)) {
                auto refusal = OrvoPicture::Refusal::None;
                qint64 steps = 0;
                Logo logo(Club::maxLogoSize());
                taken << LogoAction::makeBrought(picture, logo, refusal, steps);
                charged += steps;
                spent = spent || refusal == OrvoPicture::Refusal::BudgetSpent;
            }
        }
        QVERIFY(spent && taken.contains(true));
        for (const char* name : {"a.xml", "b.xml", "c.xqz"}) {
            auto source = QString(name).endsWith("xqz") ? reader(name, qCompress(file, 9))
                                                        : reader(name, file);
            const int made = ImportLogoDecoding::madeByWorkersRun();
            QVERIFY(source->importClubs());
            QCOMPARE(ImportLogoDecoding::madeByWorkersRun() - made, clubs);
            QCOMPARE(source->logoWorkCharged(), charged);
            for (int club = 0; club < clubs; ++club)
                QCOMPARE(source->clubs.at(club).logo.isEmpty(), !taken.at(club));
        }
    }

    // Inside an action that other work charged already, the file's logo
    // work is what its own logos took.
    void aFilesLogoWorkCountsOnlyItsOwn()
    {
        const QByteArray file = clubsWithLogo(
            3, OversizedPicture::encoded(ClubLogoPictures::photo(1, QSize(40, 30)), "PNG"));
        auto alone = reader("alone.xml", file);
        QVERIFY(alone->importClubs());
        QVERIFY(alone->logoWorkCharged() > 0);
        LogoAction other;
        other.budget().charge(1000);
        auto inside = reader("inside.xml", file);
        QVERIFY(inside->importClubs());
        QCOMPARE(inside->logoWorkCharged(), alone->logoWorkCharged());
    }

    // A club named by digits alone was normalised again at every comparison
    // with another; a file may bring a bounded number of clubs.
    void clubsAreBoundedAndEachNormalisedOnce_data() { ClubLimitRows::add(); }

    void clubsAreBoundedAndEachNormalisedOnce()
    {
        QFETCH(int, clubs);
        QFETCH(QString, message);
        auto source = reader("clubs.xml", clubsOfDigits(clubs));
        const int before = Club::normalizationsRun();
        QCOMPARE(source->importClubs(), message.isEmpty());
        QVERIFY(Club::normalizationsRun() - before <= 3 * clubs);
        QCOMPARE(source->clubs.size(), AddressImport::maxClubs);
        QCOMPARE(source->message, message);
        // The whole import ends at the clubs, and says why.
        if (!message.isEmpty()) {
            QVERIFY(!source->import());
            QCOMPARE(source->message, message);
        }
    }

    // A name of millions of characters was compared with every listed one.
    void namesAreBoundedWhereTheyAreRead_data() { NameLimitRows::add(); }

    void namesAreBoundedWhereTheyAreRead()
    {
        QFETCH(QString, club);
        QFETCH(QString, athlete);
        QFETCH(QString, message);
        QByteArray text = document("<AK>E</AK>", figures({{"1", "1001a"}}));
        text.replace("RV Nord", club.toUtf8()).replace("Muster", athlete.toUtf8());
        auto source = reader("names.xml", text);
        QCOMPARE(source->import(), message.isEmpty());
        QCOMPARE(source->message, message);
        if (message.isEmpty()) {
            QCOMPARE(source->clubs.at(0).name(), club.simplified());
            QCOMPARE(source->athletes.at(0).getFamilyname(), athlete);
        }
    }

    void truncatedFileWarnsAndStillReadsEverything()
    {
        auto source = reader("truncated.xml", fixture("truncated.xml"));
        QCOMPARE(environment.boxTitles(), QStringList(syntaxBox));
        QVERIFY(environment.boxes().at(0).text.startsWith(
            "Beim Einlesen der Meldedatei ist folgende Warnung aufgetreten:<br>XML-Syntax-Error "));
        QVERIFY(source->message.startsWith("XML-Syntax-Error "));
        QVERIFY(source->import());
        QCOMPARE(source->clubs.size(), 2);
        QCOMPARE(source->athletes.size(), 2);
        QCOMPARE(source->competitors.size(), 2);
    }

    void combinedTeamNamesClubsPerAthlete()
    {
        auto source = reader("combined.xml", fixture("combined.xml"));
        QVERIFY(source->import());
        QCOMPARE(source->clubs.size(), 2);
        for (const Club& club : source->clubs) {
            QCOMPARE(club.contact.Name(), QString("Eva Kontakt"));
            QCOMPARE(club.contact.getCity(), QString("Nordstadt"));
            QCOMPARE(club.contact.getCode(), QString());
        }
        QCOMPARE(source->athletes.size(), 5);
        QCOMPARE(source->athletes.at(3).getClub(), -2);
        const ACCompetitorData& entry = source->competitors.at(0);
        QCOMPARE(entry.clubId, 0);
        QCOMPARE(entry.team.regulars, QList<int>({-1, -2, -3, -4}));
        QCOMPARE(entry.team.substitutes, QList<int>{-5});
        QCOMPARE(entry.team.name(), QString("Vierer Nord-Süd"));
        QCOMPARE(entry.team.email, QString("vierer@nord.de"));
        QCOMPARE(entry.team.bestDate, QDate(2021, 3, 1));
    }

    void foreignAndBrokenFilesReadNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("message");
        QTest::newRow("federation root")
            << "k.xml"
            << QByteArray("<?xml version=\"1.0\"?>\n<Kunstradmeldung><Verein>RV</Verein>"
                          "</Kunstradmeldung>\n")
            << QStringList() << formatMessage;
        // Broken before any element, a file is no XML text: nothing to warn
        // about and read on.
        QTest::newRow("compressed named .xml")
            << "c.xml" << qCompress(fixture("small.xml"), 9) << QStringList() << refused(notXml);
        QTest::newRow("empty") << "e.xml" << QByteArray() << QStringList() << refused(notXml);
        QTest::newRow("picture") << "p.xml"
                                 << OversizedPicture::encoded(QImage(8, 8, QImage::Format_RGB32),
                                                              "PNG")
                                 << QStringList() << refused(notXml);
        QTest::newRow("missing") << "" << QByteArray() << QStringList()
                                 << "file couldn't be opened";
        QTest::newRow("entity bomb")
            << "h.xml" << fixture("hostile.xml") << QStringList() << refusedMeldung(documentType);
        QTest::newRow("one entity used many times")
            << "u.xml"
            << "<!DOCTYPE Meldung [<!ENTITY v \"RV Nord\">]><Meldung><Startpositionen>" +
                   QByteArray("<Starter><Kopfdaten><Verein>&v;</Verein></Kopfdaten></Starter>")
                       .repeated(20) +
                   "</Startpositionen></Meldung>"
            << QStringList() << refusedMeldung(documentType);
        QTest::newRow("nested too deep")
            << "n.xml"
            << "<Meldung>" + QByteArray("<Starter>").repeated(100) +
                   QByteArray("</Starter>").repeated(100) + "</Meldung>"
            << QStringList() << refusedMeldung(tooDeep);
        // Cut at the first byte of another encoding, a file would end in a
        // consequence ("unbekannter Verein") rather than the cause.
        QTest::newRow("Latin-1 byte in UTF-8")
            << "l.xml"
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Meldung><Verein>M\xfcller"
                          "</Verein></Meldung>")
            << QStringList()
            << refusedMeldung("Die Datei ist nicht in ihrer Kodierung UTF-8 geschrieben (Zeile 2, "
                              "Spalte 19).");
        QTest::newRow("unknown encoding")
            << "x.xml" << QByteArray("<?xml version=\"1.0\" encoding=\"x-unbekannt\"?><Meldung/>")
            << QStringList() << refused("Die Kodierung „x-unbekannt“ der Datei ist unbekannt.");
        for (const HostileXml::Text& hostile : HostileXml::texts("Meldung"))
            QTest::newRow(hostile.form) << "x.xml" << hostile.xml << QStringList()
                                        << refusedMeldung(hostile.deep ? tooDeep : documentType);
        // Each of these small files would make a tree of gigabytes.
        const qint64 element = GuardedXmlReader::elementBytes + GuardedXmlReader::textBytes +
                               GuardedXmlReader::stringBytes + 2;
        const QByteArray elements =
            "<Meldung>" + QByteArray("<a>x</a>").repeated(CostlyXml::fitting(element) + 1000) +
            "</Meldung>";
        QTest::newRow("many elements")
            << "m.xml" << elements << QStringList() << refusedMeldung(tooMany);
        QTest::newRow("many elements, compressed")
            << "m.xqz" << qCompress(elements, 9) << QStringList() << refusedMeldung(tooMany);
        // No tree keeps a comment: read, they cost little.
        QTest::newRow("many comments")
            << "c.xml"
            << "<Meldung>" + QByteArray("<!---->").repeated(1100000) + "</Meldung>" << QStringList()
            << QString();
        QByteArray attributes;
        for (int i = 0; i < 1100000; ++i)
            attributes += " a" + QByteArray::number(i) + "=\"\"";
        QTest::newRow("many attributes")
            << "a.xml"
            << "<Meldung" + attributes + "/>" << QStringList() << refused(tooMany);
        const QByteArray allowed = attributes.left(attributes.indexOf(" a256="));
        const int wide = CostlyXml::fitting(CostlyXml::elementCost(256, 0)) + 10;
        QTest::newRow("many elements of many attributes")
            << "a.xml"
            << "<Meldung>" + ("<a" + allowed + "/>").repeated(wide) + "</Meldung>" << QStringList()
            << refusedMeldung(tooMany);
    }

    void foreignAndBrokenFilesReadNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        HostileXml::resetPeak();
        auto source = name.isEmpty() ? std::make_unique<XmlImport>(folder.filePath("fehlt.xml"))
                                     : reader(name, content);
        QTEST(environment.boxTitles(), "boxes");
        QTEST(source->message, "message");
        QVERIFY(!source->import());
        QVERIFY(source->clubs.isEmpty());
        QVERIFY(source->competitors.isEmpty());
        Competition competition;
        QVERIFY(!source->ImportWettbewerb(competition));
        QVERIFY(HostileXml::peakGrowthMegabytes() < HostileXml::maxMegabytes);
    }

    // The costliest texts the caps allow, compressed, are read, or refused
    // over the tree's budget (with the parser's table of names, or an own
    // file without white space too dense for it), within the memory that
    // budget allows: the unpacked text and one long token beside the tree
    // are small.
    void costliestTextsWithinTheCapsTakeLittleMemory_data()
    {
        QTest::addColumn<QByteArray>("kind");
        for (const QByteArray& kind : CostlyXml::kinds())
            QTest::newRow(kind.constData()) << kind;
    }

    void costliestTextsWithinTheCapsTakeLittleMemory()
    {
        QFETCH(QByteArray, kind);
        const QByteArray packed = qCompress(CostlyXml::text(kind), 9);
        // The memory the reading takes, not what the tests before it held.
        HostileXml::resetPeak();
        auto source = reader("teuer.xqz", packed);
        QCOMPARE(source->message, CostlyXml::refused(kind) ? refusedMeldung(tooMany) : QString());
        QVERIFY(HostileXml::peakGrowthMegabytes() < HostileXml::maxMegabytes);
    }

    // A file of 16 MB, written out here rather than taken from the cap so
    // that raising the cap is noticed, is read; one longer, plain or
    // unpacked, is refused unread, for its size alone: its format is the
    // expected one. Each is a small file and white space.
    void filesAboveSixteenMegabytesAreRefusedUnread_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("message");
        // Sizes in MB of 1,000,000 bytes, as file managers give them: a file
        // a byte beyond the cap is told with as many decimals as it takes.
        QTest::newRow("plain, 16 MB") << "p.xml" << 16 * 1024 * 1024 << QString();
        QTest::newRow("plain, a byte more")
            << "p.xml" << 16 * 1024 * 1024 + 1
            << QStringLiteral("Die Datei ist zu groß: 16.777217 MB. Eine Datei darf höchstens "
                              "16.777216 MB groß sein.");
        QTest::newRow("compressed, 16 MB") << "c.xqz" << 16 * 1024 * 1024 << QString();
        QTest::newRow("compressed, a byte more")
            << "c.xqz" << 16 * 1024 * 1024 + 1
            << QStringLiteral("Die gepackte Datei ist zu groß: entpackt hätte sie mehr als "
                              "16.8 MB. Eine Datei darf entpackt höchstens 16.8 MB groß sein.");
    }

    void filesAboveSixteenMegabytesAreRefusedUnread()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(QString, message);
        const bool read = message.isEmpty();
        QByteArray text = fixture("small.xml");
        text += QByteArray(size - text.size(), '\n');
        if (name.endsWith("xqz"))
            text = qCompress(text, 9);
        const QString path = folder.write(name, text);
        text.clear();
        XmlImport source(path);
        QCOMPARE(source.message, message);
        QCOMPARE(source.import(), read);
        QCOMPARE(source.competitors.size(), read ? 2 : 0);
        QVERIFY(environment.boxTitles().isEmpty());
    }

    // A file manager gives a file's size in MB of 1,000,000 bytes, and the
    // German interface writes decimals with a comma: so does the refusal of a
    // file too large.
    void aFileTooLargeIsToldItsSizeAsAFileManagerGivesIt()
    {
        const QString path = folder.write("gross.xml", fixture("small.xml"));
        QFile file(path);
        QVERIFY(file.resize(89456789));
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        XmlImport source(path);
        QLocale::setDefault(before);
        QCOMPARE(source.message, QString("Die Datei ist zu groß: 89,5 MB. Eine Datei darf "
                                         "höchstens 16,8 MB groß sein."));
    }

    void compressedFileLeavesNothingBehind()
    {
        const QString plainBeside = folder.write("a.xml", "beside");
        folder.write("a.xqz", qCompress(fixture("small.xml"), 9));
        const QStringList before = tempFiles();
        {
            XmlImport source(folder.filePath("a.xqz"));
            QVERIFY(source.import());
            QCOMPARE(source.competitors.size(), 2);
            QVERIFY(environment.boxTitles().isEmpty());
        }
        QCOMPARE(tempFiles(), before);
        QFile beside(plainBeside);
        QVERIFY(beside.open(QIODevice::ReadOnly));
        QCOMPARE(beside.readAll(), QByteArray("beside"));

        XmlImport plainNamedXqz(folder.write("b.xqz", fixture("small.xml")));
        QVERIFY(plainNamedXqz.import());
        QCOMPARE(plainNamedXqz.competitors.size(), 2);
    }

    // A packed file cut in the middle of its stream, or damaged, is told as
    // such, not as a file of another format.
    void damagedPackedFileIsToldAsSuch_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray packed = qCompress(fixture("small.xml"), 9);
        QByteArray damaged = packed;
        damaged[damaged.size() / 2] = char(~damaged.at(damaged.size() / 2));
        QTest::newRow("cut in the middle") << packed.left(packed.size() / 2);
        QTest::newRow("damaged in the middle") << damaged;
    }

    void damagedPackedFileIsToldAsSuch()
    {
        QFETCH(QByteArray, content);
        XmlImport source(folder.write("cut.xqz", content));
        QCOMPARE(source.message, QString("Die Datei kann nicht entpackt werden.<br>Grund: Die "
                                         "gepackte Datei ist beschädigt oder unvollständig."));
        QVERIFY(!source.import());
        QCOMPARE(source.competitors.size(), 0);
    }

    void rulesetYear_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<int>("year");
        QTest::newRow("none") << "" << 2006;
        QTest::newRow("01.05.2012") << "<Reglement>01.05.2012</Reglement>" << 2012;
        QTest::newRow("no date") << "<Reglement>neu</Reglement>" << 0;
        QTest::newRow("Tolme 2.0.9.27")
            << "<Software><Programm>Tolme</Programm><Release>2.0.9.27</Release>"
               "<Reglement>01.01.2017</Reglement></Software>"
            << 2012;
        QTest::newRow("Tolme without Reglement")
            << "<Software><Programm>Tolme</Programm><Release>2.0.9.27</Release></Software>" << 2006;
    }

    void rulesetYear()
    {
        QFETCH(QString, head);
        auto source = reader("year.xml", document(QString(), QString(), head));
        QTEST(source->getReglementVersion(), "year");
    }

    void competition_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("place");
        QTest::newRow("complete") << "<Name>LM</Name><Ort>Nord</Ort><Ausrichter>RV</Ausrichter>"
                                     "<Datum>20.05.2022</Datum>"
                                  << true << "Nord";
        QTest::newRow("without organiser") << "<Name>LM</Name><Ort>Nord</Ort>" << false << "Nord";
        QTest::newRow("31.02.2016") << "<Name>LM</Name><Ort>Nord</Ort><Ausrichter>RV</Ausrichter>"
                                       "<Datum>31.02.2016</Datum>"
                                    << false << "Nord";
    }

    void competition()
    {
        QFETCH(QString, event);
        auto source = reader(
            "event.xml", document(QString(), QString(), "<Wettkampf>" + event + "</Wettkampf>"));
        Competition competition;
        QTEST(source->ImportWettbewerb(competition), "found");
        QCOMPARE(competition.name, QString("LM"));
        QTEST(competition.ort, "place");
    }

    void contactPlace_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("city");
        QTest::newRow("city only") << "Nordstadt"
                                   << ""
                                   << "Nordstadt";
        QTest::newRow("code and slash") << "12345/"
                                        << "12345"
                                        << "";
        QTest::newRow("two slashes") << "12345/Nord/Stadt"
                                     << "12345"
                                     << "Nord/Stadt";
    }

    void contactPlace()
    {
        QFETCH(QString, place);
        auto source = reader("ort.xml",
                             document(QString(), QString(),
                                      "<Verantwortlich><Ort>" + place + "</Ort></Verantwortlich>"));
        QVERIFY(source->importClubs());
        QTEST(source->clubs.at(0).contact.getCode(), "code");
        QTEST(source->clubs.at(0).contact.getCity(), "city");
    }

    void headerData_data()
    {
        QTest::addColumn<QString>("kopfdaten");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("ageClass");
        QTest::addColumn<int>("gender");
        QTest::addColumn<QDate>("best");
        QTest::newRow("AK with blanks")
            << "<AK> B </AK><Geschlecht>w</Geschlecht>" << true << 3 << 2 << QDate();
        QTest::newRow("lower-case b")
            << "<AK>b</AK><Geschlecht>m</Geschlecht>" << false << 0 << 0 << QDate();
        QTest::newRow("question mark")
            << "<AK>?</AK><Geschlecht>m</Geschlecht>" << false << 0 << 0 << QDate();
        QTest::newRow("gender of the athlete") << "<AK>J</AK>" << true << 6 << 1 << QDate();
        QTest::newRow("discipline words")
            << "<Disziplin>1er Juniorinnen</Disziplin>" << true << 6 << 2 << QDate();
        QTest::newRow("best 2015") << "<AK>E</AK><Bestleistung><Datum>2015</Datum></Bestleistung>"
                                   << true << 7 << 1 << QDate(2015, 1, 1);
        QTest::newRow("best 3.2015")
            << "<AK>E</AK><Bestleistung><Datum>3.2015</Datum></Bestleistung>" << true << 7 << 1
            << QDate(2015, 3, 1);
        QTest::newRow("best 5..3.2015")
            << "<AK>E</AK><Bestleistung><Datum>5..3.2015</Datum></Bestleistung>" << true << 7 << 1
            << QDate(2015, 3, 5);
    }

    void headerData()
    {
        QFETCH(QString, kopfdaten);
        QFETCH(bool, read);
        auto source = reader("head.xml", document(kopfdaten, figures({{"1", "1001a"}})));
        QCOMPARE(source->import(), read);
        if (!read) {
            QCOMPARE(source->message,
                     firstEntryFailed("Altersklasse, Geschlecht oder Disziplin fehlen oder sind "
                                      "ungültig."));
            return;
        }
        const ACCompetitorData& entry = source->competitors.at(0);
        QTEST(int(entry.ageClass()), "ageClass");
        QTEST(int(entry.gender()), "gender");
        QTEST(entry.team.bestDate, "best");
    }

    void startNumber_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kopfdaten");
        QTest::addColumn<int>("starters");
        QTest::addColumn<int>("number");
        QTest::newRow("250.xml") << "250.xml"
                                 << "" << 1 << 250;
        QTest::newRow("100.xml") << "100.xml"
                                 << "" << 1 << 0;
        QTest::newRow("1000.xml") << "1000.xml"
                                  << "" << 1 << 0;
        QTest::newRow("two entries") << "250.xml"
                                     << "" << 2 << 0;
        QTest::newRow("17 stays") << "250.xml"
                                  << "<Startnummer> 17 </Startnummer>" << 1 << 17;
        QTest::newRow("12a") << "x.xml"
                             << "<Startnummer>12a</Startnummer>" << 1 << 0;
    }

    void startNumber()
    {
        QFETCH(QString, name);
        QFETCH(QString, kopfdaten);
        QFETCH(int, starters);
        auto source = reader(name, document("<AK>E</AK>" + kopfdaten, figures({{"1", "1001a"}}),
                                            QString(), starters));
        QVERIFY(source->import());
        QCOMPARE(source->competitors.size(), starters);
        QTEST(source->competitors.at(0).startNumber, "number");
    }

    void routine_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("figureSlots");
        QTest::newRow("gap from an empty number")
            << figures({{"1", "1001a"}, {"2", ""}, {"3", "1003a"}}) << true << ""
            << QStringList({"1001a", "", "1003a"});
        QTest::newRow("invalid before any valid") << figures({{"1", "xyz"}, {"2", "1002a"}}) << true
                                                  << "" << QStringList({"", "1002a", ""});
        QTest::newRow("invalid after a valid") << figures({{"1", "1001a"}, {"2", "xyz"}}) << false
                                               << "ungültige Ügungsnummer" << QStringList();
        QTest::newRow("other discipline") << figures({{"1", "1001a"}, {"2", "4001a"}}) << false
                                          << "ungültige Ügungsnummer" << QStringList();
        QTest::newRow("number 0") << figures({{"0", "1001a"}}) << false << "ungültige Übungsanzahl"
                                  << QStringList();
        QTest::newRow("number 31")
            << figures({{"31", "1001a"}}) << false << "ungültige Übungsanzahl" << QStringList();
        QTest::newRow("lowest integer") << figures({{"-2147483648", "1001a"}}) << false
                                        << "ungültige Übungsanzahl" << QStringList();
        QTest::newRow("twice") << figures({{"4", "1001a"}, {"4", "1002a"}}) << false
                               << "Übung doppelt definiert" << QStringList();
        QTest::newRow("no number") << "<Uebung><Uebungsnummer>1001a</Uebungsnummer></Uebung>"
                                   << false << "keine laufende Nummer" << QStringList();
        QTest::newRow("no code") << "<Uebung><LaufendeNummer>1</LaufendeNummer></Uebung>" << false
                                 << "keine Übungs Nummer" << QStringList();
    }

    void routine()
    {
        QFETCH(QString, routine);
        QFETCH(bool, read);
        QFETCH(QString, message);
        QFETCH(QStringList, figureSlots);
        auto source = reader("routine.xml", document("<AK>E</AK>", routine));
        QCOMPARE(source->import(), read);
        if (read) {
            for (int slot = 0; slot < figureSlots.size(); ++slot)
                QCOMPARE(source->competitors.at(0).figure(slot), figureSlots.at(slot));
            return;
        }
        QCOMPARE(source->message, firstEntryFailed(message));
    }

    void missingDeclaredPointsFailsTheEntry()
    {
        QByteArray text = document("<AK>E</AK>", figures({{"1", "1001a"}}));
        text.replace("<Aufgestellt>4,50</Aufgestellt>", "");
        auto source = reader("points.xml", text);
        QVERIFY(!source->import());
        QCOMPARE(source->message, firstEntryFailed("keine aufgestellten Punkte"));
    }

    void athleteElements_data()
    {
        QTest::addColumn<QString>("athlete");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QDate>("birthday");
        QTest::addColumn<QString>("name");
        QTest::newRow("licence only")
            << "<Lizenznummer>10012345678</Lizenznummer>" << true << "" << QDate() << "";
        QTest::newRow("gender only") << "<Geschlecht>m</Geschlecht>" << false
                                     << "nicht decodierbare Sporter data" << QDate() << "";
        QTest::newRow("first name falls back to Name")
            << "<Vorname>Eva</Vorname><Name>Udo Weit</Name><Jahrgang>1990</Jahrgang><Geb/>" << true
            << "" << QDate(1990, 1, 1) << "Udo Weit";
    }

    void athleteElements()
    {
        QFETCH(QString, athlete);
        QFETCH(bool, read);
        QByteArray text =
            document("<AK>E</AK><Geschlecht>m</Geschlecht>", figures({{"1", "1001a"}}));
        text.replace("<Sportler><Vorname>Max</Vorname><Nachname>Muster</Nachname><Jahrgang>1995"
                     "</Jahrgang><Geschlecht>m</Geschlecht></Sportler>",
                     ("<Sportler>" + athlete + "</Sportler>").toUtf8());
        auto source = reader("athlete.xml", text);
        QCOMPARE(source->import(), read);
        QFETCH(QString, message);
        QCOMPARE(source->message, read ? message : firstEntryFailed(message));
        if (!read) {
            QVERIFY(source->athletes.isEmpty());
            return;
        }
        QTEST(source->athletes.at(0).getBirthday(), "birthday");
        QTEST(source->athletes.at(0).Name(), "name");
    }

    void starterWithoutClubFailsTheClubs()
    {
        QByteArray text = document("<AK>E</AK>", figures({{"1", "1001a"}}));
        text.replace("<Verein>RV Nord</Verein>", "");
        auto source = reader("noclub.xml", text);
        QVERIFY(!source->importClubs());
        QCOMPARE(source->message, QString("Zuordnung des Vereins fehlgeschlagen."));
    }
};

QTEST_MAIN(TestXmlImport)
#include "tst_XmlImport.moc"
