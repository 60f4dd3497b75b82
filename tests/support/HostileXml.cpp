#include "support/HostileXml.h"

#include <QFile>

#include <unistd.h>

namespace {
const int levels = 100000;
const int references = 100000;

QByteArray declaration(const char* encoding)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n";
}

// An entity of 4,000 characters starting with the given ones, and the root
// element using it many times, written with the given spellings of '<' and
// '>'.
QByteArray entityBomb(const QByteArray& root, const QByteArray& lt, const QByteArray& gt,
                      const QByteArray& start = QByteArray())
{
    return lt + "!DOCTYPE " + root + " [" + lt + "!ENTITY e \"" + start + QByteArray(4000, 'x') +
           "\"" + gt + "]" + gt + lt + root + gt + QByteArray("&e;").repeated(references);
}

QByteArray nested(const QByteArray& root, const QByteArray& lt, const QByteArray& gt)
{
    return lt + root + gt + (lt + "a" + gt).repeated(levels);
}

// Deep nesting after a document type whose literal (given whole) holds the
// start of a comment, section or instruction, which only an attribute of the
// innermost element closes.
QByteArray hiddenByLiteral(const QByteArray& root, const QByteArray& literal,
                           const QByteArray& closing)
{
    return "<!DOCTYPE " + root + " " + literal + "><" + root + ">" +
           QByteArray("<a>").repeated(levels) + "<b c=\"" + closing + "\"/>";
}
} // namespace

QList<HostileXml::Text> HostileXml::texts(const QByteArray& root)
{
    // In UTF-7 '<' and '>' may be written in base64; in ISO-2022-JP the bytes
    // of "<?" between the escapes are one kanji.
    const QByteArray utf7Lt("+ADw-");
    const QByteArray utf7Gt("+AD4-");
    const QByteArray kanji("\x1b$B<?\x1b(B");
    return {
        {"document type literal hiding a comment", hiddenByLiteral(root, "SYSTEM \"<!--\"", "-->")},
        {"document type literal hiding a section",
         hiddenByLiteral(root, "SYSTEM \"<![CDATA[\"", "]]>")},
        {"document type literal hiding an instruction",
         hiddenByLiteral(root, "SYSTEM \"<?\"", "?>")},
        {"notation literal hiding a comment",
         hiddenByLiteral(root, "[<!NOTATION n SYSTEM \"<!--\">]", "-->")},
        {"element declaration nested deep", "<!DOCTYPE " + root + " [<!ELEMENT " + root + " " +
                                                QByteArray(levels, '(') + "a" +
                                                QByteArray(levels, ')') + ">]><" + root + "/>"},
        {"entity used many times", entityBomb(root, "<", ">")},
        {"entity used many times in a default attribute value",
         "<!DOCTYPE " + root + " [<!ENTITY e \"" + QByteArray(4000, 'x') + "\"><!ATTLIST " + root +
             " a CDATA \"" + QByteArray("&e;").repeated(references) + "\">]><" + root + "/>"},
        {"UTF-7, nested deep", declaration("UTF-7") + nested(root, utf7Lt, utf7Gt), true},
        {"UTF-7, entity", declaration("UTF-7") + entityBomb(root, utf7Lt, utf7Gt)},
        {"ISO-2022-JP, nested deep",
         declaration("ISO-2022-JP") + "<" + root + ">" + kanji + nested("a", "<", ">"), true},
        {"ISO-2022-JP, entity", declaration("ISO-2022-JP") + entityBomb(root, "<", ">", kanji)},
    };
}

namespace {
long residentAtReset = 0;
}

void HostileXml::resetPeak()
{
    // Writing 5 sets the peak the kernel keeps back to what is resident now.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    residentAtReset = residentMegabytes();
}

long HostileXml::peakGrowthMegabytes()
{
    return peakMegabytes() - residentAtReset;
}

long HostileXml::peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
    }
    return 0;
}

long HostileXml::residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = status.readAll().split(' ');
    return pages.size() > 1 ? pages.at(1).toLong() * sysconf(_SC_PAGESIZE) / (1024 * 1024) : 0;
}
