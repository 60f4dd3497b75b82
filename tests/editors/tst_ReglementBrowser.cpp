/*
 * Tests for ReglementBrowser, the pane that shows the ruleset page, animations and other linked
 * files, and for how ReglementViewer drives it. Before each test, init makes a fresh temporary
 * directory current, writes a long generated ruleset page to DE/Reglement.html and stores the
 * online base URL in QSettings. It also creates a LinkCapture, whose list the tests read as the
 * URLs sent to the external opener. Links are fed in through sourceChanged, and each test checks
 * whether the link ends in the page view, the animation label or the opener. Scrolling, history,
 * tab order and the PDF choice boxes are checked too.
 */
#include "editors/ReglementBrowser.h"
#include "editors/ReglementViewer.h"
#include "editors/UebungViewer.h"
#include "support/LinkCapture.h"
#include "support/RoutineFixture.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

namespace {
// Base URL stored under reglementBaseURL in init; a linked file that is not on disk is expected to
// open under this base.
const QString onlineBase = QStringLiteral("https://ruleset.invalid/reglement/");

// A ruleset page long enough to scroll, with the anchors 1001a and 1030a far
// down and a link to each file the tests click.
QByteArray rulesetPage()
{
    // The 150 paragraphs before each anchor make the page taller than the 700-pixel viewer. A jump
    // to 1001a therefore gives a scroll value above 0, and a jump to 1030a gives a larger one.
    QByteArray html = "<html><body><h1>Reglement</h1>";
    for (int i = 0; i < 150; ++i)
        html += "<p>Absatz " + QByteArray::number(i) + "</p>";
    html += "<p><a name=\"1001a\"></a><b>1001a</b> Reitsitz HR.</p>";
    for (int i = 0; i < 150; ++i)
        html += "<p>Absatz " + QByteArray::number(i) + "</p>";
    html += "<p><a name=\"1030a\"></a><b>1030a</b> Einer Figur 30</p></body></html>";
    return html;
}

// A looping GIF animation whose logical screen is width x height, with two
// frames of one pixel each.
QByteArray gif(quint16 width, quint16 height)
{
    // Built byte by byte, with each 16-bit value written low byte first by word; only width and
    // height vary between calls.
    QByteArray data("GIF89a");
    auto word = [&data](quint16 value) {
        data += char(value & 0xff);
        data += char(value >> 8);
    };
    word(width);
    word(height);
    data += QByteArray::fromHex("800000"
                                "000000"
                                "ffffff");
    data += QByteArray::fromHex("21ff0b") + "NETSCAPE2.0" +
            QByteArray::fromHex("03010000"
                                "00");
    for (int frame = 0; frame < 2; ++frame) {
        data += QByteArray::fromHex("21f904"
                                    "000a0000"
                                    "00");
        data += ',';
        word(0);
        word(0);
        word(1);
        word(1);
        data += QByteArray::fromHex("00"
                                    "02024401"
                                    "00");
    }
    data += ';';
    return data;
}

QUrl fileUrl(const QString& relativePath)
{
    // Resolves against the current directory, which init sets to the temporary folder, so these
    // URLs point at the files the tests write there.
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(relativePath));
}
} // namespace

class TestReglementBrowser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pressedFigureScrollsToItsAnchor();
    void missingLinkedFileOpensTheOnlineRuleset();
    void otherSchemesGoToTheOpener();
    void binaryFileGoesToTheOpenerAndIsExaminedOnce();
    void controlByteDecides_data();
    void controlByteDecides();
    void animationIsScaledToFitThePane();
    void backDuringAnimationReturnsToTheSavedPosition();
    void speedIsAtLeastOnePercent_data();
    void speedIsAtLeastOnePercent();
    void theTabKeyGoesThroughTheHeadBeforeThePage();
    void urlFileOpensItsLinesUpToTheFirstBlank_data();
    void urlFileOpensItsLinesUpToTheFirstBlank();
    void localCopyIsOpenedFirst();
    void urlFileIsFoundInTheGbFolder();
    void noUrlFileGivesTheBox();
    void shippedPageHoldsAnAnchorPerFigure();

private:
    // Working directory before init, restored by cleanup so later tests do not run inside a
    // deleted folder.
    QString startDirectory;
    QScopedPointer<QTemporaryDir> folder;
    // The PDF tests queue box choices on it and read back the boxes shown.
    QScopedPointer<TestEnvironment> environment;
    QScopedPointer<LinkCapture> links;
};

void TestReglementBrowser::init()
{
    // The directory change comes before the page is written and before any browser is built,
    // because the relative paths and the browser's own page load are resolved against the current
    // directory.
    startDirectory = QDir::currentPath();
    folder.reset(new QTemporaryDir);
    QVERIFY(folder->isValid());
    QVERIFY(QDir::setCurrent(folder->path()));
    QVERIFY(TestFolder::writeFile("DE/Reglement.html", rulesetPage()));
    QSettings().setValue("reglementBaseURL", onlineBase);
    environment.reset(new TestEnvironment);
    links.reset(new LinkCapture);
}

void TestReglementBrowser::cleanup()
{
    // Teardown runs in reverse: the capture and environment go first, then the setting. The
    // directory is left before the temporary folder is deleted, because the folder stays current
    // until then.
    links.reset();
    environment.reset();
    QSettings().remove("reglementBaseURL");
    QDir::setCurrent(startDirectory);
    folder.reset();
}

void TestReglementBrowser::pressedFigureScrollsToItsAnchor()
{
    RoutineFixture fixture;
    QVERIFY(fixture.isReady());
    ReglementViewer viewer(nullptr, &fixture.ruleset);
    viewer.resize(700, 700);
    viewer.show();
    UebungViewer* hits = viewer.hitList();
    // The list starts with 1001a and the page at the top, so any scroll after the click comes from
    // the jump.
    QCOMPARE(hits->topLevelItem(0)->text(0), QStringLiteral("1001a"));
    QCOMPARE(viewer.browser()->pageView()->verticalScrollBar()->value(), 0);
    // Clicking the first hit jumps to anchor 1001a, past 150 paragraphs. erleuterung then jumps to
    // 1030a, 150 paragraphs further on, so the value must grow again.
    hits->uebungClicked(hits->topLevelItem(0), 0);
    const int first = viewer.browser()->pageView()->verticalScrollBar()->value();
    QVERIFY(first > 0);
    viewer.browser()->erleuterung("1030a");
    QVERIFY(viewer.browser()->pageView()->verticalScrollBar()->value() > first);
}

void TestReglementBrowser::missingLinkedFileOpensTheOnlineRuleset()
{
    ReglementBrowser browser(nullptr);
    browser.show();
    // No DE/anim/1001a.gif exists in the temporary folder. The browser therefore sends the
    // relative path, joined to the online base, to the opener, hides the page and shows a starting
    // message in the movie label.
    browser.sourceChanged(fileUrl("DE/anim/1001a.gif"));
    QCOMPARE(links->links(), QList<QUrl>{QUrl(onlineBase + "/DE/anim/1001a.gif")});
    QVERIFY(browser.pageView()->isHidden());
    QVERIFY(browser.movieLabel()->text().contains("Das Programm zur Darstellung wird gestart."));
    // The first hideMovie call removes the message and returns true; the second has nothing left
    // to hide and returns false.
    QVERIFY(browser.hideMovie());
    QVERIFY(!browser.hideMovie());
    QVERIFY(!browser.pageView()->isHidden());
}

void TestReglementBrowser::otherSchemesGoToTheOpener()
{
    ReglementBrowser browser(nullptr);
    const QUrl web("https://www.uci.org/regulations");
    // A non-file scheme is not loaded into the page but goes unchanged to the opener.
    browser.sourceChanged(web);
    QCOMPARE(links->links(), QList<QUrl>{web});
}

void TestReglementBrowser::binaryFileGoesToTheOpenerAndIsExaminedOnce()
{
    ReglementBrowser browser(nullptr);
    // The explicit length 11 covers every byte of the literal. The control bytes \x03 and \x04
    // make the browser treat the file as binary.
    QVERIFY(TestFolder::writeFile("DE/regel.dat", QByteArray("PK\x03\x04 packed", 11)));
    browser.sourceChanged(fileUrl("DE/regel.dat"));
    QCOMPARE(links->links(), QList<QUrl>{fileUrl("DE/regel.dat")});
    // Now text, but the decision of the first click stands.
    QVERIFY(TestFolder::writeFile("DE/regel.dat", "<p>Text</p>"));
    // The same URL is not judged again: the earlier binary verdict is reused, so the link goes to
    // the opener a second time even though the file now holds text.
    browser.sourceChanged(fileUrl("DE/regel.dat"));
    QCOMPARE(links->links().size(), 2);
    QVERIFY(TestFolder::writeFile("DE/seite.html", "<p>Seite</p>"));
    // An HTML file is shown in the page and adds no link, so the count stays at 2.
    browser.sourceChanged(fileUrl("DE/seite.html"));
    QCOMPARE(links->links().size(), 2);
    QCOMPARE(browser.pageView()->source(), fileUrl("DE/seite.html"));
}

void TestReglementBrowser::controlByteDecides_data()
{
    // Each row puts one control byte at the given index. The expected results show that only
    // indices 0 through 1022 are examined: a byte at 1023 or 1500 leaves the file treated as text.
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("binary");
    QTest::newRow("1024th byte") << 1023 << false;
    QTest::newRow("1023rd byte") << 1022 << true;
    QTest::newRow("first byte") << 0 << true;
    QTest::newRow("after the first 1024") << 1500 << false;
}

void TestReglementBrowser::controlByteDecides()
{
    QFETCH(int, position);
    QFETCH(bool, binary);
    QByteArray text(2000, 'a');
    // Newlines at indices 64, 128 and so on must not count as control bytes, since the rows with
    // the byte out of range expect text.
    for (int i = 64; i < text.size(); i += 64)
        text[i] = '\n';
    text[position] = '\x01';
    QVERIFY(TestFolder::writeFile("DE/text.txt", text));
    ReglementBrowser browser(nullptr);
    browser.sourceChanged(fileUrl("DE/text.txt"));
    // A binary file goes to the opener and a text file is shown in the page; in each row exactly
    // one of the two happens.
    QCOMPARE(!links->links().isEmpty(), binary);
    QCOMPARE(browser.pageView()->source() == fileUrl("DE/text.txt"), !binary);
}

void TestReglementBrowser::animationIsScaledToFitThePane()
{
    ReglementBrowser browser(nullptr);
    browser.resize(400, 300);
    browser.show();
    // A 400 x 300 browser leaves a 380 x 240 area. For 800 x 600 the scale is min(380/800,
    // 240/600) = min(0.475, 0.4) = 0.4, which gives 320 x 240.
    QVERIFY(TestFolder::writeFile("DE/1001a.gif", gif(800, 600)));
    browser.sourceChanged(fileUrl("DE/1001a.gif"));
    QVERIFY(links->links().isEmpty());
    QVERIFY(!browser.movieLabel()->isHidden());
    QVERIFY(!browser.speedSlider()->isHidden());
    QVERIFY(browser.pageView()->isHidden());
    // The search field's parent is hidden too, so the head's search input is out of reach while an
    // animation plays.
    QVERIFY(browser.searchField()->parentWidget()->isHidden());
    QCOMPARE(browser.animation()->state(), QMovie::Running);
    // Fits 380 x 240: the height decides, the proportions stay.
    QCOMPARE(browser.movieLabel()->size(), QSize(320, 240));
    // Resizing recomputes the size: 820 x 660 leaves exactly 800 x 600, the animation's own size,
    // so the scale is 1.
    browser.resize(820, 660);
    QCOMPARE(browser.movieLabel()->size(), QSize(800, 600));
}

void TestReglementBrowser::backDuringAnimationReturnsToTheSavedPosition()
{
    ReglementBrowser browser(nullptr);
    browser.resize(500, 400);
    browser.show();
    QVERIFY(TestFolder::writeFile("DE/zweite.html", "<p>Zweite Seite</p>"));
    QVERIFY(TestFolder::writeFile("DE/1001a.gif", gif(100, 80)));
    // The browser starts on the ruleset page. Visiting zweite.html and coming back builds two
    // history entries before the animation opens.
    const QUrl rulesetPageUrl = browser.pageView()->source();
    browser.setSource(fileUrl("DE/zweite.html"));
    browser.setSource(rulesetPageUrl);
    QScrollBar* scroll = browser.pageView()->verticalScrollBar();
    // The position 150 is saved when the animation covers the page. Setting 0 afterwards moves the
    // hidden page's scroll bar, and back must restore 150 rather than keep 0.
    scroll->setValue(150);
    browser.sourceChanged(fileUrl("DE/1001a.gif"));
    scroll->setValue(0);
    // The first back only closes the animation and returns to the page it covered, without a
    // history step. The second back then moves in history to zweite.html.
    browser.back();
    QVERIFY(!browser.pageView()->isHidden());
    QVERIFY(browser.movieLabel()->isHidden());
    QVERIFY(browser.speedSlider()->isHidden());
    QCOMPARE(scroll->value(), 150);
    QCOMPARE(browser.pageView()->source(), rulesetPageUrl);
    browser.back();
    QCOMPARE(browser.pageView()->source(), fileUrl("DE/zweite.html"));
}

void TestReglementBrowser::speedIsAtLeastOnePercent_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("played");
    QTest::newRow("slider minimum") << 30 << 30;
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("below zero") << -5 << 1;
}

void TestReglementBrowser::speedIsAtLeastOnePercent()
{
    QFETCH(int, speed);
    QFETCH(int, played);
    ReglementBrowser browser(nullptr);
    // setSpeed clamps to at least 1: 30 passes through unchanged, while 0 and -5 both become 1.
    browser.setSpeed(speed);
    QCOMPARE(browser.animation()->speed(), played);
}

// The page lies below the back, forward and search inputs of the head.
void TestReglementBrowser::theTabKeyGoesThroughTheHeadBeforeThePage()
{
    ReglementBrowser browser(nullptr);
    browser.show();
    QList<QWidget*> chain;
    // Walks the focus chain from the browser round to itself and keeps only visible widgets that
    // accept tab focus, which is the order the Tab key visits.
    for (QWidget* next = browser.nextInFocusChain(); next != &browser;
         next = next->nextInFocusChain()) {
        if (next->isVisible() && next->focusPolicy() & Qt::TabFocus)
            chain << next;
    }
    const int page = chain.indexOf(browser.pageView());
    QVERIFY(page >= 0);
    // Each widget before the page in the chain must have its top edge, mapped into the browser,
    // above the page's top; each widget after it must not.
    for (int i = 0; i < chain.size(); ++i) {
        if (i != page)
            QVERIFY2((chain.at(i)->mapTo(&browser, QPoint()).y() < browser.pageView()->y()) ==
                         (i < page),
                     chain.at(i)->metaObject()->className());
    }
}

// Lines are trimmed, and the first empty or all-blank line ends the list. A blank first line
// therefore opens nothing, and the third row never reaches b.pdf.
void TestReglementBrowser::urlFileOpensItsLinesUpToTheFirstBlank_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("two lines") << QByteArray(
                                      "https://uci.invalid/a.pdf\n  https://uci.invalid/b.pdf  \n")
                               << QStringList{"https://uci.invalid/a.pdf",
                                              "https://uci.invalid/b.pdf"};
    QTest::newRow("blank first line")
        << QByteArray("\nhttps://uci.invalid/a.pdf\n") << QStringList();
    QTest::newRow("ends at a blank line")
        << QByteArray("https://uci.invalid/a.pdf\n   \nhttps://uci.invalid/b.pdf\n")
        << QStringList{"https://uci.invalid/a.pdf"};
}

void TestReglementBrowser::urlFileOpensItsLinesUpToTheFirstBlank()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, opened);
    QVERIFY(TestFolder::writeFile("DE/Reglement.url", contents));
    ReglementBrowser browser(nullptr);
    // Here choice 1 leads to Reglement.url; in the other PDF tests, choice 0 leads to Einrad.url.
    environment->queueChoice(1);
    browser.pdf();
    QStringList links;
    for (const QUrl& url : this->links->links())
        links << url.toString();
    QCOMPARE(links, opened);
    const QList<OrvoMessageBox::Shown> boxes = environment->boxes();
    QCOMPARE(boxes.size(), 1 + opened.size());
    QCOMPARE(boxes.first().text, QStringLiteral("Reglement"));
    QCOMPARE(boxes.first().pictures.size(), 2);
    for (int i = 1; i < boxes.size(); ++i) {
        QVERIFY(boxes.at(i).text.contains(
            QDir::current().absoluteFilePath("DE/" + QUrl(opened.at(i - 1)).fileName())));
    }
}

void TestReglementBrowser::localCopyIsOpenedFirst()
{
    QVERIFY(TestFolder::writeFile("DE/Einrad.url", "https://uci.invalid/einrad.pdf\n"));
    // A local einrad.pdf beside the URL file is opened as a file URL instead of the web address,
    // and no further box appears.
    QVERIFY(TestFolder::writeFile("DE/einrad.pdf", "%PDF-1.4"));
    ReglementBrowser browser(nullptr);
    environment->queueChoice(0);
    browser.pdf();
    QCOMPARE(links->links(), QList<QUrl>{fileUrl("DE/einrad.pdf")});
    QCOMPARE(environment->boxes().size(), 1);
}

void TestReglementBrowser::urlFileIsFoundInTheGbFolder()
{
    // No DE copy exists, so the URL file is taken from the GB folder and its address is opened
    // directly.
    QVERIFY(TestFolder::writeFile("GB/Einrad.url", "https://uci.invalid/unicycle.html\n"));
    ReglementBrowser browser(nullptr);
    environment->queueChoice(0);
    browser.pdf();
    QCOMPARE(links->links(), QList<QUrl>{QUrl("https://uci.invalid/unicycle.html")});
    QCOMPARE(environment->boxes().size(), 1);
}

void TestReglementBrowser::noUrlFileGivesTheBox()
{
    // With choice 1, and no Reglement.url in DE or GB, nothing opens and the last box says that
    // the PDF is not available for the chosen language.
    QVERIFY(TestFolder::writeFile("GB/Einrad.url", "https://uci.invalid/unicycle.pdf\n"));
    ReglementBrowser browser(nullptr);
    environment->queueChoice(1);
    browser.pdf();
    QVERIFY(links->links().isEmpty());
    QCOMPARE(environment->boxTexts().last(),
             QStringLiteral("Das original PDF-Dokument steht für die gewählte Sprache nicht zur "
                            "Verfügung.<br>"));
}

void TestReglementBrowser::shippedPageHoldsAnAnchorPerFigure()
{
    // Switches to the program directory to reach the shipped files; cleanup restores the start
    // directory afterwards.
    QVERIFY(QDir::setCurrent(PROGRAM_DIR));
    ReglementDB ruleset;
    QVERIFY(ruleset.open("DE/Reglement.ldb", true));
    QSet<QString> figures;
    // Collects the numbers of all figures of kinds 1 to 7 from the shipped German ruleset
    // database.
    for (DISZIPLINART kind = 1; kind <= 7; ++kind) {
        QList<ACFigure> list;
        ACFigureQuery query;
        query.disci = kind;
        QVERIFY(ruleset.getUebungen(list, &query));
        for (const ACFigure& figure : list)
            figures << figure.number.toString();
    }
    QVERIFY(figures.contains("1001a"));

    ReglementBrowser browser(nullptr);
    QSet<QString> anchors;
    // Gathers every anchor name in the shipped page's document. The set comparison fails both on a
    // figure without an anchor and on an anchor without a figure.
    for (QTextBlock block = browser.pageView()->document()->begin(); block.isValid();
         block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            for (const QString& name : fragment.fragment().charFormat().anchorNames())
                anchors << name;
        }
    }
    QCOMPARE(anchors, figures);
    QVERIFY(browser.pageView()->toPlainText().contains("Reitsitz HR."));
}

QTEST_MAIN(TestReglementBrowser)
#include "tst_ReglementBrowser.moc"
