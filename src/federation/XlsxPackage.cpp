#include "federation/XlsxPackage.h"

#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

XlsxPackage::XlsxPackage() = default;

XlsxPackage::~XlsxPackage() = default;

bool XlsxPackage::open(const QString& file)
{
    zip = std::make_unique<QuaZip>(file);
    // Every lookup of a part walks the directory entry by entry, so the
    // number of entries the package claims is bounded first.
    if (zip->open(QuaZip::mdUnzip) && zip->getEntriesCount() > 0 &&
        zip->getEntriesCount() <= maxEntries)
        return true;
    zip.reset();
    return false;
}

bool XlsxPackage::contains(const QString& part) const
{
    return zip && zip->setCurrentFile(part);
}

bool XlsxPackage::read(const QString& part, QByteArray& content)
{
    content.clear();
    QuaZipFileInfo64 info;
    if (!contains(part) || !zip->getCurrentFileInfo(&info) || info.uncompressedSize > maxPartSize ||
        readSize + qint64(info.uncompressedSize) > maxPackageSize)
        return false;
    QuaZipFile file(zip.get());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The size in the directory is the packer's claim: a part that unpacks to
    // more than it claims is refused, never read further.
    const qint64 size = qint64(info.uncompressedSize);
    content = file.read(size + 1);
    const bool complete = content.size() == size && file.atEnd();
    file.close();
    readSize += content.size();
    return complete && file.getZipError() == UNZ_OK;
}

bool XlsxPackage::relations(const QString& part, QList<Relation>& result)
{
    result.clear();
    const QString path = relationPart(part);
    if (!contains(path))
        return true;
    QByteArray content;
    if (!read(path, content))
        return false;
    QXmlStreamReader xml(content);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Relationships"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("Relationship") &&
            attributes.value("TargetMode") != QLatin1String("External"))
            result << Relation{attributes.value("Id").toString(),
                               attributes.value("Type").toString(),
                               resolve(part, attributes.value("Target").toString())};
        xml.skipCurrentElement();
    }
    return !xml.hasError();
}

XlsxPackage::Relation XlsxPackage::findRelation(const QList<Relation>& relations,
                                                const QString& typeName)
{
    for (const Relation& relation : relations) {
        if (relation.type.endsWith(typeName))
            return relation;
    }
    return Relation();
}

QString XlsxPackage::relationPart(const QString& part)
{
    const int slash = part.lastIndexOf('/');
    return part.left(slash + 1) + "_rels/" + part.mid(slash + 1) + ".rels";
}

QString XlsxPackage::resolve(const QString& part, const QString& target)
{
    if (target.startsWith('/'))
        return target.mid(1);
    QStringList path = part.split('/');
    path.removeLast();
    for (const QString& step : target.split('/')) {
        if (step == QLatin1String("..")) {
            if (!path.isEmpty())
                path.removeLast();
        } else if (step != QLatin1String(".")) {
            path << step;
        }
    }
    return path.join('/');
}
