#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

class QDialog;

// Answers every modal dialog that opens while it lives, after a delay:
// stands in for the person in front of a print dialog.
class DialogCloser
{
public:
    DialogCloser(bool accept, int delayMs);

    int closedCount() const { return closed; }
    // Chooses printing into this file in a print dialog before accepting it.
    void setOutputFile(const QString& path) { outputFile = path; }

private:
    void check();

    bool accept;
    QString outputFile;
    int delayMs;
    int closed = 0;
    QDialog* seen = nullptr;
    QElapsedTimer shownFor;
    QTimer timer;
};
