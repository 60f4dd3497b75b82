#include "storage/OrvoMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QInputDialog>
#include <QPushButton>

namespace {
struct Script
{
    bool scripted = false;
    QList<int> answers;
    QList<bool> checkBoxStates;
    QList<OrvoMessageBox::Shown> shown;
};

Script& script()
{
    static Script instance;
    return instance;
}

QStringList standardButtonNames(QMessageBox::StandardButtons buttons)
{
    QStringList names;
    for (int bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons.testFlag(QMessageBox::StandardButton(bit)))
            names << QString::number(bit, 16);
    }
    return names;
}

// The answer of a box that nobody answers: its default button, else the
// lowest of its buttons.
QMessageBox::StandardButton fallbackButton(QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
    return QMessageBox::StandardButton(int(buttons) & -int(buttons));
}

int execChoosing(QMessageBox& box, const QList<QAbstractButton*>& added, int defaultIndex)
{
    if (defaultIndex >= 0 && defaultIndex < added.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(added.at(defaultIndex)));
    box.exec();
    return added.indexOf(box.clickedButton());
}
} // namespace

bool OrvoMessageBox::hasUserInterface()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

OrvoMessageBox::Shown OrvoMessageBox::describe(QMessageBox::Icon icon, const QString& title,
                                               const QString& text, const QStringList& buttons)
{
    Shown box;
    box.icon = icon;
    box.title = title;
    box.text = text;
    box.buttons = buttons;
    return box;
}

void OrvoMessageBox::record(const Shown& box)
{
    script().shown.append(box);
}

void OrvoMessageBox::log(const QString& title, const QString& text)
{
    qWarning().noquote() << title + ": " + text;
}

int OrvoMessageBox::nextScriptedAnswer(int fallback)
{
    if (script().answers.isEmpty())
        return fallback;
    return script().answers.takeFirst();
}

QMessageBox::StandardButton OrvoMessageBox::ask(QWidget* parent, QMessageBox::Icon icon,
                                                const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    return askStandard(parent, describe(icon, title, text, standardButtonNames(buttons)), buttons,
                       defaultButton, nullptr);
}

QMessageBox::StandardButton OrvoMessageBox::askStandard(QWidget* parent, Shown box,
                                                        QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton,
                                                        bool* checked)
{
    const QMessageBox::StandardButton fallback = fallbackButton(buttons, defaultButton);
    if (script().scripted) {
        if (checked && !script().checkBoxStates.isEmpty())
            *checked = script().checkBoxStates.takeFirst();
        if (checked)
            box.checkBoxChecked = *checked;
        record(box);
        return QMessageBox::StandardButton(nextScriptedAnswer(fallback));
    }
    if (!hasUserInterface()) {
        log(box.title, box.text);
        return fallback;
    }
    QMessageBox shown(box.icon, box.title, box.text, buttons, parent);
    shown.setDefaultButton(defaultButton);
    if (checked) {
        auto* checkBox = new QCheckBox(box.checkBoxText, &shown);
        checkBox->setChecked(*checked);
        shown.setCheckBox(checkBox);
    }
    const auto answer = QMessageBox::StandardButton(shown.exec());
    if (checked)
        *checked = shown.checkBox()->isChecked();
    return answer;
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
    if (script().scripted) {
        Shown box = describe(icon, title, text, buttonTexts);
        box.pictures = pictures;
        record(box);
        return nextScriptedAnswer(defaultIndex);
    }
    if (!hasUserInterface()) {
        log(title, text);
        return defaultIndex;
    }
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> added;
    for (int i = 0; i < buttonTexts.size(); ++i) {
        QPushButton* button = box.addButton(buttonTexts.at(i), QMessageBox::ActionRole);
        if (i < pictures.size())
            button->setIcon(pictures.at(i));
        if (pictureSize.isValid())
            button->setIconSize(pictureSize);
        added << button;
    }
    return execChoosing(box, added, defaultIndex);
}

int OrvoMessageBox::chooseOrCancel(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                   const QString& text, const QStringList& buttonTexts)
{
    if (script().scripted) {
        record(describe(icon, title, text, buttonTexts + standardButtonNames(QMessageBox::Cancel)));
        return nextScriptedAnswer(-1);
    }
    if (!hasUserInterface()) {
        log(title, text);
        return -1;
    }
    QMessageBox box(icon, title, text, QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Cancel);
    QList<QAbstractButton*> added;
    for (const QString& buttonText : buttonTexts)
        added << box.addButton(buttonText, QMessageBox::ActionRole);
    return execChoosing(box, added, -1);
}

QMessageBox::StandardButton
OrvoMessageBox::askWithCheckBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                const QString& text, const QString& checkBoxText, bool& checked,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton)
{
    Shown box = describe(icon, title, text, standardButtonNames(buttons));
    box.checkBoxText = checkBoxText;
    return askStandard(parent, box, buttons, defaultButton, &checked);
}

void OrvoMessageBox::about(QWidget* parent, const QString& title, const QString& text)
{
    if (script().scripted) {
        record(describe(QMessageBox::NoIcon, title, text, standardButtonNames(QMessageBox::Ok)));
        return;
    }
    if (!hasUserInterface()) {
        log(title, text);
        return;
    }
    QMessageBox::about(parent, title, text);
}

void OrvoMessageBox::aboutQt(QWidget* parent, const QString& title)
{
    if (script().scripted) {
        record(
            describe(QMessageBox::NoIcon, title, QString(), standardButtonNames(QMessageBox::Ok)));
        return;
    }
    if (hasUserInterface())
        QMessageBox::aboutQt(parent, title);
}

void OrvoMessageBox::showWithoutBlocking(QMessageBox* box)
{
    if (script().scripted) {
        Shown shown;
        shown.icon = box->icon();
        shown.title = box->windowTitle();
        shown.text = box->text();
        // Qt gives a box without buttons its Ok button when it is shown.
        shown.buttons = standardButtonNames(box->buttons().isEmpty() ? QMessageBox::Ok
                                                                     : box->standardButtons());
        shown.blocking = false;
        record(shown);
        return;
    }
    if (!hasUserInterface()) {
        log(box->windowTitle(), box->text());
        return;
    }
    box->setModal(false);
    box->show();
    box->raise();
}

bool OrvoMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                              bool defaultYes)
{
    return ask(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
               defaultYes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

int OrvoMessageBox::askInteger(QWidget* parent, const QString& title, const QString& label,
                               int minimum, int maximum, int step, bool* ok)
{
    bool accepted = false;
    int value = minimum;
    if (script().scripted) {
        record(describe(QMessageBox::Question, title, label,
                        {QStringLiteral("%1..%2").arg(minimum).arg(maximum)}));
        value = nextScriptedAnswer(minimum - 1);
        accepted = value >= minimum && value <= maximum;
    } else if (!hasUserInterface()) {
        log(title, label);
    } else {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(title);
        dialog.setLabelText(label);
        dialog.setInputMode(QInputDialog::IntInput);
        dialog.setIntRange(minimum, maximum);
        dialog.setIntStep(step);
        accepted = dialog.exec() == QDialog::Accepted;
        value = dialog.intValue();
    }
    if (ok)
        *ok = accepted;
    return accepted ? value : 0;
}

void OrvoMessageBox::setScripted(bool scripted)
{
    script().scripted = scripted;
}

bool OrvoMessageBox::isScripted()
{
    return script().scripted;
}

void OrvoMessageBox::queueAnswer(QMessageBox::StandardButton answer)
{
    script().answers.append(answer);
}

void OrvoMessageBox::queueChoice(int index)
{
    script().answers.append(index);
}

void OrvoMessageBox::queueCheckBox(bool checked)
{
    script().checkBoxStates.append(checked);
}

QList<OrvoMessageBox::Shown> OrvoMessageBox::shown()
{
    return script().shown;
}

void OrvoMessageBox::clearShown()
{
    script().shown.clear();
}

void OrvoMessageBox::reset()
{
    script() = Script();
}
