#pragma once

#include <QString>

// The texts of the menu entries and window labels, keyed by the menu order
// key every entry carries. The main window's menus, its relabelling on a
// change of language and the dialogs that label a button or field like a menu
// entry all ask this one table, so that a text reads the same everywhere.
// Texts are translated in the context "ApplicationWindow" at the time of the
// call.
class MenuBarText
{
public:
    // The untranslated "unknown id" for a key without a text.
    static QString text(int key);

private:
    static QString withoutColons(QString label);
    static QString firstNameFirst();
    static QString familyNameFirst();
};
