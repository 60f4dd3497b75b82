#pragma once

#include <QTest>

// How long a test waits for something to happen before it fails: far beyond
// any real wait, so that a test fails on a busy machine only where it would
// wait forever. Tests wait for the event itself (QTRY_*_WITH_TIMEOUT,
// QTest::qWaitFor, QSignalSpy::wait), never for a fixed time.
constexpr int eventTimeoutMs = 60000;

// A QTRY_* check that failed waited twice its timeout again, only to say
// whether a longer timeout would have done. Past a timeout far beyond any real
// wait that says nothing, and it made one failed check cost three minutes, so
// that a program ran into CTest's limit before the check was named: the check
// fails once its timeout is over.
#undef QTRY_TIMEOUT_DEBUG_IMPL
#define QTRY_TIMEOUT_DEBUG_IMPL(expr, timeoutValue, step)
