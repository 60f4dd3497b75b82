#include "storage/GifCodeWalker.h"

#include <cstring>

namespace {
const int maxCodeSize = 12;
const int tableSize = 1 << maxCodeSize;
const int headerSize = 6;
const int screenSizeFields = 4;
const int screenFieldsAfterFlags = 2;
const int framePlaceFields = 4;
const int colourTableFlag = 0x80;
const char frameIntroducer = ',';
const char extensionIntroducer = '!';
const char trailer = ';';
const int graphicControlLabel = 0xF9;
const int graphicControlLength = 4;
const int applicationLabel = 0xFF;
const int applicationLength = 11;
const int loopBlockLength = 3;
const char netscape[] = "NETSCAPE";

int littleEndian16(PictureBytes& bytes)
{
    const int low = bytes.next();
    const int high = bytes.next();
    return high < 0 ? -1 : low | (high << 8);
}
} // namespace

GifCodeWalker::GifCodeWalker(QIODevice& device) : bytes(device), runs(tableSize, longestRun) {}

GifCodeWalker::Frame GifCodeWalker::firstFrame(QIODevice& device)
{
    GifCodeWalker walker(device);
    if (walker.skipToFrame())
        walker.countCodes();
    walker.frame.cut = walker.bytes.ranOut();
    return walker.frame;
}

// The header, the logical screen with its colour table and the extensions
// up to the first frame, then the frame's description; false when no frame
// follows or the structure is not plain.
bool GifCodeWalker::skipToFrame()
{
    if (!bytes.skip(headerSize + screenSizeFields))
        return false;
    const int screenFlags = bytes.next();
    if (screenFlags < 0 || !bytes.skip(screenFieldsAfterFlags) || !skipColourTable(screenFlags))
        return false;
    for (int introducer = bytes.next(); introducer != frameIntroducer; introducer = bytes.next()) {
        if (introducer < 0 || introducer == trailer)
            return false;
        if (introducer != extensionIntroducer) {
            frame.plain = false;
            return false;
        }
        if (!skipExtension())
            return false;
    }
    if (!bytes.skip(framePlaceFields))
        return false;
    const int width = littleEndian16(bytes);
    const int height = littleEndian16(bytes);
    frame.area = qint64(qMax(width, 0)) * qMax(height, 0);
    const int frameFlags = bytes.next();
    return frameFlags >= 0 && skipColourTable(frameFlags);
}

// The decoder reads the graphic control and the application extension by
// fields of their own, any other by its blocks; read alike only at the
// lengths the format gives them, with the one block of a loop count after
// the application name NETSCAPE.
bool GifCodeWalker::skipExtension()
{
    const int label = bytes.next();
    if (label != graphicControlLabel && label != applicationLabel)
        return label >= 0 && skipBlocks();
    const int length = bytes.next();
    if (length < 0)
        return false;
    if (length != (label == graphicControlLabel ? graphicControlLength : applicationLength)) {
        frame.plain = false;
        return false;
    }
    char fields[applicationLength] = {};
    for (int i = 0; i < length; ++i)
        fields[i] = char(bytes.next());
    if (label == applicationLabel && std::memcmp(fields, netscape, sizeof netscape - 1) == 0) {
        const int loopLength = bytes.next();
        if (loopLength != loopBlockLength || !bytes.skip(loopLength) || bytes.next() != 0) {
            frame.plain = false;
            return false;
        }
        return true;
    }
    return skipBlocks();
}

bool GifCodeWalker::skipBlocks()
{
    int size = bytes.next();
    for (; size > 0; size = bytes.next()) {
        if (!bytes.skip(size))
            return false;
    }
    return size == 0;
}

bool GifCodeWalker::skipColourTable(int flags)
{
    return !(flags & colourTableFlag) || bytes.skip(3 << ((flags & 7) + 1));
}

// The codes of the frame's data blocks, least significant bit first across
// the blocks, up to the end code. The first codes have one bit more than the
// minimum code size, so a minimum of 12 bits or more would make codes beyond
// the table.
void GifCodeWalker::countCodes()
{
    const int minimumCodeSize = bytes.next();
    if (minimumCodeSize < 0)
        return;
    if (minimumCodeSize >= maxCodeSize) {
        frame.plain = false;
        return;
    }
    clearCode = 1 << minimumCodeSize;
    firstCodeSize = minimumCodeSize + 1;
    for (int code = 0; code < clearCode; ++code)
        runs[code] = 1;
    restart();
    const int endCode = clearCode + 1;
    quint32 pending = 0;
    int pendingBits = 0;
    for (int size = bytes.next(); size > 0; size = bytes.next()) {
        for (int i = 0; i < size; ++i) {
            const int byte = bytes.next();
            if (byte < 0)
                return;
            pending |= quint32(byte) << pendingBits;
            pendingBits += 8;
            while (pendingBits >= codeSize) {
                const int code = int(pending & ((1u << codeSize) - 1));
                pending >>= codeSize;
                pendingBits -= codeSize;
                ++frame.codes;
                if (code == endCode)
                    return;
                expand(code);
            }
        }
    }
}

void GifCodeWalker::restart()
{
    codeSize = firstCodeSize;
    nextCode = clearCode + 2;
    previous = -1;
}

// A clear code starts anew only after a code of pixels; the first code after
// it stands for one pixel; every later one makes a table entry of the
// previous code's run and one pixel more, while the table has room.
void GifCodeWalker::expand(int code)
{
    if (code == clearCode) {
        if (previous >= 0)
            restart();
        return;
    }
    if (previous < 0) {
        frame.pixels += 1;
        previous = code;
        return;
    }
    const int extended = qMin(runs.at(previous) + 1, longestRun);
    frame.pixels += code >= nextCode ? extended : runs.at(code);
    if (nextCode < tableSize) {
        runs[nextCode++] = extended;
        if (nextCode >= (1 << codeSize) && codeSize < maxCodeSize)
            ++codeSize;
    }
    previous = code;
}
