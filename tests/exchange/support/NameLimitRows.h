#pragma once

#include <QString>

// The rows of a test of how long a name a file may bring: "club", the name
// of the file's club, "athlete", the family name of its athlete, and
// "message", what the import then says (nothing when it takes the file).
class NameLimitRows
{
public:
    static void add();
    // The refusal of a file naming a name too long that starts so: the
    // start shown is its first 40 characters.
    static QString refusal(const QString& start);
};
