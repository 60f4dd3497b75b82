/*
 * Writes and reads whole files with QFile, creating missing parent folders when writing.
 */
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString TestFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = filePath(name);
    writeFile(path, bytes);
    return path;
}

bool TestFolder::writeFile(const QString& path, const QByteArray& bytes)
{
    // mkpath's result is not checked; a folder that could not be made shows up as the open
    // failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write also gives false; for example, 3 bytes written of 4.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray TestFolder::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
