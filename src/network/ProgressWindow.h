#pragma once

#include <QWidget>

class QProgressBar;

// The window that shows how far the download of an update has come.
class ProgressWindow : public QWidget
{
    Q_OBJECT

public:
    ProgressWindow();

    // A positive size becomes the bar's maximum; otherwise the bar shows that
    // work goes on without telling how much is left.
    void setSize(qint64 size);
    void setCurrent(qint64 value);

    QProgressBar* bar() const { return m_bar; }

private:
    QProgressBar* m_bar;
};
