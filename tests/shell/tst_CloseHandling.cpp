#include "support/ShellFixture.h"

#include "records/AddressDB.h"
#include "storage/OrvoMessageBox.h"
#include "widgets/OrvoDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <csignal>

namespace {
// Runs the application's event loop as the program does; true when it ended
// because the last window closed, false when it had to be stopped after two
// seconds.
bool lastWindowCloses()
{
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    stop.start(2000);
    return QApplication::exec() == 0;
}

bool warned()
{
    const auto shown = OrvoMessageBox::shown();
    return std::any_of(shown.cbegin(), shown.cend(), [](const OrvoMessageBox::Shown& box) {
        return box.icon == QMessageBox::Warning && box.title == "Tarv-Qt" &&
               box.text == "<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten.";
    });
}
} // namespace

class TestCloseHandling : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        fixture.reset(new WindowFixture);
        window = &fixture->window;
        window->show();
    }

    void cleanup()
    {
        delete editor;
        fixture.reset();
    }

    void terminationSignalsCloseLikeQuit_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("TERM") << SIGTERM;
        QTest::newRow("INT") << SIGINT;
        QTest::newRow("HUP") << SIGHUP;
        QTest::newRow("QUIT") << SIGQUIT;
    }

    void terminationSignalsCloseLikeQuit()
    {
        QFETCH(int, signal);
        ::raise(signal);
        QVERIFY(lastWindowCloses());
        QVERIFY(!window->isVisible());
    }

    // A box of its own (no parent window) without a button in the reject
    // role refuses to be closed and keeps the program alive; the signal must
    // still end it.
    void aSignalCancelsAnOpenQuestionAndCloses()
    {
        bool answered = false;
        QTimer::singleShot(0, window, [&answered] {
            QMessageBox question(QMessageBox::Question, "Frage", "Weiter?",
                                 QMessageBox::Yes | QMessageBox::Ok);
            QTimer::singleShot(0, [] { ::raise(SIGTERM); });
            question.exec();
            answered = true;
        });
        QVERIFY(lastWindowCloses());
        QVERIFY(answered);
        QVERIFY(!window->isVisible());
    }

    void brokenPipeDoesNotEndTheProgram()
    {
        ::raise(SIGPIPE);
        QTest::qWait(50);
        QVERIFY(window->isVisible());
    }

    void editedEditorKeepsTheProgramAndWarnsLater()
    {
        openEditor(true);
        ::raise(SIGINT);
        QTest::qWait(200);
        QVERIFY(window->isVisible());
        QVERIFY(editor);
        QVERIFY(!warned());
        QTRY_VERIFY_WITH_TIMEOUT(warned(), 2000);
        QVERIFY(window->isVisible());
    }

    void uneditedEditorsCloseWithTheWindow()
    {
        openEditor(false);
        QTimer::singleShot(0, window, &QWidget::close);
        QVERIFY(lastWindowCloses());
        QTRY_VERIFY(!editor);
    }

    void editorClosedInTimeLetsTheWindowCloseItself()
    {
        openEditor(true);
        QVERIFY(!window->close());
        editor->edited = false;
        editor->close();
        QVERIFY(lastWindowCloses());
        QVERIFY(!window->isVisible());
        QVERIFY(!warned());
    }

private:
    void openEditor(bool edited)
    {
        editor = new TestEditor(db);
        editor->edited = edited;
        editor->show();
    }

    QScopedPointer<WindowFixture> fixture;
    TestWindow* window = nullptr;
    AddressDB db;
    QPointer<TestEditor> editor;
};

QTEST_MAIN(TestCloseHandling)
#include "tst_CloseHandling.moc"
