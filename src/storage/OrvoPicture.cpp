#include "storage/OrvoPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QtDebug>

QImage OrvoPicture::decode(const QByteArray& bytes, const char* format)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!isSane(size)) {
        if (size.isValid())
            qDebug() << "picture too large, not decoded:" << size;
        return QImage();
    }
    return reader.read();
}

bool OrvoPicture::isSane(const QSize& size)
{
    return size.isValid() && !size.isEmpty() && size.width() <= maxSide &&
           size.height() <= maxSide && qint64(size.width()) * size.height() <= maxPixels;
}
