#include "storage/BusyState.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoMessageBox.h"
#include "support/EventTimeout.h"
#include "widgets/HelpViewer.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

// Boxes over and under the busy box, as real windows under a window
// manager, each answered by a timer once it is shown: a box goes when the
// code that showed it goes on, with every window that belongs to it.
class TestBoxesBesideTheBusyBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aQuestionAskedOverTheBusyBoxBelongsToTheWindowBelow();
    void theBusyBoxOfAWaitInAQuestionOutlivesTheQuestion();
    void theHelpOpenedOverTheBusyBoxTakesNoModalityOfIt();

private:
    // Runs what while the busy box of a wait stands, the active window.
    static void whileTheBusyBoxStands(const std::function<void()>& what);
    // Answers the first message box the user sees once it is on the screen.
    static void answerTheBoxShown(QTimer& timer, const std::function<void(QMessageBox*)>& look);

    QMainWindow* mainWindow = nullptr;
};

void TestBoxesBesideTheBusyBox::init()
{
    QVERIFY(QGuiApplication::platformName() == QLatin1String("xcb"));
    mainWindow = new QMainWindow;
    mainWindow->setGeometry(300, 100, 600, 500);
    mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow, eventTimeoutMs));
    mainWindow->activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), mainWindow, eventTimeoutMs);
}

void TestBoxesBesideTheBusyBox::cleanup()
{
    HelpViewer::resetForTests();
    delete mainWindow;
}

void TestBoxesBesideTheBusyBox::whileTheBusyBoxStands(const std::function<void()>& what)
{
    BusyState::Wait wait(QStringLiteral("Warten"), QStringLiteral("Das Programm arbeitet."));
    OrvoClock::advance(BusyState::boxDelayMs);
    QVERIFY(wait.until([] {
        QProgressDialog* box = BusyState::shownBox();
        return box && box->windowHandle() && box->windowHandle()->isExposed() &&
               QApplication::activeWindow() == box;
    }));
    what();
}

void TestBoxesBesideTheBusyBox::answerTheBoxShown(QTimer& timer,
                                                  const std::function<void(QMessageBox*)>& look)
{
    connect(&timer, &QTimer::timeout, [&timer, look] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        timer.stop();
        look(box);
        box->accept();
    });
    timer.start(10);
}

// The busy box is the active window: a question asked there stands over the
// window below it, never over the busy box, which goes with its work.
void TestBoxesBesideTheBusyBox::aQuestionAskedOverTheBusyBoxBelongsToTheWindowBelow()
{
    QWidget* parent = nullptr;
    const QWindow* transientParent = nullptr;
    whileTheBusyBoxStands([&] {
        QTimer answering;
        answerTheBoxShown(answering, [&](QMessageBox* box) {
            parent = box->parentWidget();
            transientParent = box->windowHandle()->transientParent();
        });
        OrvoMessageBox::ask(BusyState::windowOfTheUser(), QMessageBox::Question,
                            QStringLiteral("Frage"), QStringLiteral("Weiter?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    });
    QCOMPARE(parent, mainWindow);
    QCOMPARE(transientParent, mainWindow->windowHandle());
}

// A wait begun while a question is the active window (its answer stores
// something) shows its box over the window below the question: the question
// goes once answered, and a busy box that belonged to it would go with it.
void TestBoxesBesideTheBusyBox::theBusyBoxOfAWaitInAQuestionOutlivesTheQuestion()
{
    QPointer<QProgressDialog> busyBox;
    QWidget* busyParent = nullptr;
    QTimer answering;
    answerTheBoxShown(answering, [&](QMessageBox*) {
        whileTheBusyBoxStands([&] {
            busyBox = BusyState::shownBox();
            busyParent = busyBox->parentWidget();
        });
    });
    OrvoMessageBox::ask(mainWindow, QMessageBox::Question, QStringLiteral("Frage"),
                        QStringLiteral("Speichern?"), QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::No);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(busyParent, mainWindow);
    QVERIFY(busyBox);
}

// The help opened while the busy box stands (application modal) is read
// beside the program: it takes no modality from the busy box, which would
// keep the main window blocked once the box has gone.
void TestBoxesBesideTheBusyBox::theHelpOpenedOverTheBusyBoxTakesNoModalityOfIt()
{
    whileTheBusyBoxStands([] { HelpViewer::help(QString()); });
    HelpViewer* help = HelpViewer::instance;
    QVERIFY(QTest::qWaitForWindowExposed(help, eventTimeoutMs));
    QCOMPARE(help->windowModality(), Qt::NonModal);
}

QTEST_MAIN(TestBoxesBesideTheBusyBox)
#include "tst_BoxesBesideTheBusyBox.moc"
