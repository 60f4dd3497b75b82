/*
 * Tests the layer that reads spreadsheet workbooks. A factory picks an XLSX or XLS reader by the
 * file's content, and a reader selects sheets and keeps only a bounded head of rows and columns.
 * Broken or crafted workbooks must be refused with a reason the user can read. Most cases copy
 * features.xlsx through QuaZip with one or more parts swapped, open the copy through
 * ExcelReader::newExcelReader and compare it with the untouched workbook. XLS files are read by a
 * helper program whose path XlsReader::setHelper keeps as shared state, so init puts the build's
 * helper back before every test. The date, serial-day and format-code conversions are tested
 * directly as static functions.
 */
#include "exchange/GuardedXmlReader.h"
#include "federation/ExcelReader.h"
#include "federation/XlsReader.h"
#include "federation/XlsStream.h"
#include "federation/XlsxPackage.h"
#include "federation/XlsxReader.h"
#include "support/HostileXml.h"
#include "support/TestFolder.h"
#include "support/XlsStreamWriter.h"

#include <QDateTime>
#include <QHash>
#include <QTest>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <limits>
#include <memory>

namespace {

// Pastes the build-time WORKBOOK_DIR literal before the name, so the macro must be defined as a
// string when this file is compiled.
QString workbook(const QString& name)
{
    return QStringLiteral(WORKBOOK_DIR "/") + name;
}

// The unique_ptr takes ownership of the raw pointer the factory returns; a refused file gives an
// empty pointer, which the callers test with QVERIFY.
std::unique_ptr<ExcelReader> openReader(const QString& name)
{
    return std::unique_ptr<ExcelReader>(ExcelReader::newExcelReader(workbook(name)));
}

// Writes a copy of the workbook with the given contents in place of its parts.
bool replaceParts(const QString& source, const QString& target,
                  const QHash<QString, QByteArray>& parts)
{
    // The source is opened for reading and the target is created anew, so an existing target is
    // overwritten.
    QuaZip in(source);
    QuaZip out(target);
    // If either archive fails to open, the copy stops at once and returns false.
    if (!in.open(QuaZip::mdUnzip) || !out.open(QuaZip::mdCreate))
        return false;
    QuaZipFile inFile(&in);
    // Walks the source entries in directory order, so the copy keeps every name and order. A key
    // in parts that names no entry is never written, which is how an empty part name yields a
    // plain copy.
    for (bool more = in.goToFirstFile(); more; more = in.goToNextFile()) {
        const QString name = in.getCurrentFileName();
        if (!inFile.open(QIODevice::ReadOnly))
            return false;
        // The replacement wins when the entry's name is a key. readAll is the default argument, so
        // it runs before value is called and each entry is read in full even when it is replaced.
        const QByteArray bytes = parts.value(name, inFile.readAll());
        inFile.close();
        // Each entry gets its own writer, carrying only the name. A short write counts as a
        // failure just like a failed open.
        QuaZipFile outFile(&out);
        if (!outFile.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) ||
            outFile.write(bytes) != bytes.size())
            return false;
        outFile.close();
    }
    out.close();
    // The result is taken from the archive's error state after closing, so a failure while
    // finishing the archive also returns false.
    return out.getZipError() == UNZ_OK;
}

// Swaps a single part. An empty part name matches no entry and gives an unchanged copy.
bool replacePart(const QString& source, const QString& target, const QString& part,
                 const QByteArray& content)
{
    return replaceParts(source, target, {{part, content}});
}

// The common prefix of relationship types: each relationship's type is this prefix followed by its
// kind, and without its trailing slash it is the namespace that r:id attributes use.
const QByteArray relationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The parts of a copy of features.xlsx whose workbook lists that many sheets,
// all of its first sheet's part, through one relation or a relation each.
QHash<QString, QByteArray> sheetsOfOnePart(int sheets, bool relationEach)
{
    // With 3 sheets and one relation, the list holds S0, S1 and S2 all with r:id "r0" and a single
    // relation to sheet1.xml. With a relation each, it holds r0, r1 and r2, each pointing at that
    // same target.
    QByteArray list;
    QByteArray relations;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        // Sheet indices become ids only when every sheet has its own relation; otherwise every
        // sheet shares "r0".
        const QByteArray id = "r" + QByteArray::number(relationEach ? sheet : 0);
        list += "<sheet name=\"S" + QByteArray::number(sheet) + "\" r:id=\"" + id + "\"/>";
        // When relations are shared, only the first sheet writes one, so each id in the list is
        // defined exactly once.
        if (relationEach || sheet == 0)
            relations += "<Relationship Id=\"" + id + "\" Type=\"" + relationshipType +
                         "worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    }
    // Only the workbook and its relations are replaced. The shared strings and styles relations
    // ("s" and "t") are added so that the copy still reaches those parts of features.xlsx, and the
    // namespace drops the prefix's last character, the slash.
    return {{"xl/workbook.xml", "<workbook xmlns:r=\"" +
                                    relationshipType.left(relationshipType.size() - 1) +
                                    "\"><sheets>" + list + "</sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels", "<Relationships>" + relations +
                                               "<Relationship Id=\"s\" Type=\"" + relationshipType +
                                               "sharedStrings\" Target=\"sharedStrings.xml\"/>" +
                                               "<Relationship Id=\"t\" Type=\"" + relationshipType +
                                               "styles\" Target=\"styles.xml\"/></Relationships>"}};
}

// The styles of features.xlsx (formats 0 to 3, two codes of their own) and
// more formats after them, each of one of the given number of long codes.
QByteArray manyFormats(int codes, int formats)
{
    // Each defined code has id 166 plus its index and a code of 10000 zeros, so judging any one of
    // them more than once would cost time.
    QByteArray definitions;
    for (int code = 0; code < codes; ++code)
        definitions += "<numFmt numFmtId=\"" + QByteArray::number(166 + code) + "\" formatCode=\"" +
                       QByteArray(10000, '0') + "\"/>";
    // Cell format f uses id 166 + f % codes, so codes must be positive. With 20 codes and 2000
    // formats, ids 166 to 185 are each used 100 times.
    QByteArray cellFormats;
    for (int format = 0; format < formats; ++format)
        cellFormats += "<xf numFmtId=\"" + QByteArray::number(166 + format % codes) + "\"/>";
    // Formats 0 to 3 come first, so the cells of features.xlsx keep their styles. With ids 164 and
    // 165 beside the long codes, the workbook defines codes + 2 codes, which is what the test
    // expects formatsJudged to report.
    return "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"dd.mm.yyyy\"/>"
           "<numFmt numFmtId=\"165\" formatCode=\"0.00&quot; d&quot;\"/>" +
           definitions +
           "</numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
           "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/>" +
           cellFormats + "</cellXfs></styleSheet>";
}

// Whether the first sheet of the reader holds what features.xlsx's does.
bool readsLikeFeatures(const ExcelReader& reader)
{
    // A fresh reader of features.xlsx is opened on every call. Rows 0 to 4 and columns 0 to 2 span
    // the cells that xlsxValues checks in that workbook.
    const auto original = std::unique_ptr<ExcelReader>(
        ExcelReader::newExcelReader(QStringLiteral(WORKBOOK_DIR "/features.xlsx")));
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (reader.getContent(row, col) != original->getContent(row, col))
                return false;
        }
    }
    return true;
}

// Returns an empty array when the archive or the part cannot be opened, so a caller that edits the
// result and writes it back would write an empty part.
QByteArray readPart(const QString& source, const QString& part)
{
    QuaZip in(source);
    if (!in.open(QuaZip::mdUnzip) || !in.setCurrentFile(part))
        return QByteArray();
    QuaZipFile file(&in);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Dates read from serial days are compared as a QDateTime at midnight, unlike the year-like
// numbers, which come back as a bare QDate.
QVariant dateTime(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

// A helper of the test's own in the folder: a shell script, made executable
// or not.
QString writeHelper(const TestFolder& folder, const QByteArray& script, bool executable = true)
{
    // Prefixes the shell line, so the script runs under /bin/sh.
    const QString helper = folder.write(QStringLiteral("helper"), "#!/bin/sh\n" + script);
    // Only the owner's read, write and execute bits are set. A helper written with executable
    // false is left with whatever permissions the write gave it, for the case where starting it
    // must fail.
    if (executable)
        QFile::setPermissions(helper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return helper;
}

// A well-formed stream of that many sheets that could not be read.
QByteArray unreadableSheets(quint32 count)
{
    // The count is unsigned and may exceed what the helper's 2-byte sheet numbers allow, which is
    // the point of the test that uses it.
    XlsStreamWriter writer;
    for (quint32 sheet = 0; sheet < count; ++sheet)
        writer.addUnreadableSheet();
    return writer.stream();
}

// Builds the German message for trouble with the helper program: "The helper program tarv-xlsread
// for reading XLS files" followed by what went wrong.
QString helperText(const QString& what)
{
    return "Das Hilfsprogramm tarv-xlsread zum Lesen von XLS-Dateien " + what + ".";
}

} // namespace

// Qt Test runs each private slot as a test function, feeding it one row at a time from the slot
// with the same name plus _data.
class TestExcelReader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function. Tests that point the helper at a script in a
    // TestFolder thus leave no trace on the tests after them.
    void init() { XlsReader::setHelper(QStringLiteral(XLSREAD_PROGRAM)); }

    // An empty expected kind means the factory must refuse the file. The rows named "xlsx named
    // .xls" and "xls named .xlsx" show that the choice follows the content, not the extension.
    void factory_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reader");
        QTest::newRow("missing") << "missing.xlsx"
                                 << "";
        QTest::newRow("xlsx") << "plain.xlsx"
                              << "xlsx";
        QTest::newRow("xls") << "values.xls"
                             << "xls";
        QTest::newRow("xlsx named .xls") << "xlsx-named.xls"
                                         << "xlsx";
        QTest::newRow("xls named .xlsx") << "xls-named.xlsx"
                                         << "xls";
        QTest::newRow("text file") << "text.xlsx"
                                   << "";
        QTest::newRow("random bytes") << "random.bin"
                                      << "";
        QTest::newRow("truncated zip") << "truncated.xlsx"
                                       << "";
        QTest::newRow("shared strings missing") << "no-shared-strings.xlsx"
                                                << "";
        QTest::newRow("entry above the cap") << "huge-entry.xlsx"
                                             << "";
        QTest::newRow("size understated") << "understated-size.xlsx"
                                          << "";
        QTest::newRow("sheet nested too deep") << "deep-sheet.xlsx"
                                               << "";
        QTest::newRow("entity in the shared strings") << "entity-strings.xlsx"
                                                      << "";
        QTest::newRow("directory claims 65535 entries") << "many-entries.xlsx"
                                                        << "";
        QTest::newRow("directory entry runs past the directory") << "long-entry.xlsx"
                                                                 << "";
        QTest::newRow("cells beyond the cap") << "many-cells.xlsx"
                                              << "";
        QTest::newRow("row number INT_MIN") << "row-int-min.xlsx"
                                            << "";
        QTest::newRow("row after row INT_MAX") << "row-int-max.xlsx"
                                               << "";
        QTest::newRow("row number 0") << "row-zero.xlsx"
                                      << "";
        QTest::newRow("cell reference at INT_MAX") << "cell-int-max.xlsx"
                                                   << "";
    }

    void factory()
    {
        QFETCH(QString, file);
        QFETCH(QString, reader);
        const auto opened = openReader(file);
        QString kind;
        // dynamic_cast on an empty pointer yields null, so a refused file leaves kind empty and
        // still compares equal to "".
        if (dynamic_cast<XlsxReader*>(opened.get()))
            kind = "xlsx";
        else if (dynamic_cast<XlsReader*>(opened.get()))
            kind = "xls";
        QCOMPARE(kind, reader);
        // Each file the factory opens in these rows must list the sheets Entry and figure, in that
        // order.
        if (opened)
            QCOMPARE(opened->sheetNames(), QStringList({"Entry", "figure"}));
    }

    void sheets_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xls") << "values.xls";
        QTest::newRow("xlsx") << "features.xlsx";
    }

    // Both formats must behave alike. Indices outside 0 to sheetCount()-1 are refused, names match
    // case-sensitively, and a failed selection keeps the previous one.
    void sheets()
    {
        QFETCH(QString, file);
        const auto reader = openReader(file);
        QVERIFY(reader);
        QCOMPARE(reader->sheetCount(), 2);
        QVERIFY(reader->selectSheet(1));
        QVERIFY(!reader->selectSheet(-1));
        QVERIFY(!reader->selectSheet(reader->sheetCount()));
        QVERIFY(!reader->selectSheet("Figure"));
        QCOMPARE(reader->sheetName(), QString("figure"));
        QVERIFY(reader->selectSheet("Entry"));
        QCOMPARE(reader->sheetName(), QString("Entry"));
        // A cell one past the row or column count, or at a negative index, reads as an invalid
        // QVariant, not as an empty string.
        QCOMPARE(reader->getContent(reader->rowCount(), 0), QVariant());
        QCOMPARE(reader->getContent(0, reader->columnCount()), QVariant());
        QCOMPARE(reader->getContent(-1, 0), QVariant());
        // After close, every query answers as if nothing were open: -1 for counts and empty values
        // for names and cells.
        reader->close();
        QCOMPARE(reader->sheetCount(), -1);
        QCOMPARE(reader->sheetName(), QString());
        QCOMPARE(reader->rowCount(), -1);
        QCOMPARE(reader->getContent(0, 0), QVariant());
    }

    void onlyTheHeadIsKept_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xls") << "head.xls";
        QTest::newRow("xlsx") << "head.xlsx";
    }

    // The workbooks hold more than the head, yet the counts stop at headRows and headColumns. The
    // last cell inside the head reads as "", and cells beyond it read as invalid.
    void onlyTheHeadIsKept()
    {
        QFETCH(QString, file);
        const auto reader = openReader(file);
        QVERIFY(reader && reader->selectSheet(0));
        QCOMPARE(reader->rowCount(), ExcelReader::headRows);
        QCOMPARE(reader->columnCount(), ExcelReader::headColumns);
        QCOMPARE(reader->getContent(0, 0), QVariant("Seq."));
        QCOMPARE(reader->getContent(ExcelReader::headRows - 1, ExcelReader::headColumns - 1),
                 QVariant(""));
        QCOMPARE(reader->getContent(4999, 0), QVariant());
        QCOMPARE(reader->getContent(0, 255), QVariant());
    }

    // FreeXL reads past its buffers on the first file and allocates 256 MB
    // for the second; either ends in the helper process, never in this one.
    void hostileXlsIsRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("heap over-read")
            << QStringLiteral(TEST_DATA_DIR "/xls-reader-heap-overread.xls");
        QTest::newRow("huge dimension") << workbook("huge-dimension.xls");
    }

    // The XlsReader alone and the factory must both refuse the file. After a failed open, the
    // reader answers -1 and invalid cells like a closed one.
    void hostileXlsIsRefused()
    {
        QFETCH(QString, file);
        XlsReader reader;
        QVERIFY(!reader.open(file));
        QCOMPARE(reader.sheetCount(), -1);
        QCOMPARE(reader.getContent(0, 0), QVariant());
        QVERIFY(!openReader(file));
    }

    // Every part is refused as it is parsed, quickly and within little memory.
    void hostilePartsAreRefused_data()
    {
        // Builds the same set of rows for the shared strings part and for the first sheet's part,
        // each row naming the refusal expected.
        QTest::addColumn<QString>("part");
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("reason");
        const QList<QPair<QString, QByteArray>> parts{{"xl/sharedStrings.xml", "sst"},
                                                      {"xl/worksheets/sheet1.xml", "worksheet"}};
        // HostileXml's texts carry their own flag: deep nesting is expected as TooDeep and
        // everything else as DocumentType.
        for (const auto& part : parts) {
            for (const HostileXml::Text& hostile : HostileXml::texts(part.second))
                QTest::newRow(qPrintable(part.first + ", " + hostile.form))
                    << part.first << hostile.xml
                    << int(hostile.deep ? XmlRefusal::TooDeep : XmlRefusal::DocumentType);
            // Within the size of a part, a tree beyond the reader's budget.
            QTest::newRow(qPrintable(part.first + ", many elements"))
                << part.first
                << "<" + part.second + ">" + QByteArray("<a b=\"\" c=\"\"/>").repeated(290000) +
                       "</" + part.second + ">"
                << int(XmlRefusal::TooManyNodes);
            QByteArray attributes;
            // Running i from 0 up to maxAttributes inclusive gives maxAttributes + 1 attributes,
            // one more than allowed.
            for (int i = 0; i <= GuardedXmlReader::maxAttributes; ++i)
                attributes += " a" + QByteArray::number(i) + "=\"\"";
            QTest::newRow(qPrintable(part.first + ", too many attributes"))
                << part.first << "<" + part.second + attributes + "/>"
                << int(XmlRefusal::TooManyAttributes);
            // maxPartSize spaces plus the two tags pass the cap by exactly the tags' length.
            QTest::newRow(qPrintable(part.first + ", larger than a part may be"))
                << part.first
                << "<" + part.second + ">" + QByteArray(XlsxPackage::maxPartSize, ' ') + "</" +
                       part.second + ">"
                << int(XmlRefusal::TooLarge);
        }
    }

    // The part is swapped into a copy of features.xlsx, the reason comes back through the
    // factory's XmlRefusal argument, and the memory peak is measured from resetPeak onwards.
    void hostilePartsAreRefused()
    {
        QFETCH(QString, part);
        QFETCH(QByteArray, xml);
        TestFolder folder;
        const QString hostile = folder.filePath("hostile.xlsx");
        HostileXml::resetPeak();
        QVERIFY(replacePart(workbook("features.xlsx"), hostile, part, xml));
        XmlRefusal refusal;
        QVERIFY(
            !std::unique_ptr<ExcelReader>(ExcelReader::newExcelReader(hostile, nullptr, &refusal)));
        QTEST(int(refusal.reason()), "reason");
        QVERIFY(HostileXml::peakGrowthMegabytes() < HostileXml::maxMegabytes);
        // The same copy with the part as it was opens.
        const QString copy = folder.filePath("copy.xlsx");
        // The empty part name replaces nothing, so the unchanged copy must open. This shows that
        // the refusal above came from the swapped part, not from the copying itself.
        QVERIFY(replacePart(workbook("features.xlsx"), copy, "", QByteArray()));
        QVERIFY(std::unique_ptr<ExcelReader>(ExcelReader::newExcelReader(copy)));
    }

    // Qt's stream reader compared each attribute of an element with every
    // one before it: an element of many took minutes. The attributes are of
    // no use to the reader, so the workbook reads with as many as an element
    // may have beside its own few (bench_hostile times more).
    void elementsOfManyAttributesAreRead_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QByteArray>("element");
        QTest::newRow("shared string") << "xl/sharedStrings.xml" << QByteArray("<si");
        QTest::newRow("row") << "xl/worksheets/sheet1.xml" << QByteArray("<row");
    }

    // Inserts maxAttributes - 16 attributes right after the element's name, for example "<row
    // a0=\"\" ...", leaving room for the attributes the element already has.
    void elementsOfManyAttributesAreRead()
    {
        QFETCH(QString, part);
        QFETCH(QByteArray, element);
        QByteArray attributes;
        for (int i = 0; i < GuardedXmlReader::maxAttributes - 16; ++i)
            attributes += " a" + QByteArray::number(i) + "=\"\"";
        QByteArray xml = readPart(workbook("features.xlsx"), part);
        // The first occurrence is used. It must lie past offset 0 because an XML declaration or
        // root element precedes it.
        const int at = xml.indexOf(element);
        QVERIFY(at > 0);
        xml.insert(at + element.size(), attributes);
        TestFolder folder;
        const QString crafted = folder.filePath("attributes.xlsx");
        QVERIFY(replacePart(workbook("features.xlsx"), crafted, part, xml));
        const std::unique_ptr<ExcelReader> reader(ExcelReader::newExcelReader(crafted));
        QVERIFY(reader);
        const auto original = openReader("features.xlsx");
        QVERIFY(reader->selectSheet(0) && original->selectSheet(0));
        QCOMPARE(reader->getContent(0, 0), QVariant("Seq."));
        // The first four rows of column 0 must match the untouched workbook, so the extra
        // attributes change no content.
        for (int row = 0; row < 4; ++row)
            QCOMPARE(reader->getContent(row, 0), original->getContent(row, 0));
    }

    // Every cell format pointed to its code, which was judged again for each.
    void eachFormatCodeIsJudgedOnce_data()
    {
        QTest::addColumn<int>("codes");
        QTest::addColumn<int>("formats");
        QTest::newRow("one code, many formats") << 1 << 2000;
        QTest::newRow("some codes, many formats") << 20 << 2000;
    }

    // With one code and 2000 formats, all formats share id 166 and the reader must report 3 codes
    // judged: 164, 165 and 166. The built-in ids 0 and 14 are not counted.
    void eachFormatCodeIsJudgedOnce()
    {
        QFETCH(int, codes);
        QFETCH(int, formats);
        TestFolder folder;
        const QString crafted = folder.filePath("formats.xlsx");
        QVERIFY(replacePart(workbook("features.xlsx"), crafted, "xl/styles.xml",
                            manyFormats(codes, formats)));
        XlsxReader reader;
        QVERIFY(reader.open(crafted));
        QCOMPARE(reader.formatsJudged(), codes + 2);
        QVERIFY(reader.selectSheet(0));
        QVERIFY(readsLikeFeatures(reader));
    }

    // Each sheet read its part again, and found its relation among all.
    void eachSheetPartIsReadOnce_data()
    {
        QTest::addColumn<bool>("relationEach");
        QTest::newRow("one relation") << false;
        QTest::newRow("a relation each") << true;
    }

    // Every sheet points at the same part, through one shared relation or one each, and the
    // workbook lists as many sheets as a workbook may hold.
    void eachSheetPartIsReadOnce()
    {
        QFETCH(bool, relationEach);
        TestFolder folder;
        const QString crafted = folder.filePath("sheets.xlsx");
        QVERIFY(replaceParts(workbook("features.xlsx"), crafted,
                             sheetsOfOnePart(XlsxReader::maxSheets, relationEach)));
        XlsxReader reader;
        QVERIFY(reader.open(crafted));
        QCOMPARE(reader.sheetCount(), XlsxReader::maxSheets);
        // The package's relations, the workbook's, the workbook, its shared
        // strings, its styles and the one sheet part.
        QCOMPARE(reader.unpackedParts(), 6);
        // The last sheet must carry its own name yet read the shared part's cells.
        QVERIFY(reader.selectSheet(XlsxReader::maxSheets - 1));
        QCOMPARE(reader.sheetName(), "S" + QString::number(XlsxReader::maxSheets - 1));
        QVERIFY(readsLikeFeatures(reader));
    }

    // One sheet past maxSheets must be refused.
    void sheetsBeyondTheBoundAreRefusedUnread()
    {
        TestFolder folder;
        const QString crafted = folder.filePath("sheets.xlsx");
        QVERIFY(replaceParts(workbook("features.xlsx"), crafted,
                             sheetsOfOnePart(XlsxReader::maxSheets + 1, true)));
        XlsxReader reader;
        QVERIFY(!reader.open(crafted));
        // Only the package relations, the workbook relations and the workbook itself are unpacked,
        // so the count of sheets is judged before any sheet, shared string or style is read. The
        // expected message states the bound as 4096.
        QCOMPARE(reader.unpackedParts(), 3);
        QCOMPARE(reader.reason(), QString("Grund: Die Arbeitsmappe hat mehr als 4096 Blätter."));
    }

    // Each refused workbook tells the user why, in one line.
    void refusalsSayWhy_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        const QString neither = "Grund: Die Datei ist weder eine XLSX- noch eine lesbare "
                                "XLS-Arbeitsmappe.";
        const QString missing = "Grund: Der Arbeitsmappe fehlt ein Teil.";
        const QString broken = "Grund: Ein Teil der Arbeitsmappe ist beschädigt.";
        const QString outOfRange =
            "Grund: Eine Zeilen- oder Zellangabe liegt außerhalb des Tabellenblatts.";
        QTest::newRow("text") << workbook("text.xlsx") << neither;
        QTest::newRow("random bytes") << workbook("random.bin") << neither;
        QTest::newRow("truncated zip") << workbook("truncated.xlsx") << neither;
        QTest::newRow("shared strings missing") << workbook("no-shared-strings.xlsx") << missing;
        QTest::newRow("entry above the cap")
            << workbook("huge-entry.xlsx")
            << "Grund: Ein Teil der Arbeitsmappe (xl/worksheets/sheet2.xml) ist entpackt 5.2 MB "
               "groß. Ein Teil darf entpackt höchstens 4.2 MB groß sein.";
        QTest::newRow("size understated") << workbook("understated-size.xlsx") << broken;
        QTest::newRow("directory of 65535 entries")
            << workbook("many-entries.xlsx")
            << "Grund: Das Zip-Verzeichnis der Datei ist größer, als eine Arbeitsmappe es "
               "braucht.";
        QTest::newRow("entry past the directory")
            << workbook("long-entry.xlsx")
            << "Grund: Das Zip-Verzeichnis der Datei ist beschädigt.";
        QTest::newRow("cells beyond the cap")
            << workbook("many-cells.xlsx")
            << "Grund: Die Blätter der Arbeitsmappe haben zusammen mehr als 200000 gefüllte "
               "Zellen.";
        QTest::newRow("row number INT_MIN") << workbook("row-int-min.xlsx") << outOfRange;
        QTest::newRow("row after row INT_MAX") << workbook("row-int-max.xlsx") << outOfRange;
        QTest::newRow("cell reference at INT_MAX") << workbook("cell-int-max.xlsx") << outOfRange;
        QTest::newRow("xls that crashes FreeXL")
            << QStringLiteral(TEST_DATA_DIR "/xls-reader-heap-overread.xls")
            << "Grund: Das Hilfsprogramm tarv-xlsread ist beim Lesen der Datei abgestürzt.";
        QTest::newRow("xls beyond the helper's memory")
            << workbook("huge-dimension.xls")
            << "Grund: Die Datei braucht zum Lesen mehr Speicher, als ein Formular braucht.";
    }

    // told starts as "not told", so a refusal that never fills the fourth argument fails the
    // comparison. As the calls show, the second argument receives a helper problem, the third an
    // XmlRefusal and the fourth the reason.
    void refusalsSayWhy()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QString told = "not told";
        QVERIFY(!std::unique_ptr<ExcelReader>(
            ExcelReader::newExcelReader(file, nullptr, nullptr, &told)));
        QCOMPARE(told, reason);
    }

    // The helper ends with a code that tells why it refused the file.
    void helperRefusalsSayWhy_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("reason");
        QTest::newRow("crashed") << QByteArray("kill -SEGV $$\n")
                                 << "Grund: Das Hilfsprogramm tarv-xlsread ist beim Lesen der "
                                    "Datei abgestürzt.";
        QTest::newRow("too many sheets")
            << QByteArray("exit 4\n") << "Grund: Die Arbeitsmappe hat mehr als 65535 Blätter.";
        QTest::newRow("out of memory")
            << QByteArray("exit 5\n")
            << "Grund: Die Datei braucht zum Lesen mehr Speicher, als ein Formular braucht.";
        QTest::newRow("out of processor time")
            << QByteArray("exit 6\n")
            << "Grund: Die Datei braucht zum Lesen mehr Rechenzeit, als ein Formular braucht.";
        QTest::newRow("stream without its end")
            << QByteArray("printf TARV-XLS1\n")
            << "Grund: Das Hilfsprogramm tarv-xlsread hat die Datei nicht vollständig übergeben.";
        QTest::newRow("more than a workbook head")
            << QByteArray("exec head -c 17000000 /dev/zero\n")
            << "Grund: Die Arbeitsmappe enthält mehr Daten, als ein Formular hat.";
    }

    void helperRefusalsSayWhy()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, reason);
        const TestFolder folder;
        XlsReader::setHelper(writeHelper(folder, script));
        XlsReader reader;
        QVERIFY(!reader.open(workbook("values.xls")));
        QCOMPARE(reader.reason(), reason);
        // Each of these is a refusal of the file, not trouble with the helper, so no helper
        // problem is reported.
        QVERIFY(reader.helperProblem().isEmpty());
    }

    // A reference beyond the basic plane is one character, in a cell as in
    // the name of a sheet.
    void charactersBeyondTheBasicPlaneAreRead_data()
    {
        QTest::addColumn<QByteArray>("reference");
        QTest::addColumn<QString>("character");
        QTest::newRow("U+1F600") << QByteArray("&#x1F600;") << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("U+10000") << QByteArray("&#x10000;") << QString::fromUcs4(U"\U00010000");
    }

    // The numeric reference goes into the first shared string and into the first sheet's name, and
    // each must come back as one character, which QString holds as a surrogate pair.
    void charactersBeyondTheBasicPlaneAreRead()
    {
        QFETCH(QByteArray, reference);
        QFETCH(QString, character);
        const QString original = workbook("features.xlsx");
        // The sheet's name is taken from the untouched workbook, so the edit below can find its
        // exact name attribute.
        const QByteArray sheet = openReader("features.xlsx")->sheetNames().value(0).toUtf8();
        TestFolder folder;
        const QString cells = folder.filePath("cells.xlsx");
        QVERIFY(replacePart(original, cells, "xl/sharedStrings.xml",
                            readPart(original, "xl/sharedStrings.xml")
                                .replace(">Seq.<", ">Seq." + reference + "<")));
        const QString named = folder.filePath("named.xlsx");
        // The second copy is made from the first, so the workbook that is opened carries both
        // edits.
        QVERIFY(replacePart(
            cells, named, "xl/workbook.xml",
            readPart(cells, "xl/workbook.xml")
                .replace("name=\"" + sheet + "\"", "name=\"" + sheet + reference + "\"")));
        const std::unique_ptr<ExcelReader> reader(ExcelReader::newExcelReader(named));
        QVERIFY(reader && reader->selectSheet(0));
        QCOMPARE(reader->getContent(0, 0), QVariant("Seq." + character));
        QCOMPARE(reader->sheetNames().value(0), QString::fromUtf8(sheet) + character);
    }

    // A part is read in the encoding its byte-order mark names, whatever it
    // declares; bytes that are no character of its encoding, or an encoding
    // nothing here reads, refuse the workbook with the reason.
    void partsAreReadInTheirEncoding_data()
    {
        QTest::addColumn<QByteArray>("declaration");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("reason");
        // These are the three bytes of the UTF-8 byte-order mark.
        const QByteArray mark = "\xef\xbb\xbf";
        // The umlaut stands in the first line, in column 149 after a
        // declaration of "UTF-8", one column less after one of "utf8".
        const auto notIn = [](const QString& encoding, int column) {
            return QString("Grund: Die Datei ist nicht in ihrer Kodierung %1 geschrieben (Zeile 1, "
                           "Spalte %2).")
                .arg(encoding)
                .arg(column);
        };
        // The mark is followed by the UTF-8 bytes of ü, so the Latin-1 declaration must be ignored
        // and the name read as Müller, with no reason given.
        QTest::newRow("UTF-8 mark before a Latin-1 declaration")
            << mark + "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
            << QByteArray("M\xc3\xbcller") << QString();
        QTest::newRow("Latin-1 byte in UTF-8")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") << QByteArray("M\xfcller")
            << notIn("UTF-8", 149);
        QTest::newRow("Latin-1 byte, alias utf8 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"utf8\"?>") << QByteArray("M\xfcller")
            << notIn("utf8", 148);
        QTest::newRow("unknown encoding")
            << QByteArray("<?xml version=\"1.0\" encoding=\"x-unbekannt\"?>") << QByteArray("Nord")
            << "Grund: Die Kodierung „x-unbekannt“ der Datei ist unbekannt.";
    }

    void partsAreReadInTheirEncoding()
    {
        QFETCH(QByteArray, declaration);
        QFETCH(QByteArray, name);
        QFETCH(QString, reason);
        const QString original = workbook("features.xlsx");
        // Assumes the part begins with exactly this declaration. Otherwise the first replace
        // changes nothing and the row's declaration is never tested.
        const QByteArray strings =
            readPart(original, "xl/sharedStrings.xml")
                .replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", declaration)
                .replace(">Seq.<", ">Seq. " + name + "<");
        TestFolder folder;
        const QString named = folder.filePath("named.xlsx");
        QVERIFY(replacePart(original, named, "xl/sharedStrings.xml", strings));
        QString told;
        const std::unique_ptr<ExcelReader> reader(
            ExcelReader::newExcelReader(named, nullptr, nullptr, &told));
        QCOMPARE(told, reason);
        // Only rows without a reason must open, and they must read the name through the byte-order
        // mark.
        if (reason.isEmpty()) {
            QVERIFY(reader && reader->selectSheet(0));
            QCOMPARE(reader->getContent(0, 0), QVariant(QString::fromUtf8("Seq. Müller")));
        }
    }

    // A file the helper finds unreadable is simply refused; a helper that
    // could not judge the file says why.
    void helperTroubleIsTold_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<QString>("problem");
        // Every row but "past its deadline" keeps the reader's own timeout. That row gives a 300
        // ms limit to a helper that sleeps for ten seconds.
        const int timeout = XlsReader::helperTimeout;
        // With no script, setHelper receives an empty path; the expected problem is "fehlt"
        // (missing).
        QTest::newRow("missing") << QByteArray() << false << timeout << helperText("fehlt");
        QTest::newRow("not executable") << QByteArray("exit 0\n") << false << timeout
                                        << helperText("konnte nicht gestartet werden");
        QTest::newRow("wrong arguments")
            << QByteArray("exit 2\n") << true << timeout << helperText("ist fehlgeschlagen");
        QTest::newRow("past its deadline")
            << QByteArray("exec sleep 10\n") << true << 300 << helperText("hat zu lange gebraucht");
        // Exit code 1 and a crash are refusals of the file, so no problem is expected. The crash
        // does yield a reason in helperRefusalsSayWhy.
        QTest::newRow("file unreadable") << QByteArray("exit 1\n") << true << timeout << QString();
        QTest::newRow("crashed") << QByteArray("kill -SEGV $$\n") << true << timeout << QString();
    }

    void helperTroubleIsTold()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, executable);
        QFETCH(int, timeout);
        QFETCH(QString, problem);
        const TestFolder folder;
        // No script: the program's own choice, beside it (none beside a test).
        XlsReader::setHelper(script.isEmpty() ? QString() : writeHelper(folder, script, executable),
                             timeout);
        QString told = "not told";
        // Here the factory's second argument receives the helper problem; no reason argument is
        // given.
        QVERIFY(!std::unique_ptr<ExcelReader>(
            ExcelReader::newExcelReader(workbook("values.xls"), &told)));
        QCOMPARE(told, problem);
    }

    // The helper numbers sheets in 2 bytes: a stream that claims more sheets
    // is refused before it is read.
    void sheetsBeyondWhatTheHelperWritesAreRefused_data()
    {
        // The rows' names show XlsStream::maxSheets is 0xFFFF: the largest count accepted, with
        // one more refused.
        QTest::addColumn<quint32>("count");
        QTest::addColumn<bool>("opened");
        QTest::newRow("0xFFFF") << quint32(XlsStream::maxSheets) << true;
        QTest::newRow("0x10000") << quint32(XlsStream::maxSheets + 1) << false;
    }

    void sheetsBeyondWhatTheHelperWritesAreRefused()
    {
        QFETCH(quint32, count);
        QFETCH(bool, opened);
        const TestFolder folder;
        // The script copies its first argument to its output, so the file written below is handed
        // on unchanged as the helper's stream.
        XlsReader::setHelper(writeHelper(folder, "exec cat \"$1\"\n"));
        XlsReader reader;
        // A refused stream leaves sheetCount at -1. Even a refused count is a judgement on the
        // file, so no helper problem is reported.
        QCOMPARE(reader.open(folder.write("stream", unreadableSheets(count))), opened);
        QCOMPARE(reader.sheetCount(), opened ? int(count) : -1);
        QVERIFY(reader.helperProblem().isEmpty());
    }

    // Before the first selection, an opened XLS reader has no sheet: its name is empty and its
    // cells are invalid.
    void xlsSheetBeforeSelection()
    {
        XlsReader reader;
        QVERIFY(reader.open(workbook("values.xls")));
        QCOMPARE(reader.sheetName(), QString());
        QCOMPARE(reader.getContent(0, 0), QVariant());
        QVERIFY(reader.selectSheet(0));
        QCOMPARE(reader.sheetName(), QString("Entry"));
        // The 13 rows of a single column are the cells that xlsValues reads in rows 0 to 12.
        QCOMPARE(reader.rowCount(), 13);
        QCOMPARE(reader.columnCount(), 1);
    }

    void xlsValues_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariant>("value");
        const QString book = "values.xls";
        // Serial days become midnight QDateTime values, while a year formatted as a date becomes
        // the QDate of its first of January.
        QTest::newRow("serial day, format 14") << book << 0 << dateTime(2000, 1, 1);
        QTest::newRow("year, format 14") << book << 1 << QVariant(QDate(1999, 1, 1));
        QTest::newRow("1960, format 14") << book << 2 << dateTime(1960, 1, 1);
        QTest::newRow("DD.MM.YYYY") << book << 3 << dateTime(2000, 1, 1);
        // FreeXL takes lower-case custom formats for dates as well.
        QTest::newRow("yyyy-mm-dd") << book << 4 << dateTime(2000, 1, 1);
        QTest::newRow("text, custom format") << book << 5 << QVariant("Tai Man");
        QTest::newRow("blank") << book << 6 << QVariant("");
        // Numbers come back as doubles, so 42 compares as 42.0.
        QTest::newRow("integer") << book << 7 << QVariant(42.0);
        QTest::newRow("fraction") << book << 8 << QVariant(4.5);
        // FreeXL keeps no formula results.
        QTest::newRow("formula") << book << 9 << QVariant("");
        QTest::newRow("time") << book << 10 << QVariant(QTime());
        QTest::newRow("UTF-8 text") << book << 11 << QVariant(QString::fromUtf8("é中"));
        QTest::newRow("date and time") << book << 12 << dateTime(2000, 1, 1);
        const QString book1904 = "values-1904.xls";
        // In the 1904 mode, serial day 1 is 2 January 1904.
        QTest::newRow("1904 serial day") << book1904 << 0 << dateTime(2004, 1, 2);
        QTest::newRow("1904 year") << book1904 << 1 << QVariant(QDate(1999, 1, 1));
    }

    void xlsValues()
    {
        QFETCH(QString, file);
        QFETCH(int, row);
        QFETCH(QVariant, value);
        const auto reader = openReader(file);
        QVERIFY(reader && reader->selectSheet(0));
        QCOMPARE(reader->getContent(row, 0), value);
    }

    void xlsxValues_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QVariant>("value");
        const QString book = "features.xlsx";
        // Row 0 covers shared strings, rich shared strings and a blank inside the used range,
        // which reads as "" rather than invalid.
        QTest::newRow("shared string") << book << 0 << 0 << QVariant("Seq.");
        QTest::newRow("rich shared string") << book << 0 << 1 << QVariant("CHAN Tai Man");
        QTest::newRow("blank in range") << book << 0 << 2 << QVariant("");
        QTest::newRow("inline rich string") << book << 1 << 0 << QVariant("Tai Man");
        QTest::newRow("format 14") << book << 1 << 1 << dateTime(2000, 1, 1);
        QTest::newRow("dd.mm.yyyy") << book << 1 << 2 << dateTime(2000, 1, 1);
        QTest::newRow("year, format 14") << book << 2 << 0 << QVariant(QDate(1999, 1, 1));
        // A formula cell yields its stored result, a number or text.
        QTest::newRow("formula result") << book << 2 << 1 << QVariant(3.0);
        QTest::newRow("formula text") << book << 2 << 2 << QVariant("Einer");
        QTest::newRow("quoted d in format") << book << 3 << 0 << QVariant(12.5);
        QTest::newRow("boolean") << book << 3 << 1 << QVariant(true);
        QTest::newRow("styled empty cell") << book << 3 << 2 << QVariant("");
        // Cells without an r attribute are placed after the cell before them, so the second one
        // lands in column 1.
        QTest::newRow("cells without reference") << book << 4 << 0 << QVariant("no reference");
        QTest::newRow("next cell without reference") << book << 4 << 1 << QVariant(8.0);
        // Row 9 lies beyond the sheet's range and reads as invalid.
        QTest::newRow("beyond the range") << book << 9 << 0 << QVariant();
        QTest::newRow("1904 serial day") << "features-1904.xlsx" << 1 << 1 << dateTime(2004, 1, 2);
        QTest::newRow("1904 year") << "features-1904.xlsx" << 2 << 0 << QVariant(QDate(1999, 1, 1));
        QTest::newRow("openpyxl number") << "plain.xlsx" << 2 << 2 << QVariant(7.0);
    }

    void xlsxValues()
    {
        QFETCH(QString, file);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QVariant, value);
        const auto reader = openReader(file);
        QVERIFY(reader && reader->selectSheet(0));
        QCOMPARE(reader->getContent(row, col), value);
    }

    void serialDay_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("mode1904");
        QTest::addColumn<int>("serial");
        // In the 1900 mode the count includes 29 February 1900, which never existed, as serial 60:
        // 28 February is 31 + 28 = 59 and 1 March is 61.
        QTest::newRow("first day") << "1900-01-01" << false << 1;
        QTest::newRow("28 February 1900") << "1900-02-28" << false << 59;
        QTest::newRow("the day that never was") << "1900-02-29" << false << 60;
        QTest::newRow("1 March 1900") << "1900-03-01" << false << 61;
        QTest::newRow("1970") << "1970-01-01" << false << 25569;
        QTest::newRow("1904 mode") << "1904-01-02" << true << 1;
        // A date that does not exist gives -1.
        QTest::newRow("not a date") << "1901-02-29" << false << -1;
    }

    void serialDay()
    {
        QFETCH(QString, date);
        QFETCH(bool, mode1904);
        QFETCH(int, serial);
        QCOMPARE(XlsReader::serialDay(date, mode1904), serial);
    }

    void toQDate_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QVariant>("value");
        // Numbers up to 2100.9 are taken as years, with the fraction dropped. From 2101 on they
        // are serial days: 2101 is 2040 days after serial 61 (1 March 1900), which lands on 1
        // October 1905.
        QTest::newRow("year") << 1995.0 << QVariant(QDate(1995, 1, 1));
        QTest::newRow("last year") << 2100.9 << QVariant(QDate(2100, 1, 1));
        QTest::newRow("first serial day") << 2101.0 << dateTime(1905, 10, 1);
        // The fraction of a serial day, here 18:00, is dropped and the result is midnight.
        QTest::newRow("2020 with time") << 43831.75 << dateTime(2020, 1, 1);
        // Zero, anything past serial 2958465 (31 December 9999), infinity and NaN all give an
        // invalid QDate.
        QTest::newRow("nothing") << 0.0 << QVariant(QDate());
        QTest::newRow("last serial day") << 2958465.0 << dateTime(9999, 12, 31);
        QTest::newRow("beyond the serial days") << 1e300 << QVariant(QDate());
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QVariant(QDate());
        QTest::newRow("not a number")
            << std::numeric_limits<double>::quiet_NaN() << QVariant(QDate());
    }

    void toQDate()
    {
        QFETCH(double, number);
        QFETCH(QVariant, value);
        QCOMPARE(ExcelReader::toQDate(number), value);
    }

    void numberKind_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("kind");
        // The kinds are compared as ints because QTest columns of int are used for the enum.
        const int number = int(ExcelReader::NumberKind::Number);
        const int date = int(ExcelReader::NumberKind::Date);
        const int time = int(ExcelReader::NumberKind::Time);
        QTest::newRow("General") << "General" << number;
        QTest::newRow("decimals") << "0.00" << number;
        // Letters match in either case, so DD.MM.YYYY and yyyy-mm-dd are both dates.
        QTest::newRow("DD.MM.YYYY") << "DD.MM.YYYY" << date;
        QTest::newRow("yyyy-mm-dd") << "yyyy-mm-dd" << date;
        QTest::newRow("month and year") << "mmm yy" << date;
        // A code with both date and time parts counts as a date; only codes with time alone,
        // including elapsed hours in brackets, count as times.
        QTest::newRow("date and time") << "d/m/yy h:mm" << date;
        QTest::newRow("time") << "h:mm:ss" << time;
        QTest::newRow("elapsed hours") << "[h]:mm" << time;
        // Letters inside quotes, or after a backslash, are text and do not make a date; bracketed
        // colour and locale tags are skipped too.
        QTest::newRow("quoted text") << "0 \"days\"" << number;
        QTest::newRow("escaped letter") << "0\\d" << number;
        QTest::newRow("colour and locale") << "[Red][$-409]0.0" << number;
    }

    void numberKind()
    {
        QFETCH(QString, code);
        QFETCH(int, kind);
        QCOMPARE(int(ExcelReader::numberKind(code)), kind);
        const QVariant text("Einer");
        // Text passes through userFormattedData unchanged, whatever the format code.
        QCOMPARE(ExcelReader::userFormattedData(text, code), text);
    }
};

// Builds main with a non-GUI application object. The moc output is included here because the
// Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestExcelReader)
#include "tst_ExcelReader.moc"
