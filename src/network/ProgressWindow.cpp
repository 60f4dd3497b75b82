/*
 * Builds a parentless window with a label and a progress bar, which the downloader feeds with the
 * expected size and the bytes received so far.
 */
#include "network/ProgressWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

ProgressWindow::ProgressWindow() : QWidget(nullptr), m_bar(new QProgressBar(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QWidget::tr("Die benötigte Datei wird heruntergeladen.<br>Dies kann etwas dauern..."),
        this));
    layout->addSpacing(10);
    layout->addWidget(m_bar);
}

void ProgressWindow::setSize(qint64 size)
{
    if (size > 0) {
        // The bar counts in int; larger sizes are cut to its range.
        m_bar->setMaximum(int(qMin<qint64>(size, INT_MAX)));
        return;
    }
    m_bar->setValue(0);
    m_bar->reset();
    m_bar->setRange(0, 0);
}

void ProgressWindow::setCurrent(qint64 value)
{
    // Holding the value at the maximum keeps the bar full when more arrives than announced; in
    // busy mode the maximum is 0, so the value stays 0.
    m_bar->setValue(int(qMin<qint64>(value, m_bar->maximum())));
}
