#include "records/Logo.h"

#include "records/ReadLogos.h"
#include "records/StoredPng.h"
#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"

#include <QBuffer>

int Logo::decodes = 0;

Logo::Logo(const QSize& maxSize) : maxSize(maxSize) {}

bool Logo::setLogo(const QImage& image)
{
    data.clear();
    if (image.isNull())
        return false;
    QImage fitted = image;
    if (maxSize.isValid() && (image.width() > maxSize.width() || image.height() > maxSize.height()))
        fitted = image.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    return fitted.save(&buffer, "PNG");
}

// Bytes from a file or a database: a picture beyond a sane size is refused
// before it is decoded.
bool Logo::setLogo(const QByteArray& bytes)
{
    return setLogo(decode(bytes));
}

bool Logo::readStored(const QByteArray& stored, PictureBudget& budget)
{
    if (takeAsStored(stored) || ReadLogos::find(stored, maxSize, data))
        return true;
    OrvoPicture::Refusal refusal = OrvoPicture::Refusal::None;
    setLogo(OrvoPicture::decode(stored, budget, refusal));
    if (refusal == OrvoPicture::Refusal::BudgetSpent)
        return false;
    ++decodes;
    ReadLogos::keep(stored, maxSize, data);
    return true;
}

bool Logo::takeAsStored(const QByteArray& bytes)
{
    const bool asWritten = bytes.isEmpty() || StoredPng::isWhole(bytes, maxSize);
    data = asWritten ? bytes : QByteArray();
    return asWritten;
}

void Logo::setMaxSize(const QSize& size)
{
    maxSize = size;
    setLogo(QByteArray(data));
}

QImage Logo::image() const
{
    return decode(data, "PNG");
}

QImage Logo::decode(const QByteArray& bytes, const char* format)
{
    if (!bytes.isEmpty())
        ++decodes;
    return OrvoPicture::decode(bytes, format);
}
