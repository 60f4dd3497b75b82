#include "storage/BusyState.h"
#include "storage/OrvoDB.h"
#include "support/DatabaseFile.h"
#include "support/EventTimeout.h"
#include "support/OtherXClient.h"
#include "support/ReadingConnection.h"
#include "support/ScreenPicture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <atomic>
#include <functional>
#include <utility>

namespace {
// The X server's complaints the program reports, as Qt's platform plugin
// writes them.
QStringList serverErrors;

void noteServerErrors(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("XCB error")))
        serverErrors << message;
}

// Looks at the screen from inside a lock wait, where of the events queued
// only the windows' requests to repaint are delivered: it asks for one anew
// after each look, until the look holds.
class LookInsideTheWait : public QObject
{
public:
    explicit LookInsideTheWait(std::function<bool()> look) : look(std::move(look)) {}

    void start() { QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest)); }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QObject::event(event);
        if (!look())
            start();
        return true;
    }

private:
    std::function<bool()> look;
};

enum Closing
{
    BeforeTheWrites,
    InTheWait,
    WhileTheBoxStands
};

// A window as the program's are: a button above a list, which is a scroll
// area whose viewport paints the rows.
class ListWindow : public QWidget
{
public:
    ListWindow()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QPushButton(QStringLiteral("Duplizieren")));
        auto* list = new QListWidget;
        for (int row = 0; row < 20; ++row)
            list->addItem(QStringLiteral("Verein %1").arg(row));
        layout->addWidget(list);
        setGeometry(100, 100, 800, 500);
    }
};

} // namespace

// Another program holds the file's lock while a statement of the window's
// thread waits for it: the window system's requests to draw are answered
// all the same.
class TestLockWait : public QObject
{
    Q_OBJECT

private slots:
    void aWindowUncoveredInALockWaitIsDrawnWhileTheLockIsHeld_data();
    void aWindowUncoveredInALockWaitIsDrawnWhileTheLockIsHeld();
    void aWindowDestroyedFromOutsideIsNotPaintedInALockWait();
};

void TestLockWait::aWindowUncoveredInALockWaitIsDrawnWhileTheLockIsHeld_data()
{
    QTest::addColumn<int>("closing");
    QTest::newRow("a dialog closed before its writes") << int(BeforeTheWrites);
    QTest::newRow("a window closed during the wait") << int(InTheWait);
    QTest::newRow("a window closed while the wait's box stands") << int(WhileTheBoxStands);
}

// The window above goes, before the writes (as an import's dialog does) or
// while they wait (as another program's window may), before or after the
// box of the wait shows: the screen comes to show the main window where
// that window stood, before the lock ends.
void TestLockWait::aWindowUncoveredInALockWaitIsDrawnWhileTheLockIsHeld()
{
    QFETCH(int, closing);
    DatabaseFile<OrvoDB> file(QStringLiteral("locked.db"));
    QVERIFY(file.db().sql("CREATE TABLE Names (Name TEXT);"));
    // The wait's box stands in the middle of the window the user works in,
    // away from the corner that the window above covers, which takes no
    // focus.
    ListWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main, eventTimeoutMs));
    QLabel above(QStringLiteral("Darüber"));
    above.setStyleSheet(QStringLiteral("background: black; color: white"));
    above.setAttribute(Qt::WA_ShowWithoutActivating);
    above.setGeometry(QRect(main.mapToGlobal(QPoint(20, 80)), QSize(150, 80)));
    above.show();
    QVERIFY(QTest::qWaitForWindowExposed(&above, eventTimeoutMs));
    const QRect frame = above.frameGeometry();
    const QRect covered = QRect(main.mapFromGlobal(frame.topLeft()), frame.size()) & main.rect();
    QTRY_VERIFY_WITH_TIMEOUT(!ScreenPicture::showsItself(main, covered), eventTimeoutMs);

    ReadingConnection writer(file.path(), 2 * eventTimeoutMs, ReadingConnection::Write);
    QVERIFY(writer.isReading());
    std::atomic<bool> drawn{false};
    LookInsideTheWait look([&] {
        if (closing == WhileTheBoxStands && !BusyState::shownBox())
            return false;
        above.hide();
        drawn = ScreenPicture::showsItself(main, covered);
        return drawn.load();
    });
    look.start();
    writer.endOnce([&drawn] { return drawn.load(); });
    if (closing == BeforeTheWrites)
        above.hide();
    QVERIFY2(file.db().sql("INSERT INTO Names (Name) VALUES ('Anna');"),
             qPrintable(file.db().getErrorTextValue()));
    QVERIFY(drawn);
}

// A tool destroyed one of the program's windows: the window system took it
// off the screen, and the X server has nothing more to draw it on. A lock
// wait paints the other windows, never that one: each paint of it would be
// refused by the server.
void TestLockWait::aWindowDestroyedFromOutsideIsNotPaintedInALockWait()
{
    DatabaseFile<OrvoDB> file(QStringLiteral("locked.db"));
    QVERIFY(file.db().sql("CREATE TABLE Names (Name TEXT);"));
    ListWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main, eventTimeoutMs));
    QLabel help(QStringLiteral("Hilfe"));
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help, eventTimeoutMs));
    OtherXClient tool;
    tool.destroy(help.winId());
    QTRY_VERIFY_WITH_TIMEOUT(!help.windowHandle()->isExposed(), eventTimeoutMs);

    const QtMessageHandler previous = qInstallMessageHandler(noteServerErrors);
    {
        ReadingConnection writer(file.path(), 2 * eventTimeoutMs, ReadingConnection::Write);
        QVERIFY(writer.isReading());
        const int paintsBefore = BusyState::windowPaintsRun();
        writer.endOnce([paintsBefore] { return BusyState::windowPaintsRun() >= paintsBefore + 5; });
        QVERIFY(file.db().sql("INSERT INTO Names (Name) VALUES ('Anna');"));
    }
    // A look at the screen asks the server, which has answered every
    // request before it, its complaints included.
    ScreenPicture::onScreen(main, QRect(0, 0, 1, 1));
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    QVERIFY2(serverErrors.isEmpty(), qPrintable(serverErrors.join('\n')));
    QVERIFY(help.isVisible());
}

QTEST_MAIN(TestLockWait)
#include "tst_LockWait.moc"
