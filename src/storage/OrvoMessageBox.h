#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// The one way the program shows a modal message or asks a question.
// Tests switch it to scripted mode: nothing is shown, the answers come from a
// queue (or the default when the queue is empty) and every box is recorded.
// Without a GUI application the text goes to the debug log and the default
// answer is returned.
class OrvoMessageBox
{
public:
    struct Shown
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QStringList buttons;
    };

    // Everything scripted mode holds: whether it is on, the answers still
    // queued and the boxes recorded so far.
    struct Script
    {
        bool scripted = false;
        QList<int> answers;
        QList<Shown> shown;
    };

    static QMessageBox::StandardButton
    ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // A box with buttons of the caller's own texts; returns the index of the
    // chosen button, or -1 when the box was closed without a choice.
    static int choose(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text, const QStringList& buttonTexts, int defaultIndex = 0);

    static bool question(QWidget* parent, const QString& title, const QString& text,
                         bool defaultYes = false);

    static void setScripted(bool scripted);
    static bool isScripted();
    static void queueAnswer(QMessageBox::StandardButton answer);
    static void queueChoice(int index);
    static QList<Shown> shown();
    static void clearShown();
    static void reset();
    // Lets a test helper put the seam back as it found it.
    static Script script();
    static void restoreScript(const Script& script);

private:
    static bool hasUserInterface();
    static int nextScriptedAnswer(int fallback);
    static void record(QMessageBox::Icon icon, const QString& title, const QString& text,
                       const QStringList& buttons);
    static void log(const QString& title, const QString& text);
};
