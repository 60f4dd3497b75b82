#pragma once

#include <QString>
#include <QTemporaryDir>

// A ruleset file built from the shared ruleset schema and the rows of an SQL
// fixture of the test's data folder.
class RulesetFile
{
public:
    // Builds the file in a folder of its own, so that a test may change it
    // under an open ruleset. The adjustment runs after the fixture.
    explicit RulesetFile(const QString& fixture, const QString& adjustment = QString());

    // Empty when the file could not be built.
    const QString& path() const { return filePath; }
    // Runs statements on the file through a connection of its own.
    bool run(const QString& statements);

    // Builds the file at path, which must not exist yet.
    static bool build(const QString& path, const QString& fixture,
                      const QString& adjustment = QString());

private:
    QTemporaryDir folder;
    QString filePath;
};
