#pragma once

#include <QDialog>

class AddressDB;
class WettkampfEdit;

// A competition chooser in a dialog of its own with OK and Cancel. OK saves
// the chosen competition through the chooser's dialogue and keeps its id.
class WettkampfDialog : public QDialog
{
    Q_OBJECT

public:
    // The dialog is a window of its own; the parent is not taken.
    WettkampfDialog(QWidget* parent, AddressDB* db);

    // The id chosen when OK was clicked, 0 until then.
    int chosenID() const { return chosen; }
    WettkampfEdit* editor() const { return edit; }

public slots:
    void OK();

private:
    AddressDB* db;
    WettkampfEdit* edit = nullptr;
    int chosen = 0;
};
