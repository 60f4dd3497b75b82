// Reads one small crafted file of the kind named by the first argument and
// prints how long the reader took and the most memory the process held:
//   xlsx  a workbook of 0.5 MB whose shared strings hold one element of
//         100,000 attributes;
//   xqz   a compressed registration file of about 100 KB that unpacks to
//         8.4 million elements;
//   xml   a plain registration file of 300 MB;
//   names       a compressed registration file of 999,900 elements with
//               names of 64 bytes;
//   attributes  a compressed registration file of one element with 999,900
//               attributes of 64 bytes;
//   entries     a plain registration file of 1 MB of entries, which reads;
// pictures, each decoded (or refused) as a logo is:
//   gif-wide-codes   a GIF of 128 bytes whose codes are wider than the format's;
//   gif-padded       a GIF of 160 x 160 pixels with a byte after its end code;
//   jpeg-arithmetic  an arithmetic-coded JPEG of 4096 x 4096 pixels in four
//                    components, 99 empty scans and a restart at every block;
//   jpeg-refinement  the same Huffman-coded, one scan of the DC coefficients
//                    and 98 empty refinements;
//   jpeg-limit       the same with as many scans as the limit on the blocks
//                    walked allows;
//   png-text         a PNG of 25 compressed texts of 7.9 MB each;
//   ico-text         an icon whose PNG holds 10 such texts;
//   png-ztxt         a PNG of one pixel and a compressed text of 4 MB;
//   ico-ztxt         an icon holding that PNG;
//   png-profile      a PNG of one pixel and a colour profile of 8 MB (7.9 KB);
//   ico-profile      an icon holding that PNG;
//   jpeg-comments    a JPEG of 40 x 30 pixels and 63 comments of 64 KB;
//   jpeg-parts-N     that JPEG with N parts of a colour profile without data;
//   jpeg-byte-parts-N  the same, each part of one byte;
//   jpeg-empty-comments-N  that JPEG with N empty comments;
//   png-empty-chunks-N     a PNG of one pixel and N empty private chunks;
//   xpm-colours      an XPM of one pixel and a colour table of 1 MB;
//   png-tail         a PNG of 300 x 300 pixels as Qt writes it whose
//                    compressed stream goes on for 1 GB after its rows;
//   png-deep         a blank PNG of 4096 x 4096 pixels of 16 bits a channel
//                    with alpha, interlaced (130 KB);
//   png-blank-D-C-I-S, png-noise-D-C-I-S  a PNG of S x S pixels of bit depth
//                    D and colour type C, interlaced when I is i (p: plain),
//                    of blank rows or of the decoder's costliest
//                    (HostileReaderFiles::craftedPng);
//   gif-largest      a GIF as large as a picture may be, codes for each pixel;
//   photo-jpeg       a photo of a camera: a JPEG of 4000 x 3000 pixels;
//   photo-progressive  the same progressive;
//   jpeg-failing     the JPEG of the form logo-failing;
//   photo-png        a PNG of 2000 x 2000 pixels of a photo with alpha;
//   png-logo         a logo of 300 x 300 pixels as Qt writes it;
//   png-deep-93m     a PNG of 4000 x 4000 pixels of 16 bits a channel as a
//                    scanner writes it: a text after its header, 93 MB of
//                    data (its header alone refuses it);
//   photo-commented  the photo with 500 MB of comments, which are left out:
//                    the largest file taken;
//   jpeg-400m        the photo with a comment and 400 MB of coded bytes of
//                    zeros before its end: refused for its work;
//   chosen-P         the picture P chosen in the file chooser of the club
//                    editor's logo input (a refusal answered by its box).
//                    Chosen, png-deep-93m is refused in under 1 ms holding
//                    24 MB (131 ms and 201 MB when it was read whole and
//                    copied before its header was judged), jpeg-400m in
//                    56 ms holding 23 MB (0.6 s and 823 MB when copied
//                    before its work was judged), photo-commented is taken in
//                    0.23 s holding 73 MB (531 MB), the largest picture taken
//                    (png-noise-8-0-p-4096, 4096 x 4096 pixels) in 0.4 s
//                    holding 103 MB, the costliest (png-noise-16-6-p-1754) in
//                    0.5 s holding 47 MB;
// the cases of HostileLogoCases (declared-C-S-W, C one of itxt, text, ztxt,
// splt, S one of 2g, 256m, W one of stored, import, input; import-logos,
// import-plain, export-png, export-bytes), which print their processor
// time and the most memory; and the forms of HostileReaderFiles (styles,
// sheets, onepart, cahk, clubs, logos, logo-budget, logo-failing,
// logo-failing-all, logo-cut-png, logo-sampled, logo-sampled-distinct, logo-tail, logo-deep,
// logo-ztxt, logo-profile, clubs-ztxt, logo-shared, clubs-tail, clubs-side, clubs-costly (50 clubs
// of distinct logos of the form logo-failing), clubs-full (the same, the room of the kept pictures
// filled first), digits-1m, digits-4m, digits-16m, digit-clubs, cahk-name-10, cahk-name-100,
// cahk-name-4095, wide, deep, empty, over, token-name, token-value, token-comment,
// token-instruction, token-text, token-section, distinct-names, prefixes, shared-names,
// dense-teams). "write KIND FOLDER" keeps the file of a form in
// the folder. A picture is decoded as a logo from outside is, charged to a budget without end (the
// steps charged are printed), and taken as a logo of 300 x 300 pixels; a database of clubs is read
// by table with its logos, each logo made a picture, then each club read by id with its logo and
// shown. Each must end within a second and 256 MB, read or refused, but for the costliest XML
// trees (wide, deep, empty, over), which take what the tree's budget lets the largest file of the
// program's own export take (at load 12: 1.6 to 2.8 s, 222 to 276 MB). A registration file is read
// in a run of its own, which prints the peak above what it held before (VmHWM less VmRSS); before
// the parser's table of names and the shared names were charged and a file was measured before its
// tree was built, and after (Release, processor time and peak above the process's own, all cores /
// taskset -c 0, load 13 to 19; after: the lowest and highest of two runs each):
//   distinct-names  refused: 5.7 s, 313 MB / 6.9 s, 319 MB -> refused: 2.0-2.9 s, 74-79 MB
//   prefixes        read: 6.4 s, 306 MB / 5.3 s, 306 MB    -> refused: 0.9-2.1 s, 43-48 MB
//   dense-teams     refused: 3.5 s, 253 MB / 2.7 s, 259 MB -> refused: 0.4-0.9 s, 17-23 MB
//   shared-names    read: 0.2 s, 19 MB / 0.3 s, 20 MB      -> read: 0.4-0.8 s, 20-25 MB
//   over            refused: 2.6 s, 258 MB / 3.1 s, 259 MB -> refused: 0.4 s, 6 MB / 0.4 s, 6 MB
//   empty           read: 2.3 s, 264 MB / 3.5 s, 259 MB    -> read: 2.7 s, 259 MB / 3.6 s, 259 MB
// (the program's own file of 3,150 six-person teams with routines, 16.2 MB: read in 2.4 to 3.7 s
// within 196 MB before, 2.4 to 3.8 s within 198 MB after). "costs" reads the pictures
// the limits of OrvoPicture are measured by, one after the other; "kinds" prints the ns of a step
// for each kind of work charged (pixels by format, inflating, text, profiles, segments, colour
// tables, containers, many small pieces, dense entropy-coded data, a GIF's extensions, the export
// of a stored logo), each picture decoded and taken as a logo in this run (a stored logo: its
// club's logo gathered by the exporter; one of kind logo: a club's logo of a file the address
// import takes, charged what was not asked given back; one of kind shown: decoded only to be shown
// in a logo, a JPEG at a smaller scale, as a listing's row does: 0.8 to 1.9 ns a step, a
// progressive one the costliest, where the costliest pixels, a PNG of noise, took 1.3 on a machine
// busy with other work), and how far the costliest kind passes the costliest pixels
// ("kinds PART": only the pictures whose name holds the part). Among them the logos of the files
// made to be costly (bench_clublogos kinds flat-4096 and the others), before their fresh buffers
// were charged and a PNG's pixels were charged ahead whatever its rows hold, and after, on a
// machine of 8 cores at load 2 to 6 (ns a step): a flat PNG of 4096 x 4096 pixels with alpha
// 0.82 -> 0.52, the same with a colour profile 0.83 -> 0.51, a CMYK progressive JPEG of 3500 x
// 3500 pixels 0.23 -> 0.22, a flat GIF of 4096 x 4096 pixels 0.28 -> 0.21, a flat PNG of 1500 x
// 1500 pixels with alpha 0.72 -> 0.71; of all kinds 0.09 to 1.15 -> 0.06 to 1.16, the costliest a
// PNG of data chunks of one byte. Before the pixels a GIF's codes stand for
// beyond its picture and a PNG's transparency chunk were charged, and after
// (load 16, where a PNG of noise with alpha took 1.06 to 1.52 ns a step):
// a GIF of a frame of 8192 x 4096 pixels on a screen of 16 x 16, 34 M steps
// at 4.11 ns -> 168 M at 0.80 to 1.00 ns; a flat PNG of 4096 x 4096 pixels in
// true colour with tRNS 689 M at 3.18 ns -> 958 M at 2.00 to 2.56 ns, where
// the same picture with alpha took 1.80 to 2.12 ns; every kind within 1.02
// times the costliest pixels of the run. The file is read by a second run of
// this program
// ("read PATH"), so that the memory of writing it does not count.

#include "BenchData.h"
#include "BenchSupport.h"
#include "CmykJpeg.h"
#include "CostlyLogos.h"
#include "HostileLogoCases.h"
#include "HostileReaderFiles.h"
#include "exchange/XmlExporter.h"
#include "exchange/XmlImport.h"
#include "federation/CahkImport.h"
#include "records/Club.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"
#include "support/ClubLogoPictures.h"
#include "support/CraftedPng.h"
#include "support/OversizedPicture.h"
#include "widgets/LogoInput.h"

#include <QApplication>
#include <QColorSpace>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <ctime>

#include <cstdio>
#include <limits>

namespace {

// The processor time this process has taken, in milliseconds.
long cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray manyAttributes()
{
    QByteArray attributes;
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    return "<sst><si" + attributes + "><t>Seq.</t></si></sst>";
}

bool writeXlsx(const QString& path)
{
    const QByteArray relations =
        "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
        "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
        "</Relationships>";
    const QByteArray workbookRelations =
        "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
        "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    const QByteArray workbook =
        "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships\"><sheets><sheet name=\"Figure\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
        "</workbook>";
    const QByteArray sheet = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v>"
                             "</c></row></sheetData></worksheet>";
    return HostileReaderFiles::writeZip(path, {{"_rels/.rels", relations},
                                               {"xl/workbook.xml", workbook},
                                               {"xl/_rels/workbook.xml.rels", workbookRelations},
                                               {"xl/sharedStrings.xml", manyAttributes()},
                                               {"xl/worksheets/sheet1.xml", sheet}});
}

QByteArray manyElements()
{
    const QByteArray element = "<a>x</a>";
    const int count = (64 * 1024 * 1024 - 19) / element.size();
    return "<Meldung>" + element.repeated(count) + "</Meldung>";
}

QByteArray longNames()
{
    const QByteArray name = QByteArray("n").repeated(61);
    return "<Meldung>" + ("<" + name + "/>").repeated(999900) + "</Meldung>";
}

QByteArray longAttributes()
{
    QByteArray xml = "<Meldung";
    for (int i = 0; i < 999900; ++i) {
        const QByteArray name = " a" + QByteArray::number(i);
        xml += name + "=\"" + QByteArray(61 - name.size(), 'v') + "\"";
    }
    return xml + "/>";
}

QByteArray entries()
{
    const QByteArray entry =
        "<Starter><Kopfdaten><WBName>Bogen</WBName><Verein>RV Nord</Verein><Sportler>"
        "<Vorname>Max</Vorname><Nachname>Muster</Nachname><Jahrgang>1995</Jahrgang>"
        "<Geschlecht>m</Geschlecht></Sportler></Kopfdaten><Wertungsbogen>" +
        QByteArray("<Figur Nr=\"1001\" X=\"0\" W=\"0\" S=\"0\" O=\"0\"/>\n").repeated(30) +
        "<Aufgestellt>4,50</Aufgestellt></Wertungsbogen></Starter>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Meldung><Version>20030602</Version>"
           "<Startpositionen><Anzahl>1</Anzahl>" +
           entry.repeated(1024 * 1024 / entry.size()) + "</Startpositionen></Meldung>\n";
}

QByteArray longText()
{
    return "<Meldung><Name>" + QByteArray(300 * 1024 * 1024, 'x') + "</Name></Meldung>";
}

// A picture of a camera: smooth areas, edges and noise.
QImage photo(const QSize& size, QImage::Format format)
{
    QImage picture(size, format);
    quint32 random = 7;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            random = random * 1103515245u + 12345u;
            const int noise = int((random >> 16) & 0x1f);
            picture.setPixel(x, y,
                             qRgba((x / 3 + noise) & 0xff, (y / 2 + noise) & 0xff,
                                   ((x * y) / 97 + noise) & 0xff, 255 - noise));
        }
    }
    return picture;
}

// The crafted PNGs of the forms png-blank-D-C-I-S and png-noise-D-C-I-S.
QByteArray craftedPng(const QByteArray& kind)
{
    const QList<QByteArray> parts = kind.split('-');
    if (parts.size() != 6 || (parts.at(1) != "blank" && parts.at(1) != "noise"))
        return QByteArray();
    const int side = parts.at(5).toInt();
    return HostileReaderFiles::craftedPng(QSize(side, side), parts.at(2).toInt(),
                                          parts.at(3).toInt(), parts.at(4) == "i",
                                          parts.at(1) == "noise");
}

// A JPEG of 40 x 30 pixels of a photo, which small pieces are added to.
QByteArray smallJpeg()
{
    return OversizedPicture::encoded(photo(QSize(40, 30), QImage::Format_RGB32), "JPEG");
}

// The small JPEG with that many parts of a colour profile, each the first
// of one and of the bytes given.
QByteArray jpegOfProfileParts(int parts, const QByteArray& bytes = QByteArray())
{
    return OversizedPicture::jpegWithSegments(smallJpeg(), '\xe2',
                                              OversizedPicture::profilePart(1, 1, bytes), parts);
}

// The small JPEG with that many empty comments.
QByteArray jpegOfEmptyComments(int comments)
{
    return OversizedPicture::jpegWithSegments(smallJpeg(), '\xfe', QByteArray(), comments);
}

// A PNG of one pixel with that many empty private chunks.
QByteArray pngOfEmptyChunks(int chunks)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::darkGreen);
    return CraftedPng::withChunk(CraftedPng::written(pixel),
                                 CraftedPng::chunk("prIv", QByteArray()).repeated(chunks));
}

// The pictures of many small pieces by the name of their mode: jpeg-parts-N
// (N empty parts of a profile), jpeg-byte-parts-N (N parts of a byte),
// jpeg-empty-comments-N, png-empty-chunks-N; none for another name.
QByteArray manyPieces(const QByteArray& kind)
{
    const int count = kind.mid(kind.lastIndexOf('-') + 1).toInt();
    if (kind.startsWith("jpeg-parts-"))
        return jpegOfProfileParts(count);
    if (kind.startsWith("jpeg-byte-parts-"))
        return jpegOfProfileParts(count, "p");
    if (kind.startsWith("jpeg-empty-comments-"))
        return jpegOfEmptyComments(count);
    if (kind.startsWith("png-empty-chunks-"))
        return pngOfEmptyChunks(count);
    return QByteArray();
}

// An XPM of one pixel whose colour table takes about that many bytes, each
// colour given by its value, or by a long name and its other keys.
QByteArray xpmOfColours(int bytes, bool named = false)
{
    const QByteArray digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+-";
    const int colours = bytes / (named ? 52 : 18);
    QByteArray xpm =
        "/* XPM */\nstatic char* x[] = {\n\"1 1 " + QByteArray::number(colours) + " 3\",\n";
    for (int i = 0; i < colours; ++i) {
        const QByteArray code =
            QByteArray(1, digits.at(i % 64)) + digits.at(i / 64 % 64) + digits.at(i / 4096 % 64);
        const QByteArray value = named ? QByteArray("m white g4 gray50 s s c LightGoldenrodYellow")
                                       : "c #" + QByteArray::number(0x100000 + i, 16).right(6);
        xpm += "\"" + code + " " + value + "\",\n";
    }
    return xpm + "\"000\"};\n";
}

// A flat PNG in true colour whose transparency chunk makes one colour
// transparent: decoded with alpha.
QByteArray flatWithTransparency(const QSize& size)
{
    const QByteArray header = CraftedPng::header(size, 8, 2);
    const QByteArray transparentBlack(6, '\0');
    return CraftedPng::png(header, CraftedPng::deflated(QByteArray(), CraftedPng::rowBytes(header)),
                           CraftedPng::chunk("tRNS", transparentBlack));
}

// A PPM whose pixels are written as text, each channel of three digits.
QByteArray plainPpm(const QSize& size)
{
    return "P3\n" + QByteArray::number(size.width()) + ' ' + QByteArray::number(size.height()) +
           "\n255\n" + QByteArray("255 128 100\n").repeated(size.width() * size.height());
}

// A picture of 16 colours, as an XPM of few colours holds.
QImage fewColours(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb((x / 16 % 4) * 80, (y / 16 % 4) * 80, 128));
    return picture;
}

QByteArray cameraPhoto()
{
    return OversizedPicture::encoded(photo(QSize(4000, 3000), QImage::Format_RGB32), "JPEG");
}

// The photo of a camera, a comment after its start and zeros before its end
// up to the bytes given: a JPEG whose coded data ask too much work.
QByteArray largeJpeg(int bytes)
{
    QByteArray jpeg = OversizedPicture::jpegWithSegments(cameraPhoto(), '\xfe', QByteArray("Logo"));
    const int end = jpeg.size() - 2;
    return jpeg.insert(end, QByteArray(qMax(bytes - jpeg.size(), 0), '\0'));
}

// The photo of a camera with comments of 64 KB after its start, about the
// bytes given.
QByteArray commentedPhoto(int bytes)
{
    const QByteArray comment(65533, 'c');
    return OversizedPicture::jpegWithSegments(cameraPhoto(), '\xfe', comment,
                                              bytes / (comment.size() + 4));
}

// A PNG of 4000 x 4000 pixels of 16 bits a channel, a text after its header
// and data of noise of the bytes given.
QByteArray largeDeepPng(int bytes)
{
    QByteArray data(bytes, '\0');
    quint32 random = 7;
    for (char& byte : data) {
        random = random * 1103515245u + 12345u;
        byte = char(random >> 24);
    }
    return CraftedPng::png(CraftedPng::header(QSize(4000, 4000), 16, 2), data,
                           CraftedPng::chunk("tEXt", QByteArray("Software\0Scanner", 16)));
}

// The pictures of real use and the largest forms the limits allow.
QByteArray picture(const QByteArray& kind)
{
    if (kind == "png-tail")
        return HostileReaderFiles::pngWithInflationTail(1024LL * 1024 * 1024);
    if (kind == "png-deep")
        return HostileReaderFiles::deepPng();
    if (kind == "gif-largest")
        return OversizedPicture::gifOfRuns(QSize(4096, 4096), 4096 * 4096);
    if (kind == "photo-jpeg")
        return cameraPhoto();
    if (kind == "photo-progressive")
        return OversizedPicture::encoded(photo(QSize(4000, 3000), QImage::Format_RGB32), "JPEG",
                                         true);
    if (kind == "jpeg-failing")
        return OversizedPicture::jpegFailingAtItsLastScan(QSize(2280, 2280), 4,
                                                          OrvoPicture::maxScans);
    if (kind == "photo-png")
        return CraftedPng::written(photo(QSize(2000, 2000), QImage::Format_ARGB32));
    if (kind == "png-logo")
        return HostileReaderFiles::logoPng();
    if (kind == "jpeg-400m")
        return largeJpeg(400 * 1024 * 1024);
    if (kind == "photo-commented")
        return commentedPhoto(500 * 1024 * 1024);
    if (kind == "png-deep-93m")
        return largeDeepPng(93 * 1000 * 1000);
    const QByteArray pieces = manyPieces(kind);
    return pieces.isEmpty() ? craftedPng(kind) : pieces;
}

// The pictures read by "costs": what real use brings and the costliest
// forms within the limits.
const char* const costForms[] = {"png-logo",
                                 "photo-png",
                                 "photo-jpeg",
                                 "photo-progressive",
                                 "jpeg-failing",
                                 "jpeg-limit",
                                 "gif-largest",
                                 "png-noise-8-6-p-2048",
                                 "png-noise-8-6-p-4096",
                                 "png-noise-8-6-i-4096",
                                 "png-noise-8-2-p-4096",
                                 "png-noise-8-0-p-4096",
                                 "png-noise-8-3-i-4096",
                                 "png-blank-8-0-p-4096",
                                 "png-blank-8-6-i-4096",
                                 "png-blank-1-0-i-4096",
                                 "png-noise-16-6-p-2048",
                                 "png-noise-16-6-i-2048",
                                 "png-noise-16-2-i-2048",
                                 "png-noise-16-0-i-2048",
                                 "png-noise-16-4-i-2048",
                                 "png-blank-16-6-i-2048",
                                 "png-noise-16-6-p-1754",
                                 "png-blank-16-6-p-1754",
                                 "png-deep"};

const char* const chosenPrefix = "chosen-";

// The hostile pictures by the name of their mode; none for another name.
QByteArray hostilePicture(const QByteArray& kind)
{
    const QSize largest(4096, 4096);
    const int packedText = 7900000;
    if (kind == "gif-wide-codes")
        return OversizedPicture::gifOfWideCodes();
    if (kind == "gif-padded")
        return OversizedPicture::gifOfRuns(QSize(160, 160), 160 * 160, 1);
    if (kind == "jpeg-arithmetic")
        return OversizedPicture::jpegOfEmptyScans(largest, 4, 99, true);
    if (kind == "jpeg-refinement")
        return OversizedPicture::jpegOfEmptyScans(largest, 4, 99);
    if (kind == "jpeg-limit")
        return OversizedPicture::jpegOfEmptyScans(
            largest, 4, int(OrvoPicture::maxJpegBlockVisits / (4096 * 4096 / 64)) - 3);
    if (kind == "png-text")
        return OversizedPicture::pngOfText(25, packedText);
    if (kind == "ico-text")
        return OversizedPicture::icon(OversizedPicture::pngOfText(10, packedText));
    if (kind == "png-ztxt")
        return OversizedPicture::pngOfText(1, 4 << 20);
    if (kind == "ico-ztxt")
        return OversizedPicture::icon(OversizedPicture::pngOfText(1, 4 << 20));
    if (kind == "png-profile")
        return HostileReaderFiles::pngWithProfile(8 * 1000 * 1000);
    if (kind == "ico-profile")
        return OversizedPicture::icon(HostileReaderFiles::pngWithProfile(8 * 1000 * 1000));
    if (kind == "jpeg-comments")
        return OversizedPicture::jpegWithSegments(smallJpeg(), '\xfe', QByteArray(65533, 'c'), 63);
    if (kind == "xpm-colours")
        return xpmOfColours(1024 * 1024);
    if (kind.startsWith(chosenPrefix))
        return hostilePicture(kind.mid(qstrlen(chosenPrefix)));
    return picture(kind);
}

// The processor time this process has taken, in nanoseconds.
qint64 cpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A picture that stands for a kind of work charged, or a stored logo whose
// export stands for it.
struct KindCase
{
    const char* kind;
    const char* name;
    QByteArray bytes;
    bool exported = false;
};

// The PNG with the profile of the colour space, zeros after it up to the
// bytes given (none when it takes more).
QByteArray withProfile(const QByteArray& png, QColorSpace::NamedColorSpace space, qint64 bytes)
{
    const QByteArray profile = QColorSpace(space).iccProfile();
    return CraftedPng::withChunk(
        png, CraftedPng::profileChunk(profile, qMax<qint64>(bytes - profile.size(), 0)));
}

// The JPEG with the profile of the colour space in one part after its start
// of image.
QByteArray jpegWithProfile(const QByteArray& jpeg, QColorSpace::NamedColorSpace space)
{
    const QByteArray part = QByteArray("ICC_PROFILE\0\1\1", 14) + QColorSpace(space).iccProfile();
    const int length = part.size() + 2;
    return jpeg.left(2) + "\xff\xe2" + char(length >> 8) + char(length & 0xff) + part + jpeg.mid(2);
}

// The small JPEG with the profile of Display P3 in as many parts as a
// profile may have, each kept by the decoder.
QByteArray jpegOfProfileIn255Parts()
{
    const QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const int parts = 255;
    const int partBytes = profile.size() / parts;
    QByteArray jpeg = smallJpeg();
    for (int part = parts; part >= 1; --part) {
        const int length = part == parts ? -1 : partBytes;
        jpeg = OversizedPicture::jpegWithSegments(
            jpeg, '\xe2',
            OversizedPicture::profilePart(part, parts,
                                          profile.mid((part - 1) * partBytes, length)));
    }
    return jpeg;
}

// A PNG with alpha of rows of a pattern, each under the filter, which pack
// to a few bytes a row.
QByteArray patternedPng(const QSize& size, char filter)
{
    const QByteArray header = CraftedPng::header(size, 8, 6);
    return CraftedPng::png(header, CraftedPng::deflated(CraftedPng::rows(header, filter)));
}

// The GIF of one pixel with the extension before its frame (or after it),
// repeated to the data a stored logo may hold at most.
QByteArray gifOfExtensions(const QByteArray& extension, bool afterFrame = false)
{
    const QByteArray gif = OversizedPicture::gifOfRuns(QSize(1, 1), 1);
    const int screenFlags = uchar(gif.at(10));
    const int colourTable = (screenFlags & 0x80) ? 3 << ((screenFlags & 7) + 1) : 0;
    const int trailer = 1;
    return QByteArray(gif).insert(
        afterFrame ? gif.size() - trailer : 13 + colourTable,
        extension.repeated(qMax(1, int(Logo::maxStoredBytes) / extension.size())));
}

// An extension of the label whose data come in sub-blocks of the size given
// up to about the bytes given.
QByteArray extensionOfBlocks(char label, int blockSize, int bytes = int(Logo::maxStoredBytes))
{
    const QByteArray block = char(blockSize) + QByteArray(blockSize, 'x');
    return QByteArray("!") + label + block.repeated(bytes / block.size()) + '\0';
}

// The stored logo as the program writes the largest: 300 x 300 pixels of
// noise at 16 bits a channel with alpha.
QByteArray largestStoredPng()
{
    QImage noise(Club::maxLogoSize(), QImage::Format_RGBA64);
    quint32 random = 5;
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width() * 2; ++x) {
            random = random * 1103515245u + 12345u;
            line[x] = random;
        }
    }
    return CraftedPng::written(noise);
}

QList<KindCase> kindCases()
{
    const QImage rgb = photo(QSize(1000, 1000), QImage::Format_RGB32);
    const QImage alpha = photo(QSize(1000, 1000), QImage::Format_ARGB32);
    const QByteArray logo = HostileReaderFiles::logoPng();
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::darkGreen);
    const QByteArray onePixel = CraftedPng::written(pixel);
    const QByteArray bigText = OversizedPicture::pngOfText(25, 7900000);
    const QByteArray photo256 = CraftedPng::written(photo(QSize(256, 256), QImage::Format_ARGB32));
    return {
        {"pixels", "PNG logo 300 x 300", logo},
        {"pixels", "PNG 1000 x 1000 with alpha", CraftedPng::written(alpha)},
        {"pixels", "PNG 1 x 1", onePixel},
        {"pixels", "PNG 1000 x 1000 of noise with alpha", hostilePicture("png-noise-8-6-p-1000")},
        {"pixels", "PNG 1000 x 1000 of noise", hostilePicture("png-noise-8-2-p-1000")},
        {"pixels", "PNG 1000 x 1000 of noise, grey with alpha",
         hostilePicture("png-noise-8-4-p-1000")},
        {"pixels", "PNG 1000 x 1000 of noise, grey", hostilePicture("png-noise-8-0-p-1000")},
        {"pixels", "PNG 1000 x 1000 of noise, grey of 1 bit",
         hostilePicture("png-noise-1-0-p-1000")},
        {"pixels", "PNG 1000 x 1000 of noise, palette", hostilePicture("png-noise-8-3-p-1000")},
        {"pixels", "PNG 1000 x 1000 of noise, palette of 1 bit",
         hostilePicture("png-noise-1-3-p-1000")},
        {"pixels", "JPEG 1000 x 1000", OversizedPicture::encoded(rgb, "JPEG")},
        {"pixels", "JPEG 1000 x 1000 progressive", OversizedPicture::encoded(rgb, "JPEG", true)},
        {"pixels", "GIF 1000 x 1000", OversizedPicture::gifOfRuns(QSize(1000, 1000), 1000000)},
        {"pixels", "GIF of a frame of 8192 x 4096 on a screen of 16 x 16",
         OversizedPicture::gifBeyondScreen(QSize(16, 16), QSize(8192, 4096))},
        {"pixels", "PNG 4096 x 4096 flat, true colour with transparency (tRNS)",
         flatWithTransparency(QSize(4096, 4096))},
        {"pixels", "BMP 1000 x 1000", OversizedPicture::encoded(rgb, "BMP")},
        {"pixels", "PPM 1000 x 1000", OversizedPicture::encoded(rgb, "PPM")},
        {"pixels", "PPM 500 x 500 as text", plainPpm(QSize(500, 500))},
        {"pixels", "XBM 1000 x 1000",
         OversizedPicture::encoded(rgb.convertToFormat(QImage::Format_Mono), "XBM")},
        {"pixels", "XPM 300 x 300 of 16 colours",
         OversizedPicture::encoded(fewColours(QSize(300, 300)), "XPM")},
        {"inflating", "PNG 1000 x 1000 whose stream lacks its end",
         OversizedPicture::pngWithoutStreamEnd(alpha, 64)},
        {"text", "PNG 1 x 1, packed text of 4 MB", hostilePicture("png-ztxt")},
        {"text", "PNG 1 x 1, 25 packed texts of 7.9 MB", bigText},
        {"profile", "PNG logo with a profile of 128 KB",
         withProfile(logo, QColorSpace::DisplayP3, OrvoPicture::maxProfileBytes)},
        {"profile", "PNG logo with a profile of 16 KB",
         withProfile(logo, QColorSpace::DisplayP3, 16 * 1024)},
        {"profile", "PNG 1 x 1 with a profile of 128 KB",
         withProfile(onePixel, QColorSpace::DisplayP3, OrvoPicture::maxProfileBytes)},
        {"profile", "PNG 1 x 1 with Display P3", withProfile(onePixel, QColorSpace::DisplayP3, 0)},
        {"profile", "PNG logo with Display P3", withProfile(logo, QColorSpace::DisplayP3, 0)},
        {"profile", "JPEG 1000 x 1000 with Display P3",
         jpegWithProfile(OversizedPicture::encoded(rgb, "JPEG"), QColorSpace::DisplayP3)},
        {"profile", "PNG logo with a gamma of 1.0",
         CraftedPng::withChunk(logo, CraftedPng::chunk("gAMA", QByteArray("\0\1\x86\xa0", 4)))},
        {"profile", "PNG 1 x 1 with a profile of 8 MB", hostilePicture("png-profile")},
        {"segments", "JPEG 40 x 30 of 63 comments of 64 KB", hostilePicture("jpeg-comments")},
        {"colour table", "XPM of 1 MB of colours", hostilePicture("xpm-colours")},
        {"colour table", "XPM of 1 MB of named colours", xpmOfColours(1024 * 1024, true)},
        {"pixels", "PNG 256 x 256 of a photo with alpha", photo256},
        {"container", "icon of 256 x 256",
         OversizedPicture::encoded(photo(QSize(256, 256), QImage::Format_ARGB32), "ICO")},
        {"container", "icon of a PNG 1 x 1 of packed text", hostilePicture("ico-ztxt")},
        {"pieces", "JPEG of 40,000 empty profile parts", jpegOfProfileParts(40000)},
        {"pieces", "JPEG of Display P3 in 255 parts", jpegOfProfileIn255Parts()},
        {"pieces", "JPEG of 1,000,000 empty comments", jpegOfEmptyComments(1000 * 1000)},
        {"pieces", "JPEG of 300,000 empty JFIF segments",
         OversizedPicture::jpegWithSegments(smallJpeg(), '\xe0', QByteArray(), 300 * 1000)},
        {"pieces", "PNG 1 x 1 of 300,000 empty chunks", pngOfEmptyChunks(300 * 1000)},
        {"pieces", "PNG 1 x 1 of 300,000 gamma chunks",
         CraftedPng::withChunk(
             onePixel,
             CraftedPng::chunk("gAMA", QByteArray("\0\1\x86\xa0", 4)).repeated(300 * 1000))},
        {"pieces", "JPEG of 300,000 empty JFIF segments and comments in turn",
         smallJpeg().insert(2, QByteArray("\xff\xe0\0\2\xff\xfe\0\2", 8).repeated(300 * 1000))},
        {"pieces", "PNG 256 x 256 of a photo in data chunks of 1 byte and empty chunks",
         CraftedPng::withStream(photo256, CraftedPng::stream(photo256), 1)
             .replace(QByteArray("\0\0\0\1IDAT", 8),
                      QByteArray("\0\0\0\0prIv\0\0\0\0\0\0\0\1IDAT", 20))},
        {"pieces", "PNG 256 x 256 of a photo in data chunks of 1 byte",
         CraftedPng::withStream(photo256, CraftedPng::stream(photo256), 1)},
        {"entropy", "JPEG 1000 x 1000 of noise at quality 100",
         OversizedPicture::encoded(OversizedPicture::noise(QSize(1000, 1000)), "JPEG", false, 100)},
        {"entropy", "JPEG 1000 x 1000 of noise at quality 100, progressive",
         OversizedPicture::encoded(OversizedPicture::noise(QSize(1000, 1000)), "JPEG", true, 100)},
        {"entropy", "GIF 1000 x 1000 of noise", OversizedPicture::gifOfNoise(QSize(1000, 1000))},
        {"inflating", "PNG 2000 x 2000 with alpha of blank rows",
         HostileReaderFiles::craftedPng(QSize(2000, 2000), 8, 6, false, false)},
        {"inflating", "PNG 2000 x 2000 with alpha of patterned rows under Sub",
         patternedPng(QSize(2000, 2000), 1)},
        {"inflating", "PNG 2000 x 2000 grey of 16 bits of blank rows",
         HostileReaderFiles::craftedPng(QSize(2000, 2000), 16, 0, false, false)},
        {"inflating", "PNG 4000 x 4000 grey of blank rows",
         HostileReaderFiles::craftedPng(QSize(4000, 4000), 8, 0, false, false)},
        {"logo", "PNG 300 x 300 of noise, palette", hostilePicture("png-noise-8-3-p-300")},
        {"logo", "PNG 300 x 300 of noise, palette of 1 bit", hostilePicture("png-noise-1-3-p-300")},
        {"logo", "PNG 300 x 300 of noise, palette of colours",
         OversizedPicture::encoded(
             OversizedPicture::noise(QSize(300, 300)).convertToFormat(QImage::Format_Indexed8),
             "PNG")},
        {"logo", "PNG 300 x 300 of noise, grey", hostilePicture("png-noise-8-0-p-300")},
        {"logo", "PNG 300 x 300 of noise, grey of 1 bit", hostilePicture("png-noise-1-0-p-300")},
        {"logo", "PNG 300 x 300 of noise, grey of 4 bits", hostilePicture("png-noise-4-0-p-300")},
        {"logo", "PNG 300 x 300 of noise, palette of 4 bits",
         hostilePicture("png-noise-4-3-p-300")},
        {"logo", "PNG 300 x 300 of noise, palette of 2 bits",
         hostilePicture("png-noise-2-3-p-300")},
        {"logo", "PNG 1000 x 1000 of noise, scaled", hostilePicture("png-noise-8-2-p-1000")},
        {"logo", "PNG 1000 x 1000 of noise with alpha, scaled",
         hostilePicture("png-noise-8-6-p-1000")},
        {"logo", "PNG 1000 x 1000 of noise, grey, scaled", hostilePicture("png-noise-8-0-p-1000")},
        {"logo", "PNG 1000 x 1000 of noise, palette, scaled",
         hostilePicture("png-noise-8-3-p-1000")},
        {"logo", "PNG 1000 x 1000 of noise, palette of 1 bit, scaled",
         hostilePicture("png-noise-1-3-p-1000")},
        {"logo", "PNG 1000 x 1000 of noise, grey of 1 bit, scaled",
         hostilePicture("png-noise-1-0-p-1000")},
        {"logo", "flat PNG 300 x 300", ClubLogoPictures::file(ClubLogoPictures::Kind::Flat, 1)},
        {"logo", "flat PNG 300 x 300, palette",
         ClubLogoPictures::file(ClubLogoPictures::Kind::FlatPalette, 1)},
        {"logo", "flat PNG 300 x 300, alpha",
         ClubLogoPictures::file(ClubLogoPictures::Kind::FlatAlpha, 1)},
        {"logo", "PNG 300 x 300 of two colours",
         ClubLogoPictures::file(ClubLogoPictures::Kind::TwoColours, 1)},
        {"logo", "flat PNG 1200 x 800, palette",
         ClubLogoPictures::file(ClubLogoPictures::Kind::LargePalette, 1)},
        {"logo", "flat PNG 1200 x 800, alpha",
         ClubLogoPictures::file(ClubLogoPictures::Kind::LargeAlpha, 1)},
        {"logo", "flat PNG 600 x 400, alpha",
         ClubLogoPictures::file(ClubLogoPictures::Kind::LargeAlpha, 0)},
        {"logo", "JPEG 640 x 480 of a photo",
         ClubLogoPictures::file(ClubLogoPictures::Kind::Mixed, 0)},
        {"logo", "PNG 300 x 300 of a photo",
         ClubLogoPictures::file(ClubLogoPictures::Kind::Mixed, 1)},
        {"logo", "flat PNG 1500 x 1500, alpha", CostlyLogos::flatPng(0, 1500)},
        {"logo", "flat PNG 4096 x 4096, alpha", CostlyLogos::flatPng(0, 4096)},
        {"logo", "flat PNG 4096 x 4096, alpha, Display P3", CostlyLogos::flatPng(0, 4096, true)},
        {"logo", "CMYK progressive JPEG 3500 x 3500", CmykJpeg::logo(0, QSize(3500, 3500))},
        {"logo", "flat GIF 4096 x 4096", CostlyLogos::flatGif(0)},
        {"pixels", "PNG 4096 x 4096 flat with alpha", hostilePicture("png-blank-8-6-p-4096")},
        {"pixels", "PNG 4096 x 4096 of noise with alpha", hostilePicture("png-noise-8-6-p-4096")},
        {"extensions", "GIF 1 x 1, comment of 4 MB in blocks of 1 byte",
         gifOfExtensions(extensionOfBlocks('\xfe', 1))},
        {"extensions", "GIF 1 x 1, comment of 4 MB in blocks of 255",
         gifOfExtensions(extensionOfBlocks('\xfe', 255))},
        {"extensions", "GIF 1 x 1, empty comments of 4 MB",
         gifOfExtensions(QByteArray("!\xfe\0", 3))},
        {"extensions", "GIF 1 x 1, application of 4 MB in blocks of 1 byte",
         gifOfExtensions(QByteArray("!\xff\x0bXMP DataXMP", 14) +
                         extensionOfBlocks('\xff', 1).mid(2))},
        {"extensions", "GIF 1 x 1, empty applications of 4 MB",
         gifOfExtensions(QByteArray("!\xff\x0bXMP DataXMP\0", 15))},
        {"extensions", "GIF 1 x 1, plain text of 4 MB in blocks of 1 byte",
         gifOfExtensions(QByteArray("!\x01\x0c", 3) + QByteArray(12, '\0') +
                         extensionOfBlocks('\x01', 1).mid(2))},
        {"extensions", "GIF 1 x 1, graphic controls of 4 MB",
         gifOfExtensions(QByteArray("!\xf9\x04\0\0\0\0\0", 8))},
        {"extensions", "GIF 1 x 1, NETSCAPE loops of 4 MB",
         gifOfExtensions(QByteArray("!\xff\x0bNETSCAPE2.0\x03\x01\0\0\0", 19))},
        {"extensions", "GIF 1 x 1, comment of 4 MB in blocks of 1 byte after its frame",
         gifOfExtensions(extensionOfBlocks('\xfe', 1), true)},
        {"extensions", "GIF 1 x 1, graphic controls of 4 MB after its frame",
         gifOfExtensions(QByteArray("!\xf9\x04\0\0\0\0\0", 8), true)},
        {"shown", "JPEG 4000 x 3000 of a photo, shown in a logo", hostilePicture("photo-jpeg")},
        {"shown", "JPEG 4000 x 3000 of a photo, progressive, shown in a logo",
         hostilePicture("photo-progressive")},
        {"shown", "JPEG 1000 x 1000 of noise at quality 100, shown in a logo",
         OversizedPicture::encoded(OversizedPicture::noise(QSize(1000, 1000)), "JPEG", false, 100)},
        {"shown", "JPEG 1000 x 1000 of noise at quality 100, progressive, shown in a logo",
         OversizedPicture::encoded(OversizedPicture::noise(QSize(1000, 1000)), "JPEG", true, 100)},
        {"shown", "JPEG 2400 x 2400 of noise at quality 100, shown in a logo",
         OversizedPicture::encoded(OversizedPicture::noise(QSize(2400, 2400)), "JPEG", false, 100)},
        {"export", "stored PNG logo 300 x 300", logo, true},
        {"export", "stored PNG 300 x 300, 16 bits, alpha, noise", largestStoredPng(), true},
        {"export", "stored PNG 300 x 300 of a photo with alpha",
         CraftedPng::written(photo(Club::maxLogoSize(), QImage::Format_ARGB32)), true},
    };
}

// The database of one club whose logo cell holds the bytes, for the export's
// kinds.
class StoredLogoDatabase
{
public:
    explicit StoredLogoDatabase(const QByteArray& logo)
    {
        const QString path = folder.filePath(QStringLiteral("clubs.ldb"));
        if (!BenchData::writeClubs(
                path, 1, [](Club&, int) {}, [&logo](int) { return logo; }) ||
            !db.open(path) || !db.getClubs(clubs, nullptr, Club::UNSORTED))
            clubs.clear();
    }

    // The club's logo gathered for a registration file, as the exporter does
    // for the clubs of its entries: the steps charged.
    qint64 exportLogos()
    {
        XmlExporter exporter(folder.filePath(QStringLiteral("export.xml")), 1, 0, false);
        for (const Club& club : qAsConst(clubs))
            exporter.addVereinLogo(db, club.id);
        return exporter.logoWork.charged();
    }

private:
    QTemporaryDir folder;
    MeldeListeDB db;
    OrvoDBList<Club> clubs;
};

// A club's logo of a file the address import takes: the steps charged.
qint64 broughtLogoWork(const QByteArray& bytes)
{
    PictureBudget shared(LogoAction::maxWork);
    const LogoAction action(shared);
    Logo logo(Club::maxLogoSize());
    auto refusal = OrvoPicture::Refusal::None;
    qint64 charged = 0;
    LogoAction::makeBrought(bytes, logo, refusal, charged);
    return charged;
}

// Decoded and taken as a logo, as readPicture does, or exported, at least
// three times and for at least 0.2 s of processor time: the ns of one and the
// steps charged.
qint64 nanosecondsOf(const KindCase& form, qint64& steps)
{
    std::unique_ptr<StoredLogoDatabase> stored;
    if (form.exported)
        stored = std::make_unique<StoredLogoDatabase>(form.bytes);
    int runs = 0;
    qint64 spent = 0;
    do {
        const qint64 start = cpuNanoseconds();
        if (stored) {
            steps = stored->exportLogos();
        } else if (qstrcmp(form.kind, "logo") == 0) {
            steps = broughtLogoWork(form.bytes);
        } else if (qstrcmp(form.kind, "shown") == 0) {
            PictureBudget budget(std::numeric_limits<qint64>::max());
            auto refusal = OrvoPicture::Refusal::None;
            const QSize maxSize = Club::maxLogoSize();
            Logo::fitted(OrvoPicture::decodeToShow(form.bytes, budget, refusal, maxSize), maxSize);
            steps = budget.charged();
        } else {
            PictureBudget budget(std::numeric_limits<qint64>::max());
            auto refusal = OrvoPicture::Refusal::None;
            Logo logo(Club::maxLogoSize());
            logo.setLogo(OrvoPicture::decode(form.bytes, budget, refusal));
            steps = budget.charged();
        }
        spent += cpuNanoseconds() - start;
        ++runs;
    } while (runs < 3 || spent < 200 * 1000 * 1000);
    return spent / runs;
}

// The ns of a step for each kind of work charged, and how far the costliest
// passes the costliest of the pixels; only the pictures whose name holds the
// part given, when one is (for a profiler).
int measureKinds(const QString& part)
{
    double pixelRate = 0;
    double costliest = 0;
    std::printf("%-13s %-45s %12s %10s %8s\n", "kind", "picture", "steps", "ms", "ns/step");
    for (const KindCase& form : kindCases()) {
        if (!QString::fromLatin1(form.name).contains(part))
            continue;
        qint64 steps = 0;
        const qint64 nanoseconds = nanosecondsOf(form, steps);
        const double rate = double(nanoseconds) / double(qMax<qint64>(steps, 1));
        if (qstrcmp(form.kind, "pixels") == 0)
            pixelRate = qMax(pixelRate, rate);
        costliest = qMax(costliest, rate);
        std::printf("%-13s %-45s %12lld %10.2f %8.2f\n", form.kind, form.name, steps,
                    double(nanoseconds) / 1e6, rate);
        std::fflush(stdout);
    }
    std::printf("costliest pixels %.2f ns a step, costliest kind %.2f (%.2f times)\n", pixelRate,
                costliest, costliest / pixelRate);
    return 0;
}

bool isPicture(const QString& path)
{
    return path.contains(QLatin1String(".gif-")) || path.contains(QLatin1String(".jpeg-")) ||
           path.contains(QLatin1String(".xpm-")) || path.contains(QLatin1String(".png-")) ||
           path.contains(QLatin1String(".ico-")) || path.contains(QLatin1String(".photo-"));
}

// Decoded as a logo from outside is, then taken as a logo.
int readPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    QElapsedTimer timer;
    timer.start();
    const long cpuBefore = cpuMilliseconds();
    PictureBudget budget(std::numeric_limits<qint64>::max());
    auto refusal = OrvoPicture::Refusal::None;
    const QImage picture = OrvoPicture::decode(bytes, budget, refusal);
    Logo logo(Club::maxLogoSize());
    logo.setLogo(picture);
    const QString result =
        picture.isNull() ? QStringLiteral("refused: %1").arg(OrvoPicture::reason(refusal))
                         : QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height());
    std::printf("decoded and taken in %lld ms (%ld ms of processor time), peak %ld MB, "
                "%.1f M steps: %s\n",
                timer.elapsed(), cpuMilliseconds() - cpuBefore, peakMegabytes(),
                double(budget.charged()) / 1e6, qPrintable(result));
    return 0;
}

// The logo input of the club editor whose file chooser gives one file.
class ChosenLogoInput : public LogoInput
{
public:
    explicit ChosenLogoInput(const QString& file)
        : LogoInput(nullptr, QSize(75, 75), true), file(file)
    {
        setMaxSize(Club::maxLogoSize());
    }

protected:
    QString chooseFile() override { return file; }

private:
    QString file;
};

bool isChosen(const QString& path)
{
    return path.contains(QLatin1Char('.') + QLatin1String(chosenPrefix));
}

// Chosen in the file chooser of the logo input, as the user does.
int readChosen(const QString& path)
{
    ChosenLogoInput input(path);
    QElapsedTimer timer;
    timer.start();
    const long cpuBefore = cpuMilliseconds();
    input.loadLogo();
    const QList<OrvoMessageBox::Shown> boxes = OrvoMessageBox::shown();
    std::printf("chosen in %lld ms (%ld ms of processor time), peak %ld MB: %s\n", timer.elapsed(),
                cpuMilliseconds() - cpuBefore, peakMegabytes(),
                qPrintable(boxes.isEmpty() ? QStringLiteral("taken") : boxes.last().text));
    return 0;
}

// Each logo made a picture, as the club editor shows it.
// The logos shown together, as the rows of a listing that come into view
// are: one action of the user.
int shownLogos(const OrvoDBList<Club>& clubs)
{
    const LogoAction together;
    int pictures = 0;
    for (const Club& club : clubs)
        pictures += club.logo.image().isNull() ? 0 : 1;
    return pictures;
}

// Whatever ran since the last call: time, processor time and the peak.
void report(const char* what, QElapsedTimer& timer, long& cpuBefore)
{
    std::printf("%s in %lld ms (%ld ms of processor time), peak %ld MB, %d decoded\n", what,
                timer.elapsed(), cpuMilliseconds() - cpuBefore, peakMegabytes(),
                Logo::decodesRun());
    timer.start();
    cpuBefore = cpuMilliseconds();
}

// The room of the pictures the program keeps, filled with pictures of logos
// of no club.
void fillKeptLogos()
{
    QImage picture(Club::maxLogoSize(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    const int room = int(LogoStore::maxPictureBytes / picture.sizeInBytes()) + 1;
    for (int kept = 0; kept < room; ++kept) {
        Logo logo(Club::maxLogoSize());
        logo.readStored(QString::number(kept));
        LogoStore::keep(logo, picture);
    }
}

// The table read once with its logos, each logo made a picture, then each
// club read by its id with its logo and shown. For "clubs-full" the logos a
// run keeps fill their room first.
int readClubs(const QString& path)
{
    MeldeListeDB db;
    if (!db.open(path))
        return 1;
    if (path.endsWith("clubs-full.ldb"))
        fillKeptLogos();
    QElapsedTimer timer;
    timer.start();
    long cpuBefore = cpuMilliseconds();
    OrvoDBList<Club> clubs;
    if (!Club::getClubs(db, clubs, nullptr, Club::UNSORTED, Club::WITH_LOGO))
        return 1;
    int logos = 0;
    for (const Club& club : qAsConst(clubs))
        logos += club.logo.isEmpty() ? 0 : 1;
    std::printf("table of %d clubs, %d with a logo: ", clubs.size(), logos);
    report("read", timer, cpuBefore);
    std::printf("%d logos shown: ", shownLogos(clubs));
    report("shown", timer, cpuBefore);
    OrvoDBList<Club> byId;
    for (const Club& club : qAsConst(clubs)) {
        Club read;
        Club::getClubById(db, read, unsigned(club.id), Club::WITH_LOGO);
        byId << read;
    }
    std::printf("%d clubs read by id, %d logos shown: ", byId.size(), shownLogos(byId));
    report("read and shown", timer, cpuBefore);
    return 0;
}

// The registration forms of their own are read by the extension of theirs.
QString extension(const QByteArray& kind)
{
    if (kind == "names" || kind == "attributes")
        return QStringLiteral("xqz");
    if (kind == "entries")
        return QStringLiteral("xml");
    return QString::fromLatin1(kind);
}

} // namespace

int read(const QString& path)
{
    if (HostileLogoCases::reads(path))
        return HostileLogoCases::read(path);
    if (isChosen(path))
        return readChosen(path);
    if (isPicture(path))
        return readPicture(path);
    if (path.endsWith(QLatin1String(".ldb")))
        return readClubs(path);
    resetPeakResident();
    const double before = residentMegabytes();
    QElapsedTimer timer;
    timer.start();
    const long startedAt = cpuMilliseconds();
    std::unique_ptr<MeldeImporter> source;
    if (path.endsWith("xlsx"))
        source = std::make_unique<CahkImport>(path);
    else
        source = std::make_unique<XmlImport>(path);
    source->import();
    std::printf("read in %lld ms (processor %ld ms), peak %ld MB, %.0f MB above the process's "
                "own, %d left out, message: %s\n",
                timer.elapsed(), cpuMilliseconds() - startedAt, peakMegabytes(),
                peakResidentMegabytes() - before, int(source->leftOut.size()),
                qPrintable(source->message));
    return 0;
}

namespace {
QString fileName(const QByteArray& kind)
{
    if (HostileLogoCases::handles(kind))
        return HostileLogoCases::fileName(kind);
    return HostileReaderFiles::handles(kind) ? HostileReaderFiles::fileName(kind)
                                             : "hostile." + extension(kind);
}

bool write(const QByteArray& kind, const QString& path)
{
    if (HostileLogoCases::handles(kind))
        return HostileLogoCases::write(kind, path);
    if (HostileReaderFiles::handles(kind))
        return HostileReaderFiles::write(kind, path);
    if (kind == "xlsx")
        return writeXlsx(path);
    if (kind == "xqz")
        return writeFile(path, qCompress(manyElements(), 9));
    if (kind == "xml")
        return writeFile(path, longText());
    if (kind == "names" || kind == "attributes")
        return writeFile(path, qCompress(kind == "names" ? longNames() : longAttributes(), 9));
    if (kind == "entries")
        return writeFile(path, entries());
    const QByteArray picture = hostilePicture(kind);
    return !picture.isEmpty() && writeFile(path, picture);
}

// Writes the file of the kind and reads it in a second run of this program.
int measure(const QByteArray& kind, const QString& program)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(fileName(kind));
    const bool written = write(kind, path);
    if (!written) {
        std::fprintf(stderr,
                     "usage: bench_hostile xlsx|xqz|xml|names|attributes|entries|"
                     "styles|sheets|onepart|cahk|clubs|logos|logo-budget|logo-failing|"
                     "logo-failing-all|logo-cut-png|logo-sampled|logo-sampled-distinct|logo-tail|"
                     "logo-deep|logo-shared|"
                     "logo-ztxt|logo-profile|clubs-ztxt|"
                     "clubs-tail|clubs-side|clubs-costly|clubs-full|digits-1m|digits-4m|"
                     "digits-16m|digit-clubs|cahk-name-10|cahk-name-100|cahk-name-4095|"
                     "wide|deep|empty|over|token-name|token-value|token-comment|"
                     "token-instruction|token-text|token-section|distinct-names|prefixes|"
                     "shared-names|dense-teams|gif-wide-codes|"
                     "gif-padded|jpeg-arithmetic|jpeg-refinement|jpeg-limit|"
                     "png-text|ico-text|png-ztxt|ico-ztxt|png-profile|ico-profile|jpeg-comments|"
                     "jpeg-parts-N|jpeg-byte-parts-N|jpeg-empty-comments-N|png-empty-chunks-N|"
                     "xpm-colours|png-tail|png-deep|png-blank-D-C-I-S|"
                     "png-noise-D-C-I-S|gif-largest|photo-jpeg|photo-png|png-logo|png-deep-93m|"
                     "jpeg-400m|photo-commented|"
                     "chosen-P|"
                     "declared-C-S-W|import-logos|import-plain|export-png|export-bytes|"
                     "costs|kinds\n");
        return 2;
    }
    std::printf("%s: %lld KB file\n", kind.constData(), QFile(path).size() / 1024);
    std::fflush(stdout);
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedChannels);
    reader.start(program, {"read", path});
    reader.waitForFinished(-1);
    return reader.exitCode();
}
} // namespace

// A case that shows its logo in a widget reads under an application of
// widgets, offscreen unless QT_QPA_PLATFORM says otherwise.
int readWithWidgets(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    quietBenchRun();
    return read(QString::fromLocal8Bit(argv[2]));
}

int main(int argc, char** argv)
{
    const QByteArray kind = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const QString readPath = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (kind == "read" && (HostileLogoCases::needsWidgets(readPath) || isChosen(readPath)))
        return readWithWidgets(argc, argv);
    QCoreApplication application(argc, argv);
    quietBenchRun();
    if (kind == "read" && argc > 2)
        return read(QString::fromLocal8Bit(argv[2]));
    // Keeps the file of a form in the folder, to be read with "read PATH".
    if (kind == "write" && argc > 3) {
        const QString path = QString::fromLocal8Bit(argv[3]) + '/' + fileName(argv[2]);
        std::printf("%s\n", qPrintable(path));
        return write(argv[2], path) ? 0 : 2;
    }
    if (kind == "kinds")
        return measureKinds(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    if (kind != "costs")
        return measure(kind, application.applicationFilePath());
    for (const char* form : costForms) {
        if (measure(form, application.applicationFilePath()) != 0)
            return 1;
    }
    return 0;
}
