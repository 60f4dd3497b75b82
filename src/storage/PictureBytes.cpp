#include "storage/PictureBytes.h"

#include <QIODevice>

#include <cstring>

namespace {
const int chunkSize = 64 * 1024;
}

PictureBytes::PictureBytes(QIODevice& device)
    : device(device), position(device.pos()), readable(device.seek(0))
{
}

PictureBytes::~PictureBytes()
{
    device.seek(position);
}

int PictureBytes::next()
{
    if (at == chunk.size() && !fill())
        return -1;
    return uchar(chunk.at(at++));
}

QByteArray PictureBytes::read(qint64 count)
{
    QByteArray bytes;
    advance(count, &bytes);
    return bytes;
}

bool PictureBytes::skip(qint64 count)
{
    return advance(count, nullptr);
}

bool PictureBytes::advance(qint64 count, QByteArray* into)
{
    while (count > 0) {
        if (at == chunk.size() && !fill())
            return false;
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
            at += int(static_cast<const char*>(found) - rest) + 1;
            return true;
        }
        at = chunk.size();
    }
}

bool PictureBytes::fill()
{
    chunkStart += chunk.size();
    chunk = readable ? device.read(chunkSize) : QByteArray();
    at = 0;
    exhausted = chunk.isEmpty();
    return !exhausted;
}

void PictureBytes::leaveOut(QVector<PictureSpan>& spans, const PictureSpan& span)
{
    if (!spans.isEmpty() && spans.last().at + spans.last().length == span.at)
        spans.last().length += span.length;
    else
        spans << span;
}

// The bytes are read once and copied between the spans: a device read for
// each of a great many small spans took several times as long.
QByteArray PictureBytes::without(QIODevice& device, const QVector<PictureSpan>& spans)
{
    const qint64 position = device.pos();
    const QByteArray all = device.seek(0) ? device.readAll() : QByteArray();
    device.seek(position);
    QByteArray kept;
    kept.reserve(all.size());
    qint64 from = 0;
    const auto keepUpTo = [&](qint64 to) {
        const qint64 end = qMin(to, qint64(all.size()));
        if (end > from)
            kept.append(all.constData() + from, int(end - from));
    };
    for (const PictureSpan& span : spans) {
        keepUpTo(span.at);
        from = span.at + span.length;
    }
    keepUpTo(all.size());
    return kept;
}
