#include "support/NetworkBench.h"

#include "network/HttpEngine.h"
#include "support/EventTimeout.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTest>

NetworkBench::NetworkBench(int tries)
{
    QCoreApplication::setOrganizationName("Tarv_Tolme");
    QCoreApplication::setApplicationName("Tarv2008");
    QCoreApplication::setApplicationVersion("4.4.6");
    QSettings().clear();
    m_server.useForAllAddresses();
    m_markerServer.setRoute("/settled", 200, "settled");
    HttpEngine::instance()->setMaxRetries(tries);
}

NetworkBench::~NetworkBench()
{
    HttpEngine::instance()->quit();
}

// The queue sends one request at a time, in order, and sends a request at
// once only when it holds nothing else: a marker that leaves at once finds
// the queue idle. A marker that has to wait comes back after everything
// queued before it; then the next marker looks again.
bool NetworkBench::settle()
{
    for (;;) {
        const int back = m_markersBack;
        const bool idle = markerLeavesAtOnce();
        if (!QTest::qWaitFor([&] { return m_markersBack > back; }, eventTimeoutMs))
            return false;
        if (idle)
            return true;
    }
}

// Queues a marker request; true when it was sent within the call, as the
// engine's log tells.
bool NetworkBench::markerLeavesAtOnce()
{
    const QString marker = m_markerServer.url("/settled");
    const int linesBefore = m_log.lines().size();
    HttpEngine::instance()->get(QUrl(marker), this, SLOT(markerBack(QNetworkReply*)));
    return m_log.lines().mid(linesBefore).contains("GET " + marker);
}
