/*
 * Tests the help window that HelpViewer keeps as a single shared instance. setSource creates that
 * instance on first use and loads a page, help shows the window, and resetForTests clears the
 * instance again after each test. Each test first writes DE and EN page folders into a fresh
 * temporary folder and makes it the current directory. The tests then drive the QTextBrowser
 * inside the window, its search line, its back and forward buttons and its links, and check what
 * text, scroll position and search paths result.
 */
#include "widgets/HelpViewer.h"

#include "storage/BusyState.h"
#include "storage/OrvoHelpers.h"
#include "support/LinkCapture.h"
#include "support/TestFolder.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {

// Wraps the body in a minimal HTML page and writes it. A failed write is reported through QVERIFY,
// which returns only from this helper, so the calling test still runs on after it.
void writePage(const QString& path, const QString& body)
{
    QVERIFY(TestFolder::writeFile(path, ("<html><body>" + body + "</body></html>").toUtf8()));
}

// Builds a page with the title as heading and a first paragraph that the search test looks for. It
// holds three kinds of link: a language switch, an external URL and a relative page. It ends with
// the anchor SportlerEdit after many filler lines.
QString longPage(const QString& title)
{
    QString body = "<h1>" + title +
                   "</h1><p>Anfang der Seite</p>"
                   "<p><a href=\"setlang:EN\">English</a> <a href=\"https://example.org/x\">Web</a>"
                   " <a href=\"other.html\">Other</a></p>";
    // The 200 filler lines make the page taller than the viewer, so the scroll bar has a range and
    // jumping to the anchor at the end moves it above 0.
    for (int line = 0; line < 200; ++line)
        body += "<p>Zeile " + QString::number(line) + "</p>";
    return body + "<p><a name=\"SportlerEdit\">Sportler bearbeiten</a></p><p>Ende</p>";
}

} // namespace

class TestHelpViewer : public QObject
{
    Q_OBJECT

private:
    // This folder is new for each test and is deleted in cleanup together with the pages written
    // into it.
    QTemporaryDir* programDir = nullptr;
    QString startDir;
    // Cleared in init; the tests read from it the URLs that the viewer passed on, expecting only
    // external links there.
    LinkCapture catcher;

    // Valid only after setSource has created HelpViewer::instance; before that, this dereferences
    // a null pointer.
    static QTextBrowser* browser() { return HelpViewer::instance->findChild<QTextBrowser*>(); }
    static QString shownText() { return browser()->toPlainText(); }
    static QPushButton* button(int index)
    {
        // The tests treat index 0 as back and index 1 as forward, by the order that findChildren
        // returns; at() requires that index to exist.
        return HelpViewer::instance->findChildren<QPushButton*>().at(index);
    }

    // Clicks the first occurrence of the link text in the viewer. The window must already be shown
    // so that the viewport has a geometry to click on.
    static void clickLink(const QString& linkText)
    {
        QTextBrowser* view = browser();
        const QTextCursor found = view->document()->find(linkText);
        QVERIFY(!found.isNull());
        QTextCursor inside = found;
        // The position is placed one character inside the match, so the cursor rectangle lies over
        // the link text itself rather than on its left edge.
        inside.setPosition(found.selectionStart() + 1);
        view->setTextCursor(inside);
        // Scrolling first ensures that the computed point lies inside the viewport, also for links
        // further down the page.
        view->ensureCursorVisible();
        const QPoint point = view->cursorRect(inside).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }

private slots:

    // only.html exists only under DE and other.html only under DE, while help.html exists in both
    // languages; the lookup tests rely on this split.
    void init()
    {
        programDir = new QTemporaryDir;
        startDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(programDir->path()));
        writePage("DE/help.html", longPage("Hilfe"));
        writePage("DE/only.html", "Nur auf Deutsch");
        writePage("DE/other.html", "Andere Seite");
        writePage("EN/help.html", longPage("Help"));
        catcher.clear();
    }

    void cleanup()
    {
        // The instance is reset before the directory is restored, so the next test starts with
        // HelpViewer::instance null, as the first test checks.
        HelpViewer::resetForTests();
        QDir::setCurrent(startDir);
        delete programDir;
    }

    // Asking for EN finds only.html in DE, because the expected search paths go from the asked
    // language over the program folder to DE.
    void pageIsLookedUpThroughTheLanguageFolders()
    {
        QVERIFY(!HelpViewer::instance);
        HelpViewer::setSource("EN", "only.html");
        QVERIFY(HelpViewer::instance);
        QCOMPARE(shownText(), QString("Nur auf Deutsch"));
        QCOMPARE(browser()->searchPaths(), QStringList({"EN", ".", "DE", "DE"}));

        // The second call reuses the same instance and simply loads the other page, this time
        // found in EN itself.
        HelpViewer::setSource("EN", "help.html");
        QVERIFY(shownText().startsWith("Help"));
    }

    // A page missing in every folder leaves the text empty, yet help still opens the window.
    void pageMissingEverywhereLeavesTheBrowserEmpty()
    {
        HelpViewer::setSource("EN", "missing.html");
        QVERIFY(shownText().isEmpty());
        HelpViewer::help("SportlerEdit");
        QVERIFY(HelpViewer::instance->isVisible());
    }

    // help with an empty text shows the page at the top, and only a known anchor moves the scroll
    // bar. An unknown anchor and a null string both keep the current position, and help shows the
    // window again after it has been closed.
    void helpScrollsOnlyToAGivenAnchor()
    {
        HelpViewer::setSource("DE", "help.html");
        HelpViewer::help("");
        QVERIFY(HelpViewer::instance->isVisible());
        QScrollBar* scroll = browser()->verticalScrollBar();
        QCOMPARE(scroll->value(), 0);

        HelpViewer::help("SportlerEdit");
        const int atAnchor = scroll->value();
        QVERIFY(atAnchor > 0);
        HelpViewer::help("NoSuchAnchor");
        HelpViewer::help(QString());
        QCOMPARE(scroll->value(), atAnchor);

        HelpViewer::instance->close();
        QVERIFY(!HelpViewer::instance->isVisible());
        HelpViewer::help("SportlerEdit");
        QVERIFY(HelpViewer::instance->isVisible());
    }

    void searchStartsAgainFromTheTopOfThePage()
    {
        HelpViewer::setSource("DE", "help.html");
        // The cursor is put at the end first, so finding Anfang near the top proves that the
        // search wraps to the start. The match on the lowercase input also shows that case is
        // ignored.
        browser()->moveCursor(QTextCursor::End);
        auto* line = HelpViewer::instance->findChild<QLineEdit*>();
        line->setText("anfang");
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(browser()->textCursor().selectedText(), QString("Anfang"));

        line->setText("nirgends");
        QTest::keyClick(line, Qt::Key_Return);
        // A failed search leaves no selection. The final Return on an empty line is checked only
        // for running through without a failure.
        QCOMPARE(browser()->textCursor().selectedText(), QString());
        line->clear();
        QTest::keyClick(line, Qt::Key_Return);
    }

    // Both buttons start disabled. Following a link enables only back, and going back enables
    // forward.
    void backAndForwardFollowTheHistory()
    {
        HelpViewer::setSource("DE", "help.html");
        QVERIFY(!button(0)->isEnabled());
        QVERIFY(!button(1)->isEnabled());

        HelpViewer::instance->show();
        clickLink("Other");
        QCOMPARE(shownText(), QString("Andere Seite"));
        QVERIFY(button(0)->isEnabled());
        QVERIFY(!button(1)->isEnabled());

        button(0)->click();
        QVERIFY(shownText().startsWith("Hilfe"));
        QVERIFY(button(1)->isEnabled());
    }

    void languageLinkSwitchesThePage()
    {
        HelpViewer::setSource("DE", "help.html");
        HelpViewer::instance->show();
        clickLink("English");
        // The language switch is flushed through the posted events before the check, so it may
        // take effect only on a later turn of the event loop.
        QCoreApplication::sendPostedEvents();
        QVERIFY(shownText().startsWith("Help"));
        QCOMPARE(browser()->searchPaths().first(), QString("EN"));
        // setlang links are handled inside the viewer and never reach the platform.
        QVERIFY(catcher.links().isEmpty());
    }

    void externalLinksGoToThePlatform()
    {
        HelpViewer::setSource("DE", "help.html");
        HelpViewer::instance->show();
        // An external link is handed to the platform, and the viewer keeps showing the page it
        // had.
        clickLink("Web");
        QCOMPARE(catcher.links(), QList<QUrl>({QUrl("https://example.org/x")}));
        QVERIFY(shownText().startsWith("Hilfe"));
    }

    // An editor running modally blocks every other window; the help it
    // opens must still take keys (here the one that scrolls to the end).
    void helpOpenedFromAModalEditorTakesInput()
    {
        HelpViewer::setSource("DE", "help.html");
        QDialog editor;
        int scrolled = -1;
        int end = -1;
        // Because the timer has the editor as its context, it fires inside the editor's own exec
        // loop, that is, while the modal dialog is running.
        QTimer::singleShot(0, &editor, [&] {
            HelpViewer::help("");
            // The key is sent to the help window's handle, so the test only passes if the modal
            // editor does not block input to that window.
            QTest::keyClick(HelpViewer::instance->windowHandle(), Qt::Key_End);
            scrolled = browser()->verticalScrollBar()->value();
            end = browser()->verticalScrollBar()->maximum();
            HelpViewer::instance->close();
            // Rejecting the dialog ends exec, so the test continues with the values captured by
            // reference.
            editor.reject();
        });
        editor.exec();
        QVERIFY(end > 0);
        QCOMPARE(scrolled, end);
        // Opened again without a modal window, the help blocks nothing.
        HelpViewer::help("");
        QCOMPARE(HelpViewer::instance->windowModality(), Qt::NonModal);
    }

    // The user reads the help beside the main window, the help the active
    // window: a refusal told then, whose box takes the active window, stands
    // over the main window, not over the help; without a main window shown,
    // in the middle of the screen.
    void aBoxOverTheActiveHelpStandsOverTheMainWindow()
    {
        // The main window must be visible for the box to choose it as its parent.
        QMainWindow mainWindow;
        mainWindow.show();
        HelpViewer::setSource("DE", "help.html");
        HelpViewer::help("");
        QApplication::setActiveWindow(HelpViewer::instance);
        QCOMPARE(QApplication::activeWindow(), HelpViewer::instance);
        QWidget* parent = HelpViewer::instance;
        // This runs inside the event loop of the box that displayError opens. It records the box's
        // parent and closes the box so that displayError returns.
        QTimer::singleShot(0, [&parent] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            parent = box->parentWidget();
            box->accept();
        });
        displayError("Die Datei ist gesperrt.");
        QCOMPARE(parent, &mainWindow);
        mainWindow.hide();
        // With the main window hidden, no parent is chosen at all.
        QCOMPARE(BusyState::parentBesideBox(HelpViewer::instance), nullptr);
    }

    // A LanguageChange sent straight to the window makes it reload its page in the loaded
    // language. That is DE here, since no translation is switched on in this test.
    void changeOfLanguageShowsThePageOfTheLoadedLanguage()
    {
        HelpViewer::setSource("EN", "help.html");
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(HelpViewer::instance, &change);
        QVERIFY(shownText().startsWith("Hilfe"));
        QCOMPARE(browser()->searchPaths().first(), QString("DE"));
    }
};

QTEST_MAIN(TestHelpViewer)
#include "tst_HelpViewer.moc"
