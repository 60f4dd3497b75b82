#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Small crafted files whose reading once grew with a product of what they
// hold, for bench_hostile:
//   styles    a workbook of 11 KB: as many cell formats as the node budget
//             allows, of one format code of 100,000 characters;
//   sheets    a workbook of 244 KB: 50,000 sheets, each through a relation of
//             its own, all naming one empty sheet part;
//   onepart   a workbook of 11 KB: 240,000 sheets naming one sheet part of
//             4 bytes;
//   cahk      a CAHK workbook of 875 KB: 4,000 entry sheets, each of its own
//             club named by digits;
//   clubs     a compressed registration file of 25 KB: 10,000 clubs named by
//             digits;
//   logos     a compressed registration file of 4 KB whose one club has ten
//             logos, each a JPEG of 4096 x 4096 pixels in 100 scans;
//   logo-budget  a compressed registration file of 1,000 clubs, each with a
//             logo that asks the decoder for as much work as a picture may;
// and the texts of CostlyXml, compressed (wide, deep, empty, over,
// token-name, token-value, token-comment, token-instruction, token-text,
// token-section).
class HostileReaderFiles
{
public:
    static bool handles(const QByteArray& kind);
    // The file name for the kind, with the suffix its reader goes by.
    static QString fileName(const QByteArray& kind);
    static bool write(const QByteArray& kind, const QString& path);
    // A zip file of the parts, in order.
    static bool writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& parts);

private:
    static bool writeWorkbook(const QString& path, const QByteArray& sheets,
                              const QByteArray& relations, const QByteArray& styles,
                              const QList<QPair<QString, QByteArray>>& sheetParts);
    static bool writeStyles(const QString& path);
    static bool writeSheets(const QString& path, int sheets, bool relationEach);
    static bool writeCahk(const QString& path);
    static bool writeRegistration(const QString& path, int clubs, const QByteArray& head);
    static QByteArray jpegOfManyScans();
    static QByteArray logoOfEachClub();
};
