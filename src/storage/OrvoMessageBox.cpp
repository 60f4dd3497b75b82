/*
 * Routes the program's message boxes, choices and number prompts through one seam, which decides
 * for each box whether to tell it at the end, answer it from a test script, log it, or show a real
 * dialog. Most entry points build a Shown with describe and then try toldAtEnd, the scripted
 * queue, the log without a GUI, and a dialog run through closedAtEnd, in that order. The order
 * matters: a box asked for after the end is never recorded as scripted nor shown. The Script from
 * current() and the heldBack list are state shared by every call; reset clears both.
 */
#include "storage/OrvoMessageBox.h"

#include "storage/BusyState.h"
#include "storage/MessageBoxFit.h"
#include "storage/OrvoTransaction.h"
#include "storage/ProgramEnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QInputDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>

#include <cstdio>
#include <utility>

namespace {
// A function-local static, built on first use. Every queue, record and look of scripted mode lives
// here, and script/restoreScript copy it whole.
OrvoMessageBox::Script& current()
{
    static OrvoMessageBox::Script instance;
    return instance;
}

// Names each standard button by its flag value in hex, lowest first. Yes|No gives "4000", "10000".
// These names are what a recorded box lists as its buttons.
QStringList standardButtonNames(QMessageBox::StandardButtons buttons)
{
    QStringList names;
    for (int bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons.testFlag(QMessageBox::StandardButton(bit)))
            names << QString::number(bit, 16);
    }
    return names;
}

// The answer of a box the user answers with Return: its default button,
// else the lowest of its buttons.
QMessageBox::StandardButton fallbackButton(QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
    // Keeps only the lowest set bit (x & -x). Yes|No (0x4000|0x10000) gives Yes; Ok alone gives
    // Ok; no buttons gives NoButton.
    return QMessageBox::StandardButton(int(buttons) & -int(buttons));
}

// The answer of a box that nobody answers: the one the caller named as
// keeping things as they are, else the button that begins nothing and
// changes nothing (Cancel, Abort, No), else what Return would answer (the
// one button of a box that only tells).
QMessageBox::StandardButton unansweredButton(QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton,
                                             QMessageBox::StandardButton keepingButton)
{
    // A caller's keepingButton wins even when the box does not show it. That is how a Yes/No box
    // answers Cancel as "nothing".
    if (keepingButton != QMessageBox::NoButton)
        return keepingButton;
    // The order Cancel, Abort, No fixes which one answers when a box shows several.
    // Retry|Abort|Cancel answers Cancel.
    for (const QMessageBox::StandardButton refusing :
         {QMessageBox::Cancel, QMessageBox::Abort, QMessageBox::No}) {
        if (buttons.testFlag(refusing))
            return refusing;
    }
    return fallbackButton(buttons, defaultButton);
}

bool onlyTells(QMessageBox::StandardButtons buttons)
{
    // True when at most one flag bit is set, so a box with no standard buttons also counts as one
    // that only tells.
    return (int(buttons) & (int(buttons) - 1)) == 0;
}

struct HeldBack
{
    // Kept with blocking false and its end answer. showHeldBack resets both before showing it
    // again.
    OrvoMessageBox::Shown box;
    QMessageBox::StandardButtons buttons;
    // The window the box was about (an editor whose save failed).
    QPointer<QWidget> parent;
};

QList<HeldBack>& heldBack()
{
    // Filled only by holdBack and emptied by showHeldBack or reset. restoreScript does not touch
    // it.
    static QList<HeldBack> boxes;
    return boxes;
}

// Adds the caller's buttons in the action role, with their pictures.
QList<QAbstractButton*> addOwnButtons(QMessageBox& box, const QStringList& buttonTexts,
                                      int defaultIndex, const QList<QIcon>& pictures = {},
                                      const QSize& pictureSize = QSize())
{
    QList<QAbstractButton*> added;
    for (int i = 0; i < buttonTexts.size(); ++i) {
        // ActionRole buttons have no standard value, so callers find the answer by the button's
        // index in the returned list, not by result().
        QPushButton* button = box.addButton(buttonTexts.at(i), QMessageBox::ActionRole);
        if (i < pictures.size())
            button->setIcon(pictures.at(i));
        if (pictureSize.isValid())
            button->setIconSize(pictureSize);
        added << button;
    }
    // An index out of range, such as choose's -1, sets no default, and Qt then picks its own.
    if (defaultIndex >= 0 && defaultIndex < added.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(added.at(defaultIndex)));
    return added;
}
} // namespace

// Grows over the whole run and is never reset, not even by reset(). Tests read it through
// boxesOverWriteLock.
int OrvoMessageBox::overWriteLock = 0;

bool OrvoMessageBox::hasUserInterface()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

OrvoMessageBox::Shown OrvoMessageBox::describe(QMessageBox::Icon icon, const QString& title,
                                               const QString& text, const QStringList& buttons)
{
    // Every other program would wait for the file while the user reads.
    if (OrvoTransaction::writeLocksHeld() > 0) {
        // The box is still described and shown; the count and warning only make the case visible.
        ++overWriteLock;
        qWarning().noquote() << "A box opens while the file's write lock is held:" << title;
    }
    // Format stays RichText, blocking true and answer 0 from the struct's defaults. Callers change
    // these fields afterwards where they differ.
    Shown box;
    box.icon = icon;
    box.title = title;
    box.text = text;
    box.buttons = buttons;
    return box;
}

void OrvoMessageBox::record(const Shown& box)
{
    // Appended before look runs, so look already finds this box at the end of shown().
    current().shown.append(box);
    if (current().look)
        current().look(box);
}

QString OrvoMessageBox::Shown::reading() const
{
    // For AutoText, Qt::mightBeRichText decides, just as the QMessageBox would.
    const bool rich =
        format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich)
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

void OrvoMessageBox::log(const Shown& box)
{
    qWarning().noquote() << box.title + ": " + box.reading();
}

// Once the program is asked to end, nobody may be there to answer: the box
// is not shown, and waits for nobody. What it says goes to the debug log and
// to standard error (which a session's log keeps); scripted, it is recorded
// as a box that did not wait.
bool OrvoMessageBox::toldAtEnd(Shown box, int answer)
{
    if (!ProgramEnd::isAsked())
        return false;
    // The box is taken by value, so these changes reach the record and the log but not the
    // caller's Shown, which holdBack stores as it was built.
    box.blocking = false;
    box.answer = answer;
    if (current().scripted)
        record(box);
    tell(box);
    return true;
}

void OrvoMessageBox::tell(const Shown& box)
{
    log(box);
    // toLocal8Bit matches the terminal's encoding; the title is prefixed as in the debug line.
    const QByteArray line = (box.title + ": " + box.reading()).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

bool OrvoMessageBox::closedAtEnd(QDialog& dialog, const Shown& box)
{
    // Compares the count of end requests before and after exec, so only an end asked while this
    // dialog stood counts. An end asked earlier would have been caught by toldAtEnd.
    const unsigned endsBefore = ProgramEnd::timesAsked();
    dialog.exec();
    if (ProgramEnd::timesAsked() == endsBefore)
        return false;
    tell(box);
    return true;
}

// Only what tells is kept: a question was answered as nobody answers it,
// and its text read later would ask again what is decided.
void OrvoMessageBox::holdBack(const Shown& box, QMessageBox::StandardButtons buttons,
                              QWidget* parent)
{
    if (onlyTells(buttons))
        heldBack().append({box, buttons, parent});
}

void OrvoMessageBox::showHeldBack(QWidget* parent)
{
    // The list is emptied before the loop, so a box held back again while these are shown goes
    // into the fresh list, not into the one being walked.
    const QList<HeldBack> boxes = std::exchange(heldBack(), {});
    for (HeldBack held : boxes) {
        held.box.blocking = true;
        held.box.answer = 0;
        // holdBack only keeps boxes with at most one bit set, so the button set is also that
        // single button, used as the default.
        const auto button = QMessageBox::StandardButton(int(held.buttons));
        askStandard(held.parent ? held.parent.data() : parent, held.box, held.buttons, button,
                    nullptr);
    }
}

int OrvoMessageBox::nextScriptedAnswer(int fallback)
{
    if (current().answers.isEmpty())
        return fallback;
    // The queue is first in, first out, and choices and standard answers share it. A test must
    // queue them in the order the boxes open.
    return current().answers.takeFirst();
}

QMessageBox::StandardButton OrvoMessageBox::ask(QWidget* parent, QMessageBox::Icon icon,
                                                const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton,
                                                QMessageBox::StandardButton keepingButton)
{
    return askStandard(parent, describe(icon, title, text, standardButtonNames(buttons)), buttons,
                       defaultButton, nullptr, keepingButton);
}

QMessageBox::StandardButton OrvoMessageBox::askStandard(QWidget* parent, Shown box,
                                                        QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton,
                                                        bool* checked,
                                                        QMessageBox::StandardButton keepingButton)
{
    // Both answers are worked out up front; fallback serves the scripted default and unanswered
    // serves the end, no GUI and a box closed without a button.
    const QMessageBox::StandardButton fallback = fallbackButton(buttons, defaultButton);
    const QMessageBox::StandardButton unanswered =
        unansweredButton(buttons, defaultButton, keepingButton);
    if (toldAtEnd(box, unanswered)) {
        holdBack(box, buttons, parent);
        return unanswered;
    }
    if (current().scripted) {
        // A queued check box state replaces the caller's; the record then shows the state after
        // that, as the user would leave it.
        if (checked && !current().checkBoxStates.isEmpty())
            *checked = current().checkBoxStates.takeFirst();
        if (checked)
            box.checkBoxChecked = *checked;
        record(box);
        return QMessageBox::StandardButton(nextScriptedAnswer(fallback));
    }
    // Without a GUI, *checked is left as the caller gave it.
    if (!hasUserInterface()) {
        log(box);
        return unanswered;
    }
    QMessageBox shown(box.icon, box.title, box.text, buttons, BusyState::parentBesideBox(parent));
    MessageBoxFit::install(&shown);
    shown.setTextFormat(box.format);
    shown.setDefaultButton(defaultButton);
    shown.setDetailedText(box.detailedText);
    if (checked) {
        // Parented to the dialog, which owns and deletes it.
        auto* checkBox = new QCheckBox(box.checkBoxText, &shown);
        checkBox->setChecked(*checked);
        shown.setCheckBox(checkBox);
    }
    // Held back, the box returns unanswered below, because the end closes it without a click.
    if (closedAtEnd(shown, box))
        holdBack(box, buttons, parent);
    if (checked)
        *checked = shown.checkBox()->isChecked();
    // Closed without a button (the end closes it so), the box returns 0.
    if (!shown.clickedButton())
        return unanswered;
    // For a box of standard buttons, result() is the clicked button's StandardButton value.
    return QMessageBox::StandardButton(shown.result());
}

QMessageBox::StandardButton
OrvoMessageBox::askWithOptions(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                               const QString& text, Options& options,
                               QMessageBox::StandardButtons buttons,
                               QMessageBox::StandardButton defaultButton)
{
    Shown box = describe(icon, title, text, standardButtonNames(buttons));
    box.checkBoxText = options.checkBoxText;
    box.detailedText = options.detailedText;
    // An empty check box text means no check box, and options.checked is then left untouched.
    bool* checked = options.checkBoxText.isEmpty() ? nullptr : &options.checked;
    return askStandard(parent, box, buttons, defaultButton, checked, options.keepingButton);
}

int OrvoMessageBox::choose(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                           const QString& text, const QStringList& buttonTexts, int defaultIndex)
{
    return chooseWithPictures(parent, icon, title, text, {}, buttonTexts, QSize(), defaultIndex);
}

int OrvoMessageBox::chooseWithPictures(QWidget* parent, QMessageBox::Icon icon,
                                       const QString& title, const QString& text,
                                       const QList<QIcon>& pictures, const QStringList& buttonTexts,
                                       const QSize& pictureSize, int defaultIndex)
{
    Shown box = describe(icon, title, text, buttonTexts);
    box.pictures = pictures;
    // Nobody's choice is none: the seam cannot know which of the caller's
    // buttons begins nothing.
    if (toldAtEnd(box, -1))
        return -1;
    if (current().scripted) {
        record(box);
        // With an empty queue the scripted answer is the default index, which may itself be -1.
        return nextScriptedAnswer(defaultIndex);
    }
    if (!hasUserInterface()) {
        log(describe(icon, title, text, {}));
        return -1;
    }
    QMessageBox shown(icon, title, text, QMessageBox::NoButton, BusyState::parentBesideBox(parent));
    MessageBoxFit::install(&shown);
    shown.setTextFormat(Qt::RichText);
    const QList<QAbstractButton*> added =
        addOwnButtons(shown, buttonTexts, defaultIndex, pictures, pictureSize);
    closedAtEnd(shown, box);
    // indexOf gives -1 when no button was clicked, for example when the box is closed by the
    // window's close button or by the end.
    return added.indexOf(shown.clickedButton());
}

int OrvoMessageBox::chooseOrCancel(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                   const QString& text, const QStringList& buttonTexts)
{
    const Shown shown =
        describe(icon, title, text, buttonTexts + standardButtonNames(QMessageBox::Cancel));
    if (toldAtEnd(shown, -1))
        return -1;
    if (current().scripted) {
        record(shown);
        // An empty queue chooses Cancel, -1, matching the dialog's default button.
        return nextScriptedAnswer(-1);
    }
    if (!hasUserInterface()) {
        log(describe(icon, title, text, {}));
        return -1;
    }
    QMessageBox box(icon, title, text, QMessageBox::Cancel, BusyState::parentBesideBox(parent));
    MessageBoxFit::install(&box);
    box.setTextFormat(Qt::RichText);
    box.setDefaultButton(QMessageBox::Cancel);
    const QList<QAbstractButton*> added = addOwnButtons(box, buttonTexts, -1);
    closedAtEnd(box, shown);
    // Cancel is a standard button and not in added, so clicking it also gives -1.
    return added.indexOf(box.clickedButton());
}

QMessageBox::StandardButton
OrvoMessageBox::askWithCheckBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                const QString& text, const QString& checkBoxText, bool& checked,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton)
{
    Options options;
    options.checkBoxText = checkBoxText;
    options.checked = checked;
    const QMessageBox::StandardButton answer =
        askWithOptions(parent, icon, title, text, options, buttons, defaultButton);
    // Copies the state back, so the caller's flag holds the queued or user's state afterwards.
    checked = options.checked;
    return answer;
}

void OrvoMessageBox::about(QWidget* parent, const QString& title, const QString& text)
{
    const Shown shown =
        describe(QMessageBox::NoIcon, title, text, standardButtonNames(QMessageBox::Ok));
    if (toldAtEnd(shown, QMessageBox::Ok))
        return;
    if (current().scripted) {
        record(shown);
        return;
    }
    if (!hasUserInterface()) {
        log(shown);
        return;
    }
    // Qt's about box with its format set: the program's picture in place of
    // an icon.
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok,
                    BusyState::parentBesideBox(parent));
    MessageBoxFit::install(&box);
    box.setTextFormat(Qt::RichText);
    const QIcon picture = box.windowIcon();
    // Asks for the icon's size within 64×64, so a smaller icon is not scaled up.
    box.setIconPixmap(picture.pixmap(picture.actualSize(QSize(64, 64))));
    closedAtEnd(box, shown);
}

void OrvoMessageBox::aboutQt(QWidget* parent, const QString& title)
{
    const Shown shown =
        describe(QMessageBox::NoIcon, title, QString(), standardButtonNames(QMessageBox::Ok));
    if (toldAtEnd(shown, QMessageBox::Ok))
        return;
    if (current().scripted) {
        record(shown);
        return;
    }
    // Without a GUI nothing is logged: the box has no text of the program's own to tell.
    if (hasUserInterface())
        QMessageBox::aboutQt(BusyState::parentBesideBox(parent), title);
}

void OrvoMessageBox::showWithoutBlocking(QMessageBox* box)
{
    // Done before describe so that the recorded format is the one the box shows.
    if (box->textFormat() == Qt::AutoText)
        box->setTextFormat(Qt::RichText);
    // Qt gives a box without buttons its Ok button when it is shown.
    Shown shown = describe(
        box->icon(), box->windowTitle(), box->text(),
        standardButtonNames(box->buttons().isEmpty() ? QMessageBox::Ok : box->standardButtons()));
    // Unlike the other entry points there is no toldAtEnd check here.
    shown.format = box->textFormat();
    shown.blocking = false;
    if (current().scripted) {
        record(shown);
        return;
    }
    if (!hasUserInterface()) {
        log(shown);
        return;
    }
    // Only the box's look and modality change here; the box is not deleted and stays owned by the
    // caller.
    MessageBoxFit::install(box);
    box->setModal(false);
    box->show();
    box->raise();
}

bool OrvoMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                              bool defaultYes)
{
    // Closed by the end, a question answers No: nothing is done, deleted,
    // undone or taken over that nobody agreed to.
    return ask(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
               defaultYes ? QMessageBox::Yes : QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

int OrvoMessageBox::askInteger(QWidget* parent, const QString& title, const QString& label,
                               int minimum, int maximum, int step, bool* ok)
{
    bool accepted = false;
    int value = minimum;
    // The recorded buttons hold the range as one entry. For minimum 1 and maximum 10 it is
    // "1..10".
    const Shown box = describe(QMessageBox::Question, title, label,
                               {QStringLiteral("%1..%2").arg(minimum).arg(maximum)});
    if (toldAtEnd(box, -1)) {
        if (ok)
            *ok = false;
        return 0;
    }
    if (current().scripted) {
        record(box);
        // minimum - 1 is out of range, so an empty queue cancels. For the range 1..10 an empty
        // queue gives 0, and the call returns 0 with ok false.
        value = nextScriptedAnswer(minimum - 1);
        accepted = value >= minimum && value <= maximum;
    } else if (!hasUserInterface()) {
        log(describe(QMessageBox::Question, title, label, {}));
    } else {
        QInputDialog dialog(BusyState::parentBesideBox(parent));
        dialog.setWindowTitle(title);
        dialog.setLabelText(label);
        // The dialog's one label is the one that shows the text; its long
        // lines wrap, so that the dialog stays within the screen.
        if (auto* shown = dialog.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            shown->setTextFormat(Qt::RichText);
            shown->setWordWrap(true);
        }
        dialog.setInputMode(QInputDialog::IntInput);
        dialog.setIntRange(minimum, maximum);
        dialog.setIntStep(step);
        closedAtEnd(dialog, box);
        // The result is read after exec, whether a button or the end closed the dialog.
        accepted = dialog.result() == QDialog::Accepted;
        value = dialog.intValue();
    }
    if (ok)
        *ok = accepted;
    // A cancelled prompt returns 0 even when 0 lies outside the range; callers must check ok.
    return accepted ? value : 0;
}

void OrvoMessageBox::setScripted(bool scripted)
{
    current().scripted = scripted;
}

bool OrvoMessageBox::isScripted()
{
    return current().scripted;
}

void OrvoMessageBox::queueAnswer(QMessageBox::StandardButton answer)
{
    current().answers.append(answer);
}

void OrvoMessageBox::queueChoice(int index)
{
    // Goes into the same queue as queueAnswer, so askInteger takes its number from here.
    current().answers.append(index);
}

void OrvoMessageBox::queueCheckBox(bool checked)
{
    current().checkBoxStates.append(checked);
}

QList<OrvoMessageBox::Shown> OrvoMessageBox::shown()
{
    return current().shown;
}

void OrvoMessageBox::clearShown()
{
    current().shown.clear();
}

void OrvoMessageBox::setScriptedLook(std::function<void(const Shown&)> look)
{
    current().look = std::move(look);
}

void OrvoMessageBox::reset()
{
    // Replaces the whole Script, so the look callback and the queued check box states go too.
    current() = Script();
    heldBack().clear();
}

OrvoMessageBox::Script OrvoMessageBox::script()
{
    // Returns a copy; changes to it do not reach the seam until restoreScript.
    return current();
}

void OrvoMessageBox::restoreScript(const Script& script)
{
    current() = script;
}
