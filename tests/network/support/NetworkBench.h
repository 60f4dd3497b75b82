#pragma once

#include "support/EngineLog.h"
#include "support/FakeHttpServer.h"
#include "support/TestEnvironment.h"

#include <QString>

// The ground every network test stands on: the program's names and version,
// a test environment (scripted message boxes; "today" can be fixed through
// it), a fake web server that every address setting points at, a fresh
// request queue making `tries` tries, and the debug log, whose addresses must
// all be 127.0.0.1.
class NetworkBench
{
public:
    explicit NetworkBench(int tries = 1);
    ~NetworkBench();

    FakeHttpServer* server() { return &m_server; }
    EngineLog* log() { return &m_log; }
    TestEnvironment& environment() { return m_environment; }
    // The log lines naming another host; empty when none did.
    QString offHostAddresses() const { return m_log.offHostAddresses().join('\n'); }

private:
    TestEnvironment m_environment;
    EngineLog m_log;
    FakeHttpServer m_server;
};
