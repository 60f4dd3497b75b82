/*
 * Builds and reads the drag of one ruleset figure. create puts the figure number as plain text
 * into a new QMimeData and hangs it on a QDrag whose parent is the source widget. A grey picture
 * showing the number and text is added only when the size is non-empty. figure reads the number
 * back from dropped data.
 */
#include "editors/ACFigureDrag.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {
const QString plainText = QStringLiteral("text/plain");
} // namespace

QDrag* ACFigureDrag::create(QWidget* source, const QString& number, const QString& text,
                            const QSize& pictureSize)
{
    auto* data = new QMimeData;
    data->setText(number);
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    if (!pictureSize.isEmpty())
        drag->setPixmap(picture(pictureSize, source->font(), number, text));
    return drag;
}

QPixmap ACFigureDrag::picture(const QSize& size, const QFont& font, const QString& number,
                              const QString& text)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor("lightgray"));
    QPainter painter(&pixmap);
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignVCenter,
                     number + QStringLiteral(" | ") + text);
    return pixmap;
}

ACFigureNumber ACFigureDrag::figure(const QMimeData* data)
{
    // Data without plain text gives an empty number, and trimming lets text with surrounding
    // spaces still give its figure.
    if (!data || !data->hasFormat(plainText))
        return ACFigureNumber();
    return ACFigureNumber(data->text().trimmed());
}
