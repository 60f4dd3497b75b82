#include "storage/OrvoMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QPushButton>

namespace {
OrvoMessageBox::Script& current()
{
    static OrvoMessageBox::Script instance;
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
} // namespace

bool OrvoMessageBox::hasUserInterface()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void OrvoMessageBox::record(QMessageBox::Icon icon, const QString& title, const QString& text,
                            const QStringList& buttons)
{
    current().shown.append({icon, title, text, buttons});
}

void OrvoMessageBox::log(const QString& title, const QString& text)
{
    qWarning().noquote() << title + ": " + text;
}

int OrvoMessageBox::nextScriptedAnswer(int fallback)
{
    if (current().answers.isEmpty())
        return fallback;
    return current().answers.takeFirst();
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
    if (current().scripted) {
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
    if (current().scripted) {
        record(icon, title, text, buttonTexts);
        return nextScriptedAnswer(defaultIndex);
    }
    if (!hasUserInterface()) {
        log(title, text);
        return defaultIndex;
    }
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> added;
    for (const QString& buttonText : buttonTexts)
        added << box.addButton(buttonText, QMessageBox::ActionRole);
    if (defaultIndex >= 0 && defaultIndex < added.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(added.at(defaultIndex)));
    box.exec();
    return added.indexOf(box.clickedButton());
}

bool OrvoMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                              bool defaultYes)
{
    return ask(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
               defaultYes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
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
    current().answers.append(index);
}

QList<OrvoMessageBox::Shown> OrvoMessageBox::shown()
{
    return current().shown;
}

void OrvoMessageBox::clearShown()
{
    current().shown.clear();
}

void OrvoMessageBox::reset()
{
    current() = Script();
}

OrvoMessageBox::Script OrvoMessageBox::script()
{
    return current();
}

void OrvoMessageBox::restoreScript(const Script& script)
{
    current() = script;
}
