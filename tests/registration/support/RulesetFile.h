#pragma once

#include <QString>
#include <QTemporaryDir>

// A ruleset file built from an SQL fixture of the data folder in a folder of
// its own, so that a test may change it under an open ruleset.
class RulesetFile
{
public:
    explicit RulesetFile(const QString& fixture);

    // Empty when the file could not be built.
    const QString& path() const { return filePath; }
    // Runs statements on the file through a connection of its own.
    bool run(const QString& statements);

private:
    QTemporaryDir folder;
    QString filePath;
};
