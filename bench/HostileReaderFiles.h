#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

// Small crafted files whose reading once grew with a product of what they
// hold, for bench_hostile:
//   styles    a workbook of 11 KB: as many cell formats as the tree's budget
//             and the part's size allow, of one format code of 100,000
//             characters;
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
//   digits-1m, digits-4m, digits-16m  a compressed registration file of a
//             short club and one named by 1, 4 or 16 million digits;
//   digit-clubs  a compressed registration file of 1,000 clubs, each named
//             by letters and 60,000 digits;
//   cahk-name-10, cahk-name-100, cahk-name-4095  a CAHK workbook of 10, 100
//             or 4,095 entry sheets whose club cells all name one shared
//             string of 4 MB;
//   logo-failing  one of 40 clubs, each with a CMYK JPEG of 2280 x 2280
//             pixels in 100 scans without data (8.37 M blocks walked) whose
//             last scan names a component the frame lacks: the decoder reads
//             every scan before it fails;
//   logo-failing-all  the same with 1,000 clubs;
//   logo-cut-png  one of 10 clubs, each with a PNG of 4096 x 4096 pixels
//             whose compressed stream lacks its last 64 bytes;
//   logo-sampled  one of 1,000 clubs, each with a JPEG of 1 x 16384 pixels
//             sampled 4x1, 4x1, 2x1 in 100 scans of all components: the
//             decoder walks ten blocks for every eight pixels at each (the
//             same bytes for every club, decoded once);
//   logo-sampled-distinct  the same, each club's JPEG with its number after
//             the picture's end: each is decoded, within the part of its
//             own each logo may take (about 12 ms each, 12.5 s in all, within
//             0.04 s a logo);
//   logo-tail  one club whose logo is a PNG of 300 x 300 pixels as Qt writes
//             it, its compressed stream going on for 1 GB after the rows
//             (pngWithInflationTail);
//   logo-deep  one club whose logo is a blank PNG of 4096 x 4096 pixels of
//             16 bits a channel with alpha, interlaced (deepPng);
//   logo-ztxt  40 clubs, each with a PNG of one pixel whose packed text
//             unpacks to 4 MB (1.3 KB);
//   logo-profile  48 clubs, each with a PNG of one pixel whose colour
//             profile unpacks to 8 MB (pngWithProfile);
//   logo-shared  5 clubs, each with a PNG of 1000 x 1000 pixels with alpha
//             whose rows cost the decoder most (craftedPng): four of them take
//             nearly all the budget the logos of a file share;
//   clubs-tail  an address database of 5 clubs, each with the logo of
//             logo-tail stored;
//   clubs-ztxt  an address database of 100 clubs, each with the logo of
//             logo-ztxt stored;
//   clubs-side  an address database of 20 clubs, each with a logo of
//             300 x 300 pixels as Qt writes it and a side chunk of 16 MB
//             (16,000,000 bytes: a stored logo unpacks to at most 16 MiB);
// and the texts of CostlyXml, compressed (wide, deep, empty, over,
// token-name, token-value, token-comment, token-instruction, token-text,
// token-section, distinct-names, prefixes, shared-names, dense-teams).
class HostileReaderFiles
{
public:
    static bool handles(const QByteArray& kind);
    // The file name for the kind, with the suffix its reader goes by.
    static QString fileName(const QByteArray& kind);
    static bool write(const QByteArray& kind, const QString& path);
    // A zip file of the parts, in order.
    static bool writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& parts);
    // A picture of 300 x 300 pixels of many colours as Qt writes it.
    static QByteArray logoPng();
    // The logo whose compressed stream goes on beyond its rows for the given
    // number of zero bytes.
    static QByteArray pngWithInflationTail(qint64 tail);
    // The logo with a private side chunk of the given size.
    static QByteArray pngWithSideChunk(int bytes);
    // A PNG of one pixel with a colour profile (Display P3's) of that many
    // bytes, zeros after the profile's own.
    static QByteArray pngWithProfile(qint64 bytes);
    // A blank PNG of the size, bit depth and colour type whose rows have no
    // filter (noise false: zeros, which compress to a thousandth) or the
    // filter Paeth and bytes of 16 values at random (noise true: the
    // decoder's costliest rows).
    static QByteArray craftedPng(const QSize& size, int depth, int colourType, bool interlaced,
                                 bool noise);
    static QByteArray deepPng();

private:
    static bool writeWorkbook(const QString& path, const QByteArray& sheets,
                              const QByteArray& relations, const QByteArray& styles,
                              const QList<QPair<QString, QByteArray>>& sheetParts);
    static bool writeStyles(const QString& path);
    static bool writeSheets(const QString& path, int sheets, bool relationEach);
    static bool writeCahk(const QString& path);
    static bool writeRegistration(const QString& path, int clubs, const QByteArray& head);
    static QByteArray jpegOfManyScans();
    static bool writeLongName(const QByteArray& kind, const QString& path);
    // A compressed registration file of one entry for each club name.
    static bool writeClubNames(const QString& path, const QList<QByteArray>& names);
    static bool writeCahkSharedName(const QString& path, int sheets);
    static QByteArray jpegOfMostWork();
    static QByteArray pngWithoutStreamEnd();
    static QByteArray logosOfClubs(int clubs, const QByteArray& picture, bool distinct = false);
    // An address database of clubs that each have the picture as their
    // stored logo.
    static bool writeClubDatabase(const QString& path, int clubs, const QByteArray& picture);
};
