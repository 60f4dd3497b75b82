#pragma once

#include <QString>

// The button and menu texts that every window shares. Most of them are
// translated in the contexts of Qt's own classes, so that Qt's translation
// files cover them; the rest use the program's own context "OrvoBaseText".
// The text is looked up on every call, so asking again after a change of
// language gives the new translation.
class OrvoBaseText
{
public:
    enum OrvoBaseText_enum : int
    {
        Save = 0,
        Open = 1,
        Close = 2,
        Delete = 3,
        Cancel = 4,
        Copy = 5,
        Cut = 6,
        Paste = 7,
        Discard = 8,
        Ok = 9,
        Duplicate = 10,
        Edit = 11,
        Help = 12,
        Print = 13,
        Printer = 14,
        PrintPreview = 15,
        Reglement = 16,
        Browse = 17,
        Check = 18,
        Abort = 19,
        Swap = 20,
        FileExists = 21,     // %1: the file name
        DeleteQuestion = 22, // %1: the name of the file or record
        LanguageCode = 23    // the code of the loaded translation, "DE" without one
    };

    // "????" for a value outside the table.
    static QString text(OrvoBaseText_enum id);
};
