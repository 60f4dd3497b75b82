#pragma once

#include "exchange/XmlRefusal.h"
#include "federation/ExcelReader.h"
#include "federation/XlsxPackage.h"

#include <QCoreApplication>
#include <QList>
#include <QVector>

class GuardedXmlStreamReader;

// Reads Office Open XML workbooks (".xlsx"): the zip package through QuaZip,
// its parts with the Qt XML stream reader. Every sheet is read at open, so
// that a broken part makes the whole file fail at once; a cell reference or
// row number beyond the largest sheet a spreadsheet program makes counts as
// broken. A formula cell reads as the value the spreadsheet program stored
// with it.
class XlsxReader : public ExcelReader
{
    Q_DECLARE_TR_FUNCTIONS(XlsxReader)

public:
    // The most sheets a workbook may list: a CAHK workbook has a sheet for
    // each entry and the figure sheet, a few dozen; the package holds no more
    // parts than this anyway.
    static constexpr int maxSheets = XlsxPackage::maxEntries;

    XlsxReader() = default;

    bool open(const QString& file) override;
    void close() override;

    // Why the last open refused the workbook unread (a part too large, or
    // XML no workbook holds); none when it did not.
    XmlRefusal refusal() const { return refused; }

    // The 0-based row and column of a cell reference such as "AB12"; false
    // when the text is none or names a cell beyond XFD1048576.
    static bool cellPosition(const QStringRef& reference, int& row, int& col);

    // The work the last open did: the parts it unpacked and the number
    // format codes it judged.
    int unpackedParts() const { return partsUnpacked; }
    int formatsJudged() const { return judgedFormats; }

private:
    bool readPackage(XlsxPackage& package);
    bool readWorkbook(const QByteArray& content);
    bool readSharedStrings(const QByteArray& content);
    bool readStyles(const QByteArray& content);
    bool readSheets(XlsxPackage& package, const QList<XlsxPackage::Relation>& relations);
    bool readSheet(const QByteArray& content, ExcelSheet& sheet);
    bool readCell(GuardedXmlStreamReader& xml, ExcelSheet& sheet, int& row, int& col);
    QVariant cellValue(const QStringRef& type, int style, const QString& value) const;
    void setDimension(const QStringRef& reference, ExcelSheet& sheet) const;
    // Whether the part was read without error; keeps why it was refused.
    bool finished(const GuardedXmlStreamReader& xml);
    static QString outOfRange();
    // Forgets the workbook, keeping why it was refused and the work counts.
    void dropContent();

    QStringList relationIds; // of the sheets, in the same order
    bool dateMode1904 = false;
    QStringList sharedStrings;
    QVector<NumberKind> styleKinds;
    XmlRefusal refused;
    int partsUnpacked = 0;
    int judgedFormats = 0;
};
