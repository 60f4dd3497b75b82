#pragma once

#include <QDialog>

// A modal dialog that shows one content widget in a scroll area, with one
// "OK" button below it.
class WidgetDialog : public QDialog
{
    Q_OBJECT

public:
    WidgetDialog(QWidget* content, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
};
