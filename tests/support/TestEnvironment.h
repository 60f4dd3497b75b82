#pragma once

#include "storage/OrvoClock.h"
#include "storage/OrvoMessageBox.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>

class OrvoDB;

// The program's process-wide seams set up for a test, and put back as they
// were when it goes out of scope: message boxes are scripted (nothing is shown,
// answers come from the queue, every box is recorded), "today" can be fixed
// and the settings can be bound to a database of the test; the program is
// not asked to end, whatever termination signal an earlier test sent.
// Environments nest:
// an inner one starts with an empty script and leaves the outer one's intact.
class TestEnvironment
{
public:
    explicit TestEnvironment(const QDate& today = QDate());
    TestEnvironment(const QDate& today, OrvoDB* settings);
    ~TestEnvironment();

    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    // A null date returns to the system clock until the environment ends.
    void setToday(const QDate& today);
    // Binds the settings to the database (creating their table), or unbinds
    // them with null.
    void bindSettings(OrvoDB* database);

    void queueAnswer(QMessageBox::StandardButton answer);
    void queueChoice(int index);
    // The state the user leaves the next box's check box in.
    void queueCheckBox(bool checked);
    QList<OrvoMessageBox::Shown> boxes() const;
    // The texts of the recorded boxes, in the order they were shown.
    QStringList boxTexts() const;
    QStringList boxTitles() const;
    // The text of the first box with the title; empty when none was shown.
    QString boxText(const QString& title) const;
    // The text of the last recorded box; empty when none was shown.
    QString lastBoxText() const;
    // What the user reads in the recorded boxes (Shown::reading), in order.
    QStringList boxReadings() const;
    // What the user reads in the last recorded box; empty when none was shown.
    QString lastBoxReading() const;
    // Forgets the recorded boxes, the answers still queued and the look.
    void clearBoxes();
    // Runs look with every box as it is shown, before its answer is taken.
    void setLook(std::function<void(const OrvoMessageBox::Shown&)> look);

private:
    const OrvoMessageBox::Script previousScript;
    const QDate previousDay;
    OrvoDB* const previousSettings;
};
