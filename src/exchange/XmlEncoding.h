#pragma once

#include <QByteArray>

// The encodings the XML parser reads itself, by the parser's own names
// ("UTF-8", "UTF-16LE", "UTF-16BE", "UTF-16", "ISO-8859-1", "US-ASCII"), and
// whether the bytes where it stopped are a character of one of them.
class XmlEncoding
{
public:
    // The encoding a byte-order mark at the start of a text names; none
    // without a mark. The mark decides over any declaration.
    static const char* ofMark(const QByteArray& start);
    // The encoding the parser takes from the first bytes of a text before it
    // reads a declaration: a mark's, or UTF-16 in the byte order a zero byte
    // among the first two shows; none when they leave it to the declaration.
    static const char* ofStart(const QByteArray& start);
    // The parser's name of the encoding that a name or alias ("utf8",
    // "latin1", "ascii") stands for; none for an encoding the parser does not
    // read itself.
    static const char* parserName(const QByteArray& name);
    // Whether the bytes start with a whole character of that encoding (one of
    // the parser's names); false for a sequence that encoding has not, or one
    // cut off by the end of the bytes.
    static bool startsWithCharacter(const char* encoding, const char* bytes, qint64 size);

private:
    static bool startsWithUtf8(const unsigned char* bytes, qint64 size);
    static bool startsWithUtf16(const unsigned char* bytes, qint64 size, bool littleEndian);
};
