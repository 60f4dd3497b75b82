#pragma once

#include "support/EngineLog.h"
#include "support/FakeHttpServer.h"
#include "support/TestEnvironment.h"

#include <QObject>
#include <QString>

class QNetworkReply;

// The ground every network test stands on: the program's names and version,
// a test environment (scripted message boxes; "today" can be fixed through
// it), a fake web server that every address setting points at, a fresh
// request queue making `tries` tries, and the debug log, whose addresses must
// all be 127.0.0.1.
class NetworkBench : public QObject
{
    Q_OBJECT

public:
    explicit NetworkBench(int tries = 1);
    ~NetworkBench() override;

    FakeHttpServer* server() { return &m_server; }
    EngineLog* log() { return &m_log; }
    TestEnvironment& environment() { return m_environment; }
    // The log lines naming another host; empty when none did.
    QString offHostAddresses() const { return m_log.offHostAddresses().join('\n'); }
    // Waits until the request queue is idle: every request queued so far has
    // been answered and its reply handed to its receiver, and so have the
    // requests those receivers queued in turn. False when the queue is still
    // busy after eventTimeoutMs.
    bool settle();

private slots:
    void markerBack(QNetworkReply*) { ++m_markersBack; }

private:
    bool markerLeavesAtOnce();

    TestEnvironment m_environment;
    EngineLog m_log;
    FakeHttpServer m_server;
    // Answers the markers settle() queues, so that they stay out of the
    // requests m_server records.
    FakeHttpServer m_markerServer;
    int m_markersBack = 0;
};
