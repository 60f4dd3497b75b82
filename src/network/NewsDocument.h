#pragma once

#include <QTextDocument>
#include <QTextObjectInterface>

// The document of the release news. The news come from a server, so the
// document loads nothing they name: no picture, style sheet or file, neither
// from a data: address nor from a local path. It also lays pictures out
// itself, as taking no room, since Qt's own picture layout would read a
// picture's file directly when no resource was given.
class NewsDocument : public QTextDocument, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit NewsDocument(QObject* parent);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
