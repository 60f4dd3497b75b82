#pragma once

#include <QPair>
#include <QString>

// A size of a file (or of what a file unpacks to) as the user reads it: as a
// file manager gives it, in decimal units (1 MB = 1,000,000 bytes) with one
// decimal, in the number format of the program's language (the default
// locale, which the choice of a language sets), the unit's name as Qt's
// translation of the language gives it.
class FileSize
{
public:
    static QString text(qint64 bytes);
    // A size beyond a limit and the limit: with more decimals where one would
    // read the same as the other, so that the two are told apart.
    static QPair<QString, QString> beyond(qint64 bytes, qint64 limit);

private:
    static QString text(qint64 bytes, int decimals);
};
