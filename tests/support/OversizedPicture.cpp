#include "support/OversizedPicture.h"

#include "storage/OrvoPicture.h"

#include <QBuffer>
#include <QImage>

QByteArray OversizedPicture::png()
{
    QImage picture(OrvoPicture::maxSide, int(OrvoPicture::maxPixels / OrvoPicture::maxSide) + 1,
                   QImage::Format_Mono);
    picture.fill(0);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    picture.save(&bytes, "PNG");
    return bytes.data();
}
