#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

class QDialog;
class QFileDialog;

// Answers every modal dialog that opens while it lives, after a delay:
// stands in for the person in front of the dialog. It accepts, rejects, or
// clicks the button of a given text (ampersands ignored) or object name; a
// dialog without that button is rejected.
class DialogCloser
{
public:
    DialogCloser(bool accept, int delayMs);
    explicit DialogCloser(const QString& buttonName, int delayMs = 0);

    int closedCount() const { return closed; }
    // The window titles of the dialogs answered, in order.
    QStringList titles() const { return answeredTitles; }
    // The folders the file dialogs answered were showing, in order.
    QStringList folders() const { return shownFolders; }
    // Chooses printing into this file in a print dialog, or this file in a
    // file dialog, before accepting it.
    void setOutputFile(const QString& path) { outputFile = path; }

private:
    void start();
    void check();
    void answer(QDialog* dialog);
    void chooseFile(QFileDialog* files);
    bool clickNamedButton(QDialog* dialog);

    bool accept = false;
    QString buttonName;
    QString outputFile;
    int delayMs;
    int closed = 0;
    QStringList answeredTitles;
    QStringList shownFolders;
    QDialog* seen = nullptr;
    QElapsedTimer shownFor;
    QTimer timer;
};
