#pragma once

#include <QNetworkReply>

// A reply that is complete and failed from the moment it is made. The request
// queue hands it to a receiver when a request never reached the network or
// when its reply cannot be trusted (a download whose file could not be
// written), so that the receiver always learns of the failure.
class FailedReply : public QNetworkReply
{
    Q_OBJECT

public:
    FailedReply(const QUrl& url, NetworkError code, const QString& errorText,
                QObject* parent = nullptr);

    void abort() override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
};
