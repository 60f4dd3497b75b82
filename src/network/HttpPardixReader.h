#pragma once

#include "network/HttpCompetitionReader.h"

class QJsonArray;
class QJsonObject;
class QNetworkReply;

// The calendar of the maker's web portal: one GET request per date window,
// answered by a JSON array of competitions.
class HttpPardixReader : public HttpCompetitionReader
{
    Q_OBJECT

public:
    explicit HttpPardixReader(QObject* parent = nullptr);

public slots:
    QString providerName() override;
    void requestCompetitions(const QDate& from, const QDate& until) override;
    void dataFromHttp(QNetworkReply* reply);

private:
    // Tells why a reply brought no calendar: no answer, or not a calendar.
    void reportFailure(const QNetworkReply* reply);
    static HttpCompetition decode(const QJsonObject& element, const QString& olderPortal);
    void emitByNation(const QJsonArray& array);
};
