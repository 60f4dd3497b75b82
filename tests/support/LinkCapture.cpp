/*
 * Registers this object as Qt's URL handler for mailto, http, https and file by slot name, so
 * every link opened reaches open and is kept; the destructor unregisters all four.
 */
#include "support/LinkCapture.h"

#include <QDesktopServices>

namespace {
const char* const schemes[] = {"mailto", "http", "https", "file"};
}

LinkCapture::LinkCapture()
{
    for (const char* scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

LinkCapture::~LinkCapture()
{
    for (const char* scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

// The opener reports failure when it cannot call the handler's method.
void LinkCapture::refuse()
{
    for (const char* scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, this, "noProgramForTheLink");
}

void LinkCapture::open(const QUrl& url)
{
    captured << url;
}
