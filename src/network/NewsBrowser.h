#pragma once

#include <QTextBrowser>

// Shows the release news as the server sends it, but loads nothing the news
// names (no pictures, no local files: see NewsDocument) and opens only web
// links, in the system's browser.
class NewsBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit NewsBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
};
