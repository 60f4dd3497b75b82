#include "CmykJpeg.h"

#include <QVector>

#include <array>

namespace CmykJpeg {

namespace {

using Cmyk = std::array<int, 4>;

// A segment: its marker, then its length, which counts itself.
QByteArray segment(char marker, const QByteArray& fields)
{
    const int length = fields.size() + 2;
    return QByteArray(1, '\xff') + marker + char(length >> 8) + char(length & 0xff) + fields;
}

// Entropy-coded bits, the most significant first, a zero byte stuffed after
// each 0xff, and the last byte filled with ones.
class Bits
{
public:
    void write(quint32 value, int count)
    {
        for (int bit = count - 1; bit >= 0; --bit) {
            pending = pending << 1 | (value >> bit & 1);
            if (++pendingBits == 8)
                flush();
        }
    }
    QByteArray finished()
    {
        while (pendingBits > 0)
            write(1, 1);
        return bytes;
    }

private:
    void flush()
    {
        bytes += char(pending);
        if (pending == 0xff)
            bytes += '\0';
        pending = 0;
        pendingBits = 0;
    }

    QByteArray bytes;
    quint32 pending = 0;
    int pendingBits = 0;
};

// The quantisation of every coefficient: a block's DC coefficient is then
// its mean less 128.
const int quantisation = 8;

// The DC table: a difference of zero in one bit, the categories 1 to 11 in
// five (10000 onwards). The AC table: the runs of blocks at their end
// (EOB0 to EOB14) in four bits each, their number of extra bits as code.
QByteArray tables()
{
    QByteArray dcCounts(16, '\0');
    dcCounts[0] = 1;
    dcCounts[4] = 11;
    QByteArray dcSymbols;
    for (int category = 0; category <= 11; ++category)
        dcSymbols += char(category);
    QByteArray acCounts(16, '\0');
    acCounts[3] = 15;
    QByteArray acSymbols;
    for (int bits = 0; bits <= 14; ++bits)
        acSymbols += char(bits << 4);
    return segment('\xc4', '\x00' + dcCounts + dcSymbols + '\x10' + acCounts + acSymbols);
}

void writeDifference(Bits& bits, int difference)
{
    int category = 0;
    for (int magnitude = qAbs(difference); magnitude > 0; magnitude >>= 1)
        ++category;
    if (category == 0)
        bits.write(0, 1);
    else
        bits.write(quint32(16 + category - 1), 5);
    const int value = difference < 0 ? difference + (1 << category) - 1 : difference;
    bits.write(quint32(value), category);
}

QByteArray scanHeader(const QVector<int>& components, int first, int last)
{
    QByteArray fields(1, char(components.size()));
    for (int component : components)
        fields += char(component) + QByteArray(1, '\0');
    return segment('\xda', fields + char(first) + char(last) + '\0');
}

// The colour of the block at column x, row y of a picture of that many
// blocks a side: a disc, bands across it and the ground.
Cmyk blockColour(int i, int x, int y, const QSize& blocks)
{
    const double dx = (x + 0.5) / blocks.width() - 0.5;
    const double dy = (y + 0.5) / blocks.height() - 0.5;
    const double radius = 0.40 + 0.01 * (i % 8);
    if (dx * dx + dy * dy > radius * radius)
        return {0, 0, 0, 0};
    const double across = (y + 0.5) / blocks.height();
    const int bands = 2 + i % 3;
    for (int band = 0; band < bands; ++band) {
        const double top = 0.25 + 0.5 * band / bands;
        if (across >= top && across < top + 0.08)
            return {(i * 37) % 200, 20, (i * 53) % 220, 10};
    }
    return {30 + (i * 71) % 200, 180 - (i * 13) % 150, (i * 29) % 240, i % 40};
}

} // namespace

QByteArray logo(int i, const QSize& size)
{
    const QSize blocks((size.width() + 7) / 8, (size.height() + 7) / 8);
    const QByteArray adobe("Adobe\x00\x64\x00\x00\x00\x00\x00", 12);
    QByteArray frame;
    frame += '\x08' + QByteArray(1, char(size.height() >> 8)) + char(size.height() & 0xff) +
             char(size.width() >> 8) + char(size.width() & 0xff) + '\x04';
    for (int component = 1; component <= 4; ++component)
        frame += char(component) + QByteArray("\x11\x00", 2);
    QByteArray jpeg = "\xff\xd8" + segment('\xee', adobe) +
                      segment('\xdb', '\0' + QByteArray(64, char(quantisation))) +
                      segment('\xc2', frame) + tables();
    Bits dc;
    Cmyk last = {0, 0, 0, 0};
    for (int y = 0; y < blocks.height(); ++y) {
        for (int x = 0; x < blocks.width(); ++x) {
            const Cmyk colour = blockColour(i, x, y, blocks);
            for (int component = 0; component < 4; ++component) {
                // Stored inverted, as Adobe's programs write CMYK.
                const int value = 255 - colour[size_t(component)] - 128;
                writeDifference(dc, value - last[size_t(component)]);
                last[size_t(component)] = value;
            }
        }
    }
    jpeg += scanHeader({1, 2, 3, 4}, 0, 0) + dc.finished();
    const int blockCount = blocks.width() * blocks.height();
    for (int component = 1; component <= 4; ++component) {
        Bits ac;
        for (int left = blockCount; left > 0;) {
            const int run = qMin(left, 32767);
            int extraBits = 0;
            while (run >> (extraBits + 1) > 0)
                ++extraBits;
            ac.write(quint32(extraBits), 4);
            ac.write(quint32(run - (1 << extraBits)), extraBits);
            left -= run;
        }
        jpeg += scanHeader({component}, 1, 63) + ac.finished();
    }
    return jpeg + "\xff\xd9";
}

} // namespace CmykJpeg
