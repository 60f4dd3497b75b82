/*
 * Reads a device from its start in 64 KiB chunks. It tracks chunkStart, the offset of the current
 * chunk, and at, the index within it, and offset is their sum. The constructor saves the reading
 * position and seeks to 0. When that seek fails, readable is false and every fill yields an empty
 * chunk, as if the data had ended. The destructor seeks back to the saved position. without uses
 * one such walk to copy everything outside spans that are sorted and do not overlap.
 */
#include "storage/PictureBytes.h"

#include <QIODevice>

#include <cstring>
#include <limits>

namespace {
const int chunkSize = 64 * 1024;
}

std::atomic<qint64> PictureBytes::bytesRead{0};

PictureBytes::PictureBytes(QIODevice& device)
    : device(device), position(device.pos()), readable(device.seek(0))
{
}

PictureBytes::~PictureBytes()
{
    device.seek(position);
}

QByteArray PictureBytes::read(qint64 count)
{
    QByteArray bytes;
    advance(count, &bytes);
    return bytes;
}

bool PictureBytes::advance(qint64 count, QByteArray* into)
{
    while (count > 0) {
        if (at == chunk.size() && !fill())
            return false;
        // Fits an int, since chunk.size() - at never exceeds chunkSize.
        const int step = int(qMin<qint64>(count, chunk.size() - at));
        if (into)
            into->append(chunk.constData() + at, step);
        at += step;
        count -= step;
    }
    return true;
}

bool PictureBytes::skipPast(char value)
{
    for (;;) {
        if (at == chunk.size() && !fill())
            return false;
        const char* rest = chunk.constData() + at;
        const void* found = std::memchr(rest, value, size_t(chunk.size() - at));
        if (found) {
            // at lands one past the found byte.
            at += int(static_cast<const char*>(found) - rest) + 1;
            return true;
        }
        at = chunk.size();
    }
}

bool PictureBytes::fill()
{
    // fill is only called once at reaches the chunk's end, so the whole previous chunk was passed.
    chunkStart += chunk.size();
    chunk = readable ? device.read(chunkSize) : QByteArray();
    bytesRead += chunk.size();
    at = 0;
    exhausted = chunk.isEmpty();
    return !exhausted;
}

void PictureBytes::leaveOut(QVector<PictureSpan>& spans, const PictureSpan& span)
{
    // For example, a last span {10, 5} and a new {15, 3} merge into {10, 8}.
    if (!spans.isEmpty() && spans.last().at + spans.last().length == span.at)
        spans.last().length += span.length;
    else
        spans << span;
}

// The bytes are read once, in chunks, and copied between the spans: a
// device read for each of a great many small spans took several times as
// long, and reading the whole file first held it twice.
QByteArray PictureBytes::without(QIODevice& device, const QVector<PictureSpan>& spans)
{
    qint64 kept = device.size();
    for (const PictureSpan& span : spans)
        kept -= span.length;
    QByteArray bytes;
    bytes.reserve(int(qBound<qint64>(0, kept, std::numeric_limits<int>::max())));
    PictureBytes walk(device);
    for (const PictureSpan& span : spans) {
        // Copies the kept bytes up to the span's start, then skips the span itself.
        walk.advance(span.at - walk.offset(), &bytes);
        walk.skip(span.length);
    }
    // The largest qint64 copies everything to the end of the data, where advance returns false.
    walk.advance(std::numeric_limits<qint64>::max(), &bytes);
    return bytes;
}
