#pragma once

#include "support/TestFolder.h"

#include <QString>

// An outside text (a file name, a name from a database, a library's message)
// that carries markup naming a wide picture. While the object lives the
// picture lies in the working folder, so that rich text showing the markup
// unescaped would load and lay it out.
class HostileMarkup
{
public:
    HostileMarkup();
    ~HostileMarkup();
    HostileMarkup(const HostileMarkup&) = delete;
    HostileMarkup& operator=(const HostileMarkup&) = delete;

    // The markup; it holds no slash, so it may also be a file name.
    static QString text();
    // Whether a label showing the text as a message box does (Qt's own
    // choice between plain and rich text) loads the picture.
    static bool labelLoadsPicture(const QString& shown);

private:
    TestFolder folder;
    QString previousFolder;
};
