/*
 * Fetches the competition calendar for a date window through the shared HttpEngine and passes the
 * competitions on in groups by nation. requestCompetitions completes a half-open window, clears
 * m_incomplete and queues one GET whose reply arrives at dataFromHttp. That slot marks network
 * errors in m_incomplete and sends an unreadable or non-array body to reportFailure. Any other
 * array goes to emitByNation, which decodes every element once and calls filterAndEmit for each
 * nation group.
 */
#include "network/HttpPardixReader.h"

#include "network/HttpEngine.h"
#include "network/NetworkSettings.h"
#include "network/getLogo.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QUrl>
#include <QVector>

namespace {
// A missing key or a non-string value, such as a number, reads as an empty string.
QString text(const QJsonObject& element, const char* key)
{
    const QJsonValue value = element.value(key);
    return value.isString() ? value.toString() : QString();
}
} // namespace

HttpPardixReader::HttpPardixReader(QObject* parent) : HttpCompetitionReader(parent)
{
    m_picture = getLogo(QStringLiteral("GER"));
}

QString HttpPardixReader::providerName()
{
    return NetworkSettings::portalName();
}

void HttpPardixReader::requestCompetitions(const QDate& from, const QDate& until)
{
    m_from = from;
    m_until = until;
    // If only the end is valid, the start is two days before it. If neither is valid, the window
    // runs from yesterday to tomorrow.
    if (!m_from.isValid())
        m_from = m_until.isValid() ? m_until.addDays(-2) : OrvoClock::today().addDays(-1);
    if (!m_until.isValid())
        m_until = m_from.addDays(2);
    m_incomplete = false;
    const QString address = QString("%1?FROM=%2&UNTIL=%3")
                                .arg(NetworkSettings::calendarQueryUrl(),
                                     m_from.toString("yyyy-MM-dd"), m_until.toString("yyyy-MM-dd"));
    HttpEngine::instance()->get(QUrl(address), this, SLOT(dataFromHttp(QNetworkReply*)));
}

HttpCompetition HttpPardixReader::decode(const QJsonObject& element, const QString& olderPortal)
{
    HttpCompetition competition;
    // A date text in any other format, or an empty one, gives an invalid QDate.
    competition.date = QDate::fromString(text(element, "date"), "yyyy-MM-dd");
    competition.name = text(element, "name");
    competition.place = text(element, "place");
    competition.nation = text(element, "nation");
    competition.url = text(element, "url");
    // The older portal marks international competitions in Germany by the
    // place only.
    if (competition.place.contains("(INT)") && competition.nation == "GER" &&
        text(element, "source") == olderPortal)
        competition.nation = "INT";
    return competition;
}

void HttpPardixReader::dataFromHttp(QNetworkReply* reply)
{
    if (!reply)
        return;
    // The body is still parsed after a network error, so a readable array is emitted with
    // m_incomplete set rather than reported as a failure.
    if (reply->error() != QNetworkReply::NoError)
        m_incomplete = true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug().noquote() << "error parsing data" << error.errorString();
        reportFailure(reply);
        return;
    }
    if (!document.isArray()) {
        qDebug("JSON data ok, but not an array --> wrong format");
        reportFailure(reply);
        return;
    }
    qDebug("isArray: %d count %d", 1, int(document.array().size()));
    emitByNation(document.array());
}

void HttpPardixReader::reportFailure(const QNetworkReply* reply)
{
    const QString portal = asRichText(providerName());
    if (reply->error() != QNetworkReply::NoError)
        emit readingFailed(tr("Der Wettkampfkalender von <b>%1</b> ist nicht erreichbar:<br>%2")
                               .arg(portal, asRichText(reply->errorString())));
    else
        emit readingFailed(
            tr("Die Antwort von <b>%1</b> ist kein lesbarer Wettkampfkalender.").arg(portal));
}

// One group per nation, in the order of each nation's first appearance;
// elements whose date is null take no part.
void HttpPardixReader::emitByNation(const QJsonArray& array)
{
    const QString olderPortal = NetworkSettings::olderPortalName();
    QVector<HttpCompetition> decoded;
    QVector<bool> taken;
    for (const QJsonValue& value : array) {
        const QJsonObject element = value.toObject();
        decoded << decode(element, olderPortal);
        // Only a JSON null date pre-marks an element as taken; a missing "date" key is undefined,
        // not null, so that element still takes part.
        taken << element.value("date").isNull();
    }
    int start = 0;
    // Each pass collects the first untaken nation and remembers where the next other nation
    // starts. For nations A, B, A, C: pass one takes 0 and 2 with next 1, pass two takes 1 with
    // next 3, pass three takes 3 with next -1, which ends the loop.
    while (start >= 0) {
        QList<HttpCompetition> group;
        int next = -1;
        for (int i = start; i < decoded.size(); ++i) {
            if (taken.at(i))
                continue;
            if (group.isEmpty() || decoded.at(i).nation == group.first().nation) {
                group << decoded.at(i);
                taken[i] = true;
            } else if (next < 0) {
                next = i;
            }
        }
        // Reached when every remaining element is taken, as with an empty array.
        if (group.isEmpty())
            return;
        filterAndEmit(group);
        start = next;
    }
}
