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

    static QMessageBox::StandardButton
    ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // A box with buttons of the caller's own texts; returns the index of the
    // chosen button, or -1 when the box was closed without a choice.
    static int choose(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text, const QStringList& buttonTexts, int defaultIndex = 0);

    // The same with the standard Cancel button beside the caller's buttons,
    // Cancel being the default; -1 for Cancel or a box closed without a choice.
    static int chooseOrCancel(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                              const QString& text, const QStringList& buttonTexts);

    static bool question(QWidget* parent, const QString& title, const QString& text,
                         bool defaultYes = false);

    // Asks for a whole number from minimum to maximum without a preset value.
    // Sets ok to false when the user cancels. In scripted mode the queued
    // answer is taken (queueChoice); none, or one outside the range, cancels.
    static int askInteger(QWidget* parent, const QString& title, const QString& label, int minimum,
                          int maximum, int step, bool* ok);

    static void setScripted(bool scripted);
    static bool isScripted();
    static void queueAnswer(QMessageBox::StandardButton answer);
    static void queueChoice(int index);
    static QList<Shown> shown();
    static void clearShown();
    static void reset();

private:
    static bool hasUserInterface();
    static int nextScriptedAnswer(int fallback);
    static void record(QMessageBox::Icon icon, const QString& title, const QString& text,
                       const QStringList& buttons);
    static void log(const QString& title, const QString& text);
};
