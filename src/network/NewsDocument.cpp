/*
 * Registers itself as the layout's picture handler, so every picture gets a null size and no
 * drawing, while resource loading returns nothing at all.
 */
#include "network/NewsDocument.h"

#include <QAbstractTextDocumentLayout>

NewsDocument::NewsDocument(QObject* parent) : QTextDocument(parent)
{
    documentLayout()->registerHandler(QTextFormat::ImageObject, this);
}

QSizeF NewsDocument::intrinsicSize(QTextDocument*, int, const QTextFormat&)
{
    return QSizeF();
}

void NewsDocument::drawObject(QPainter*, const QRectF&, QTextDocument*, int, const QTextFormat&) {}

QVariant NewsDocument::loadResource(int, const QUrl&)
{
    return QVariant();
}
