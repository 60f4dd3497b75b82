#include "support/DialogCloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressDialog>
#include <QWindow>

DialogCloser::DialogCloser(bool accept) : accept(accept)
{
    start();
}

DialogCloser::DialogCloser(const QString& buttonName) : buttonName(buttonName)
{
    start();
}

void DialogCloser::start()
{
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] { check(); });
    timer.start();
}

void DialogCloser::check()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A progress box asks nothing: it closes once its work is done.
    if (!dialog || qobject_cast<QProgressDialog*>(dialog) || !dialog->windowHandle() ||
        !dialog->windowHandle()->isExposed())
        return;
    QCoreApplication::sendPostedEvents();
    if (look)
        look(*dialog);
    ++closed;
    answeredTitles << dialog->windowTitle();
    if (const auto* files = qobject_cast<QFileDialog*>(dialog))
        shownFolders << files->directory().absolutePath();
    answer(dialog);
}

void DialogCloser::answer(QDialog* dialog)
{
    if (!buttonName.isEmpty()) {
        if (!clickNamedButton(dialog))
            dialog->reject();
        return;
    }
    auto* fileName = dialog->findChild<QLineEdit*>("filename");
    if (accept && fileName && !outputFile.isEmpty())
        fileName->setText(outputFile);
    auto* files = qobject_cast<QFileDialog*>(dialog);
    if (accept && files && !outputFile.isEmpty())
        chooseFile(files);
    if (accept)
        dialog->accept();
    else
        dialog->reject();
}

// selectFile moves to the file's folder but leaves the name field alone while
// that field has the focus, which depends on when the dialog became active;
// the name is therefore also typed into Qt's own name field.
void DialogCloser::chooseFile(QFileDialog* files)
{
    files->selectFile(outputFile);
    if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(QFileInfo(outputFile).fileName());
}

bool DialogCloser::clickNamedButton(QDialog* dialog)
{
    const auto buttons = dialog->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (button->objectName() == buttonName ||
            QString(button->text()).remove('&') == buttonName) {
            button->click();
            return true;
        }
    }
    return false;
}
