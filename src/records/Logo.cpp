#include "records/Logo.h"

#include "records/ReadLogos.h"
#include "records/StoredPng.h"
#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDebug>

int Logo::decodes = 0;
int Logo::reads = 0;

Logo::Logo(const QSize& maxSize) : maxSize(maxSize) {}

bool Logo::setLogo(const QImage& image)
{
    clear();
    if (image.isNull())
        return false;
    QImage fitted = image;
    if (maxSize.isValid() && (image.width() > maxSize.width() || image.height() > maxSize.height()))
        fitted = image.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    return pixelsOnly(fitted).save(&buffer, "PNG");
}

// The picture's pixels in sRGB without its colour profile and texts: Qt
// writes both packed, and a logo holding packed chunks would be decoded
// again at every run instead of being taken as stored.
QImage Logo::pixelsOnly(const QImage& image)
{
    QImage inSrgb = image;
    if (inSrgb.colorSpace().isValid() && inSrgb.colorSpace() != QColorSpace::SRgb)
        inSrgb.convertToColorSpace(QColorSpace::SRgb);
    QImage bare(inSrgb.constBits(), inSrgb.width(), inSrgb.height(), inSrgb.bytesPerLine(),
                inSrgb.format());
    bare.setColorTable(inSrgb.colorTable());
    return bare.copy();
}

// Bytes from a file or a database: a picture beyond a sane size is refused
// before it is decoded.
bool Logo::setLogo(const QByteArray& bytes)
{
    return setLogo(decode(bytes));
}

void Logo::readStored(const QByteArray& stored)
{
    clear();
    if (stored.isEmpty())
        return;
    ++reads;
    if (StoredPng::isWhole(stored, maxSize)) {
        data = stored;
        return;
    }
    if (ReadLogos::find(stored, maxSize, data))
        return;
    if (!ReadLogos::hasRoom()) {
        qDebug("Logo kept undecoded, the logos of this run fill their room");
        keepUndecoded(stored);
        return;
    }
    decodeForeign(stored);
}

// Bytes that are no picture (cut, beyond the limits) leave no logo; bytes
// the run's budget cannot pay for are kept as they are.
void Logo::decodeForeign(const QByteArray& stored)
{
    OrvoPicture::Refusal refusal = OrvoPicture::Refusal::None;
    const QImage picture = OrvoPicture::decode(stored, ReadLogos::budget(), refusal);
    if (refusal == OrvoPicture::Refusal::BudgetSpent) {
        qDebug("Logo kept undecoded, the logos of this run took as much work as they may");
        keepUndecoded(stored);
        return;
    }
    ++decodes;
    setLogo(picture);
    ReadLogos::keep(stored, maxSize, data);
}

void Logo::keepUndecoded(const QByteArray& stored)
{
    data = stored;
    undecoded = true;
}

void Logo::leaveUnread()
{
    clear();
    read = false;
}

void Logo::clear()
{
    data.clear();
    read = true;
    undecoded = false;
}

void Logo::setMaxSize(const QSize& size)
{
    maxSize = size;
    if (!undecoded && read)
        setLogo(QByteArray(data));
}

QImage Logo::image() const
{
    return undecoded ? QImage() : decode(data, "PNG");
}

bool Logo::operator==(const Logo& other) const
{
    if (data == other.data)
        return read == other.read;
    if (undecoded || other.undecoded || isEmpty() || other.isEmpty())
        return false;
    return samePicture(image(), other.image());
}

// Pixels compared in one form, so that the same picture written as palette,
// grey or true colour, or with other colours under full transparency, is
// the same.
bool Logo::samePicture(const QImage& one, const QImage& other)
{
    if (one.isNull() || one.size() != other.size())
        return false;
    const QImage::Format form = QImage::Format_ARGB32_Premultiplied;
    return one.convertToFormat(form) == other.convertToFormat(form);
}

QImage Logo::decode(const QByteArray& bytes, const char* format)
{
    if (!bytes.isEmpty())
        ++decodes;
    return OrvoPicture::decode(bytes, format);
}
