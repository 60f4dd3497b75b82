#pragma once

#include <QIcon>
#include <QList>
#include <QMessageBox>
#include <QSize>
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
        // Pictures of the buttons, in button order, for boxes that show them.
        QList<QIcon> pictures;
        QString checkBoxText;
        bool checkBoxChecked = false;
        // False for a box that was shown without waiting for an answer.
        bool blocking = true;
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

    // Qt's about boxes: the program's own text, and Qt's.
    static void about(QWidget* parent, const QString& title, const QString& text);
    static void aboutQt(QWidget* parent, const QString& title);

    // Shows the caller's box and returns at once; the box stays the caller's.
    // Scripted, the box is recorded as not blocking and not shown.
    static void showWithoutBlocking(QMessageBox* box);

    // Asks for a whole number from minimum to maximum without a preset value.
    // Sets ok to false when the user cancels. In scripted mode the queued
    // answer is taken (queueChoice); none, or one outside the range, cancels.
    static int askInteger(QWidget* parent, const QString& title, const QString& label, int minimum,
                          int maximum, int step, bool* ok);

    static void setScripted(bool scripted);
    static bool isScripted();
    static void queueAnswer(QMessageBox::StandardButton answer);
    static void queueChoice(int index);
    // The state the user leaves the next box's check box in; without one
    // queued the check box keeps its state.
    static void queueCheckBox(bool checked);
    static QList<Shown> shown();
    static void clearShown();
    static void reset();

private:
    static bool hasUserInterface();
    static int nextScriptedAnswer(int fallback);
    static Shown describe(QMessageBox::Icon icon, const QString& title, const QString& text,
                          const QStringList& buttons);
    static void record(const Shown& box);
    // A box of standard buttons, with a check box when `checked` is given.
    static QMessageBox::StandardButton askStandard(QWidget* parent, Shown box,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton,
                                                   bool* checked);
    static void log(const QString& title, const QString& text);
};
