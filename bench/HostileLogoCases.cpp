/*
 * Writes and reads the crafted logo cases listed beside the class. write builds each case's file
 * from its kind name. read gets only the path and picks its reader by the suffix fileName gave, or
 * by the file name's prefix. The declared-C-S-W kinds share one PNG of pngLength bytes from
 * declaredPng, which is stored in a one-club address database, wrapped in a short registration
 * file, or written bare. The import and export kinds build address databases and registration
 * files through BenchData and zip. Most readers open what they need before starting a CaseRun, so
 * the printed figures cover the reading itself; a reader returns 1 when opening or fetching fails.
 */
#include "HostileLogoCases.h"

#include "BenchData.h"
#include "BenchSupport.h"

#include "exchange/AddressImportEngine.h"
#include "exchange/XmlExporter.h"
#include "exchange/XmlImport.h"
#include "exchange/ZipCodec.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "support/CraftedPng.h"
#include "support/OversizedPicture.h"
#include "widgets/LogoInput.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>

namespace {

// Every declared PNG has exactly this many bytes. declaredPng returns an empty array otherwise,
// and the input and stored cases then fail to write.
const int pngLength = 63;
// The registration file of an import case is padded with line ends to exactly this size.
// importFile returns an empty array when the body alone is already longer.
const int importFileLength = 240;
// The number of clubs in both the address database and the registration file of import-logos and
// import-plain.
const int importedClubs = 700;
const int exportedClubs = 120;
// What a stored logo of the export cases unpacks to: nearly what a stored
// logo may.
const int exportedLogoBytes = int(Logo::maxStoredBytes) - 1024;

// Maps a kind's lower-case chunk name to its PNG chunk type. Any other name gives an empty array,
// which declaredParts takes as a sign that the kind is not a declared kind.
QByteArray typeOf(const QByteArray& name)
{
    const QHash<QByteArray, QByteArray> types{
        {"itxt", "iTXt"}, {"text", "tEXt"}, {"ztxt", "zTXt"}, {"splt", "sPLT"}};
    return types.value(name);
}

// The three parts of a name declared-C-S-W; empty for another name.
QList<QByteArray> declaredParts(const QByteArray& kind)
{
    // "declared-text-2g-stored" splits into four parts. A fifth part, an unknown chunk name, a
    // size such as "1g" or another place all make the kind fail.
    const QList<QByteArray> parts = kind.split('-');
    if (parts.size() != 4 || parts.at(0) != "declared" || typeOf(parts.at(1)).isEmpty() ||
        (parts.at(2) != "2g" && parts.at(2) != "256m") ||
        !QList<QByteArray>{"stored", "import", "input"}.contains(parts.at(3)))
        return {};
    // Drops "declared", so callers find the chunk name at 0, the size at 1 and the place at 2.
    return parts.mid(1);
}

quint32 declaredLength(const QByteArray& name)
{
    // "2g" gives 0x7fffffff (2^31 - 1, the largest length a PNG chunk may hold). Any other name,
    // which after declaredParts can only be "256m", gives 268,435,456.
    return name == "2g" ? 0x7fffffffu : 256u * 1024u * 1024u;
}

// What a chunk of the type begins with: a keyword and the fields before its
// text, compressed text or palette entries.
QByteArray chunkStart(const QByteArray& type)
{
    // Only the first bytes of what this returns are used: declaredPng keeps what fits within
    // pngLength.
    if (type == "iTXt")
        return QByteArray("Comment\0\0\0de\0\0Logo aus Datei", 28);
    // The keyword, its terminator and the compression method, then a zlib stream of a megabyte of
    // 'x'. mid(4) drops the four-byte length that qCompress puts in front of the zlib data.
    if (type == "zTXt")
        return QByteArray("Comment\0\0", 9) + qCompress(QByteArray(1 << 20, 'x')).mid(4);
    // The keyword and its terminator, the sample depth 8, then four entries of six bytes each, the
    // size an sPLT entry takes at that depth.
    if (type == "sPLT")
        return QByteArray("Palette\0\x08", 9) +
               QByteArray("\x10\x20\x30\xff\x00\x01", 6).repeated(4);
    // Any other type, which here is only tEXt: the keyword, its terminator and the text.
    return QByteArray("Comment\0Logo aus Datei", 22);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // An empty array counts as failure, and isEmpty is checked before open, so a case whose
    // builder returned nothing creates no file and reports false.
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An entry of the club; whole, with its class, an athlete and a routine,
// when the file has room for them.
QByteArray startingEntry(const QString& club, bool whole = true)
{
    // With whole false only the club name is in Kopfdaten. importFile uses this short form to stay
    // within importFileLength.
    const QByteArray head = whole ? QByteArray("<AK>E</AK><Geschlecht>m</Geschlecht><WBName>Bogen"
                                               "</WBName>")
                                  : QByteArray();
    const QByteArray athlete =
        whole
            ? QByteArray("<Sportler><Vorname>Max</Vorname><Nachname>Muster</Nachname><Jahrgang>"
                         "1995</Jahrgang><Geschlecht>m</Geschlecht><Nation>GER</Nation></Sportler>")
            : QByteArray();
    const QByteArray routine =
        whole ? QByteArray("<Wertungsbogen><Aufgestellt>1,00</Aufgestellt></Wertungsbogen>")
              : QByteArray();
    return "<Starter><Kopfdaten>" + head + "<Verein>" + club.toUtf8() + "</Verein>" + athlete +
           "</Kopfdaten>" + routine + "</Starter>";
}

QByteArray logoElement(const QString& club, const QByteArray& picture)
{
    // The club name goes in unescaped, and the picture as base64.
    return "<Logo Verein=\"" + club.toUtf8() + "\">" + picture.toBase64() + "</Logo>";
}

// A registration file of one club whose logo is the picture, padded with
// line ends to importFileLength: too short for an athlete and a routine,
// it is refused after its clubs and their logos are read.
QByteArray importFile(const QByteArray& picture)
{
    const QString club = QStringLiteral("RV Nord");
    const QByteArray body = "<Meldung><Startpositionen>" + startingEntry(club, false) +
                            "</Startpositionen>" + logoElement(club, picture);
    const QByteArray end = "</Meldung>\n";
    // body + padding + end adds up to importFileLength exactly. A negative padding gives an empty
    // array, which writeFile refuses.
    const int padding = importFileLength - body.size() - end.size();
    return padding < 0 ? QByteArray() : body + QByteArray(padding, '\n') + end;
}

QByteArray pixelPng(QRgb colour, int side = 1)
{
    // A side x side picture of the one colour, encoded as PNG by OversizedPicture::encoded.
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(colour);
    return OversizedPicture::encoded(picture, "PNG");
}

// The colours of club i's logo of one pixel, stored or in the file: each
// of its own.
QRgb storedColour(int i)
{
    // Red i % 256 and green i / 256 * 80 (0, 80, 160 or 240) differ for every i below 1024, so
    // each of the 700 clubs gets a colour of its own. Blue 40 here against 200 in fileColour keeps
    // a club's stored logo different from its logo in the file. For example, i = 300 gives (44,
    // 80, 40) stored and (44, 80, 200) in the file.
    return qRgb(i % 256, i / 256 * 80, 40);
}

QRgb fileColour(int i)
{
    return qRgb(i % 256, i / 256 * 80, 200);
}

// The address database beside the file and the file of the same clubs.
bool writeImport(const QByteArray& kind, const QString& path)
{
    // Gives every club in the database a stored logo of one pixel. The second lambda passed to
    // writeClubs returns an empty array.
    const auto withLogo = [](Club& club, int i) {
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(storedColour(i));
        club.logo.setLogo(pixel);
    };
    // The database goes to path + ".ldb", which is where readImport opens it.
    if (!BenchData::writeClubs(path + ".ldb", importedClubs, withLogo,
                               [](int) { return QByteArray(); }))
        return false;
    QByteArray entries;
    QByteArray logos;
    for (int i = 0; i < importedClubs; ++i) {
        const QString name = BenchData::longName(i);
        entries += startingEntry(name);
        // Only import-logos adds Logo elements; import-plain holds the entries alone.
        if (kind == "import-logos")
            logos += logoElement(name, pixelPng(fileColour(i)));
    }
    // The Logo elements come before Startpositionen, in the same order importFile uses.
    return zip("<Meldung>" + logos + "<Startpositionen>" + entries + "</Startpositionen></Meldung>",
               path);
}

// A logo that unpacks to exportedLogoBytes: a small picture with a side
// chunk of zeros, or zeros after the club's number.
QByteArray exportedLogo(bool picture, int i)
{
    // The club's number in decimal, then zeros up to exactly exportedLogoBytes, so each club's
    // bytes differ.
    if (!picture) {
        const QByteArray number = QByteArray::number(i);
        return number + QByteArray(exportedLogoBytes - number.size(), '\0');
    }
    const QByteArray png = pixelPng(storedColour(i), 16);
    // A PNG chunk adds 12 bytes around its data (length, type and CRC), so the side chunk brings
    // the logo up to exportedLogoBytes.
    const int frame = 12;
    return CraftedPng::withChunk(
        png, CraftedPng::chunk("prVt", QByteArray(exportedLogoBytes - png.size() - frame, '\0')));
}

bool writeExport(const QByteArray& kind, const QString& path)
{
    // Any other kind, in practice export-bytes, gets bare zeros.
    const bool picture = kind == "export-png";
    return BenchData::writeClubs(
        path, exportedClubs, [](Club&, int) {},
        [picture](int i) { return exportedLogo(picture, i); });
}

// How a case's reading went, printed with what it took since it began.
class CaseRun
{
public:
    // Both figures are taken at construction, so report measures from here. Anything done before
    // the CaseRun is built is left out of the processor time.
    CaseRun() : residentBefore(residentMegabytes()), started(processorMilliseconds()) {}

    int report(const QString& what) const
    {
        std::printf("%s in %.0f ms of processor time, peak %.1f MB (%.1f MB resident before)\n",
                    qPrintable(what), processorMilliseconds() - started, peakResidentMegabytes(),
                    residentBefore);
        // Always 0, so each reader can return report's value as its success code.
        return 0;
    }

private:
    double residentBefore;
    double started;
};

QString shown(bool picture)
{
    return picture ? QStringLiteral("a picture shown") : QStringLiteral("no picture");
}

int readStored(const QString& path)
{
    MeldeListeDB db;
    if (!db.open(path))
        return 1;
    CaseRun run;
    Club club;
    // Asks for the club of id 1 with its logo. The logo counts as shown when its image is not
    // null.
    if (!db.getClubById(club, 1, Club::WITH_LOGO))
        return 1;
    return run.report("stored logo read by id and shown, " + shown(!club.logo.image().isNull()));
}

int readImportFile(const QString& path)
{
    // The timing covers the construction of XmlImport as well as import. A refused file prints the
    // importer's message and the number of entries in leftOut.
    CaseRun run;
    XmlImport source(path);
    const bool read = source.import();
    const bool picture = !source.clubs.isEmpty() && !source.clubs.first().logo.image().isNull();
    return run.report(QStringLiteral("file %1, %2 left out, %3")
                          .arg(read ? QStringLiteral("read") : "refused (" + source.message + ")")
                          .arg(source.leftOut.size())
                          .arg(shown(picture)));
}

int readInput(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    // The file is read before CaseRun starts, so the timing covers only setLogo.
    const QByteArray bytes = file.readAll();
    // The widget is limited by Club::maxLogoSize. The count from OrvoMessageBox::shown tells how
    // many boxes the input raised.
    LogoInput input(nullptr, QSize(75, 75), true);
    input.setMaxSize(Club::maxLogoSize());
    CaseRun run;
    input.setLogo(bytes);
    return run.report(QStringLiteral("set into the logo input, %1 boxes, %2")
                          .arg(OrvoMessageBox::shown().size())
                          .arg(shown(!input.getLogoData("PNG").isEmpty())));
}

int readImport(const QString& path)
{
    MeldeListeDB db;
    if (!db.open(path + ".ldb"))
        return 1;
    // The database is handed to OrvoProps before the import and taken back afterwards, so the
    // singleton keeps no pointer to db once db is destroyed on return.
    OrvoProps::instance()->setDatabase(&db);
    std::printf("address database %lld KB\n", QFile(path + ".ldb").size() / 1024);
    CaseRun run;
    XmlImport source(path);
    AddressImportEngine engine;
    // The third argument selects batch mode, as the printed line says. The figures count the
    // engine's clubs, the boxes asked and the logos the source left out.
    const bool imported = engine.ImportAddress(&source, db, true);
    const int code = run.report(
        QStringLiteral("%1 clubs %2 in batch mode, %3 boxes asked, "
                       "%4 logos left out")
            .arg(engine.clubs.size())
            .arg(imported ? QStringLiteral("imported") : "not imported (" + engine.errorText + ")")
            .arg(OrvoMessageBox::shown().size())
            .arg(source.leftOut.size()));
    OrvoProps::instance()->setDatabase(nullptr);
    return code;
}

int readExport(const QString& path)
{
    MeldeListeDB db;
    OrvoDBList<Club> clubs;
    QTemporaryDir folder;
    // Every club is fetched unsorted. Any failure returns 1 before timing starts.
    if (!db.open(path) || !db.getClubs(clubs, nullptr, Club::UNSORTED) || !folder.isValid())
        return 1;
    CaseRun run;
    // The export goes into a temporary folder that is removed on return. Only logoText is
    // measured: its "<Logo " elements and its size in MB (bytes / 1048576).
    XmlExporter exporter(folder.filePath(QStringLiteral("export.xml")), clubs.size(), 0, false);
    for (const Club& club : qAsConst(clubs))
        exporter.addVereinLogo(db, club.id);
    return run.report(QStringLiteral("logos of %1 clubs gathered for export: %2 logo elements, "
                                     "%3 MB of text")
                          .arg(clubs.size())
                          .arg(exporter.logoText.count(QStringLiteral("<Logo ")))
                          .arg(exporter.logoText.size() / 1048576.0, 0, 'f', 1));
}

} // namespace

bool HostileLogoCases::handles(const QByteArray& kind)
{
    // A kind is handled exactly when fileName gives it a name.
    return !fileName(kind).isEmpty();
}

QString HostileLogoCases::fileName(const QByteArray& kind)
{
    const QList<QByteArray> parts = declaredParts(kind);
    const QString name = QString::fromLatin1(kind);
    if (!parts.isEmpty()) {
        const QByteArray& where = parts.at(2);
        // For example, "declared-splt-256m-input" becomes "declared-splt-256m-input.logo". The
        // suffix then decides how read treats the file.
        return name + (where == "stored" ? ".ldb" : where == "import" ? ".xml" : ".logo");
    }
    if (kind == "import-logos" || kind == "import-plain")
        return name + ".xqz";
    if (kind == "export-png" || kind == "export-bytes")
        return name + ".ldb";
    return QString();
}

QByteArray HostileLogoCases::declaredPng(const QByteArray& chunkType, quint32 declared)
{
    const QByteArray signature("\x89PNG\r\n\x1a\n");
    const QByteArray header = CraftedPng::chunk("IHDR", CraftedPng::header(QSize(1, 1), 8, 2));
    QByteArray length(4, '\0');
    // Written big-endian, as PNG lengths are, so a reader sees a length far beyond the bytes that
    // follow.
    qToBigEndian(declared, length.data());
    // The 8-byte signature and a 25-byte IHDR chunk (4 length, 4 type, 13 data, 4 CRC), plus the
    // 4-byte length and the 4-byte type, make 41 bytes. That leaves 22 bytes of chunkStart, and no
    // CRC follows.
    const QByteArray start = signature + header + length + chunkType;
    const QByteArray png = start + chunkStart(chunkType).left(pngLength - start.size());
    // A chunk start shorter than 22 bytes would leave the PNG short; an empty array is returned in
    // that case.
    return png.size() == pngLength ? png : QByteArray();
}

bool HostileLogoCases::write(const QByteArray& kind, const QString& path)
{
    const QList<QByteArray> parts = declaredParts(kind);
    // Kinds that are not declared go to writeImport if they start with "import-", and to
    // writeExport otherwise.
    if (parts.isEmpty())
        return kind.startsWith("import-") ? writeImport(kind, path) : writeExport(kind, path);
    const QByteArray png = declaredPng(typeOf(parts.at(0)), declaredLength(parts.at(1)));
    if (parts.at(2) == "import")
        return writeFile(path, importFile(png));
    if (parts.at(2) == "input")
        return writeFile(path, png);
    // The stored case: one club whose stored logo is the PNG itself.
    return !png.isEmpty() && BenchData::writeClubs(
                                 path, 1, [](Club&, int) {}, [&png](int) { return png; });
}

bool HostileLogoCases::reads(const QString& path)
{
    // completeBaseName drops only the last suffix. "declared-text-2g-stored.ldb" gives back its
    // kind, while the side database "import-logos.xqz.ldb" gives "import-logos.xqz", which is not
    // handled, so that database is not taken for a case.
    return handles(QFileInfo(path).completeBaseName().toLatin1());
}

bool HostileLogoCases::needsWidgets(const QString& path)
{
    // Only the input case needs widgets, since readInput builds a LogoInput.
    return reads(path) && path.endsWith(QLatin1String(".logo"));
}

int HostileLogoCases::read(const QString& path)
{
    if (path.endsWith(QLatin1String(".xqz")))
        return readImport(path);
    if (path.endsWith(QLatin1String(".xml")))
        return readImportFile(path);
    if (path.endsWith(QLatin1String(".logo")))
        return readInput(path);
    // The export cases share the .ldb suffix with the stored cases, so they are told apart by the
    // file name's prefix. Any other path is read as a stored case.
    if (QFileInfo(path).fileName().startsWith(QLatin1String("export-")))
        return readExport(path);
    return readStored(path);
}
