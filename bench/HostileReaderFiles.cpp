/*
 * Writes the crafted files listed beside the class, one for each kind. fileName gives the suffix
 * the reader goes by (.xlsx workbooks, .xqz compressed registration files, .ldb address
 * databases). write branches on the kind to builders that assemble markup or pictures as byte
 * arrays, then store them through zip, writeZip (QuaZip), qCompress or MeldeListeDB. Every
 * workbook goes through writeWorkbook, which adds the package relations, the workbook, its
 * relations and the styles ahead of the sheet parts. Kinds no branch names fall through to
 * CostlyXml's texts and then to writeLongName, which returns false for any name it does not know.
 */
#include "HostileReaderFiles.h"

#include "exchange/AddressImport.h"
#include "exchange/ZipCodec.h"
#include "federation/XlsxPackage.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoPicture.h"
#include "support/CostlyXml.h"
#include "support/CraftedPng.h"
#include "support/OversizedPicture.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

// 2^30 bytes: the length of the zero tail in logo-tail and clubs-tail.
const qint64 gigabyte = 1024 * 1024 * 1024;

const QByteArray relationType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The reader goes by the type only for the parts other than sheets.
QByteArray relation(const QByteArray& id, const QByteArray& type, const QByteArray& target)
{
    // Sheet relations carry no Type attribute. For example, relation("t", "styles", "styles.xml")
    // gives Type set to relationType followed by "styles".
    const QByteArray typeAttribute =
        type == "worksheet" ? QByteArray() : " Type=\"" + relationType + type + "\"";
    return "<Relationship Id=\"" + id + "\"" + typeAttribute + " Target=\"" + target + "\"/>";
}

QByteArray inlineCell(const QByteArray& reference, const QByteArray& text)
{
    // A cell of type inlineStr whose text sits in the cell itself rather than in the shared
    // strings.
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

} // namespace

bool HostileReaderFiles::handles(const QByteArray& kind)
{
    return !fileName(kind).isEmpty();
}

QString HostileReaderFiles::fileName(const QByteArray& kind)
{
    // The order matters. Exact "cahk" is tested here, and the "cahk-name-" prefix further down.
    // Exact "clubs" gets .xqz, while the "clubs-" prefix gets .ldb.
    if (kind == "styles" || kind == "sheets" || kind == "onepart" || kind == "cahk")
        return QString::fromLatin1(kind) + ".xlsx";
    if (kind == "clubs" || kind == "logos" || kind.startsWith("logo-") ||
        CostlyXml::kinds().contains(kind))
        return QString::fromLatin1(kind) + ".xqz";
    // The "digit" prefix covers both digits-1m, digits-4m and digits-16m and digit-clubs.
    if (kind.startsWith("digit"))
        return QString::fromLatin1(kind) + ".xqz";
    if (kind.startsWith("clubs-"))
        return QString::fromLatin1(kind) + ".ldb";
    if (kind.startsWith("cahk-name-"))
        return QString::fromLatin1(kind) + ".xlsx";
    return QString();
}

bool HostileReaderFiles::write(const QByteArray& kind, const QString& path)
{
    if (kind == "styles")
        return writeStyles(path);
    if (kind == "sheets")
        return writeSheets(path, 50000, true);
    if (kind == "onepart")
        return writeSheets(path, 240000, false);
    if (kind == "cahk")
        return writeCahk(path);
    if (kind == "clubs")
        return writeRegistration(path, 10000, QByteArray());
    if (kind == "logos")
        return writeRegistration(
            path, 1,
            ("<Logo Verein=\"100000\">" + jpegOfManyScans().toBase64() + "</Logo>").repeated(10));
    if (kind == "logo-budget")
        return writeRegistration(path, AddressImport::maxClubs,
                                 logosOfClubs(AddressImport::maxClubs, jpegOfMostWork()));
    if (kind == "logo-failing" || kind == "logo-failing-all")
        return writeRegistration(path, kind == "logo-failing" ? 40 : AddressImport::maxClubs,
                                 logosOfClubs(kind == "logo-failing" ? 40 : AddressImport::maxClubs,
                                              OversizedPicture::jpegFailingAtItsLastScan(
                                                  QSize(2280, 2280), 4, OrvoPicture::maxScans)));
    if (kind == "logo-cut-png")
        return writeRegistration(path, 10, logosOfClubs(10, pngWithoutStreamEnd()));
    if (kind == "logo-sampled" || kind == "logo-sampled-distinct")
        return writeRegistration(path, AddressImport::maxClubs,
                                 logosOfClubs(AddressImport::maxClubs,
                                              OversizedPicture::jpegOfSampledScans(
                                                  QSize(1, OrvoPicture::maxSide),
                                                  {0x41, 0x41, 0x21}, OrvoPicture::maxScans),
                                              kind == "logo-sampled-distinct"));
    if (kind == "logo-tail" || kind == "logo-deep")
        return writeRegistration(
            path, 1,
            logosOfClubs(1, kind == "logo-deep" ? deepPng() : pngWithInflationTail(gigabyte)));
    if (kind == "logo-ztxt")
        return writeRegistration(path, 40,
                                 logosOfClubs(40, OversizedPicture::pngOfText(1, 4 << 20)));
    if (kind == "logo-profile")
        return writeRegistration(path, 48, logosOfClubs(48, pngWithProfile(8 * 1000 * 1000)));
    if (kind == "logo-shared")
        return writeRegistration(path, 5,
                                 logosOfClubs(5, craftedPng(QSize(1000, 1000), 8, 6, false, true)));
    if (kind == "clubs-tail")
        return writeClubDatabase(path, 5, pngWithInflationTail(gigabyte));
    if (kind == "clubs-ztxt")
        return writeClubDatabase(path, 100, OversizedPicture::pngOfText(1, 4 << 20));
    if (kind == "clubs-side")
        return writeClubDatabase(path, 20, pngWithSideChunk(16 * 1000 * 1000));
    if (kind == "clubs-costly" || kind == "clubs-full")
        return writeClubDatabase(path, 50,
                                 OversizedPicture::jpegFailingAtItsLastScan(QSize(2280, 2280), 4,
                                                                            OrvoPicture::maxScans));
    // Any kind not handled above is first tried as a CostlyXml text, then as a long name.
    const QByteArray markup = CostlyXml::text(kind);
    if (!markup.isEmpty())
        return zip(markup, path);
    return writeLongName(kind, path);
}

// The forms of names far longer than any real one.
bool HostileReaderFiles::writeLongName(const QByteArray& kind, const QString& path)
{
    const int million = 1000000;
    if (kind == "digits-1m" || kind == "digits-4m" || kind == "digits-16m")
        return writeClubNames(
            path, {"RV Nord", QByteArray(kind.mid(7).chopped(1).toInt() * million, '1')});
    if (kind == "digit-clubs") {
        QList<QByteArray> names;
        // Three letters of its own for each club: the digits are no part of
        // the name compared.
        for (int club = 0; club < AddressImport::maxClubs; ++club)
            names << "RV " + QByteArray(1, char('A' + club / 676)) + char('A' + club / 26 % 26) +
                         char('A' + club % 26) + " " + QByteArray(60000, '1');
        return writeClubNames(path, names);
    }
    if (kind.startsWith("cahk-name-"))
        return writeCahkSharedName(path, kind.mid(10).toInt());
    return false;
}

bool HostileReaderFiles::writeClubNames(const QString& path, const QList<QByteArray>& names)
{
    QByteArray entries;
    for (const QByteArray& name : names)
        entries += "<Starter><Kopfdaten><Verein>" + name + "</Verein></Kopfdaten></Starter>";
    QFile file(path);
    // Compressed by qCompress at level 9 and written as it stands.
    const QByteArray compressed =
        qCompress("<Meldung><Startpositionen>" + entries + "</Startpositionen></Meldung>", 9);
    return file.open(QIODevice::WriteOnly) && file.write(compressed) == compressed.size();
}

// Entry sheets of the older form, all of one sheet part: the form's year in
// A1, in F4 the club, a shared string of 4 MB.
bool HostileReaderFiles::writeCahkSharedName(const QString& path, int sheets)
{
    QByteArray list;
    for (int sheet = 0; sheet < sheets; ++sheet)
        list += "<sheet name=\"E" + QByteArray::number(sheet) + "\" r:id=\"e\"/>";
    list += "<sheet name=\"figure\" r:id=\"e\"/>";
    const QByteArray sheet = "<worksheet><sheetData><row r=\"1\">" + inlineCell("A1", "2019") +
                             "</row><row r=\"4\"><c r=\"F4\" t=\"s\"><v>0</v></c></row>"
                             "</sheetData></worksheet>";
    // "RV " plus 4,000,000 digits. Cell F4 of type "s" names index 0, the only shared string.
    const QByteArray name = "RV " + QByteArray(4000000, '1');
    return writeWorkbook(
        path, list,
        relation("e", "worksheet", "e.xml") + relation("n", "sharedStrings", "sharedStrings.xml"),
        "<styleSheet/>",
        {{"xl/e.xml", sheet}, {"xl/sharedStrings.xml", "<sst><si><t>" + name + "</t></si></sst>"}});
}

bool HostileReaderFiles::writeZip(const QString& path,
                                  const QList<QPair<QString, QByteArray>>& parts)
{
    QuaZip zip(path);
    // The parts are written in the order given. Success needs every part opened and written in
    // full, and the archive closed with UNZ_OK.
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto& part : parts) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.first)) ||
            file.write(part.second) != part.second.size())
            return false;
    }
    zip.close();
    return zip.getZipError() == UNZ_OK;
}

bool HostileReaderFiles::writeWorkbook(const QString& path, const QByteArray& sheets,
                                       const QByteArray& relations, const QByteArray& styles,
                                       const QList<QPair<QString, QByteArray>>& sheetParts)
{
    // The fixed parts come first, then the caller's sheet parts. The styles relation "t" is
    // appended after the caller's relations.
    QList<QPair<QString, QByteArray>> parts{
        {"_rels/.rels", "<Relationships>" + relation("w", "officeDocument", "xl/workbook.xml") +
                            "</Relationships>"},
        {"xl/workbook.xml", "<workbook><sheets>" + sheets + "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", "<Relationships>" + relations +
                                           relation("t", "styles", "styles.xml") +
                                           "</Relationships>"},
        {"xl/styles.xml", styles}};
    return writeZip(path, parts + sheetParts);
}

bool HostileReaderFiles::writeStyles(const QString& path)
{
    // As many as the tree's budget leaves beside the long format code, each
    // an element and an attribute of 3 characters, or as the part may hold.
    const QByteArray format = "<xf numFmtId=\"164\"/>";
    // format is 20 bytes, so the part cap is (maxPartSize - 200000) / 20. The 200000 held back
    // leaves room for the 100,000-character format code. Every xf names format 164, the one long
    // code.
    const int formats = qMin(CostlyXml::fitting(CostlyXml::elementCost(1, 3)) - 1000,
                             int((XlsxPackage::maxPartSize - 200000) / format.size()));
    const QByteArray styles = "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"" +
                              QByteArray(100000, '0') + "\"/></numFmts><cellXfs>" +
                              format.repeated(formats) + "</cellXfs></styleSheet>";
    return writeWorkbook(path, "<sheet name=\"Figure\" r:id=\"s\"/>",
                         relation("s", "worksheet", "s.xml"), styles, {{"xl/s.xml", "<a/>"}});
}

bool HostileReaderFiles::writeSheets(const QString& path, int sheets, bool relationEach)
{
    QByteArray list;
    QByteArray relations;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        // With relationEach set, each sheet's id is its index in base 36, with a relation of its
        // own. Otherwise every sheet uses "a" and only one relation is written. All of them target
        // part "s".
        const QByteArray id = relationEach ? QByteArray::number(sheet, 36) : QByteArray("a");
        list += "<sheet r:id=\"" + id + "\"/>";
        if (relationEach || sheet == 0)
            relations += relation(id, "worksheet", "s");
    }
    return writeWorkbook(path, list, relations, "<styleSheet/>", {{"xl/s", "<a/>"}});
}

// Entry sheets of the older form: the form's year in A1, the club in F4.
bool HostileReaderFiles::writeCahk(const QString& path)
{
    // Each of the 4,000 entries gets its own part "N.xml", with 2019 in A1 and club 100000 + N in
    // F4. The empty figure sheet is listed first.
    const int entries = 4000;
    QByteArray list = "<sheet name=\"figure\" r:id=\"f\"/>";
    QByteArray relations = relation("f", "worksheet", "f.xml");
    QList<QPair<QString, QByteArray>> parts{{"xl/f.xml", "<worksheet/>"}};
    for (int entry = 0; entry < entries; ++entry) {
        const QByteArray number = QByteArray::number(entry);
        list += "<sheet name=\"E" + number + "\" r:id=\"e" + number + "\"/>";
        relations += relation("e" + number, "worksheet", number + ".xml");
        parts << qMakePair("xl/" + number + ".xml",
                           "<worksheet><sheetData><row r=\"1\">" + inlineCell("A1", "2019") +
                               "</row><row r=\"4\">" +
                               inlineCell("F4", QByteArray::number(100000 + entry)) +
                               "</row></sheetData></worksheet>");
    }
    return writeWorkbook(path, list, relations, "<styleSheet/>", parts);
}

// A logo that asks the decoder for as much work as the picture limits allow.
QByteArray HostileReaderFiles::jpegOfMostWork()
{
    const QSize largest(4096, 4096);
    // 4096 x 4096 / 64 = 262,144 blocks of 8 x 8 pixels. The scan count is three fewer than
    // maxJpegBlockVisits divided by that.
    const int blocks = largest.width() * largest.height() / 64;
    return OversizedPicture::jpegOfEmptyScans(largest, 4,
                                              int(OrvoPicture::maxJpegBlockVisits / blocks) - 3);
}

// A picture as large as a logo may be whose compressed stream lacks its last
// 64 bytes: the decoder unpacks all the rest before it fails.
QByteArray HostileReaderFiles::pngWithoutStreamEnd()
{
    // Every pixel is set from its coordinates. OversizedPicture then cuts 64 bytes from the end of
    // the compressed stream.
    QImage picture(4096, 4096, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgb(x, y, x ^ y);
    }
    return OversizedPicture::pngWithoutStreamEnd(picture, 64);
}

// The picture as the logo of each of the first clubs.
QByteArray HostileReaderFiles::logosOfClubs(int clubs, const QByteArray& picture, bool distinct)
{
    // Without distinct, the picture is encoded once. With distinct, the club's number is appended
    // first: club 2 gets the picture followed by "100002".
    const QByteArray logo = picture.toBase64();
    QByteArray logos;
    for (int club = 0; club < clubs; ++club) {
        // The numbers 100000 + club are the ones writeRegistration gives its entries, so each
        // logo's Verein names an entry.
        const QByteArray number = QByteArray::number(100000 + club);
        logos += "<Logo Verein=\"" + number + "\">" +
                 (distinct ? (picture + number).toBase64() : logo) + "</Logo>";
    }
    return logos;
}

bool HostileReaderFiles::writeRegistration(const QString& path, int clubs, const QByteArray& head)
{
    QByteArray entries;
    // Clubs are named 100000, 100001 and so on. head, such as the Logo elements, goes before
    // Startpositionen.
    for (int club = 0; club < clubs; ++club)
        entries += "<Starter><Kopfdaten><Verein>" + QByteArray::number(100000 + club) +
                   "</Verein></Kopfdaten></Starter>";
    return zip("<Meldung>" + head + "<Startpositionen>" + entries + "</Startpositionen></Meldung>",
               path);
}

// A progressive JPEG of a blank picture as large as a logo may be, its last
// scan repeated up to as many scans as a picture may have: the decoder walks
// every block again at each.
QByteArray HostileReaderFiles::jpegOfManyScans()
{
    QImage blank(4096, 4096, QImage::Format_Grayscale8);
    blank.fill(Qt::gray);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(true);
    writer.write(blank);
    const QByteArray image = buffer.data();
    const QByteArray startOfScan("\xff\xda");
    // lastScan is where the last start-of-scan marker begins. end drops the final two bytes (the
    // end-of-image marker), which are added back after the repeats.
    const int lastScan = image.lastIndexOf(startOfScan);
    const int end = image.size() - 2;
    // Repeats the last scan 100 minus the existing number of scan markers times, so the picture
    // holds 100 scans in all.
    return image.left(end) +
           image.mid(lastScan, end - lastScan).repeated(100 - image.count(startOfScan)) +
           image.mid(end);
}

QByteArray HostileReaderFiles::logoPng()
{
    QImage picture(300, 300, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x, y, x ^ y, 255 - x / 2));
    return CraftedPng::written(picture);
}

QByteArray HostileReaderFiles::pngWithInflationTail(qint64 tail)
{
    const QByteArray logo = logoPng();
    // The logo's stream is inflated back to its rows, then deflated again with tail more zero
    // bytes after them, and put in place of the original stream.
    return CraftedPng::withStream(logo, CraftedPng::deflated(CraftedPng::inflated(logo), tail));
}

QByteArray HostileReaderFiles::pngWithSideChunk(int bytes)
{
    return CraftedPng::withChunk(logoPng(), CraftedPng::chunk("prVt", QByteArray(bytes, 's')));
}

QByteArray HostileReaderFiles::pngWithProfile(qint64 bytes)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::darkGreen);
    const QByteArray p3 = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    // The Display P3 profile followed by bytes - p3.size() zeros, as a profile chunk added to a
    // PNG of one pixel.
    return CraftedPng::withChunk(CraftedPng::written(pixel),
                                 CraftedPng::profileChunk(p3, bytes - p3.size()));
}

QByteArray HostileReaderFiles::craftedPng(const QSize& size, int depth, int colourType,
                                          bool interlaced, bool noise)
{
    const QByteArray header = CraftedPng::header(size, depth, colourType, interlaced);
    const QByteArray palette =
        colourType == 3 ? CraftedPng::chunk("PLTE", QByteArray(768, 'p')) : QByteArray();
    if (!noise)
        return CraftedPng::png(
            header, CraftedPng::deflated(QByteArray(), CraftedPng::rowBytes(header)), palette);
    // Filter type 4, which PNG defines as Paeth, applied to every row.
    const char paeth = 4;
    return CraftedPng::png(header, CraftedPng::deflated(CraftedPng::rows(header, paeth, true)),
                           palette);
}

QByteArray HostileReaderFiles::deepPng()
{
    // 4096 x 4096 pixels, 16 bits, colour type 6, interlaced, with zero rows.
    return craftedPng(QSize(4096, 4096), 16, 6, true, false);
}

bool HostileReaderFiles::writeClubDatabase(const QString& path, int clubs,
                                           const QByteArray& picture)
{
    MeldeListeDB db;
    if (!db.open(path))
        return false;
    for (int i = 0; i < clubs; ++i) {
        Club club;
        club.Name(QStringLiteral("RV Logo %1").arg(i + 1));
        // An id below 1 counts as a failed insert. The logo is then set through an SQL UPDATE of
        // the blob that writeBlob gives.
        const int id = db.insertClub(club);
        // Bytes of its own after the picture, which the decoder never
        // reaches: no logo is taken from what another one made.
        const QByteArray distinct = picture + QByteArray(i + 1, 'x');
        if (id < 1 ||
            !db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {writeBlob(distinct), id}))
            return false;
    }
    return true;
}
