/*
 * Tests the message box seam in two modes: scripted, where each box is recorded in shown() and
 * answered from queued answers, choices and check box states or else from its default, and real,
 * where an actual dialog appears and a DialogCloser answers or closes it. ProgramEnd::ask puts the
 * program at its end until withdraw: boxes then wait for nobody, log their title and text as a
 * warning and take the answer that begins nothing. init resets the seam and turns scripting on
 * before each test, so a test that switches to real boxes is undone by the next init. The helpers
 * in the anonymous namespace show one text through each kind of box and measure or read a real box
 * while it stands.
 */
#include "support/DialogCloser.h"

#include "storage/OrvoClock.h"
#include "storage/OrvoMessageBox.h"
#include "storage/ProgramEnd.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {
// Rich text that Qt would take for plain text: an outside name escaped, and
// no tag.
const QString escapedText = QStringLiteral("Verein Müller &amp; &quot;Söhne&quot;");
// What escapedText reads as once rendered as rich text: the entities become the ampersand and the
// quotes.
const QString readText = QStringLiteral("Verein Müller & \"Söhne\"");

// Shows the text through the seam's function of the name.
void showThrough(const QString& function, const QString& text)
{
    // Only askWithOptions uses options, given detailed text so its box has a details part; ok
    // takes askInteger's acceptance and is not read. A name not listed shows nothing.
    OrvoMessageBox::Options options;
    bool ok = false;
    if (function == "ask")
        OrvoMessageBox::ask(nullptr, QMessageBox::Warning, "T", text);
    else if (function == "askWithOptions") {
        options.detailedText = "Einzelheiten";
        OrvoMessageBox::askWithOptions(nullptr, QMessageBox::Warning, "T", text, options);
    } else if (function == "choose")
        OrvoMessageBox::choose(nullptr, QMessageBox::Warning, "T", text, {"Eins"});
    else if (function == "chooseOrCancel")
        OrvoMessageBox::chooseOrCancel(nullptr, QMessageBox::Warning, "T", text, {"Eins"});
    else if (function == "about")
        OrvoMessageBox::about(nullptr, "T", text);
    else if (function == "askInteger")
        OrvoMessageBox::askInteger(nullptr, "T", text, 1, 9, 1, &ok);
}

// One row per box function, tagged with its name, for every test that must hold for all six.
void addFunctionRows()
{
    QTest::addColumn<QString>("function");
    for (const char* function :
         {"ask", "askWithOptions", "choose", "chooseOrCancel", "about", "askInteger"})
        QTest::newRow(function) << QString(function);
}

// Whether the box lies on its screen with every button inside it, and whether
// its text scrolls; with BOX_PICTURES set, keeps a picture of the box in that
// folder for a person to look at.
struct BoxLook
{
    bool onScreen = false;
    bool buttonsInside = false;
    bool scrolls = false;

    void take(QWidget& box, const QString& name)
    {
        // Details make the box taller: they are shown before it is measured.
        for (QPushButton* button : box.findChildren<QPushButton*>()) {
            // Matched by its start, since Qt's label for this button carries trailing dots.
            if (button->text().startsWith("Show Details"))
                button->click();
        }
        // The frame, title bar included, must fit inside the screen area not taken by panels.
        onScreen = box.screen()->availableGeometry().contains(box.frameGeometry());
        buttonsInside = true;
        // Each visible button's rectangle, mapped into the box's own coordinates, must lie inside
        // the box; a hidden button does not count.
        for (const QAbstractButton* button : box.findChildren<QPushButton*>()) {
            const QRect place(button->mapTo(&box, QPoint()), button->size());
            buttonsInside = buttonsInside && (!button->isVisible() || box.rect().contains(place));
        }
        const auto* area = box.findChild<QScrollArea*>();
        // Scrolling means the box has a scroll area whose vertical bar is shown; with no scroll
        // area the text does not scroll.
        scrolls = area && area->verticalScrollBar()->isVisible();
        const QString folder = qEnvironmentVariable("BOX_PICTURES");
        if (!folder.isEmpty())
            box.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

// The format of the label that shows the text in the next modal dialog; the
// dialog is closed once it is read.
class ShownFormat
{
public:
    // Must be built before the box is shown: the zero timer fires only once the dialog's own event
    // loop runs, and then finds the dialog as the active modal widget.
    explicit ShownFormat(const QString& text)
    {
        QTimer::singleShot(0, [this, text] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // No modal dialog means nothing was shown; format then stays AutoText, which the
            // caller's check refuses.
            if (!dialog)
                return;
            for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                // Only a label carrying exactly the given text is read, so other labels of the box
                // cannot set the format.
                if (label->text() == text)
                    format = label->textFormat();
            }
            // Rejecting ends the dialog's loop so that the call which showed it returns.
            dialog->reject();
        });
    }
    Qt::TextFormat format = Qt::AutoText;
};
} // namespace

class TestOrvoMessageBox : public QObject
{
    Q_OBJECT

private slots:
    // Every test relies on starting scripted with shown() empty, as its at(0) checks assume.
    void init()
    {
        OrvoMessageBox::reset();
        OrvoMessageBox::setScripted(true);
    }

    void scriptedAnswersAreTakenInOrderThenDefault()
    {
        // One Yes queued: the first question takes it, the second finds the queue empty and falls
        // to its default No, and the third names true as its default. All three are recorded in
        // order with the question icon.
        OrvoMessageBox::queueAnswer(QMessageBox::Yes);
        QVERIFY(OrvoMessageBox::question(nullptr, "Titel", "Erste Frage?"));
        QVERIFY(!OrvoMessageBox::question(nullptr, "Titel", "Zweite Frage?"));
        QVERIFY(OrvoMessageBox::question(nullptr, "Titel", "Dritte Frage?", true));

        const auto shown = OrvoMessageBox::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0).title, QString("Titel"));
        QCOMPARE(shown.at(1).text, QString("Zweite Frage?"));
        QCOMPARE(shown.at(2).icon, QMessageBox::Question);
    }

    void choiceReturnsQueuedIndexAndRecordsButtonTexts()
    {
        // A queued index picks that button; the second call has none queued and falls to its
        // default index 1. The record keeps the button texts in order.
        OrvoMessageBox::queueChoice(2);
        const int chosen = OrvoMessageBox::choose(nullptr, QMessageBox::Warning, "T", "Text",
                                                  {"Eins", "Zwei", "Drei"}, 0);
        QCOMPARE(chosen, 2);
        QCOMPARE(OrvoMessageBox::shown().at(0).buttons, QStringList({"Eins", "Zwei", "Drei"}));
        QCOMPARE(OrvoMessageBox::choose(nullptr, QMessageBox::Warning, "T", "Text", {"A", "B"}, 1),
                 1);
    }

    void choiceBesideCancelDefaultsToCancel()
    {
        // With one choice and nothing queued the answer is -1; the record of the second box lists
        // both texts and then a third entry the seam adds for its own button.
        QCOMPARE(OrvoMessageBox::chooseOrCancel(nullptr, QMessageBox::Question, "T", "Text",
                                                {"überschreiben"}),
                 -1);
        OrvoMessageBox::queueChoice(0);
        QCOMPARE(OrvoMessageBox::chooseOrCancel(nullptr, QMessageBox::Question, "T", "Text",
                                                {"überschreiben", "neu anlegen"}),
                 0);
        QCOMPARE(OrvoMessageBox::shown().at(1).buttons,
                 QStringList({"überschreiben", "neu anlegen", "400000"}));
    }

    void withoutDefaultTheLowestButtonAnswers()
    {
        // No default and nothing queued: the answer is the button with the lower enum value, Ok
        // rather than Cancel.
        QCOMPARE(OrvoMessageBox::ask(nullptr, QMessageBox::Critical, "T", "x",
                                     QMessageBox::Ok | QMessageBox::Cancel),
                 QMessageBox::Ok);
    }

    void pictureButtonsAreRecordedAndUnansweredMeansNoChoice()
    {
        QPixmap picture(64, 64);
        picture.fill(Qt::red);
        const QList<QIcon> pictures{QIcon(picture), QIcon(picture)};
        // Picture buttons with empty texts, no default and nothing queued answer -1; the record of
        // the first call keeps the empty texts and both pictures, not null.
        QCOMPARE(OrvoMessageBox::chooseWithPictures(nullptr, QMessageBox::Question, "T", "Welche?",
                                                    pictures, {"", ""}, QSize(64, 64)),
                 -1);
        OrvoMessageBox::queueChoice(1);
        QCOMPARE(OrvoMessageBox::chooseWithPictures(nullptr, QMessageBox::Question, "T", "Welche?",
                                                    pictures, {"", ""}, QSize(64, 64)),
                 1);
        const auto shown = OrvoMessageBox::shown().at(0);
        QCOMPARE(shown.buttons, QStringList({"", ""}));
        QCOMPARE(shown.pictures.size(), 2);
        QVERIFY(!shown.pictures.at(1).isNull());
    }

    void pictureButtonsOfARealBoxAnswerByTheirText()
    {
        OrvoMessageBox::setScripted(false);
        QPixmap picture(16, 16);
        picture.fill(Qt::blue);
        // The closer is given the text Zwei, and the answer 1 shows that the second picture button
        // was pressed; T is the only title it saw.
        DialogCloser closer(QString("Zwei"));
        QCOMPARE(OrvoMessageBox::chooseWithPictures(nullptr, QMessageBox::Question, "T", "Welche?",
                                                    {QIcon(picture), QIcon(picture)},
                                                    {"Eins", "Zwei"}, QSize(), 0),
                 1);
        QCOMPARE(closer.titles(), QStringList({"T"}));
    }

    void checkBoxStateComesFromTheScriptOrStays_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<int>("queued"); // -1: nothing queued
        QTest::addColumn<bool>("after");
        QTest::newRow("kept unticked") << false << -1 << false;
        QTest::newRow("kept ticked") << true << -1 << true;
        QTest::newRow("ticked") << false << 1 << true;
        QTest::newRow("unticked") << true << 0 << false;
    }

    void checkBoxStateComesFromTheScriptOrStays()
    {
        QFETCH(bool, before);
        QFETCH(int, queued);
        QFETCH(bool, after);
        // queued -1 leaves the script empty, so the box keeps the state passed in; 1 or 0 queues
        // ticked or unticked.
        if (queued >= 0)
            OrvoMessageBox::queueCheckBox(queued == 1);
        bool checked = before;
        // An information box with no buttons given answers Ok; the new state is written back into
        // checked and recorded with the box.
        QCOMPARE(OrvoMessageBox::askWithCheckBox(nullptr, QMessageBox::Information, "Leser",
                                                 "Unvollständig", "nicht erneut informieren.",
                                                 checked),
                 QMessageBox::Ok);
        QCOMPARE(checked, after);
        const auto shown = OrvoMessageBox::shown().at(0);
        QCOMPARE(shown.checkBoxText, QString("nicht erneut informieren."));
        QCOMPARE(shown.checkBoxChecked, after);
        QVERIFY(shown.blocking);
    }

    void checkBoxOfARealBoxKeepsItsStateWhenNotClicked()
    {
        OrvoMessageBox::setScripted(false);
        // Answering with the No button leaves the check box untouched, so checked stays true.
        DialogCloser closer(QString("No"));
        bool checked = true;
        QCOMPARE(OrvoMessageBox::askWithCheckBox(
                     nullptr, QMessageBox::Question, "T", "Frage?", "merken", checked,
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
                 QMessageBox::No);
        QVERIFY(checked);
    }

    void everyBoxIsRecordedAsRichTextAndReadRendered_data() { addFunctionRows(); }

    void everyBoxIsRecordedAsRichTextAndReadRendered()
    {
        QFETCH(QString, function);
        // Every function records the text exactly as given and as rich text, and reading() renders
        // it, turning the entities into the ampersand and quotes.
        showThrough(function, escapedText);
        const OrvoMessageBox::Shown box = OrvoMessageBox::shown().at(0);
        QCOMPARE(box.text, escapedText);
        QCOMPARE(box.format, Qt::RichText);
        QCOMPARE(box.reading(), readText);
    }

    void afterTheEndNoBoxWaits_data() { addFunctionRows(); }

    // Once the program is asked to end, nobody may be there to answer: a real
    // box is not shown and waits for nobody, what it says goes to the debug
    // log (and to standard error); scripted, it is recorded as a box that did
    // not wait, and the answer queued is left for a later box.
    void afterTheEndNoBoxWaits()
    {
        QFETCH(QString, function);
        ProgramEnd::ask();
        // The guard withdraws the end even when a check fails, so later tests do not start at the
        // end; it is dismissed below once the end is withdrawn by hand.
        auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        const QRegularExpression logged(QRegularExpression::escape("T: " + readText));
        OrvoMessageBox::setScripted(false);
        DialogCloser closer(true);
        // The warning must appear once per show; the escaped pattern matches the title and reading
        // as literal text.
        QTest::ignoreMessage(QtWarningMsg, logged);
        showThrough(function, escapedText);
        // No dialog reached the closer: the real box was never shown.
        QCOMPARE(closer.closedCount(), 0);
        OrvoMessageBox::setScripted(true);
        // This Yes must outlast the box shown at the end, which takes no answer from the queue.
        OrvoMessageBox::queueAnswer(QMessageBox::Yes);
        QTest::ignoreMessage(QtWarningMsg, logged);
        showThrough(function, escapedText);
        const QList<OrvoMessageBox::Shown> shown = OrvoMessageBox::shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY(!shown.first().blocking);
        QCOMPARE(shown.first().reading(), readText);
        noEnd.dismiss();
        ProgramEnd::withdraw();
        // Withdrawn, the next question takes the Yes still queued.
        QVERIFY(OrvoMessageBox::question(nullptr, "T", "Frage?"));
    }

    // Each row gives the buttons, the default, the caller's keeping button (NoButton for none) and
    // the answer at the end: Yes/No with Yes the default answers No, Ok/Cancel answers Cancel. A
    // keeping button wins even when the box does not show it, so Yes/No with Cancel kept answers
    // Cancel.
    void nobodysAnswerBeginsNothing_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("keepingButton");
        QTest::addColumn<int>("answer");
        using B = QMessageBox;
        QTest::newRow("Yes/No, Yes the default")
            << int(B::Yes | B::No) << int(B::Yes) << int(B::NoButton) << int(B::No);
        QTest::newRow("Yes/No without a default")
            << int(B::Yes | B::No) << int(B::NoButton) << int(B::NoButton) << int(B::No);
        QTest::newRow("Ok/Cancel, Ok the default")
            << int(B::Ok | B::Cancel) << int(B::Ok) << int(B::NoButton) << int(B::Cancel);
        QTest::newRow("Yes/No/Cancel")
            << int(B::Yes | B::No | B::Cancel) << int(B::Yes) << int(B::NoButton) << int(B::Cancel);
        QTest::newRow("Yes/Abort")
            << int(B::Yes | B::Abort) << int(B::Yes) << int(B::NoButton) << int(B::Abort);
        QTest::newRow("Retry/Cancel")
            << int(B::Retry | B::Cancel) << int(B::NoButton) << int(B::NoButton) << int(B::Cancel);
        // Without a button that begins nothing: what Return would answer.
        QTest::newRow("Discard/Retry")
            << int(B::Discard | B::Retry) << int(B::Retry) << int(B::NoButton) << int(B::Retry);
        QTest::newRow("only Ok") << int(B::Ok) << int(B::NoButton) << int(B::NoButton)
                                 << int(B::Ok);
        // The caller names what keeps the user's data, or "nothing" with an
        // answer its box does not show.
        QTest::newRow("Save kept")
            << int(B::Discard | B::Save) << int(B::Discard) << int(B::Save) << int(B::Save);
        QTest::newRow("Yes/No, nothing")
            << int(B::Yes | B::No) << int(B::Yes) << int(B::Cancel) << int(B::Cancel);
    }

    // A box that nobody answers (the end asked) gives the answer that
    // begins nothing and changes nothing, whatever its default: Cancel,
    // Abort or No; the box is recorded with it. Asked by the user, the
    // default stays what Return answers.
    void nobodysAnswerBeginsNothing()
    {
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, keepingButton);
        QFETCH(int, answer);
        // The keeping button passed to ask and the one put in askWithOptions' options must give
        // the same answer.
        const auto ask = [&] {
            return int(OrvoMessageBox::ask(nullptr, QMessageBox::Question, "T", "Was nun?",
                                           QMessageBox::StandardButtons(buttons),
                                           QMessageBox::StandardButton(defaultButton),
                                           QMessageBox::StandardButton(keepingButton)));
        };
        ProgramEnd::ask();
        auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        QTest::ignoreMessage(QtWarningMsg, "T: Was nun?");
        QCOMPARE(ask(), answer);
        // value(0) gives a default record when none was made, so a missing record fails the
        // comparison instead of crashing.
        QCOMPARE(OrvoMessageBox::shown().value(0).answer, answer);
        OrvoMessageBox::Options options;
        options.keepingButton = QMessageBox::StandardButton(keepingButton);
        QTest::ignoreMessage(QtWarningMsg, "T: Was nun?");
        QCOMPARE(int(OrvoMessageBox::askWithOptions(nullptr, QMessageBox::Question, "T", "Was nun?",
                                                    options, QMessageBox::StandardButtons(buttons),
                                                    QMessageBox::StandardButton(defaultButton))),
                 answer);
        ProgramEnd::withdraw();
        // Once the end is withdrawn, a box with a default answers with it again, scripted and with
        // nothing queued.
        if (defaultButton != QMessageBox::NoButton)
            QCOMPARE(ask(), defaultButton);
    }

    // The caller's own buttons: the seam cannot know which begins nothing,
    // so nobody chooses none of them, whatever the default.
    void nobodyChoosesNoneOfTheCallersButtons()
    {
        ProgramEnd::ask();
        auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        QTest::ignoreMessage(QtWarningMsg, "T: Welche?");
        QCOMPARE(OrvoMessageBox::choose(nullptr, QMessageBox::Question, "T", "Welche?",
                                        {"Eins", "Zwei"}, 1),
                 -1);
        QTest::ignoreMessage(QtWarningMsg, "T: Welche?");
        QCOMPARE(OrvoMessageBox::chooseWithPictures(nullptr, QMessageBox::Question, "T", "Welche?",
                                                    {}, {"Eins", "Zwei"}, QSize(), 0),
                 -1);
        // value(1) is the record of the picture box, the second shown.
        QCOMPARE(OrvoMessageBox::shown().value(1).answer, -1);
    }

    // What only tells (a save that failed) was held back from the user for
    // the end; once a refused close withdraws it, the user is there and is
    // shown it, once. A question is not: nobody's answer decided it.
    void whatTheEndHeldBackIsShownOnceItIsWithdrawn()
    {
        ProgramEnd::ask();
        auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        OrvoMessageBox::ask(nullptr, QMessageBox::Critical, "T", "Nicht gespeichert");
        OrvoMessageBox::question(nullptr, "T", "Frage?");
        OrvoMessageBox::chooseOrCancel(nullptr, QMessageBox::Question, "T", "Welche?", {"Eins"});
        ProgramEnd::withdraw();
        // Clearing after withdraw leaves only what showHeldBack shows; calling it twice proves the
        // held-back box is shown once and then dropped.
        OrvoMessageBox::clearShown();
        OrvoMessageBox::showHeldBack(nullptr);
        OrvoMessageBox::showHeldBack(nullptr);
        const QList<OrvoMessageBox::Shown> shown = OrvoMessageBox::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, QString("Nicht gespeichert"));
        QCOMPARE(shown.first().icon, QMessageBox::Critical);
        QVERIFY(shown.first().blocking);
    }

    void aBoxStandingAtTheEndIsToldAsItCloses_data() { addFunctionRows(); }

    // The end asked while a real box stands (a report, as a session logs
    // out) closes it unread: what it said goes to the debug log (and to
    // standard error) as that of a box not shown.
    void aBoxStandingAtTheEndIsToldAsItCloses()
    {
        QFETCH(QString, function);
        // The guard withdraws the end that the look function asks for, since the test body never
        // withdraws it.
        auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        OrvoMessageBox::setScripted(false);
        DialogCloser closer(false);
        // The end is asked from inside the standing dialog, after it has appeared, which is the
        // case under test.
        closer.setLook([](QDialog&) { ProgramEnd::ask(); });
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QRegularExpression::escape("T: " + readText)));
        showThrough(function, escapedText);
        // Exactly one dialog stood and was closed.
        QCOMPARE(closer.closedCount(), 1);
        OrvoMessageBox::setScripted(true);
    }

    void realBoxesShowRichTextWhateverTheirFirstLine_data() { addFunctionRows(); }

    void realBoxesShowRichTextWhateverTheirFirstLine()
    {
        QFETCH(QString, function);
        OrvoMessageBox::setScripted(false);
        // Built before the box so its timer reads the label while the real dialog waits.
        const ShownFormat shown(escapedText);
        showThrough(function, escapedText);
        QCOMPARE(shown.format, Qt::RichText);
    }

    // Plain text stays as written; rich text loses its tags and entities and turns br into a line
    // feed. AutoText is guessed as Qt guesses, from the first line only, so a tag on the second
    // line leaves the text plain.
    void readingRendersTheFormatAsQtDoes_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reading");
        QTest::newRow("rich") << int(Qt::RichText) << "a &amp; <b>b</b><br>c"
                              << "a & b\nc";
        QTest::newRow("plain") << int(Qt::PlainText) << "a &amp; <b>b</b>"
                               << "a &amp; <b>b</b>";
        QTest::newRow("guessed plain") << int(Qt::AutoText) << "a &amp; b\n<b>c</b>"
                                       << "a &amp; b\n<b>c</b>";
        QTest::newRow("guessed rich") << int(Qt::AutoText) << "<b>a</b> &amp; b"
                                      << "a & b";
    }

    void readingRendersTheFormatAsQtDoes()
    {
        QFETCH(int, format);
        QFETCH(QString, text);
        OrvoMessageBox::Shown box;
        box.format = Qt::TextFormat(format);
        box.text = text;
        QTEST(box.reading(), "reading");
    }

    void boxShownWithoutBlockingShowsRichTextUnlessItsFormatIsSet_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("shown");
        QTest::newRow("left to Qt") << int(Qt::AutoText) << int(Qt::RichText);
        QTest::newRow("plain") << int(Qt::PlainText) << int(Qt::PlainText);
        QTest::newRow("rich") << int(Qt::RichText) << int(Qt::RichText);
    }

    // showWithoutBlocking turns a box left to Qt's guess into rich text but keeps a format set by
    // the caller; the record carries the format the box ended with.
    void boxShownWithoutBlockingShowsRichTextUnlessItsFormatIsSet()
    {
        QFETCH(int, given);
        QFETCH(int, shown);
        QMessageBox box(QMessageBox::Information, "Hinweis", "a &amp; b", QMessageBox::Ok);
        box.setTextFormat(Qt::TextFormat(given));
        OrvoMessageBox::showWithoutBlocking(&box);
        QCOMPARE(int(box.textFormat()), shown);
        QCOMPARE(int(OrvoMessageBox::shown().at(0).format), shown);
    }

    void boxShownWithoutBlockingIsRecordedAsSuch()
    {
        // Scripted, the box is recorded instead of shown and marked as not blocking; a box given
        // no buttons is recorded with Ok, as its number in hex.
        QMessageBox box(QMessageBox::Information, "Hinweis", "Neu starten", QMessageBox::NoButton);
        OrvoMessageBox::showWithoutBlocking(&box);
        QVERIFY(!box.isVisible());
        const auto shown = OrvoMessageBox::shown().at(0);
        QVERIFY(!shown.blocking);
        QCOMPARE(shown.title, QString("Hinweis"));
        QCOMPARE(shown.text, QString("Neu starten"));
        QCOMPARE(shown.buttons, QStringList({QString::number(QMessageBox::Ok, 16)}));
    }

    void realBoxShownWithoutBlockingReturnsAtOnce()
    {
        // Not scripted, the box appears without being modal, the call returns while it stands, and
        // nothing is recorded.
        OrvoMessageBox::setScripted(false);
        QMessageBox box(QMessageBox::Information, "Hinweis", "Neu starten", QMessageBox::NoButton);
        OrvoMessageBox::showWithoutBlocking(&box);
        QVERIFY(box.isVisible());
        QVERIFY(!box.isModal());
        QVERIFY(OrvoMessageBox::shown().isEmpty());
    }

    // A report of 700 clubs, or a short one; in the platform's font, at 9 and
    // 12 points, and naming a club of 70 characters in every line.
    void aLongTextScrollsInsideABoxOnTheScreen_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("nameLength");
        for (const char* function : {"ask", "askWithOptions", "choose", "chooseOrCancel", "about",
                                     "showWithoutBlocking"}) {
            // points 0 keeps the application font and nameLength 0 gives an empty name; askInteger
            // only gets short texts.
            QTest::addRow("%s long", function) << QString(function) << 700 << 0 << 0;
            QTest::addRow("%s short", function) << QString(function) << 3 << 0 << 0;
        }
        for (int points : {9, 12}) {
            QTest::addRow("%d pt long", points) << "ask" << 700 << points << 0;
            QTest::addRow("%d pt short", points) << "ask" << 3 << points << 0;
        }
        QTest::newRow("long names") << "ask" << 700 << 0 << 70;
        QTest::newRow("long name short") << "ask" << 3 << 0 << 70;
        QTest::newRow("askInteger short") << "askInteger" << 3 << 0 << 0;
        QTest::newRow("askInteger long names") << "askInteger" << 3 << 0 << 70;
    }

    void aLongTextScrollsInsideABoxOnTheScreen()
    {
        QFETCH(QString, function);
        QFETCH(int, lines);
        QFETCH(int, points);
        QFETCH(int, nameLength);
        const QFont font = QApplication::font();
        // Set for the whole application so that the box built inside the call picks it up.
        if (points > 0)
            QApplication::setFont(QFont(font.family(), points));
        const QString name =
            QString("Radsportverein Musterstadt Kunstradabteilung 1905 e.V. Oberwiesenfeld-Süd")
                .left(nameLength);
        QStringList report;
        for (int i = 1; i <= lines; ++i)
            report << QString("Verein <b>%1 %2</b> neu angelegt").arg(name).arg(i);
        const QString text = report.join("<br>");
        OrvoMessageBox::setScripted(false);
        // The row's tag with dashes names the picture kept when BOX_PICTURES is set.
        const QString picture = QString(QTest::currentDataTag()).replace(' ', '-');
        BoxLook look;
        if (function == "showWithoutBlocking") {
            QMessageBox box(QMessageBox::Information, "Import", text, QMessageBox::Ok);
            OrvoMessageBox::showWithoutBlocking(&box);
            // Nothing closes this box, so the look is taken once it is on screen; the box goes
            // away with the local.
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            look.take(box, picture);
        } else {
            DialogCloser closer(false);
            // The look is taken from inside the standing dialog, which the closer then closes.
            closer.setLook([&look, &picture](QDialog& box) { look.take(box, picture); });
            showThrough(function, text);
            QCOMPARE(closer.closedCount(), 1);
        }
        // The font is put back before the checks, so a failing check cannot leave a changed font
        // to later tests.
        QApplication::setFont(font);
        QVERIFY(look.onScreen);
        QVERIFY(look.buttonsInside);
        // 700 lines must scroll inside the box and 3 must not.
        QCOMPARE(look.scrolls, lines > 100);
    }

    void integerQuestionTakesQueuedNumberInRange_data()
    {
        QTest::addColumn<bool>("queued");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("value");
        // A queued choice is the number typed; a number outside 100..399 cancels, and so does an
        // empty queue, each giving ok false and value 0.
        QTest::newRow("in range") << true << 250 << true << 250;
        QTest::newRow("lowest") << true << 100 << true << 100;
        QTest::newRow("below range cancels") << true << 99 << false << 0;
        QTest::newRow("above range cancels") << true << 400 << false << 0;
        QTest::newRow("nothing queued cancels") << false << 0 << false << 0;
    }

    void integerQuestionTakesQueuedNumberInRange()
    {
        QFETCH(bool, queued);
        QFETCH(int, answer);
        if (queued)
            OrvoMessageBox::queueChoice(answer);
        bool ok = false;
        const int value =
            OrvoMessageBox::askInteger(nullptr, "Nummer", "Welche?", 100, 399, 1, &ok);
        QTEST(ok, "accepted");
        QTEST(value, "value");
        QCOMPARE(OrvoMessageBox::shown().at(0).text, QString("Welche?"));
        // The record stores the range as its one button text.
        QCOMPARE(OrvoMessageBox::shown().at(0).buttons, QStringList("100..399"));
    }

    void clockCanBeFixed()
    {
        // A fixed day sets both today and now's date; an invalid date lifts the fix and the real
        // date returns.
        OrvoClock::setToday(QDate(2026, 3, 1));
        QCOMPARE(OrvoClock::today(), QDate(2026, 3, 1));
        QCOMPARE(OrvoClock::now().date(), QDate(2026, 3, 1));
        OrvoClock::setToday(QDate());
        QCOMPARE(OrvoClock::today(), QDate::currentDate());
    }
};

QTEST_MAIN(TestOrvoMessageBox)
#include "tst_OrvoMessageBox.moc"
