/*
 * Opens an xlsx zip package with QuaZip only after checking its central directory by hand, then
 * reads parts whole under a cap per part and a cap for the package. checkDirectories finds the
 * last end record, and a zip64 one, in the file's tail, and check walks every entry of each
 * directory to prove the entry count and field lengths fit before QuaZip opens the file. read
 * keeps a running byte total and a part count across calls. Every refusal leaves its reason in
 * why, and a size refusal also sets refused. relations and resolve turn a part's ".rels" part into
 * part paths from the package root.
 */
#include "federation/XlsxPackage.h"

#include "exchange/GuardedXmlStreamReader.h"
#include "storage/FileSize.h"
#include "storage/OrvoHelpers.h"

#include <QFile>

#include <algorithm>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace {

// The end record of a zip file, the zip64 locator and end record, and a
// directory entry before its name, extra field and comment.
const int endRecordSize = 22;
const int locatorSize = 20;
const int zip64RecordSize = 56;
const int entrySize = 46;
// The end record lies within its 22 bytes plus a comment of at most 0xFFFF bytes, and the 20-byte
// locator comes right before it, so this tail holds both.
const qint64 tailSize = endRecordSize + 0xFFFF + locatorSize;
// A real workbook's entries take about a hundred bytes each.
const qint64 maxDirectorySize = 1024 * 1024;
// Cap, in bytes, on the name, extra field and comment lengths of one entry together.
const int maxEntryFields = 2048;

// Little-endian unsigned value of size bytes at offset at, built from the last byte down, e.g.
// 0x34 0x12 gives 0x1234; the caller must keep the bytes within the array.
quint64 little(const QByteArray& bytes, int at, int size)
{
    quint64 value = 0;
    for (int index = size - 1; index >= 0; --index)
        value = value << 8 | quint8(bytes.at(at + index));
    return value;
}

QByteArray readAt(QFile& file, qint64 at, qint64 size)
{
    // A negative offset or a failed seek gives an empty array; near the end of the file a read may
    // return fewer bytes than asked.
    return at >= 0 && file.seek(at) ? file.read(size) : QByteArray();
}

struct Directory
{
    qint64 end = 0; // where the directory ends: at the (zip64) end record
    // Entry count and byte size of the directory as its record claims them.
    quint64 entries = 0;
    quint64 size = 0;
};

// The directories the unzip code may take: the one of the last end record in
// the file's tail and, when the last zip64 locator there leads to a zip64
// end record, that one's.
QList<Directory> findDirectories(QFile& file)
{
    const qint64 tailStart = std::max<qint64>(0, file.size() - tailSize);
    const QByteArray tail = readAt(file, tailStart, tailSize);
    // The last end-record signature in the tail is taken; a record that would run past the tail
    // means no zip.
    const int end = tail.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    if (end < 0 || end + endRecordSize > tail.size())
        return {};
    QList<Directory> directories{
        {tailStart + end, little(tail, end + 10, 2), little(tail, end + 12, 4)}};
    const int locator = tail.lastIndexOf(QByteArrayLiteral("PK\x06\x07"));
    if (locator < 0 || locator + locatorSize > tail.size())
        return directories;
    // Offset 8 of the locator holds the position of the zip64 end record (8 bytes), checked
    // against the file size before seeking.
    const quint64 recordAt = little(tail, locator + 8, 8);
    const QByteArray record = recordAt < quint64(file.size())
                                  ? readAt(file, qint64(recordAt), zip64RecordSize)
                                  : QByteArray();
    if (record.size() == zip64RecordSize && record.startsWith("PK\x06\x06"))
        directories << Directory{qint64(recordAt), little(record, 32, 8), little(record, 40, 8)};
    return directories;
}

enum class DirectoryCheck
{
    NoZip,
    Fits,
    TooLarge,
    Broken
};

// Whether the directory holds its entries, each within it and of sane size,
// and no more of them than a workbook has, so that walking it stays cheap.
DirectoryCheck check(QFile& file, const Directory& directory, int maxEntries)
{
    // The caps come first, so a claim of millions of entries or gigabytes of directory is refused
    // as too large before anything is read.
    if (directory.entries > quint64(maxEntries) || directory.size > quint64(maxDirectorySize))
        return DirectoryCheck::TooLarge;
    // A directory larger than the offset of the record after it cannot lie in the file.
    if (directory.entries < 1 || directory.size > quint64(directory.end))
        return DirectoryCheck::Broken;
    const QByteArray entries =
        readAt(file, directory.end - qint64(directory.size), qint64(directory.size));
    int at = 0;
    for (quint64 index = 0; index < directory.entries; ++index) {
        // Each entry must start with its signature and have its 46 fixed bytes within what was
        // read; a short read shows here as Broken.
        if (at + entrySize > entries.size() || !entries.mid(at, 4).startsWith("PK\x01\x02"))
            return DirectoryCheck::Broken;
        // Offsets 28, 30 and 32 give the lengths of name, extra field and comment; the entry spans
        // 46 bytes plus their sum, e.g. a 19-byte name alone gives 65.
        const quint64 fields =
            little(entries, at + 28, 2) + little(entries, at + 30, 2) + little(entries, at + 32, 2);
        // An entry that overruns the directory is judged before the size cap, so a truncated entry
        // counts as Broken rather than TooLarge.
        if (at + entrySize + fields > quint64(entries.size()))
            return DirectoryCheck::Broken;
        if (fields > quint64(maxEntryFields))
            return DirectoryCheck::TooLarge;
        // fields is at most 2048 here and at stays within 1 MiB, so neither the cast nor the sum
        // overflows.
        at += entrySize + int(fields);
    }
    return DirectoryCheck::Fits;
}

DirectoryCheck checkDirectories(const QString& fileName, int maxEntries)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return DirectoryCheck::NoZip;
    const QList<Directory> directories = findDirectories(file);
    if (directories.isEmpty())
        return DirectoryCheck::NoZip;
    // The first directory that does not fit decides, so a sane classic directory cannot hide a bad
    // zip64 one.
    for (const Directory& directory : directories) {
        const DirectoryCheck result = check(file, directory, maxEntries);
        if (result != DirectoryCheck::Fits)
            return result;
    }
    return DirectoryCheck::Fits;
}

} // namespace

XlsxPackage::XlsxPackage() = default;

XlsxPackage::~XlsxPackage() = default;

bool XlsxPackage::open(const QString& file)
{
    // Every lookup of a part walks the directory entry by entry, and the
    // unzip code reads whatever lengths an entry claims, so the directory is
    // checked first.
    why.clear();
    const DirectoryCheck directory = checkDirectories(file, maxEntries);
    // Any directory found counts as a zip, even a refused one, so isZip tells a damaged workbook
    // from a file of another kind.
    zipFound = directory != DirectoryCheck::NoZip;
    if (directory == DirectoryCheck::TooLarge)
        return refuse(tr("Grund: Das Zip-Verzeichnis der Datei ist größer, als eine "
                         "Arbeitsmappe es braucht."));
    zip = std::make_unique<QuaZip>(file);
    // A Broken directory is never opened by QuaZip; such a file is refused as damaged below.
    if (directory == DirectoryCheck::Fits && zip->open(QuaZip::mdUnzip))
        return true;
    zip.reset();
    // A file with no directory gives false without a reason.
    return zipFound && refuse(tr("Grund: Das Zip-Verzeichnis der Datei ist beschädigt."));
}

bool XlsxPackage::refuse(const QString& reason)
{
    why = reason;
    return false;
}

bool XlsxPackage::contains(const QString& part) const
{
    // Selecting the part as current is also what read relies on before getCurrentFileInfo.
    return zip && zip->setCurrentFile(part);
}

bool XlsxPackage::read(const QString& part, QByteArray& content)
{
    content.clear();
    QuaZipFileInfo64 info;
    if (!contains(part) || !zip->getCurrentFileInfo(&info))
        return refuse(missingPart());
    // The uncompressed size in the directory is checked before anything is unpacked.
    if (info.uncompressedSize > maxPartSize) {
        refused = XmlRefusal::TooLarge;
        const QPair<QString, QString> sizes =
            FileSize::beyond(qint64(info.uncompressedSize), maxPartSize);
        return refuse(tr("Grund: Ein Teil der Arbeitsmappe (%1) ist entpackt %2 groß. Ein Teil "
                         "darf entpackt höchstens %3 groß sein.")
                          .arg(asRichText(part), sizes.first, sizes.second));
    }
    // readSize holds what earlier reads took, so all parts of one package together stay within
    // maxPackageSize.
    if (readSize + qint64(info.uncompressedSize) > maxPackageSize) {
        refused = XmlRefusal::TooLarge;
        return refuse(tr("Grund: Die Teile der Arbeitsmappe, die gelesen werden, sind entpackt "
                         "zusammen mehr als %1 groß. Sie dürfen zusammen höchstens %1 groß "
                         "sein.")
                          .arg(FileSize::text(maxPackageSize)));
    }
    // Counted before unpacking, so a part that then fails still counts.
    ++partsRead;
    QuaZipFile file(zip.get());
    if (!file.open(QIODevice::ReadOnly))
        return refuse(brokenPart());
    // The size in the directory is the packer's claim: a part that unpacks to
    // more than it claims is refused, never read further.
    const qint64 size = qint64(info.uncompressedSize);
    content = file.read(size + 1);
    // Reading one byte more than claimed catches a part that unpacks larger, e.g. claimed 100 and
    // 101 read fails; fewer bytes fail too.
    const bool complete = content.size() == size && file.atEnd();
    file.close();
    // The bytes actually read are added, also for a part then refused.
    readSize += content.size();
    return (complete && file.getZipError() == UNZ_OK) || refuse(brokenPart());
}

QString XlsxPackage::missingPart()
{
    return tr("Grund: Der Arbeitsmappe fehlt ein Teil.");
}

QString XlsxPackage::brokenPart()
{
    return tr("Grund: Ein Teil der Arbeitsmappe ist beschädigt.");
}

bool XlsxPackage::parsed(const GuardedXmlStreamReader& xml, XmlRefusal& refusal, QString& reason)
{
    if (!xml.hasError())
        return true;
    // A parser refusal replaces the one passed in only when there is one; otherwise the refusal
    // passed in is kept and decides the reason.
    if (xml.refusal().isRefused())
        refusal = xml.refusal();
    reason = refusal.isRefused() ? refusal.text() : brokenPart();
    return false;
}

bool XlsxPackage::relations(const QString& part, QList<Relation>& result)
{
    result.clear();
    const QString path = relationPart(part);
    // A part without a relation part simply has none.
    if (!contains(path))
        return true;
    QByteArray content;
    if (!read(path, content))
        return false;
    GuardedXmlStreamReader xml(content);
    while (xml.readNextStartElement()) {
        // The root is stepped into so its children are visited; every other element is skipped
        // whole after it is looked at.
        if (xml.name() == QLatin1String("Relationships"))
            continue;
        const QXmlStreamAttributes& attributes = xml.attributes();
        // External targets are left out since they name no part of the package.
        if (xml.name() == QLatin1String("Relationship") &&
            attributes.value("TargetMode") != QLatin1String("External"))
            result << Relation{attributes.value("Id").toString(),
                               attributes.value("Type").toString(),
                               resolve(part, attributes.value("Target").toString())};
        xml.skipCurrentElement();
    }
    return parsed(xml, refused, why);
}

XlsxPackage::Relation XlsxPackage::findRelation(const QList<Relation>& relations,
                                                const QString& typeName)
{
    for (const Relation& relation : relations) {
        // Matched by the end of the type, so any prefix of the type URI fits.
        if (relation.type.endsWith(typeName))
            return relation;
    }
    return Relation();
}

QString XlsxPackage::relationPart(const QString& part)
{
    const int slash = part.lastIndexOf('/');
    // E.g. xl/workbook.xml gives xl/_rels/workbook.xml.rels, and the empty part gives _rels/.rels.
    return part.left(slash + 1) + "_rels/" + part.mid(slash + 1) + ".rels";
}

QString XlsxPackage::resolve(const QString& part, const QString& target)
{
    // A leading slash means a path from the package root.
    if (target.startsWith('/'))
        return target.mid(1);
    QStringList path = part.split('/');
    // The part's own name is dropped so the target is taken from its folder, e.g. xl/workbook.xml
    // with worksheets/sheet1.xml gives xl/worksheets/sheet1.xml, and with ../x.xml gives x.xml.
    path.removeLast();
    for (const QString& step : target.split('/')) {
        if (step == QLatin1String("..")) {
            // A ".." above the root is ignored rather than failing.
            if (!path.isEmpty())
                path.removeLast();
        } else if (step != QLatin1String(".")) {
            path << step;
        }
    }
    return path.join('/');
}
