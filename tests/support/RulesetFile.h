#pragma once

#include <QString>
#include <QTemporaryDir>

// A ruleset file built from the shared ruleset schema and the rows of an SQL
// fixture of the test's data folder. The fixture is named relative to the data
// folder of the code that includes this header, hence the inline forwarding.
class RulesetFile
{
public:
    // Builds the file in a folder of its own, so that a test may change it
    // under an open ruleset. The adjustment runs after the fixture.
    explicit RulesetFile(const QString& fixture, const QString& adjustment = QString())
    {
        create(dataFile(fixture), adjustment);
    }

    // Empty when the file could not be built.
    const QString& path() const { return filePath; }
    // Runs statements on the file through a connection of its own.
    bool run(const QString& statements);

    // Builds the file at path, which must not exist yet.
    static bool build(const QString& path, const QString& fixture,
                      const QString& adjustment = QString())
    {
        return buildFrom(path, dataFile(fixture), adjustment);
    }

private:
    static QString dataFile(const QString& fixture)
    {
        return QStringLiteral(TEST_DATA_DIR "/") + fixture;
    }
    void create(const QString& fixturePath, const QString& adjustment);
    static bool buildFrom(const QString& path, const QString& fixturePath,
                          const QString& adjustment);

    QTemporaryDir folder;
    QString filePath;
};
