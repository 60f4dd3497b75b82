/*
 * Sets up a reply that is finished at once, carrying the given error and URL, and that holds no
 * data: nothing is ever available, and every read reports failure.
 */
#include "network/FailedReply.h"

FailedReply::FailedReply(const QUrl& url, NetworkError code, const QString& errorText,
                         QObject* parent)
    : QNetworkReply(parent)
{
    setUrl(url);
    setRequest(QNetworkRequest(url));
    setOperation(QNetworkAccessManager::CustomOperation);
    setError(code, errorText);
    setOpenMode(QIODevice::ReadOnly);
    setFinished(true);
}

void FailedReply::abort() {}

qint64 FailedReply::bytesAvailable() const
{
    return 0;
}

qint64 FailedReply::readData(char*, qint64)
{
    return -1;
}
