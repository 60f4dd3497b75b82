#include "records/Logo.h"

#include "storage/OrvoPicture.h"

#include <QBuffer>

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
    return setLogo(OrvoPicture::decode(bytes));
}

void Logo::setMaxSize(const QSize& size)
{
    maxSize = size;
    setLogo(QByteArray(data));
}

QImage Logo::image() const
{
    return OrvoPicture::decode(data, "PNG");
}
