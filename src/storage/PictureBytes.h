#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <atomic>

class QIODevice;

// A run of a picture's bytes, from its start.
struct PictureSpan
{
    qint64 at;
    qint64 length;
};
Q_DECLARE_TYPEINFO(PictureSpan, Q_PRIMITIVE_TYPE);

// The bytes of a picture's device from its start, read forward in chunks for
// a walk through the file before it is decoded; none when the device cannot
// go back to its start. The device gets its reading position back when the
// walk ends.
class PictureBytes
{
public:
    explicit PictureBytes(QIODevice& device);
    ~PictureBytes();
    PictureBytes(const PictureBytes&) = delete;
    PictureBytes& operator=(const PictureBytes&) = delete;

    // The next byte, or -1 at the end of the data. Inline, as walks call it
    // for each byte of a picture's structure.
    int next()
    {
        if (at == chunk.size() && !fill())
            return -1;
        return uchar(chunk.constData()[at++]);
    }
    // The next count bytes, or as many as are left.
    QByteArray read(qint64 count);
    // Passes over count bytes (none when not positive); false when the data
    // ends before.
    bool skip(qint64 count)
    {
        if (count < 0 || count > chunk.size() - at)
            return advance(count, nullptr);
        at += int(count);
        return true;
    }
    // Moves past the next byte of that value; false when none is left.
    bool skipPast(char value);
    // Whether the walk asked for more bytes than the data hold: a walk that
    // stops where the decoder would stop reading never does, unless the
    // data end early.
    bool ranOut() const { return readable && exhausted; }
    // How many bytes the walk has moved past.
    qint64 offset() const { return chunkStart + at; }

    // Adds a span after the last of the spans, joined to it when it follows
    // right after: a great many small pieces left out in a row make one.
    static void leaveOut(QVector<PictureSpan>& spans, const PictureSpan& span);
    // The bytes of the device from its start without the spans, which lie
    // in order and apart (what a walk left out of what the decoder gets),
    // read in chunks: only the bytes kept are held. The device keeps its
    // reading position.
    static QByteArray without(QIODevice& device, const QVector<PictureSpan>& spans);
    // How many bytes walks and copies read from devices in this run, for
    // tests.
    static qint64 bytesReadRun() { return bytesRead; }

private:
    // Moves count bytes on, appending them to into when given.
    bool advance(qint64 count, QByteArray* into);
    bool fill();

    QIODevice& device;
    const qint64 position;
    const bool readable;
    QByteArray chunk;
    qint64 chunkStart = 0;
    int at = 0;
    bool exhausted = false;

    // Counted by every thread that decodes.
    static std::atomic<qint64> bytesRead;
};
