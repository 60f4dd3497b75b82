/*
 * Reports which of the encodings the XML parser reads itself the first bytes of a text name, and
 * whether some bytes begin with a whole character of one of them. ofStart tries ofMark first and
 * then judges by a zero byte. parserName resolves a name or alias through Qt's codec registry and
 * returns one of the six constants below. startsWithCharacter dispatches by name to the byte
 * checks, which read at most four bytes.
 */
#include "exchange/XmlEncoding.h"

#include <QTextCodec>

namespace {
// parserName returns these pointers, and startsWithCharacter compares its argument with them by
// text.
const char* const utf8 = "UTF-8";
const char* const utf16 = "UTF-16";
const char* const utf16Le = "UTF-16LE";
const char* const utf16Be = "UTF-16BE";
const char* const latin1 = "ISO-8859-1";
const char* const ascii = "US-ASCII";

// A UTF-8 continuation byte has the bit pattern 10xxxxxx.
bool isTrail(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xbf;
}

bool isLowSurrogate(unsigned unit)
{
    return unit >= 0xdc00 && unit <= 0xdfff;
}
} // namespace

const char* XmlEncoding::ofMark(const QByteArray& start)
{
    // The UTF-8 mark is three bytes; a UTF-16 mark is two, and its byte order shows which UTF-16
    // it is.
    if (start.startsWith("\xef\xbb\xbf"))
        return utf8;
    if (start.startsWith("\xff\xfe"))
        return utf16Le;
    if (start.startsWith("\xfe\xff"))
        return utf16Be;
    return nullptr;
}

const char* XmlEncoding::ofStart(const QByteArray& start)
{
    if (const char* marked = ofMark(start))
        return marked;
    if (start.size() < 2)
        return nullptr;
    // Only the first two bytes count: e.g. 00 3C gives big-endian, 3C 00 little-endian, and 3C 3F
    // gives none.
    if (start.at(0) == '\0')
        return utf16Be;
    return start.at(1) == '\0' ? utf16Le : nullptr;
}

const char* XmlEncoding::parserName(const QByteArray& name)
{
    // An alias is resolved to its codec's canonical name before the comparison, so "latin1"
    // matches ISO-8859-1. A codec that exists but is not among the six still gives none.
    const QTextCodec* codec = QTextCodec::codecForName(name);
    if (!codec)
        return nullptr;
    for (const char* own : {utf8, utf16, utf16Le, utf16Be, latin1, ascii}) {
        if (codec->name() == own)
            return own;
    }
    return nullptr;
}

bool XmlEncoding::startsWithCharacter(const char* encoding, const char* bytes, qint64 size)
{
    const auto* unsignedBytes = reinterpret_cast<const unsigned char*>(bytes);
    const QByteArray name(encoding);
    if (size <= 0)
        return false;
    if (name == latin1)
        return true;
    if (name == ascii)
        return unsignedBytes[0] < 0x80;
    if (name == utf8)
        return startsWithUtf8(unsignedBytes, size);
    // Without a mark or a zero byte to tell, the parser reads UTF-16
    // big-endian.
    return startsWithUtf16(unsignedBytes, size, name == utf16Le);
}

// The sequences of RFC 3629: no overlong form, no surrogate, nothing beyond
// U+10FFFF.
bool XmlEncoding::startsWithUtf8(const unsigned char* bytes, qint64 size)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return true;
    int length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xbf;
    // 0xc0 and 0xc1 could only start overlong two-byte forms, so two-byte leads begin at 0xc2.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // Some leads narrow the second byte's range: after 0xe0 it must be at least 0xa0, which
        // refuses overlong forms; after 0xed at most 0x9f, which refuses surrogates.
        secondLow = lead == 0xe0 ? 0xa0 : 0x80;
        secondHigh = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        // After 0xf0 the second byte must be at least 0x90, and after 0xf4 at most 0x8f, which
        // keeps to U+10FFFF.
        secondLow = lead == 0xf0 ? 0x90 : 0x80;
        secondHigh = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return false;
    }
    // A cut-off sequence fails, e.g. lead 0xe2 with size 2.
    if (size < length || bytes[1] < secondLow || bytes[1] > secondHigh)
        return false;
    for (int at = 2; at < length; ++at) {
        if (!isTrail(bytes[at]))
            return false;
    }
    return true;
}

bool XmlEncoding::startsWithUtf16(const unsigned char* bytes, qint64 size, bool littleEndian)
{
    const auto unitAt = [&](int at) {
        return littleEndian ? unsigned(bytes[at]) | unsigned(bytes[at + 1]) << 8
                            : unsigned(bytes[at]) << 8 | unsigned(bytes[at + 1]);
    };
    if (size < 2)
        return false;
    const unsigned unit = unitAt(0);
    if (isLowSurrogate(unit))
        return false;
    // A unit outside the high-surrogate range is whole; a high surrogate needs a low one in the
    // next unit.
    if (unit < 0xd800 || unit > 0xdbff)
        return true;
    return size >= 4 && isLowSurrogate(unitAt(2));
}
