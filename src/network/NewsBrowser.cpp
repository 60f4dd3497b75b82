/*
 * Sets up a text browser whose clicked links go only through WebLink and whose content is held by
 * a NewsDocument.
 */
#include "network/NewsBrowser.h"

#include "network/NewsDocument.h"
#include "network/WebLink.h"

NewsBrowser::NewsBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setDocument(new NewsDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, [](const QUrl& url) { WebLink::open(url); });
}

// Returning an empty variant loads nothing, whatever the type or name.
QVariant NewsBrowser::loadResource(int, const QUrl&)
{
    return QVariant();
}
