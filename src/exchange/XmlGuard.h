#pragma once

#include <QByteArray>

// Checks an XML text from outside before any parser builds a tree of it or
// reads it further. The exchange files and workbook parts nest a handful of
// elements deep and declare no entities; a text that nests far deeper could
// overflow the stack of a recursive parser or tree, and declared entities
// can blow a small file up to gigabytes. Such a text is refused whole.
class XmlGuard
{
public:
    static const int maxDepth = 48;

    // True when no element lies deeper than maxDepth and no entity is
    // declared. A scan of the tags settles most texts; the others are read
    // with QXmlStreamReader, and a text that reading cannot take to its end
    // (a damaged file, which the tree parsers still read up to the damage)
    // is measured by its tags, so that nothing after the damage escapes.
    static bool accepts(const QByteArray& xml);

private:
    static bool readsShallow(const QByteArray& xml);
    // The scan of the tags: conservative, as any text that holds the words
    // of an entity declaration fails it.
    static bool tagsAreShallow(const QString& text);
};
