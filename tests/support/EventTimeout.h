#pragma once

// How long a test waits for something to happen before it fails: far beyond
// any real wait, so that a test fails on a busy machine only where it would
// wait forever. Tests wait for the event itself (QTRY_*_WITH_TIMEOUT,
// QTest::qWaitFor, QSignalSpy::wait), never for a fixed time.
constexpr int eventTimeoutMs = 60000;
