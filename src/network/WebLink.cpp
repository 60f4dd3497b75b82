/*
 * Gathers the single check, isWebAddress, that decides both whether anchor writes a link and
 * whether open or a label's click hands an address to the desktop.
 */
#include "network/WebLink.h"

#include "storage/OrvoHelpers.h"

#include <QDebug>
#include <QDesktopServices>
#include <QLabel>

bool WebLink::isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // The scheme is compared in lower case; an address with no host, such as "http:foo", fails.
    return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

QString WebLink::anchor(const QString& address, const QString& text)
{
    const QUrl url(address);
    if (!isWebAddress(url))
        return asRichText(text);
    // The fully encoded address is HTML-escaped, so a quote cannot end the href attribute early.
    return QString("<a href=\"%1\">%2</a>")
        .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), asRichText(text));
}

bool WebLink::open(const QUrl& url)
{
    if (!isWebAddress(url)) {
        qDebug().noquote() << "not opened:" << url.toString();
        return false;
    }
    return QDesktopServices::openUrl(url);
}

void WebLink::connectLabel(QLabel* label)
{
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, [](const QString& link) { open(QUrl(link)); });
}
