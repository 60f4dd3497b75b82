#include "records/Logo.h"

#include "records/LogoStore.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoPicture.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCryptographicHash>

int Logo::decodes = 0;
int Logo::reads = 0;

namespace {
// The blob text of no bytes: the four bytes of a length of 0.
const QString emptyBlob = QStringLiteral("AAAAAA==");
// A gamma this close to 2.2 is the one a file names by 0.45455.
const float gammaTolerance = 0.01f;
} // namespace

Logo::Logo(const QSize& maxSize) : maxSize(maxSize) {}

bool Logo::setLogo(const QImage& image)
{
    clear();
    if (image.isNull())
        return false;
    const QImage picture = fitted(image, maxSize);
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        data.clear();
        return false;
    }
    LogoStore::keep(*this, picture);
    return true;
}

QImage Logo::fitted(const QImage& image, const QSize& maxSize)
{
    const bool larger =
        maxSize.isValid() && (image.width() > maxSize.width() || image.height() > maxSize.height());
    return pixelsOnly(larger ? image.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : image);
}

// The picture's pixels in sRGB without its colour profile and texts: Qt
// writes both packed, and libpng unpacks them at every reading. A picture
// that names a gamma of 2.2 with sRGB's primaries (as common tools write
// sRGB) is taken as sRGB: converting it would move its pixels, and the same
// picture saved by such a tool would no longer be the same logo.
QImage Logo::pixelsOnly(const QImage& image)
{
    QImage inSrgb = image;
    if (inSrgb.colorSpace().isValid() && inSrgb.colorSpace() != QColorSpace::SRgb &&
        !isSrgbLike(inSrgb))
        inSrgb.convertToColorSpace(QColorSpace::SRgb);
    QImage bare(inSrgb.constBits(), inSrgb.width(), inSrgb.height(), inSrgb.bytesPerLine(),
                inSrgb.format());
    bare.setColorTable(inSrgb.colorTable());
    return bare.copy();
}

bool Logo::isSrgbLike(const QImage& image)
{
    // A file names its primaries by their chromaticities, which the toolkit
    // compares with sRGB's only within a tolerance.
    const QColorSpace space = image.colorSpace();
    return space.transferFunction() == QColorSpace::TransferFunction::Gamma &&
           qAbs(space.gamma() - 2.2f) < gammaTolerance &&
           space == QColorSpace(QColorSpace::Primaries::SRgb, space.gamma());
}

// Bytes from a file or the clipboard: a picture beyond a sane size is
// refused before it is decoded.
bool Logo::setLogo(const QByteArray& bytes)
{
    if (!bytes.isEmpty())
        ++decodes;
    return setLogo(OrvoPicture::decode(bytes));
}

void Logo::readStored(const QString& blobText)
{
    clear();
    if (blobText.isEmpty() || blobText == emptyBlob)
        return;
    ++reads;
    stored = blobText;
    fromTable = true;
}

void Logo::leaveUnread()
{
    clear();
    read = false;
}

void Logo::clear()
{
    data.clear();
    stored.clear();
    fromTable = false;
    read = true;
    digestOfBytes.clear();
}

// Stored bytes stay as they are: the maximum applies to what is shown.
void Logo::setMaxSize(const QSize& size)
{
    maxSize = size;
    if (read && !fromTable && !data.isEmpty())
        setLogo(QByteArray(data));
}

QByteArray Logo::getData() const
{
    return fromTable ? readBlob(stored, maxStoredBytes) : data;
}

QString Logo::blobText() const
{
    return fromTable ? stored : writeBlob(data);
}

bool Logo::isEmpty() const
{
    return read && !fromTable && data.isEmpty();
}

QByteArray Logo::digest() const
{
    if (digestOfBytes.isEmpty()) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // The stored text as it is in memory: a copy would take as much again.
        if (fromTable)
            hash.addData(reinterpret_cast<const char*>(stored.constData()),
                         stored.size() * int(sizeof(QChar)));
        else
            hash.addData(data);
        digestOfBytes = hash.result();
    }
    return digestOfBytes;
}

QImage Logo::image() const
{
    return LogoStore::picture(*this);
}

bool Logo::operator==(const Logo& other) const
{
    if (!read || !other.read)
        return read == other.read;
    if (isEmpty() || other.isEmpty())
        return isEmpty() == other.isEmpty();
    return LogoStore::same(*this, other);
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

int Logo::decodesRun()
{
    return decodes + LogoStore::decodesRun();
}
