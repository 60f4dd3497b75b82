#include "records/Logo.h"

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

bool Logo::setLogo(const QByteArray& bytes)
{
    return setLogo(QImage::fromData(bytes));
}

void Logo::setMaxSize(const QSize& size)
{
    maxSize = size;
    setLogo(QByteArray(data));
}

QImage Logo::image() const
{
    return QImage::fromData(data, "PNG");
}
