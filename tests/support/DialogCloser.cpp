#include "support/DialogCloser.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

DialogCloser::DialogCloser(bool accept, int delayMs) : accept(accept), delayMs(delayMs)
{
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] { check(); });
    timer.start();
}

void DialogCloser::check()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        return;
    if (dialog != seen) {
        seen = dialog;
        shownFor.start();
    }
    if (shownFor.elapsed() < delayMs)
        return;
    seen = nullptr;
    ++closed;
    auto* fileName = dialog->findChild<QLineEdit*>("filename");
    if (accept && fileName && !outputFile.isEmpty())
        fileName->setText(outputFile);
    if (accept)
        dialog->accept();
    else
        dialog->reject();
}
