/*
 * Draws the Swiss and Austrian flags in code and loads the other flags from image files under the
 * language folders, choosing by nation code; any other code gives a null pixmap.
 */
#include "network/getLogo.h"

#include "storage/OrvoPicture.h"

#include <QPainter>

namespace {
QPixmap swissFlag()
{
    QPixmap flag(32, 32);
    flag.fill(QColor("#FF0000"));
    QPainter painter(&flag);
    const QColor paleRed("#FF8080");
    // Each arm: five white pixels wide with a pale red edge pixel on each side.
    painter.fillRect(13, 6, 7, 21, paleRed);
    painter.fillRect(6, 13, 21, 7, paleRed);
    // The white arms lie one pixel inside the pale red ones on every side: 5 by 19 pixels within a
    // 7 by 21 field.
    painter.fillRect(14, 7, 5, 19, Qt::white);
    painter.fillRect(7, 14, 19, 5, Qt::white);
    return flag;
}

QPixmap austrianFlag()
{
    QPixmap flag(48, 32);
    flag.fill(Qt::white);
    QPainter painter(&flag);
    const QColor red("#ED2939");
    // The red bands cover rows 0 to 10 and 22 to 31, leaving rows 11 to 21 white: bands of 11, 11
    // and 10 pixels.
    painter.fillRect(0, 0, 48, 11, red);
    painter.fillRect(0, 22, 48, 10, red);
    return flag;
}

QString flagFile(const QString& nation)
{
    if (nation == "GER")
        return "DE/flag.png";
    if (nation == "CZE")
        return "CZ/flag.png";
    if (nation == "FRA")
        return "FR/flag.png";
    if (nation == "ESP")
        return "ES/flag.png";
    if (nation == "HKG")
        return "HKG/flag.png";
    return QString();
}
} // namespace

QPixmap getLogo(const QString& nation)
{
    if (nation == "SUI")
        return swissFlag();
    if (nation == "AUT")
        return austrianFlag();
    const QString file = flagFile(nation);
    return file.isEmpty() ? QPixmap() : QPixmap::fromImage(OrvoPicture::decodeFile(file));
}
