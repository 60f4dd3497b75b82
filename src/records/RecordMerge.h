#pragma once

#include <QString>

// The common steps of merging one record into another: a value that the other
// record lacks changes nothing; a differing value replaces an unset one, or
// any one when overwriting; otherwise the conflict is written as one HTML line
// of the caller's report and the own value stays.
class RecordMerge
{
public:
    // "<b>label</b>  own --> other<br>\n"
    static QString line(const QString& label, const QString& own, const QString& other);
    static void report(QString* report, const QString& label, const QString& own,
                       const QString& other);
    // Merges one text field; true when the other's value was taken.
    static bool text(QString& own, const QString& other, bool overwrite, const QString& label,
                     QString* report);
};
