#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder of a test that writes its small input files, and the
// plain file writes and reads tests share.
class TestFolder : public QTemporaryDir
{
public:
    // Writes the bytes to the file of that name in the folder and returns its
    // path (also when the file could not be written, which the test then sees).
    QString write(const QString& name, const QByteArray& bytes) const;

    // Writes the bytes to the file, creating its folder and replacing what was
    // there; false when they could not all be written.
    static bool writeFile(const QString& path, const QByteArray& bytes);
    // The whole file; empty when it cannot be read.
    static QByteArray readFile(const QString& path);
};
