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
//   entries     a plain registration file of 1 MB of entries, which reads.
// Each must end within a few seconds and a few hundred MB, read or refused.
// The file is read by a second run of this program ("read PATH"), so that
// the memory of writing it does not count.

#include "BenchSupport.h"
#include "exchange/XmlImport.h"
#include "federation/CahkImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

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

bool writeWorkbook(const QString& path, const QList<QPair<QString, QByteArray>>& parts)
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
    return writeWorkbook(path, {{"_rels/.rels", relations},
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
    QElapsedTimer timer;
    timer.start();
    const long startedAt = cpuMilliseconds();
    std::unique_ptr<MeldeImporter> source;
    if (path.endsWith("xlsx"))
        source = std::make_unique<CahkImport>(path);
    else
        source = std::make_unique<XmlImport>(path);
    std::printf("read in %lld ms (processor %ld ms), peak %ld MB, message: %s\n", timer.elapsed(),
                cpuMilliseconds() - startedAt, peakMegabytes(), qPrintable(source->message));
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    quietBenchRun();
    const QByteArray kind = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (kind == "read" && argc > 2)
        return read(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir folder;
    const QString path = folder.filePath("hostile." + extension(kind));
    bool written = false;
    if (kind == "xlsx")
        written = writeXlsx(path);
    else if (kind == "xqz")
        written = writeFile(path, qCompress(manyElements(), 9));
    else if (kind == "xml")
        written = writeFile(path, longText());
    else if (kind == "names" || kind == "attributes")
        written = writeFile(path, qCompress(kind == "names" ? longNames() : longAttributes(), 9));
    else if (kind == "entries")
        written = writeFile(path, entries());
    if (!written) {
        std::fprintf(stderr, "usage: bench_hostile xlsx|xqz|xml|names|attributes|entries\n");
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
