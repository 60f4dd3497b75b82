#include "storage/JpegMarkerWalker.h"

#include <QIODevice>

#include <cstring>

namespace {
const int chunkSize = 64 * 1024;
const int fillByte = 0xFF;
const int startOfImage = 0xD8;
const int endOfImage = 0xD9;
const int startOfScan = 0xDA;

// Markers that stand alone, without a length and a segment: the restart
// markers, the temporary marker and the start of image. libjpeg refuses a
// second start of image; walking on past it only counts more.
bool standsAlone(int code)
{
    return (code >= 0xD0 && code <= startOfImage) || code == 0x01;
}
} // namespace

JpegMarkerWalker::JpegMarkerWalker(QIODevice& device) : device(device) {}

int JpegMarkerWalker::scans(int limit)
{
    const qint64 position = device.pos();
    int count = 0;
    if (device.seek(0) && nextByte() == fillByte && nextByte() == startOfImage) {
        for (int code = nextMarker(); code >= 0 && code != endOfImage && count <= limit;
             code = nextMarker()) {
            if (code == startOfScan)
                ++count;
            if (!standsAlone(code) && !skipSegment())
                break;
        }
    }
    device.seek(position);
    return count;
}

// The code of the next marker, or -1 at the end of the data.
int JpegMarkerWalker::nextMarker()
{
    for (;;) {
        if (!skipToFill())
            return -1;
        int code = nextByte();
        while (code == fillByte)
            code = nextByte();
        if (code != 0)
            return code;
    }
}

// Passes over a segment: its length counts the two bytes of the length, and
// libjpeg skips nothing more for a length below 2.
bool JpegMarkerWalker::skipSegment()
{
    const int high = nextByte();
    const int low = nextByte();
    if (low < 0)
        return false;
    qint64 rest = ((high << 8) | low) - 2;
    while (rest > 0) {
        if (at == chunk.size() && !fill())
            return false;
        const int step = int(qMin<qint64>(rest, chunk.size() - at));
        at += step;
        rest -= step;
    }
    return true;
}

// Moves past the next fill byte; false at the end of the data.
bool JpegMarkerWalker::skipToFill()
{
    for (;;) {
        if (at == chunk.size() && !fill())
            return false;
        const void* found =
            std::memchr(chunk.constData() + at, fillByte, size_t(chunk.size() - at));
        if (found) {
            at = int(static_cast<const char*>(found) - chunk.constData()) + 1;
            return true;
        }
        at = chunk.size();
    }
}

int JpegMarkerWalker::nextByte()
{
    if (at == chunk.size() && !fill())
        return -1;
    return uchar(chunk.at(at++));
}

bool JpegMarkerWalker::fill()
{
    chunk = device.read(chunkSize);
    at = 0;
    return !chunk.isEmpty();
}
