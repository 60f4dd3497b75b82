#pragma once

#include "network/HttpCompetition.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPixmap>

// Fetches the competitions of a date window from an online calendar and hands
// them over grouped by nation, each group through competitionsReceived.
class HttpCompetitionReader : public QObject
{
    Q_OBJECT

public:
    explicit HttpCompetitionReader(QObject* parent = nullptr);

    bool inRequestedTime(const HttpCompetition& competition) const;
    void filterAndEmit(const QList<HttpCompetition>& competitions);
    // The provider's icon, shown for a result without nation.
    const QPixmap& picture() const { return m_picture; }

public slots:
    virtual QString providerName() = 0;
    virtual void requestCompetitions(const QDate& from, const QDate& until) = 0;

signals:
    void competitionsReceived(QList<HttpCompetition>& result);
    // The calendar could not be read at all; the reason is rich text.
    void readingFailed(const QString& reason);

protected:
    QDate m_from;
    QDate m_until;
    QPixmap m_picture;
    // A reply reported an error, so the result may lack entries.
    bool m_incomplete = false;
    bool m_doNotInformAgain = false;
};
