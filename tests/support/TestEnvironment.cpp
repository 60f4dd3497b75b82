/*
 * Saves the message box script, the fixed day and the settings' database at construction and
 * restores them in the destructor in reverse order. The methods in between forward to
 * OrvoMessageBox, OrvoClock and OrvoProps.
 */
#include "TestEnvironment.h"

#include "storage/OrvoProps.h"
#include "storage/ProgramEnd.h"

// The previous values are read in the member initializers, before reset below empties the script,
// so the destructor gives the outer environment its own script back.
TestEnvironment::TestEnvironment(const QDate& today)
    : previousScript(OrvoMessageBox::script()), previousDay(OrvoClock::fixedDay()),
      previousSettings(OrvoProps::instance()->database())
{
    OrvoMessageBox::reset();
    OrvoMessageBox::setScripted(true);
    // A termination signal an earlier test sent ended that test's program.
    ProgramEnd::withdraw();
    // An invalid, default date leaves the day untouched, so an inner environment keeps the outer
    // one's fixed day.
    if (today.isValid())
        setToday(today);
}

TestEnvironment::TestEnvironment(const QDate& today, OrvoDB* settings) : TestEnvironment(today)
{
    // Delegates first, so the settings are bound only after the script and the day are set up.
    bindSettings(settings);
}

TestEnvironment::~TestEnvironment()
{
    OrvoProps::instance()->setDatabase(previousSettings);
    OrvoClock::setToday(previousDay);
    OrvoMessageBox::restoreScript(previousScript);
}

void TestEnvironment::setToday(const QDate& today)
{
    OrvoClock::setToday(today);
}

void TestEnvironment::bindSettings(OrvoDB* database)
{
    OrvoProps::instance()->setDatabase(database);
}

void TestEnvironment::setLook(std::function<void(const OrvoMessageBox::Shown&)> look)
{
    OrvoMessageBox::setScriptedLook(std::move(look));
}

void TestEnvironment::queueAnswer(QMessageBox::StandardButton answer)
{
    OrvoMessageBox::queueAnswer(answer);
}

void TestEnvironment::queueChoice(int index)
{
    OrvoMessageBox::queueChoice(index);
}

void TestEnvironment::queueCheckBox(bool checked)
{
    OrvoMessageBox::queueCheckBox(checked);
}

QList<OrvoMessageBox::Shown> TestEnvironment::boxes() const
{
    return OrvoMessageBox::shown();
}

QStringList TestEnvironment::boxTexts() const
{
    QStringList texts;
    for (const OrvoMessageBox::Shown& box : OrvoMessageBox::shown())
        texts << box.text;
    return texts;
}

QStringList TestEnvironment::boxTitles() const
{
    QStringList titles;
    for (const OrvoMessageBox::Shown& box : OrvoMessageBox::shown())
        titles << box.title;
    return titles;
}

// The first match wins: when two boxes share a title, this is the earlier one's text.
QString TestEnvironment::boxText(const QString& title) const
{
    for (const OrvoMessageBox::Shown& box : OrvoMessageBox::shown()) {
        if (box.title == title)
            return box.text;
    }
    return QString();
}

QString TestEnvironment::lastBoxText() const
{
    const QList<OrvoMessageBox::Shown> shown = OrvoMessageBox::shown();
    // The list is taken once, so the emptiness check and last() see the same list.
    return shown.isEmpty() ? QString() : shown.last().text;
}

QStringList TestEnvironment::boxReadings() const
{
    QStringList readings;
    for (const OrvoMessageBox::Shown& box : OrvoMessageBox::shown())
        readings << box.reading();
    return readings;
}

QString TestEnvironment::lastBoxReading() const
{
    const QList<OrvoMessageBox::Shown> shown = OrvoMessageBox::shown();
    return shown.isEmpty() ? QString() : shown.last().reading();
}

void TestEnvironment::clearBoxes()
{
    // The scripted flag is read before the reset and set back after it, so clearing the boxes does
    // not change whether boxes are scripted.
    const bool scripted = OrvoMessageBox::isScripted();
    OrvoMessageBox::reset();
    OrvoMessageBox::setScripted(scripted);
}
