#pragma once

#include <QIcon>
#include <QList>
#include <QMessageBox>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// The one way the program shows a modal message or asks a question.
// The text of every box (and the label of askInteger) is rich text, whatever
// its first line looks like: outside text goes in through asRichText
// (storage/OrvoHelpers), which escapes it and keeps its white space, and
// lines break with <br>. Titles, button, check box and details texts are
// plain. A box of any length lies on its screen with its buttons in reach: a
// text taller than the screen has room for scrolls inside the box
// (storage/MessageBoxFit). A box never has the busy box as its parent, which
// goes while the box runs its event loop: it stands over the window below
// (BusyState::parentBesideBox). Tests switch it to scripted mode: nothing is
// shown, the answers come from a queue (or the default when the queue is
// empty) and every box is recorded. Without a GUI application the text goes
// to the debug log as the user would read it, and the box answers as nobody
// answers it. Once the program is asked to end (a termination signal,
// storage/ProgramEnd) nobody may be there to answer: no box is shown or
// waits, its text goes to the debug log and to standard error, and it
// answers as nobody answers it. Nobody's answer begins nothing and changes
// nothing: the box's Cancel, else its Abort, else its No (no number for
// askInteger, no choice, -1, for the caller's own buttons); where that would
// give up the user's data, the answer the caller names as the one that
// keeps things as they are (keepingButton: a close question keeps the
// editor, a removed record's edits are stored anew). A caller whose every
// button begins something names an answer its box does not show (Cancel
// for a Yes/No box), which it takes for "nothing": a setting nobody chose
// is not stored, and the question comes again. A box without such a button
// answers its default, else its lowest (the one button of a box that only
// tells). Scripted, the box is recorded as not blocking, with its answer,
// and takes no queued answer. A box that stands when the end is asked is
// closed unread (ApplicationWindow) and answers the same, never "no
// button". A box that only tells (one button) and was not read for the end
// is held back: should a refused close withdraw the end, the program runs
// on, and showHeldBack shows it then, over the window it was about.
class OrvoMessageBox
{
public:
    struct Shown
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        // How the text is shown: rich text, but for a caller's box shown
        // without blocking that was given another format.
        Qt::TextFormat format = Qt::RichText;
        QStringList buttons;
        // Pictures of the buttons, in button order, for boxes that show them.
        QList<QIcon> pictures;
        QString checkBoxText;
        bool checkBoxChecked = false;
        QString detailedText;
        // False for a box that was shown without waiting for an answer.
        bool blocking = true;
        // What a box that nobody answered (the end was asked) answered: a
        // standard button, the index of the caller's button (-1 for none,
        // as for askInteger's number).
        int answer = 0;

        // The text as the user reads it in the box: rich text rendered (tags
        // gone, entities resolved, <br> a line break), plain text as it is;
        // for Qt::AutoText whichever of the two Qt takes it for.
        QString reading() const;
    };

    // The extras of a box beyond its text: a check box (shown when its text is
    // not empty; `checked` carries its state in and out) and a details text.
    struct Options
    {
        QString checkBoxText;
        bool checked = false;
        QString detailedText;
        // The answer of the box that nobody answers, as ask's keepingButton.
        QMessageBox::StandardButton keepingButton = QMessageBox::NoButton;
    };

    // Everything scripted mode holds: whether it is on, the answers still
    // queued, the boxes recorded so far and what looks at each box.
    struct Script
    {
        bool scripted = false;
        QList<int> answers;
        QList<bool> checkBoxStates;
        QList<Shown> shown;
        std::function<void(const Shown&)> look;
    };

    static QMessageBox::StandardButton
    ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
        QMessageBox::StandardButton keepingButton = QMessageBox::NoButton);

    // A box with buttons of the caller's own texts; returns the index of the
    // chosen button, -1 when nobody chose.
    static int choose(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text, const QStringList& buttonTexts, int defaultIndex = 0);

    // The same with the standard Cancel button beside the caller's buttons,
    // Cancel being the default; -1 for Cancel or a box closed without a choice.
    static int chooseOrCancel(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                              const QString& text, const QStringList& buttonTexts);

    // A Yes/No question; true for Yes. Once the program is asked to end it
    // answers No, what leaves everything as it is.
    static bool question(QWidget* parent, const QString& title, const QString& text,
                         bool defaultYes = false);

    // Like choose, with a picture on every button (shown at pictureSize when
    // that is valid); a button's text may be empty to show its picture only.
    static int chooseWithPictures(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                  const QString& text, const QList<QIcon>& pictures,
                                  const QStringList& buttonTexts, const QSize& pictureSize,
                                  int defaultIndex = -1);

    // Like ask, with a check box below the text. `checked` gives its state when
    // the box opens and takes the user's state back when it closes.
    static QMessageBox::StandardButton
    askWithCheckBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                    const QString& text, const QString& checkBoxText, bool& checked,
                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    static QMessageBox::StandardButton
    askWithOptions(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                   const QString& text, Options& options,
                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // Qt's about boxes: the program's own text, and Qt's.
    static void about(QWidget* parent, const QString& title, const QString& text);
    static void aboutQt(QWidget* parent, const QString& title);

    // Shows the caller's box and returns at once; the box stays the caller's.
    // A box left to Qt's guess of its format (Qt::AutoText) shows rich text.
    // Scripted, the box is recorded as not blocking and not shown.
    static void showWithoutBlocking(QMessageBox* box);

    // Asks for a whole number from minimum to maximum without a preset value.
    // Sets ok to false when the user cancels. In scripted mode the queued
    // answer is taken (queueChoice); none, or one outside the range, cancels.
    static int askInteger(QWidget* parent, const QString& title, const QString& label, int minimum,
                          int maximum, int step, bool* ok);

    // Shows the boxes that only told and were held back from the user for
    // the end, in their order, and forgets them: the end was withdrawn, and
    // the user is there to read them (a save that failed as the end came).
    // Each stands over the window it was about while that lives, else over
    // the parent given.
    static void showHeldBack(QWidget* parent);

    static void setScripted(bool scripted);
    static bool isScripted();
    static void queueAnswer(QMessageBox::StandardButton answer);
    static void queueChoice(int index);
    // The state the user leaves the next box's check box in; without one
    // queued the check box keeps its state.
    static void queueCheckBox(bool checked);
    static QList<Shown> shown();
    // Scripted, look sees every box as it is recorded, before its answer is
    // taken: what holds while the user reads it.
    static void setScriptedLook(std::function<void(const Shown&)> look);
    static void clearShown();
    static void reset();
    // Lets a test helper put the seam back as it found it.
    static Script script();
    static void restoreScript(const Script& script);
    // For tests, over the whole program: the boxes opened while a
    // transaction held a file's write lock, which no box may (each is
    // logged).
    static int boxesOverWriteLock() { return overWriteLock; }

private:
    static bool hasUserInterface();
    static int nextScriptedAnswer(int fallback);
    static Shown describe(QMessageBox::Icon icon, const QString& title, const QString& text,
                          const QStringList& buttons);
    static void record(const Shown& box);
    // A box of standard buttons, with a check box when `checked` is given.
    static QMessageBox::StandardButton
    askStandard(QWidget* parent, Shown box, QMessageBox::StandardButtons buttons,
                QMessageBox::StandardButton defaultButton, bool* checked,
                QMessageBox::StandardButton keepingButton = QMessageBox::NoButton);
    static void log(const Shown& box);
    // After the end was asked (storage/ProgramEnd): tells the box without
    // showing it; false before.
    static bool toldAtEnd(Shown box, int answer);
    // Runs the box; true when the end was asked while it stood, which closed
    // it unread: what it said is told as that of a box not shown.
    static bool closedAtEnd(QDialog& dialog, const Shown& box);
    static void holdBack(const Shown& box, QMessageBox::StandardButtons buttons, QWidget* parent);
    // To the debug log and to standard error.
    static void tell(const Shown& box);
    static int overWriteLock;
};
