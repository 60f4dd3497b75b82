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
//   png-limit        a PNG of as much compressed text as allowed;
// and the forms of HostileReaderFiles (styles, sheets, onepart, cahk, clubs,
// logos, logo-budget, logo-failing, logo-failing-all, logo-cut-png,
// logo-sampled, digits-1m, digits-4m, digits-16m, digit-clubs, cahk-name-10,
// cahk-name-100, cahk-name-4095, wide, deep, empty, over, token-name,
// token-value, token-comment, token-instruction, token-text, token-section).
// Each must end within a few seconds and a few hundred MB, read or refused.
// The file is read by a second run of this program ("read PATH"), so that
// the memory of writing it does not count.

#include "BenchSupport.h"
#include "HostileReaderFiles.h"
#include "exchange/XmlImport.h"
#include "federation/CahkImport.h"
#include "storage/OrvoPicture.h"
#include "support/OversizedPicture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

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
    if (kind == "png-limit")
        return OversizedPicture::pngOfText(4, int(OrvoPicture::maxPngTextBytes / 4));
    return QByteArray();
}

bool isPicture(const QString& path)
{
    return path.contains(QLatin1String(".gif-")) || path.contains(QLatin1String(".jpeg-")) ||
           path.contains(QLatin1String(".png-")) || path.contains(QLatin1String(".ico-"));
}

int readPicture(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    const long cpuBefore = cpuMilliseconds();
    bool refused = false;
    const QImage picture = OrvoPicture::decodeFile(path, &refused);
    const QString result =
        refused ? QStringLiteral("refused")
                : QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height());
    std::printf("decoded in %lld ms (%ld ms of processor time), peak %ld MB: %s\n", timer.elapsed(),
                cpuMilliseconds() - cpuBefore, peakMegabytes(), qPrintable(result));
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
    if (isPicture(path))
        return readPicture(path);
    QElapsedTimer timer;
    timer.start();
    const long startedAt = cpuMilliseconds();
    std::unique_ptr<MeldeImporter> source;
    if (path.endsWith("xlsx"))
        source = std::make_unique<CahkImport>(path);
    else
        source = std::make_unique<XmlImport>(path);
    source->import();
    std::printf("read in %lld ms (processor %ld ms), peak %ld MB, %d left out, message: %s\n",
                timer.elapsed(), cpuMilliseconds() - startedAt, peakMegabytes(),
                int(source->leftOut.size()), qPrintable(source->message));
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    quietBenchRun();
    const QByteArray kind = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (kind == "read" && argc > 2)
        return read(QString::fromLocal8Bit(argv[2]));
    // Keeps a file of the reader forms, to be read with "read PATH".
    if (kind == "write" && argc > 3)
        return HostileReaderFiles::write(argv[2], QString::fromLocal8Bit(argv[3])) ? 0 : 2;
    QTemporaryDir folder;
    const bool readerForm = HostileReaderFiles::handles(kind);
    const QString path = folder.filePath(readerForm ? HostileReaderFiles::fileName(kind)
                                                    : "hostile." + extension(kind));
    bool written = false;
    if (readerForm)
        written = HostileReaderFiles::write(kind, path);
    else if (kind == "xlsx")
        written = writeXlsx(path);
    else if (kind == "xqz")
        written = writeFile(path, qCompress(manyElements(), 9));
    else if (kind == "xml")
        written = writeFile(path, longText());
    else if (kind == "names" || kind == "attributes")
        written = writeFile(path, qCompress(kind == "names" ? longNames() : longAttributes(), 9));
    else if (kind == "entries")
        written = writeFile(path, entries());
    else
        written = !hostilePicture(kind).isEmpty() && writeFile(path, hostilePicture(kind));
    if (!written) {
        std::fprintf(stderr, "usage: bench_hostile xlsx|xqz|xml|names|attributes|entries|"
                             "styles|sheets|onepart|cahk|clubs|logos|logo-budget|logo-failing|"
                             "logo-failing-all|logo-cut-png|logo-sampled|digits-1m|digits-4m|"
                             "digits-16m|digit-clubs|cahk-name-10|cahk-name-100|cahk-name-4095|"
                             "wide|deep|empty|over|token-name|token-value|token-comment|"
                             "token-instruction|token-text|token-section|gif-wide-codes|"
                             "gif-padded|jpeg-arithmetic|jpeg-refinement|jpeg-limit|"
                             "png-text|ico-text|png-limit\n");
        return 2;
    }
    std::printf("%s: %lld KB file\n", kind.constData(), QFile(path).size() / 1024);
    std::fflush(stdout);
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedChannels);
    reader.start(application.applicationFilePath(), {"read", path});
    reader.waitForFinished(-1);
    return reader.exitCode();
}
