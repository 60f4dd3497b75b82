/*
 * Reads an xlsx workbook into ExcelSheet objects through XlsxPackage, with one
 * GuardedXmlStreamReader per part. open runs readPackage, which follows the package relations to
 * the workbook and reads its sheet list, then the shared strings and the styles. Only after these
 * does it read the sheet parts, because cell values need both the strings and the style kinds.
 * sheets and relationIds run in parallel by sheet index, and styleKinds is indexed by a cell's
 * style number. A failure leaves its reason in why and refused and drops the content, while
 * partsUnpacked and judgedFormats stay until close.
 */
#include "federation/XlsxReader.h"

#include "exchange/GuardedXmlStreamReader.h"
#include "federation/XlsxPackage.h"

#include <QDateTime>

#include <algorithm>

namespace {

// The largest sheet a spreadsheet program makes: columns A to XFD.
const int columnLimit = 16384;
// Rows 1 to 1,048,576, the bound for row numbers and cell references alike.
const int rowLimit = 1048576;

// Only start elements match; name() is the local name, without any namespace prefix.
bool isElement(const GuardedXmlStreamReader& xml, const char* name)
{
    return xml.isStartElement() && xml.name() == QLatin1String(name);
}

bool isEnd(const GuardedXmlStreamReader& xml, const char* name)
{
    return xml.isEndElement() && xml.name() == QLatin1String(name);
}

// The text of a shared or inline string: its plain text or its rich runs
// joined, without the phonetic hints some programs add.
QString readStringItem(GuardedXmlStreamReader& xml)
{
    // The element's own end stops the loop, so both si and is work; the text joins every t inside,
    // e.g. runs "Ab" and "c" give "Abc".
    const QString element = xml.name();
    QString text;
    while (!xml.atEnd() && !(xml.isEndElement() && xml.name() == element)) {
        xml.readNext();
        // rPh is skipped whole because it holds t elements of its own.
        if (isElement(xml, "rPh"))
            xml.skipCurrentElement();
        else if (isElement(xml, "t"))
            text += xml.readElementText();
    }
    return text;
}

QStringRef attributeOf(const GuardedXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(QLatin1String(name));
}

// The 0-based index of a row: its number, or the one after the row before it
// when it has none. False for a number that is none or lies beyond the
// sheet's rows, checked before any arithmetic.
bool nextRow(const QStringRef& number, int& row)
{
    // A row without a number follows the last one, e.g. index 4 is followed by 5; the first such
    // row of a sheet gets index 0 because row starts at -1.
    if (number.isEmpty()) {
        if (row + 1 >= rowLimit)
            return false;
        ++row;
        return true;
    }
    bool ok = false;
    const int value = number.toInt(&ok);
    // A number that is not numeric or lies out of range fails, e.g. r="0" or r="1048577".
    if (!ok || value < 1 || value > rowLimit)
        return false;
    row = value - 1;
    return true;
}

} // namespace

bool XlsxReader::open(const QString& file)
{
    close();
    XlsxPackage package;
    // An empty workbook is refused only when reading itself succeeded.
    const bool read = package.open(file) && readPackage(package) &&
                      (!sheets.isEmpty() || refuse(tr("Grund: Die Arbeitsmappe hat kein Blatt.")));
    // Taken before the package goes out of scope, also after a failure.
    partsUnpacked = package.unpackedParts();
    if (read) {
        current = 0;
        return true;
    }
    // A reason found by the reader wins; the package's reason fills only what is still empty.
    if (!refused.isRefused())
        refused = package.refusal();
    if (why.isEmpty())
        why = package.reason();
    dropContent();
    return false;
}

bool XlsxReader::readPackage(XlsxPackage& package)
{
    QList<XlsxPackage::Relation> relations;
    QByteArray content;
    if (!package.relations("", relations))
        return false;
    // Without an officeDocument relation the file is no workbook, and open fails with whatever
    // reason the package gave.
    const QString workbook = XlsxPackage::findRelation(relations, "/officeDocument").target;
    // relations is then overwritten with the workbook's own relations, which name the strings,
    // styles and sheets.
    if (workbook.isEmpty() || !package.read(workbook, content) || !readWorkbook(content) ||
        !package.relations(workbook, relations))
        return false;
    // The sheet count is checked before any sheet part is read.
    if (sheets.size() > maxSheets)
        return refuse(tooManySheets(maxSheets));
    const QString strings = XlsxPackage::findRelation(relations, "/sharedStrings").target;
    // Strings and styles are optional, but a part that is named and cannot be read fails the open.
    if (!strings.isEmpty() && !(package.read(strings, content) && readSharedStrings(content)))
        return false;
    const QString styles = XlsxPackage::findRelation(relations, "/styles").target;
    if (!styles.isEmpty() && !(package.read(styles, content) && readStyles(content)))
        return false;
    return readSheets(package, relations);
}

// Each sheet part is read once, however many sheets name it, and each
// relation is found by its id in an index: a crafted workbook names
// thousands of sheets and relations in a few kilobytes.
bool XlsxReader::readSheets(XlsxPackage& package, const QList<XlsxPackage::Relation>& relations)
{
    // The first relation for an id wins; later duplicates are ignored.
    QHash<QString, QString> targets;
    for (const XlsxPackage::Relation& relation : relations) {
        if (!targets.contains(relation.id))
            targets.insert(relation.id, relation.target);
    }
    QHash<QString, int> firstSheetOfPart;
    QByteArray content;
    int cells = 0;
    for (int index = 0; index < sheets.size(); ++index) {
        // relationIds follows sheets index by index, since readWorkbook appends to both together.
        const auto id = targets.constFind(relationIds.at(index));
        if (id == targets.cend())
            return refuse(XlsxPackage::missingPart());
        const auto first = firstSheetOfPart.constFind(id.value());
        if (first != firstSheetOfPart.cend()) {
            // A sheet that names a part already read copies that sheet under its own name; its
            // cells still count below, so copies cannot get past maxCells.
            sheets[index] = sheets.at(first.value()).named(sheets.at(index).name());
        } else {
            if (!package.read(id.value(), content) || !readSheet(content, sheets[index]))
                return false;
            firstSheetOfPart.insert(id.value(), index);
        }
        cells += sheets.at(index).cellCount();
        if (cells > maxCells)
            return refuse(tooManyCells());
    }
    return true;
}

bool XlsxReader::readWorkbook(const QByteArray& content)
{
    GuardedXmlStreamReader xml(content);
    while (!xml.atEnd()) {
        xml.readNext();
        if (isElement(xml, "workbookPr")) {
            const QStringRef mode = attributeOf(xml, "date1904");
            // Only "1" and "true" switch to the 1904 mode; any other value, or none, leaves the
            // 1900 mode.
            dateMode1904 = mode == QLatin1String("1") || mode == QLatin1String("true");
        } else if (isElement(xml, "sheet")) {
            QString relationId;
            // The relation id is matched by local name, whatever prefix its namespace has.
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                if (attribute.name() == QLatin1String("id"))
                    relationId = attribute.value().toString();
            }
            sheets << ExcelSheet(attributeOf(xml, "name").toString());
            // An empty id is still appended, so relationIds stays in step with sheets.
            relationIds << relationId;
        }
    }
    return finished(xml);
}

bool XlsxReader::readSharedStrings(const QByteArray& content)
{
    GuardedXmlStreamReader xml(content);
    while (!xml.atEnd()) {
        xml.readNext();
        // Every si becomes one entry, empty or not, so the index a cell gives points to the right
        // string.
        if (isElement(xml, "si"))
            sharedStrings << readStringItem(xml);
    }
    return finished(xml);
}

bool XlsxReader::readStyles(const QByteArray& content)
{
    // Each format code is judged once, where it is defined: a crafted part
    // has thousands of cell formats point to one long code.
    QHash<int, NumberKind> customFormats;
    bool cellFormats = false;
    GuardedXmlStreamReader xml(content);
    while (!xml.atEnd()) {
        xml.readNext();
        if (isElement(xml, "numFmt")) {
            ++judgedFormats;
            customFormats.insert(attributeOf(xml, "numFmtId").toInt(),
                                 numberKind(attributeOf(xml, "formatCode").toString()));
        } else if (isElement(xml, "cellXfs") || isEnd(xml, "cellXfs")) {
            // xf elements count only inside cellXfs, so the xf elements of other lists do not
            // shift the style index.
            cellFormats = xml.isStartElement();
        } else if (cellFormats && isElement(xml, "xf")) {
            const int id = attributeOf(xml, "numFmtId").toInt();
            // The position in styleKinds is the style number a cell names; a custom format
            // overrides a built-in one with the same id.
            styleKinds << customFormats.value(id, builtInNumberKind(id));
        }
    }
    return finished(xml);
}

bool XlsxReader::readSheet(const QByteArray& content, ExcelSheet& sheet)
{
    // Both start before the first place, so rows and cells without references begin at index 0.
    int row = -1;
    int col = -1;
    GuardedXmlStreamReader xml(content);
    while (!xml.atEnd()) {
        xml.readNext();
        if (isElement(xml, "dimension")) {
            // The dimension only declares the used range; cells are still set one by one.
            setDimension(attributeOf(xml, "ref"), sheet);
        } else if (isElement(xml, "row")) {
            if (!nextRow(attributeOf(xml, "r"), row))
                return refuse(outOfRange());
            // The column resets so that a cell without a reference in a new row starts at column
            // A.
            col = -1;
        } else if (isElement(xml, "c") && !readCell(xml, sheet, row, col)) {
            return false;
        }
    }
    return finished(xml);
}

bool XlsxReader::readCell(GuardedXmlStreamReader& xml, ExcelSheet& sheet, int& row, int& col)
{
    const QString type = attributeOf(xml, "t").toString();
    // A missing s gives style 0.
    const int style = attributeOf(xml, "s").toInt();
    const QStringRef reference = attributeOf(xml, "r");
    // A cell without a reference follows the one before it in its row.
    ++col;
    // A reference sets both row and column; a cell before any row element leaves row at -1 and is
    // refused, as is a column past XFD.
    if ((!reference.isEmpty() && !cellPosition(reference, row, col)) || row < 0 ||
        col >= columnLimit)
        return refuse(outOfRange());
    // A cell with neither v nor is is stored as an empty string.
    QVariant value = QString("");
    // Reads up to the cell's end element, so the sheet loop goes on after the cell.
    while (!xml.atEnd() && !isEnd(xml, "c")) {
        xml.readNext();
        if (isElement(xml, "v"))
            value = cellValue(QStringRef(&type), style, xml.readElementText());
        else if (isElement(xml, "is"))
            value = readStringItem(xml);
    }
    // cellValue gives an invalid QVariant for a value it cannot take, e.g. a shared-string index
    // past the list, or a number that does not parse.
    if (!value.isValid())
        return refuse(tr("Grund: Eine Zelle der Arbeitsmappe hat einen ungültigen Wert."));
    sheet.setCell(row, col, value);
    return true;
}

QVariant XlsxReader::cellValue(const QStringRef& type, int style, const QString& value) const
{
    // An empty v gives an empty string, whatever the type.
    if (value.isEmpty())
        return value;
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.toInt(&ok);
        return ok && index >= 0 && index < sharedStrings.size() ? sharedStrings.at(index)
                                                                : QVariant();
    }
    if (type == QLatin1String("str") || type == QLatin1String("e") ||
        type == QLatin1String("inlineStr"))
        return value;
    if (type == QLatin1String("b"))
        return value == QLatin1String("1");
    if (type == QLatin1String("d"))
        return QDateTime::fromString(value, Qt::ISODate);
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return QVariant();
    // A style number with no xf falls back to a plain number.
    const NumberKind kind =
        style >= 0 && style < styleKinds.size() ? styleKinds.at(style) : NumberKind::Number;
    return formattedNumber(number, kind, dateMode1904);
}

void XlsxReader::setDimension(const QStringRef& reference, ExcelSheet& sheet) const
{
    int row = 0;
    int col = 0;
    // Only the last corner counts, e.g. A1:C20 gives row 19 and column 2; a single cell is its own
    // last corner.
    const QVector<QStringRef> corners = reference.split(':');
    if (cellPosition(corners.last(), row, col))
        sheet.use(row, col);
}

bool XlsxReader::cellPosition(const QStringRef& reference, int& row, int& col)
{
    int letters = 0;
    int column = 0;
    // Up to three ASCII capitals form a base-26 column with A as 1, e.g. AB gives 1*26+2 = 28,
    // index 27.
    while (letters < reference.size() && letters < 3 && reference.at(letters).isUpper() &&
           reference.at(letters).unicode() < 128) {
        column = column * 26 + reference.at(letters).unicode() - 'A' + 1;
        ++letters;
    }
    bool ok = false;
    const int number = reference.mid(letters).toInt(&ok);
    // The rest must start with a digit and parse whole, so A0, AB, 1A, A+1 and XFE1 (column
    // 16,385) are all rejected.
    if (letters == 0 || letters == reference.size() || !reference.at(letters).isDigit() || !ok ||
        number < 1 || number > rowLimit || column > columnLimit)
        return false;
    row = number - 1;
    col = column - 1;
    return true;
}

bool XlsxReader::finished(const GuardedXmlStreamReader& xml)
{
    // Keeps the parser's refusal and the reason on the reader.
    return XlsxPackage::parsed(xml, refused, why);
}

QString XlsxReader::outOfRange()
{
    return tr("Grund: Eine Zeilen- oder Zellangabe liegt außerhalb des Tabellenblatts.");
}

void XlsxReader::close()
{
    // close also resets the refusal and the counters, which dropContent keeps so that a failed
    // open still reports them.
    refused = XmlRefusal::None;
    why.clear();
    partsUnpacked = 0;
    judgedFormats = 0;
    dropContent();
}

void XlsxReader::dropContent()
{
    sheets.clear();
    relationIds.clear();
    current = -1;
    dateMode1904 = false;
    sharedStrings.clear();
    styleKinds.clear();
}
