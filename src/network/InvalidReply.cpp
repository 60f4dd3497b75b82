/*
 * Builds a reply that has already failed, with an unknown network error and a translatable message
 * naming the settings menu entry for internet access.
 */
#include "network/InvalidReply.h"

#include <QCoreApplication>

InvalidReply::InvalidReply(const QUrl& url, QObject* parent)
    : FailedReply(url, QNetworkReply::UnknownNetworkError,
                  QCoreApplication::translate(
                      "QNetworkReply",
                      "Internetzugriff ausgeschaltet!<br> siehe Menü - Einstellungen - "
                      "Internetzugriff "),
                  parent)
{
}
