#include "storage/OrvoMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QInputDialog>
#include <QPushButton>

namespace {
struct Script
{
    bool scripted = false;
    QList<int> answers;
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

// Adds the caller's buttons in the action role and runs the box; the index of
// the chosen one of them, or -1.
int execWithOwnButtons(QMessageBox& box, const QStringList& buttonTexts, int defaultIndex)
{
    QList<QAbstractButton*> added;
    for (const QString& buttonText : buttonTexts)
        added << box.addButton(buttonText, QMessageBox::ActionRole);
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

void OrvoMessageBox::record(QMessageBox::Icon icon, const QString& title, const QString& text,
                            const QStringList& buttons)
{
    script().shown.append({icon, title, text, buttons});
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
    const QMessageBox::StandardButton fallback =
        defaultButton != QMessageBox::NoButton
            ? defaultButton
            : QMessageBox::StandardButton(int(buttons) & -int(buttons));
    if (script().scripted) {
        record(icon, title, text, standardButtonNames(buttons));
        return QMessageBox::StandardButton(nextScriptedAnswer(fallback));
    }
    if (!hasUserInterface()) {
        log(title, text);
        return fallback;
    }
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

int OrvoMessageBox::choose(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                           const QString& text, const QStringList& buttonTexts, int defaultIndex)
{
    if (script().scripted) {
        record(icon, title, text, buttonTexts);
        return nextScriptedAnswer(defaultIndex);
    }
    if (!hasUserInterface()) {
        log(title, text);
        return defaultIndex;
    }
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    return execWithOwnButtons(box, buttonTexts, defaultIndex);
}

int OrvoMessageBox::chooseOrCancel(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                   const QString& text, const QStringList& buttonTexts)
{
    if (script().scripted) {
        record(icon, title, text, buttonTexts + standardButtonNames(QMessageBox::Cancel));
        return nextScriptedAnswer(-1);
    }
    if (!hasUserInterface()) {
        log(title, text);
        return -1;
    }
    QMessageBox box(icon, title, text, QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Cancel);
    return execWithOwnButtons(box, buttonTexts, -1);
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
        record(QMessageBox::Question, title, label,
               {QStringLiteral("%1..%2").arg(minimum).arg(maximum)});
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
