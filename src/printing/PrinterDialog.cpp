/*
 * Wraps a QPrintDialog that is created on the first exec and reused afterwards. Before each
 * showing the printer is reset to native output, A4, one copy and the whole document (from and to
 * both 0). After it, A4, margins and the creator are set again, whatever the user chose. A dialog
 * that returns unaccepted faster than unshownDialogMs is taken as never shown, and a warning about
 * a missing default printer follows.
 */
#include "printing/PrinterDialog.h"

#include "storage/OrvoClock.h"
#include "storage/OrvoMessageBox.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// A platform dialog that closes faster than a person can react was never shown.
constexpr qint64 unshownDialogMs = 200;

} // namespace

PrinterDialog::PrinterDialog(QPrinter* printer, QWidget* parent)
    : QObject(nullptr), printer(printer), parentWidget(parent)
{
}

PrinterDialog::~PrinterDialog() = default;

int PrinterDialog::exec()
{
    prepareBefore();
    if (!dialog)
        dialog = std::make_unique<QPrintDialog>(printer, parentWidget);
    const qint64 opened = OrvoClock::steadyMs();
    const int result = dialog->exec();
    // The printer is read back from the dialog, so later stamping acts on the printer the dialog
    // used.
    printer = dialog->printer();
    if (result != QDialog::Accepted && OrvoClock::steadyMs() - opened < unshownDialogMs)
        warnNoPrinter();
    stampAfter();
    return result;
}

void PrinterDialog::prepareBefore()
{
    if (!printer)
        return;
    printer->setOutputFormat(QPrinter::NativeFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setCopyCount(1);
    printer->setFromTo(0, 0);
}

void PrinterDialog::stampAfter()
{
    if (!printer)
        return;
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setFullPage(false);
    printer->setCreator("Tarv");
}

void PrinterDialog::warnNoPrinter()
{
    OrvoMessageBox::ask(nullptr, QMessageBox::Warning, dialog->windowTitle(),
                        tr("Der Druckerdialog konnte nicht geöffnet werden.<br><br>Wahrscheinlich "
                           "ist auf dem Computer <b>kein oder kein Standarddrucker</b> "
                           "eingerichtet."),
                        QMessageBox::Ok, QMessageBox::Ok);
}
