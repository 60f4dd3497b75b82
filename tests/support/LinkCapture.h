#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the place of the platform's URL opener while it lives: every mailto,
// http, https and file link the program asks to open is kept, none is opened.
class LinkCapture : public QObject
{
    Q_OBJECT

public:
    LinkCapture();
    ~LinkCapture() override;

    QList<QUrl> links() const { return captured; }
    void clear() { captured.clear(); }

public slots:
    void open(const QUrl& url);

private:
    QList<QUrl> captured;
};
