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
    // Adds the QString column "name" to a _data table, with a row for each
    // kind of outside name that rich text would show otherwise than written:
    // tags, an ampersand and quotes, this markup and a picture of the text
    // itself. None holds a slash.
    static void addNameRows();
    // Adds rows to the "name" column of addNameRows for outside names whose
    // white space rich text would fold: a run of blanks, a tab and blanks at
    // either end, and two lines.
    static void addWhiteSpaceRows();
    // Whether a label showing the text in the format, as a message box does,
    // loads the picture.
    static bool labelLoadsPicture(const QString& shown, Qt::TextFormat format = Qt::RichText);

private:
    TestFolder folder;
    QString previousFolder;
};
