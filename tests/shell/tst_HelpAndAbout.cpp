/*
 * Tests that the main window's help, about and tutorials actions show the right thing. Help opens
 * the HelpViewer from a page found relative to the current directory and scrolls to an anchor. The
 * about boxes are read back from OrvoMessageBox::shown(), and the tutorials link is caught by a
 * LinkCapture. Each test gets a fresh WindowFixture in init, and cleanup resets HelpViewer before
 * dropping the fixture.
 */
#include "support/LinkCapture.h"
#include "support/ShellFixture.h"

#include "storage/OrvoMessageBox.h"
#include "widgets/HelpViewer.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>

class TestHelpAndAbout : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        fixture.reset(new WindowFixture);
        window = &fixture->window;
    }

    void cleanup()
    {
        // The viewer is reached through the static HelpViewer::instance, so it is reset here;
        // otherwise a later test could find the viewer an earlier one opened.
        HelpViewer::resetForTests();
        fixture.reset();
    }

    void helpOpensAtTheWindowsAnchor()
    {
        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkdir("DE"));
        QFile page(program.filePath("DE/TarvHelp.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // The 300 lines before the anchor make the page taller than the viewer, so reaching the
        // anchor needs a scroll, which is what the scroll bar check at the end relies on.
        page.write("<html><body><h1>Hilfe</h1>" + QByteArray("<p>Zeile</p>").repeated(300) +
                   "<h2><a name=\"Tarv2008 - Qt\">Hauptfenster</a></h2>" +
                   QByteArray("<p>Zeile</p>").repeated(300) + "</body></html>");
        page.close();
        const QString before = QDir::currentPath();
        // help() resolves the language folder against the current directory, which is restored
        // right after the call.
        QDir::setCurrent(program.path());
        HelpViewer::setSource("DE", "TarvHelp.html");
        // The window is given an icon so the test can check that the viewer's own icon is not
        // null.
        window->setWindowIcon(QIcon(QPixmap(8, 8)));

        window->help();
        QDir::setCurrent(before);

        QVERIFY(HelpViewer::instance);
        QVERIFY(HelpViewer::instance->isVisible());
        QVERIFY(!HelpViewer::instance->windowIcon().isNull());
        auto* browser = HelpViewer::instance->findChild<QTextBrowser*>();
        QVERIFY(browser->verticalScrollBar()->value() > 0);
    }

    void theShippedPageHasTheMainWindowsSection()
    {
        const QString before = QDir::currentPath();
        QDir::setCurrent(PROGRAM_DIR);
        HelpViewer::setSource("DE", "TarvHelp.html");
        window->help();
        QDir::setCurrent(before);
        // The shown anchor must equal the window's object name, so the shipped page needs a
        // section named after it.
        QCOMPARE(HelpViewer::instance->shownAnchor(), window->objectName());
    }

    void aboutNamesVersionSystemAndContacts()
    {
        window->about("<i>Zusatz</i>");
        const auto shown = OrvoMessageBox::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).title, QString("Tarv2008 - Qt"));
        const QString& text = shown.at(0).text;
        QVERIFY(text.startsWith("<b>Tarv2008</b><br><br>Programm Version: <b>2.0</b> "
                                "&nbsp;&nbsp;(" +
                                QSysInfo::kernelType() + " " + QSysInfo::buildCpuArchitecture() +
                                ")<br><i>Zusatz</i><br><br>"));
        // The contact addresses are checked only for their markup, not their values.
        QVERIFY(text.contains("Bug-Reports bitte an: <a href=\"mailto: "));
        QVERIFY(text.contains("</a><br>Homepage : <a href=\"https://"));
    }

    void aboutWithoutExtraAndAboutQt()
    {
        window->about();
        window->aboutQt();
        const auto shown = OrvoMessageBox::shown();
        QCOMPARE(shown.size(), 2);
        // With no extra text, its empty place leaves three breaks right after the system line.
        QVERIFY(shown.at(0).text.contains(")<br><br><br>"));
        QCOMPARE(shown.at(1).title, QString("Tarv2008 - Qt"));
    }

    void tutorialsOpenTheMakersPage()
    {
        LinkCapture links;
        window->tutorials();
        QCOMPARE(links.links().size(), 1);
        QCOMPARE(links.links().at(0).scheme(), QString("https"));
        QCOMPARE(links.links().at(0).path(), QString("/tutorials"));
        // Only the host's presence is checked, not its value.
        QVERIFY(!links.links().at(0).host().isEmpty());
    }

private:
    QScopedPointer<WindowFixture> fixture;
    TestWindow* window = nullptr;
};

QTEST_MAIN(TestHelpAndAbout)
#include "tst_HelpAndAbout.moc"
