#include "storage/BusyState.h"
#include "support/EventTimeout.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

// What waits for the program's own work runs once, after the outermost wait.
class TestBusyState : public QObject
{
    Q_OBJECT

private slots:
    void aCallWhileIdleRunsAtOnce()
    {
        int runs = 0;
        BusyState::whenIdle(this, [&runs] { ++runs; });
        QCOMPARE(runs, 1);
        QVERIFY(!BusyState::isBusy());
    }

    // A call asked for inside nested waits runs neither inside the inner
    // nor the outer one, but once after both, and only once.
    void aCallAskedForWhileWaitingRunsOnceAfterTheOutermostWait()
    {
        int runs = 0;
        bool ranWhileBusy = false;
        const auto ask = [this, &runs, &ranWhileBusy] {
            BusyState::whenIdle(this, [&runs, &ranWhileBusy] {
                ++runs;
                ranWhileBusy = ranWhileBusy || BusyState::isBusy();
            });
        };
        {
            BusyState::Wait outer(QStringLiteral("Import"), QStringLiteral("outer"));
            bool innerDone = false;
            QTimer::singleShot(0, this, [&] {
                ask();
                BusyState::Wait inner(QStringLiteral("Import"), QStringLiteral("inner"));
                bool asked = false;
                QTimer::singleShot(0, this, [&] { ask(), asked = true; });
                QVERIFY(inner.until([&asked] { return asked; }));
                innerDone = true;
            });
            QVERIFY(outer.until([&innerDone] { return innerDone; }));
            QCoreApplication::processEvents();
            QCOMPARE(runs, 0);
        }
        // The end of the wait is told in a posted event.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(runs, 2);
        QVERIFY(!ranWhileBusy);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 2);
    }

    // Work in slices lets the events waiting run between them; what they
    // ask for through whenIdle still waits for the end of the wait.
    void aTurnRunsTheEventsWaitingButNothingAskedForMeanwhile()
    {
        int queued = 0;
        int idle = 0;
        {
            BusyState::Wait wait(QStringLiteral("Import"), QStringLiteral("slices"));
            QTimer::singleShot(0, this, [this, &queued, &idle] {
                ++queued;
                BusyState::whenIdle(this, [&idle] { ++idle; });
            });
            QVERIFY(wait.turn());
            QCOMPARE(queued, 1);
            QVERIFY(wait.turn());
            QCOMPARE(idle, 0);
        }
        QCoreApplication::sendPostedEvents();
        QCOMPARE(idle, 1);
    }

    // A call asked for once the wait has ended, before what was put off
    // during it has run, comes after that: calls run in the order asked for.
    void aCallAskedForRightAfterAWaitRunsAfterThoseAskedForDuringIt()
    {
        QStringList order;
        {
            BusyState::Wait wait(QStringLiteral("Import"), QStringLiteral("waiting"));
            BusyState::whenIdle(this, [&order] { order << "during"; });
        }
        BusyState::whenIdle(this, [&order] { order << "after"; });
        QVERIFY(order.isEmpty());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(order, (QStringList{"during", "after"}));
        BusyState::whenIdle(this, [&order] { order << "idle"; });
        QCOMPARE(order.size(), 3);
    }

    // The code that waited goes on at once with boxes of its own (an
    // import's question right after its writes, its report): what was put
    // off during the wait runs in none of them, but once after them.
    void whatWasPutOffRunsAfterTheBoxesOpenedRightAfterTheWait()
    {
        int runs = 0;
        {
            BusyState::Wait wait(QStringLiteral("Import"), QStringLiteral("waiting"));
            BusyState::whenIdle(this, [&runs] { ++runs; });
        }
        QList<int> runsInBoxes;
        for (int box = 0; box < 2; ++box) {
            QDialog dialog;
            dialog.setModal(true);
            QTimer::singleShot(0, &dialog, [&] {
                runsInBoxes << runs;
                dialog.accept();
            });
            dialog.exec();
        }
        QCOMPARE(runsInBoxes, (QList<int>{0, 0}));
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, eventTimeoutMs);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    void aCallWhoseContextIsGoneDoesNotRun()
    {
        int runs = 0;
        bool idle = false;
        {
            BusyState::Wait wait(QStringLiteral("Import"), QStringLiteral("waiting"));
            auto* context = new QObject;
            BusyState::whenIdle(context, [&runs] { ++runs; });
            BusyState::whenIdle(this, [&idle] { idle = true; });
            delete context;
        }
        QCoreApplication::sendPostedEvents();
        QVERIFY(idle);
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(TestBusyState)
#include "tst_BusyState.moc"
