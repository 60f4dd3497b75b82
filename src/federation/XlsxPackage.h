#pragma once

#include "exchange/XmlRefusal.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>

class GuardedXmlStreamReader;
class QuaZip;

// The zip package of an Office Open XML file: its parts, read whole, and the
// relations between them. A part larger than its cap, or parts beyond the
// cap of the whole package, are refused, so that a crafted file cannot make
// the program unpack and parse more than a real workbook needs. A package
// whose directory lists more entries than a workbook has, or entries that
// do not lie within it, is refused before the directory is walked.
class XlsxPackage
{
    Q_DECLARE_TR_FUNCTIONS(XlsxPackage)

public:
    struct Relation
    {
        QString id;
        QString type;
        QString target; // full part path inside the package
    };

    // A sheet filled to the head the reader keeps (ExcelReader::headRows by
    // headColumns, 16,384 cells) is 650 KB, well within the tree's budget of
    // the parser (GuardedXmlReader::maxTreeBytes), which bounds a part of
    // markup; the parts of the CAHK forms take at most 10 KB. This is six
    // times that sheet.
    static const qint64 maxPartSize = 4 * 1024 * 1024;
    static const qint64 maxPackageSize = 4 * maxPartSize;
    static const int maxEntries = 4096;

    XlsxPackage();
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    bool open(const QString& file);
    // Whether the file is a zip file at all (its directory was found), also
    // when it was refused.
    bool isZip() const { return zipFound; }
    bool contains(const QString& part) const;
    // False when the part is missing, too large or broken. Every part the
    // workbook import reads is XML, parsed by a GuardedXmlStreamReader.
    bool read(const QString& part, QByteArray& content);
    // Why a part was refused unread (too large, or its XML refused); none
    // when no part was.
    XmlRefusal refusal() const { return refused; }
    // Why the package or a part could not be read, one line for the user
    // ("Grund: ..."); empty when all went well or the file is no zip file.
    const QString& reason() const { return why; }
    // The relations of a part ("" for the package itself); false when its
    // relation part exists but cannot be read. A missing one means none.
    bool relations(const QString& part, QList<Relation>& result);
    // The first relation whose type ends with the given name, e.g.
    // "/sharedStrings"; an empty relation when there is none.
    static Relation findRelation(const QList<Relation>& relations, const QString& typeName);
    // The reason for a part the workbook names but the package lacks.
    static QString missingPart();
    // How many parts were unpacked since the package was made.
    int unpackedParts() const { return partsRead; }
    // Whether a part's XML was read without error; when not, keeps why: the
    // refusal of its parser, and the line for the user.
    static bool parsed(const GuardedXmlStreamReader& xml, XmlRefusal& refusal, QString& reason);

private:
    bool refuse(const QString& reason);
    static QString brokenPart();
    static QString relationPart(const QString& part);
    static QString resolve(const QString& part, const QString& target);

    std::unique_ptr<QuaZip> zip;
    qint64 readSize = 0;
    XmlRefusal refused;
    QString why;
    bool zipFound = false;
    int partsRead = 0;
};
