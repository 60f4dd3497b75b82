#pragma once

#include <QString>

// Version texts as the update server and the package names carry them. Only
// the leading number (digits separated by points) of such a text counts: it
// alone enters file names and comparisons, and a text without one is no
// version at all.
class VersionNumber
{
public:
    // "4.4.7 (remark)" gives "4.4.7"; a text not starting with a number gives
    // an empty text.
    static QString leading(const QString& text);
    // Compares the leading numbers part by part as numbers, missing parts
    // counting as 0 (4.4.10 above 4.4.9); a text without a number is below
    // every version. Negative, 0 or positive.
    static int compare(const QString& a, const QString& b);
};
