#include "storage/BusyState.h"
#include "storage/OrvoClock.h"
#include "support/EventTimeout.h"

#include <QTest>
#include <QTimer>

// A wait in a program without widgets (a bench, a tool) works as in the
// window: it shows no box, and what was put off runs after it.
class TestBusyStateWithoutWidgets : public QObject
{
    Q_OBJECT

private slots:
    void aWaitEndsAndWhatWasPutOffRunsAfterIt()
    {
        int runs = 0;
        {
            const BusyState::Span span;
            BusyState::Wait wait(QStringLiteral("Export"), QStringLiteral("geschrieben"));
            OrvoClock::advance(BusyState::boxDelayMs);
            BusyState::whenIdle(this, [&runs] { ++runs; });
            bool done = false;
            QTimer::singleShot(0, this, [&done] { done = true; });
            QVERIFY(wait.until([&done] { return done; }));
            QVERIFY(wait.turn());
            wait.turnHolding();
            QVERIFY(!BusyState::shownBox());
            QCOMPARE(runs, 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, eventTimeoutMs);
        QVERIFY(!BusyState::isBusy());
    }
};

QTEST_GUILESS_MAIN(TestBusyStateWithoutWidgets)
#include "tst_BusyStateWithoutWidgets.moc"
