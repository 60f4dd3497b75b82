#pragma once

#include <QString>
#include <QTimer>

#include <functional>

class QDialog;
class QFileDialog;

// Answers every modal dialog that opens while it lives: stands in for the
// person in front of the dialog. It answers once the dialog is on the screen
// and the events its showing posted have run, as a person answers what they
// see. It accepts, rejects, or clicks the button of a given text
// (ampersands ignored) or object name; a dialog without that button is
// rejected. A progress box is left alone.
class DialogCloser
{
public:
    explicit DialogCloser(bool accept);
    explicit DialogCloser(const QString& buttonName);
    // A button's text as a literal, which would otherwise be taken for the
    // choice to accept.
    explicit DialogCloser(const char* buttonName) : DialogCloser(QString(buttonName)) {}

    // Called with each dialog as it is shown, right before it is answered:
    // to keep a picture of it or to note what it shows.
    void setLook(std::function<void(QDialog&)> look) { this->look = std::move(look); }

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
    int closed = 0;
    QStringList answeredTitles;
    QStringList shownFolders;
    std::function<void(QDialog&)> look;
    QTimer timer;
};
