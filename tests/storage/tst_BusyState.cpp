#include "storage/BusyState.h"
#include "storage/OrvoClock.h"
#include "storage/ProgramEnd.h"
#include "support/EventTimeout.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
#include <utility>

// Qt's platform interface, through which a window system hands over the
// user's input: queued, the input reaches the window once the event loop
// takes the user's input (QTest's own events are delivered at once).
class QWindowSystemInterface
{
public:
    struct AsynchronousDelivery;
    template <typename Delivery>
    static bool handleKeyEvent(QWindow* window, QEvent::Type type, int key,
                               Qt::KeyboardModifiers modifiers, const QString& text = QString(),
                               bool autorepeat = false, ushort count = 1);
};

namespace {
// A window that counts its paints and runs what the test gives it in one.
class PaintedWindow : public QWidget
{
public:
    int paints = 0;
    std::function<void()> onPaint;

    // Shown, exposed and painted, with nothing left to draw.
    bool showPainted()
    {
        resize(200, 100);
        show();
        const bool exposed = QTest::qWaitForWindowExposed(this);
        QCoreApplication::processEvents();
        return exposed;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        if (onPaint)
            std::exchange(onPaint, nullptr)();
    }
};

void typeQueued(QWindow* window, const QString& letter)
{
    const int key = letter.toUpper().at(0).unicode();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, type, key, Qt::NoModifier, letter);
}
} // namespace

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

    // The user's input waits until the box shows: before, nothing the user
    // types or clicks reaches the window, and nothing is lost.
    void theUsersInputIsHeldBackUntilTheBoxShows()
    {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        (new QVBoxLayout(&window))->addWidget(edit);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        {
            BusyState::Wait wait(QStringLiteral("Import"), QStringLiteral("slices"));
            // However slow the machine, the box is not due during the test.
            OrvoClock::advance(-eventTimeoutMs);
            const auto clockBack = qScopeGuard([] { OrvoClock::advance(eventTimeoutMs); });
            typeQueued(window.windowHandle(), QStringLiteral("a"));
            bool turned = false;
            QTimer::singleShot(0, this, [&turned] { turned = true; });
            QVERIFY(wait.until([&turned] { return turned; }));
            QVERIFY(wait.turn());
            QVERIFY(!BusyState::shownBox());
            QCOMPARE(edit->text(), QString());
        }
        QTRY_COMPARE_WITH_TIMEOUT(edit->text(), QStringLiteral("a"), eventTimeoutMs);
    }

    // The box shows half a second after the wait began (Qt's own delay is
    // four), by the program's steady clock.
    void theBoxShowsHalfASecondAfterTheWaitBegan()
    {
        BusyState::Wait wait(QStringLiteral("Import"), QStringLiteral("Die Meldung wird gelesen."));
        OrvoClock::advance(500);
        QVERIFY(wait.turn());
        QProgressDialog* box = BusyState::shownBox();
        QVERIFY(box);
        QCOMPARE(box->labelText(), QStringLiteral("Die Meldung wird gelesen."));
        QCOMPARE(box->windowTitle(), QStringLiteral("Import"));
    }

    // The waits of one piece of work share one box, timed from the work's
    // beginning: it stays between them, says what the wait running does,
    // and goes once the event loop runs outside them (a question).
    void theWaitsOfASpanShareOneBoxFromItsBeginning()
    {
        const BusyState::Span span;
        OrvoClock::advance(500);
        QPointer<QProgressDialog> box;
        {
            BusyState::Wait parse(QStringLiteral("Import"), QStringLiteral("gelesen"));
            QVERIFY(parse.turn());
            box = BusyState::shownBox();
            QVERIFY(box);
        }
        {
            BusyState::Wait writes(QStringLiteral("Import"), QStringLiteral("gespeichert"),
                                   BusyState::Cancel::Offered);
            QVERIFY(box && BusyState::shownBox() == box);
            QCOMPARE(box->labelText(), QStringLiteral("gespeichert"));
            {
                BusyState::Wait lock(QStringLiteral("Datei belegt"), QStringLiteral("wartet"));
                QCOMPARE(box->labelText(), QStringLiteral("wartet"));
                QVERIFY(!box->findChild<QPushButton*>());
            }
            QCOMPARE(box->labelText(), QStringLiteral("gespeichert"));
            QVERIFY(box->findChild<QPushButton*>());
        }
        QVERIFY(box);
        QCoreApplication::processEvents();
        QVERIFY(!BusyState::shownBox());
        QVERIFY(box && !box->isVisible());
    }

    // A wait that offers "Abbrechen" in the box another wait showed without
    // it gets its button below the text, not over it.
    void aCancelAddedToTheShownBoxStandsBelowItsText()
    {
        const BusyState::Span span;
        OrvoClock::advance(500);
        QPointer<QProgressDialog> box;
        {
            BusyState::Wait parse(QStringLiteral("Import"),
                                  QStringLiteral("Die Meldung wird gelesen."));
            QVERIFY(parse.turn());
            box = BusyState::shownBox();
            QVERIFY(box);
            // As the window manager may have made it: room for a button.
            box->resize(box->size() + QSize(100, 100));
        }
        BusyState::Wait writes(QStringLiteral("Import"),
                               QStringLiteral("Die Meldung wird gespeichert."),
                               BusyState::Cancel::Offered);
        QVERIFY(box && BusyState::shownBox() == box);
        const auto* button = box->findChild<QPushButton*>();
        const auto* label = box->findChild<QLabel*>();
        QVERIFY(button && label);
        QVERIFY(button->geometry().top() >= label->geometry().bottom());
        QVERIFY(box->rect().contains(button->geometry()));
    }

    // A span begun right after another, before the event loop ran, is
    // timed from its own beginning: the end of the other's box, which comes
    // in the event loop, does not end its timing.
    void aSpanRightAfterAnotherIsTimedFromItsBeginning()
    {
        {
            const BusyState::Span first;
            BusyState::Wait wait(QStringLiteral("Import"), QStringLiteral("gelesen"));
        }
        const BusyState::Span second;
        OrvoClock::advance(BusyState::boxDelayMs);
        QCoreApplication::processEvents();
        BusyState::Wait wait(QStringLiteral("Import"), QStringLiteral("gelesen"));
        QVERIFY(wait.turn());
        QVERIFY(BusyState::shownBox());
    }

    // The box's only button does not take the focus, so that Return, meant
    // for the window the user worked in, does not cancel the work.
    void onlyEscapeOrAClickCancels_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("cancels");
        QTest::newRow("Return") << int(Qt::Key_Return) << false;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << false;
        QTest::newRow("Space") << int(Qt::Key_Space) << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    }

    void onlyEscapeOrAClickCancels()
    {
        QFETCH(int, key);
        QFETCH(bool, cancels);
        BusyState::Wait wait(QStringLiteral("Import"), QStringLiteral("gespeichert"),
                             BusyState::Cancel::Offered);
        OrvoClock::advance(BusyState::boxDelayMs);
        QVERIFY(wait.turn());
        QProgressDialog* box = BusyState::shownBox();
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowActive(box));
        QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(focused, Qt::Key(key));
        QCOMPARE(wait.turn(), !cancels);
        if (cancels)
            return;
        QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
        QVERIFY(!wait.turn());
    }

    void escapeOrACloseDoesWhatTheBoxOffers_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape, no cancel") << false << true;
        QTest::newRow("a close, no cancel") << false << false;
        QTest::newRow("a close, with cancel") << true << false;
    }

    // Escape, or a close from the window manager, does what the box's
    // "Abbrechen" does, and nothing in a box that has none (the reading of a
    // file): the box stands as long as its work runs.
    void escapeOrACloseDoesWhatTheBoxOffers()
    {
        QFETCH(bool, offered);
        QFETCH(bool, escape);
        BusyState::Wait wait(QStringLiteral("Import"), QStringLiteral("Die Meldung wird gelesen."),
                             offered ? BusyState::Cancel::Offered : BusyState::Cancel::No);
        OrvoClock::advance(BusyState::boxDelayMs);
        QVERIFY(wait.turn());
        QProgressDialog* box = BusyState::shownBox();
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowActive(box));
        if (escape)
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
        else
            box->close();
        QCOMPARE(wait.turn(), !offered);
        QCOMPARE(BusyState::shownBox() == box, !offered);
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

    // While a statement waits for another program's lock, the window
    // repaints and nothing else runs: a call posted before the wait, and one
    // the repaint posts inside it, run once the wait has ended, once each
    // and in their order.
    void aWaitHoldingALockRunsOnlyTheRepaint()
    {
        PaintedWindow window;
        QVERIFY(window.showPainted());
        QStringList order;
        QTimer::singleShot(0, this, [&order] { order << "before"; });
        window.onPaint = [this, &order] {
            QTimer::singleShot(0, this, [&order] { order << "during"; });
        };
        {
            BusyState::Wait lock(QStringLiteral("Datei belegt"), QStringLiteral("wartet"));
            const int paints = window.paints;
            window.update();
            lock.turnHolding();
            QVERIFY(window.paints > paints);
            lock.turnHolding();
            QVERIFY(order.isEmpty());
        }
        QCoreApplication::sendPostedEvents();
        QCOMPARE(order, (QStringList{"before", "during"}));
        QCoreApplication::processEvents();
        QCOMPARE(order.size(), 2);
    }

    // The window system's requests to draw wait with everything else while
    // a lock is waited for: a window that asked for nothing, as one another
    // window uncovered, is put to the screen anew all the same, a few times
    // a second, from the picture Qt keeps of it: nothing of it is painted
    // that it did not ask for.
    void aWaitHoldingALockPutsTheWindowsToTheScreenAnew()
    {
        PaintedWindow window;
        QVERIFY(window.showPainted());
        BusyState::Wait lock(QStringLiteral("Datei belegt"), QStringLiteral("wartet"));
        const int paints = window.paints;
        int put = BusyState::windowPaintsRun();
        lock.turnHolding();
        QVERIFY(BusyState::windowPaintsRun() > put);
        put = BusyState::windowPaintsRun();
        lock.turnHolding();
        QCOMPARE(BusyState::windowPaintsRun(), put);
        OrvoClock::advance(BusyState::holdingPaintMs);
        lock.turnHolding();
        QVERIFY(BusyState::windowPaintsRun() > put);
        QCOMPARE(window.paints, paints);
    }

    void theEndCancelsOnlyWorkTheUserMayCancel_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::newRow("cancel offered") << true;
        QTest::newRow("no cancel") << false;
    }

    // Once the program is asked to end, nobody may be there to see work
    // through that the user may cancel: it is cancelled as by its box. Work
    // that cannot be cancelled goes on.
    void theEndCancelsOnlyWorkTheUserMayCancel()
    {
        QFETCH(bool, offered);
        BusyState::Wait wait(QStringLiteral("Import"), QStringLiteral("gespeichert"),
                             offered ? BusyState::Cancel::Offered : BusyState::Cancel::No);
        QVERIFY(wait.turn());
        ProgramEnd::ask();
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        QCOMPARE(wait.turn(), !offered);
        int looks = 0;
        QCOMPARE(wait.until([&looks] { return ++looks > 1; }), !offered);
        QCOMPARE(looks, offered ? 0 : 2);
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
