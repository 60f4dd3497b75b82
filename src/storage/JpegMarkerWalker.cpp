#include "storage/JpegMarkerWalker.h"

#include "storage/PictureBytes.h"

namespace {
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

// The code of the next marker, or -1 at the end of the data.
int nextMarker(PictureBytes& bytes)
{
    for (;;) {
        if (!bytes.skipPast(char(fillByte)))
            return -1;
        int code = bytes.next();
        while (code == fillByte)
            code = bytes.next();
        if (code != 0)
            return code;
    }
}

// Passes over a segment: its length counts the two bytes of the length, and
// libjpeg skips nothing more for a length below 2.
bool skipSegment(PictureBytes& bytes)
{
    const int high = bytes.next();
    const int low = bytes.next();
    return low >= 0 && bytes.skip(((high << 8) | low) - 2);
}
} // namespace

int JpegMarkerWalker::scans(QIODevice& device, int limit)
{
    PictureBytes bytes(device);
    int count = 0;
    if (bytes.next() != fillByte || bytes.next() != startOfImage)
        return count;
    for (int code = nextMarker(bytes); code >= 0 && code != endOfImage && count <= limit;
         code = nextMarker(bytes)) {
        if (code == startOfScan)
            ++count;
        if (!standsAlone(code) && !skipSegment(bytes))
            break;
    }
    return count;
}
