#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Collects the links the program hands to the system's browser (installed
// with QDesktopServices::setUrlHandler).
class LinkCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};
