#pragma once

#include <QObject>

#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

// The platform print dialog with the program's defaults: A4 paper, the
// program as creator, and a hint when no printer is set up at all.
class PrinterDialog : public QObject
{
    Q_OBJECT

public:
    PrinterDialog(QPrinter* printer, QWidget* parent);
    ~PrinterDialog() override;

    int exec();

private:
    void prepareBefore();
    void stampAfter();
    void warnNoPrinter();

    QPrinter* printer;
    QWidget* parentWidget;
    std::unique_ptr<QPrintDialog> dialog;
};
