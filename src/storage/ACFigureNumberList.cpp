/*
 * Holds a routine's 30 slots and refuses figures of a discipline other than the first figure's.
 * setValue checks a figure with canBeInserted, then either stores it or empties the slot.
 * Afterwards recalcDisci takes the discipline from the first filled slot. The checksum runs each
 * valid figure, in slot order, through a CRC-32 step.
 */
#include "storage/ACFigureNumberList.h"

#include <QDebug>

namespace {
// The figure as a number: the group without its discipline digit combined
// with the letter, so that the same figure of two disciplines counts alike.
quint32 checksumValue(const ACFigureNumber& figure)
{
    const QString text = figure.toString();
    const quint32 group = figure.figureGroup() % 1000;
    const quint32 letter = static_cast<uchar>(text.at(4).toLatin1()) - 'a';
    // Worked example: "1001b" gives group 1 and letter 1, so the value is 1 + 1*25 = 26; "1001ba"
    // gives 26*25 = 650.
    const quint32 value = letter + group * 25;
    return text.size() == 6 ? value * 25 : value;
}

// One step of the reflected CRC-32 (IEEE 802.3 polynomial) over the 16 low
// bits of value, least significant bit first.
quint32 crcStep(quint32 crc, quint32 value)
{
    for (int k = 0; k < 16; ++k) {
        const bool bit = ((crc ^ (value >> k)) & 1) != 0;
        crc >>= 1;
        if (bit)
            crc ^= 0xEDB88320u;
    }
    return crc;
}
} // namespace

ACFigureNumberList::ACFigureNumberList() : figures(slotCount) {}

void ACFigureNumberList::clear()
{
    figures.fill(ACFigureNumber());
    discipline = 0;
}

ACFigureNumber ACFigureNumberList::value(int i) const
{
    if (i < 0 || i >= slotCount) {
        qDebug("return Null figure");
        return ACFigureNumber();
    }
    return figures.at(i);
}

bool ACFigureNumberList::setValue(int i, const ACFigureNumber& figure)
{
    if (i < 0 || i >= slotCount)
        return false;
    const bool fits = canBeInserted(figure);
    figures[i] = fits ? figure : ACFigureNumber();
    // Storing or emptying a slot may change which figure comes first.
    recalcDisci();
    return fits;
}

bool ACFigureNumberList::setValue(int i, const QString& text)
{
    return setValue(i, ACFigureNumber(text));
}

bool ACFigureNumberList::canBeInserted(const ACFigureNumber& figure) const
{
    // A routine without figures takes any number, an empty one too.
    return discipline == 0 || figure.disci() == discipline;
}

void ACFigureNumberList::recalcDisci()
{
    discipline = 0;
    for (const ACFigureNumber& figure : figures) {
        if (figure.disci() != 0) {
            discipline = figure.disci();
            return;
        }
    }
}

bool ACFigureNumberList::isSame(const ACFigureNumberList& other) const
{
    return discipline == other.discipline && checksum() == other.checksum();
}

int ACFigureNumberList::checksum() const
{
    return checksum(figures);
}

QString ACFigureNumberList::checksumText() const
{
    // The cast keeps a negative checksum at eight hexadecimal digits.
    return QString::asprintf("%08X", unsigned(checksum()));
}

int ACFigureNumberList::checksum(const QVector<ACFigureNumber>& figures)
{
    // The CRC starts at 0 and is never inverted at the end, so a list without valid figures gives
    // 0.
    quint32 crc = 0;
    for (const ACFigureNumber& figure : figures) {
        if (figure.isValid())
            crc = crcStep(crc, checksumValue(figure));
    }
    return static_cast<int>(crc);
}
