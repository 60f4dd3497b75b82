#include "storage/JpegMarkerWalker.h"

#include <algorithm>

namespace {
const int fillByte = 0xFF;
const int startOfImage = 0xD8;
const int endOfImage = 0xD9;
const int startOfScan = 0xDA;
const int firstArithmeticFrame = 0xC9;
const int comment = 0xFE;
const int jfif = 0xE0;
const int profileSegment = 0xE2;
const int adobe = 0xEE;
const int lastApplication = 0xEF;
// The name of a profile's part, then its number and the count of parts.
const QByteArray profileName("ICC_PROFILE\0", 12);
const int profilePartHead = 14;
const int profileNumberAt = 12;
const int profileCountAt = 13;
const int blockSide = 8;
// The fields of a frame before its components, and those of a component.
const int frameFields = 6;
const int componentFields = 3;

// Markers that stand alone, without a length and a segment: the restart
// markers, the temporary marker and the start of image. libjpeg refuses a
// second start of image; walking on past it only counts more.
bool standsAlone(int code)
{
    return (code >= 0xD0 && code <= startOfImage) || code == 0x01;
}

// The frames libjpeg decodes: baseline, extended and progressive, each
// Huffman- or arithmetic-coded. It refuses the other kinds before any scan.
bool startsFrame(int code)
{
    return code == 0xC0 || code == 0xC1 || code == 0xC2 || code == 0xC9 || code == 0xCA;
}

int bigEndian16(const QByteArray& fields, int at)
{
    return (uchar(fields.at(at)) << 8) | uchar(fields.at(at + 1));
}

qint64 roundedUp(qint64 value, qint64 unit)
{
    return (value + unit - 1) / unit;
}
} // namespace

JpegMarkerWalker::JpegMarkerWalker(QIODevice& device) : bytes(device) {}

JpegMarkerWalker::Work JpegMarkerWalker::work(QIODevice& device, int scanLimit, qint64 profileLimit)
{
    JpegMarkerWalker walker(device);
    walker.walk(scanLimit);
    walker.counted.cut = walker.bytes.ranOut();
    walker.leaveOutProfileUnlessWhole(profileLimit);
    return walker.counted;
}

void JpegMarkerWalker::walk(int scanLimit)
{
    if (bytes.next() != fillByte || bytes.next() != startOfImage)
        return;
    for (int code = nextMarker(); code >= 0 && code != endOfImage && counted.scans <= scanLimit;
         code = nextMarker()) {
        ++counted.markers;
        if (code == startOfScan)
            ++counted.scans;
        if (!standsAlone(code) && !readSegment(code))
            return;
    }
}

// The code of the next marker, or -1 at the end of the data; the bytes
// passed over on the way count as entropy-coded.
int JpegMarkerWalker::nextMarker()
{
    const qint64 from = bytes.offset();
    for (;;) {
        if (!bytes.skipPast(char(fillByte))) {
            counted.entropyBytes += bytes.offset() - from;
            return -1;
        }
        int code = bytes.next();
        while (code == fillByte)
            code = bytes.next();
        markerAt = bytes.offset() - 2;
        if (code != 0) {
            counted.entropyBytes += markerAt - from;
            return code;
        }
    }
}

// Reads a frame or scan header, passes over any other segment: its length
// counts the two bytes of the length, and libjpeg skips nothing more for a
// length below 2.
bool JpegMarkerWalker::readSegment(int code)
{
    const int high = bytes.next();
    const int low = bytes.next();
    if (low < 0)
        return false;
    const int length = ((high << 8) | low) - 2;
    if (code == startOfScan) {
        readScan(bytes.read(length));
        return true;
    }
    if (startsFrame(code) && !framed) {
        counted.arithmetic = code >= firstArithmeticFrame;
        readFrame(bytes.read(length));
        return true;
    }
    if (length >= 0 && (code == comment || (code >= jfif && code <= lastApplication)))
        return passSideSegment(code, length);
    return bytes.skip(length);
}

// Passes over a comment or an application segment, noting it as left out or
// as a part of the profile.
bool JpegMarkerWalker::passSideSegment(int code, int length)
{
    const QByteArray head =
        code == profileSegment ? bytes.read(qMin(length, profilePartHead)) : QByteArray();
    const bool profilePart = head.size() == profilePartHead && head.startsWith(profileName);
    if (!bytes.skip(length - head.size()))
        return false;
    const PictureSpan span{markerAt, bytes.offset() - markerAt};
    if (profilePart) {
        PictureBytes::leaveOut(profileParts, span);
        takeProfilePart(head, length - profilePartHead);
    } else if (code != jfif && code != adobe) {
        PictureBytes::leaveOut(counted.leftOut, span);
    }
    return true;
}

// The first part states the count of parts for all.
void JpegMarkerWalker::takeProfilePart(const QByteArray& head, qint64 dataBytes)
{
    const int number = uchar(head.at(profileNumberAt));
    const int count = uchar(head.at(profileCountAt));
    if (++profilePartsSeen == 1) {
        profilePartCount = count;
        profileNumbers.fill(false, count + 1);
    }
    const bool fits = dataBytes > 0 && count == profilePartCount && number >= 1 &&
                      number <= count && !profileNumbers.at(number);
    if (fits)
        profileNumbers[number] = true;
    profileFits = profileFits && fits;
    counted.profileBytes += dataBytes;
}

// Parts that make no whole profile, or one beyond the limit, are left out
// together, in their places among the other segments left out.
void JpegMarkerWalker::leaveOutProfileUnlessWhole(qint64 profileLimit)
{
    const bool whole = profileFits && profilePartsSeen == profilePartCount;
    if (whole && counted.profileBytes <= profileLimit)
        return;
    counted.profileBytes = 0;
    QVector<PictureSpan> merged(counted.leftOut.size() + profileParts.size());
    std::merge(counted.leftOut.cbegin(), counted.leftOut.cend(), profileParts.cbegin(),
               profileParts.cend(), merged.begin(),
               [](const PictureSpan& a, const PictureSpan& b) { return a.at < b.at; });
    counted.leftOut.clear();
    for (const PictureSpan& span : qAsConst(merged))
        PictureBytes::leaveOut(counted.leftOut, span);
}

// Precision, height, width and the components with their sampling factors:
// each component has as many blocks as the units of the largest factors it
// covers.
void JpegMarkerWalker::readFrame(const QByteArray& fields)
{
    framed = true;
    if (fields.size() < frameFields)
        return;
    const int height = bigEndian16(fields, 1);
    const int width = bigEndian16(fields, 3);
    counted.frame = QSize(width, height);
    const int count =
        qMin(int(uchar(fields.at(5))), (fields.size() - frameFields) / componentFields);
    int widest = 1;
    int highest = 1;
    for (int i = 0; i < count; ++i) {
        const int factors = uchar(fields.at(frameFields + i * componentFields + 1));
        widest = qMax(widest, factors >> 4);
        highest = qMax(highest, factors & 15);
    }
    const qint64 across = roundedUp(width, blockSide * widest);
    const qint64 down = roundedUp(height, blockSide * highest);
    for (int i = 0; i < count; ++i) {
        const int factors = uchar(fields.at(frameFields + i * componentFields + 1));
        const qint64 blocks = across * (factors >> 4) * down * (factors & 15);
        counted.blocks += blocks;
        largestComponent = qMax(largestComponent, blocks);
    }
}

// Each component of the scan counts as the largest of the frame, whichever
// the scan names: libjpeg gives a component named twice another one.
void JpegMarkerWalker::readScan(const QByteArray& fields)
{
    if (!fields.isEmpty())
        counted.blockVisits +=
            qMin(int(uchar(fields.at(0))), (fields.size() - 1) / 2) * largestComponent;
}
