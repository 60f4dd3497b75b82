#include "HostileReaderFiles.h"

#include "exchange/AddressImport.h"
#include "exchange/ZipCodec.h"
#include "storage/OrvoPicture.h"
#include "support/CostlyXml.h"
#include "support/OversizedPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

const QByteArray relationType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The reader goes by the type only for the parts other than sheets.
QByteArray relation(const QByteArray& id, const QByteArray& type, const QByteArray& target)
{
    const QByteArray typeAttribute =
        type == "worksheet" ? QByteArray() : " Type=\"" + relationType + type + "\"";
    return "<Relationship Id=\"" + id + "\"" + typeAttribute + " Target=\"" + target + "\"/>";
}

QByteArray inlineCell(const QByteArray& reference, const QByteArray& text)
{
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

} // namespace

bool HostileReaderFiles::handles(const QByteArray& kind)
{
    return !fileName(kind).isEmpty();
}

QString HostileReaderFiles::fileName(const QByteArray& kind)
{
    if (kind == "styles" || kind == "sheets" || kind == "onepart" || kind == "cahk")
        return QString::fromLatin1(kind) + ".xlsx";
    if (kind == "clubs" || kind == "logos" || kind == "logo-budget" ||
        CostlyXml::kinds().contains(kind))
        return QString::fromLatin1(kind) + ".xqz";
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
        return writeRegistration(path, AddressImport::maxClubs, logoOfEachClub());
    const QByteArray markup = CostlyXml::text(kind);
    return !markup.isEmpty() && zip(markup, path);
}

bool HostileReaderFiles::writeZip(const QString& path,
                                  const QList<QPair<QString, QByteArray>>& parts)
{
    QuaZip zip(path);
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
    // As many as the node budget leaves beside the long format code, each
    // an element and an attribute of 13 characters.
    const int formats = CostlyXml::fitting(2, 13) - 1000;
    const QByteArray styles = "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"" +
                              QByteArray(100000, '0') + "\"/></numFmts><cellXfs>" +
                              QByteArray("<xf numFmtId=\"164\"/>").repeated(formats) +
                              "</cellXfs></styleSheet>";
    return writeWorkbook(path, "<sheet name=\"Figure\" r:id=\"s\"/>",
                         relation("s", "worksheet", "s.xml"), styles, {{"xl/s.xml", "<a/>"}});
}

bool HostileReaderFiles::writeSheets(const QString& path, int sheets, bool relationEach)
{
    QByteArray list;
    QByteArray relations;
    for (int sheet = 0; sheet < sheets; ++sheet) {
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

// As many clubs as a file may bring, each with a logo that asks the decoder
// for as much work as the picture limits allow.
QByteArray HostileReaderFiles::logoOfEachClub()
{
    const QSize largest(4096, 4096);
    const int blocks = largest.width() * largest.height() / 64;
    const QByteArray logo = OversizedPicture::jpegOfEmptyScans(
                                largest, 4, int(OrvoPicture::maxJpegBlockVisits / blocks) - 3)
                                .toBase64();
    QByteArray logos;
    for (int club = 0; club < AddressImport::maxClubs; ++club)
        logos += "<Logo Verein=\"" + QByteArray::number(100000 + club) + "\">" + logo + "</Logo>";
    return logos;
}

bool HostileReaderFiles::writeRegistration(const QString& path, int clubs, const QByteArray& head)
{
    QByteArray entries;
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
    const int lastScan = image.lastIndexOf(startOfScan);
    const int end = image.size() - 2;
    return image.left(end) +
           image.mid(lastScan, end - lastScan).repeated(100 - image.count(startOfScan)) +
           image.mid(end);
}
