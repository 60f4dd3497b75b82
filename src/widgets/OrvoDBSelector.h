#pragma once

#include "storage/Icon.h"
#include "storage/OrvoDBString.h"
#include "storage/QPtrList.h"

#include <QList>
#include <QWidget>

class OrvoComboBox;
class QPushButton;

// A one-line chooser of database entries (display text and record id), with
// optional buttons to edit the current entry's name, save it, delete it and
// toggle the sort order. It never touches a database: saving and deleting
// are asked of the owner through the signals that carry a text. The owner's
// slot (connected directly) does the work on the current entry and leaves
// the text empty on success or writes an error text into it. Its width does
// not follow its entries: a long one is shortened while the combo is closed.
class OrvoDBSelector : public QWidget
{
    Q_OBJECT

public:
    enum sortOrder_t
    {
        SORT_NORMAL = 0,
        SORT_REVERSED = 1
    };
    Q_ENUM(sortOrder_t)

    enum Button : int
    {
        EditToggle = 0x1,
        SaveButton = 0x2,
        DeleteButton = 0x4,
        SortToggle = 0x8
    };

    // A width below 1 gives the combo a minimum width of 200.
    OrvoDBSelector(QWidget* parent, int buttons, int width);

    // Shows the entries and selects again the text shown before. A combo
    // that accepts new entries gets an empty new-entry item (id 0) first.
    void setStringList(const QList<OrvoDBString>& entries);
    // Shows the entries and chooses again the entry of that id, under the
    // text it has now, and announces it. When no entry carries the id (its
    // record is gone; noEntry), nothing is chosen nor announced, and it
    // returns false. Whether the record of the id is still the one chosen is
    // the caller's to judge (storage/ChosenRecord).
    bool setStringList(const QList<OrvoDBString>& entries, int chosenId);
    // The id of no entry: setStringList chooses none.
    static constexpr int noEntry = -1;
    // Remembers the caller's list, to be shown again by update().
    void setStringList(QPtrList<OrvoDBString*>& list);
    // Shows the remembered caller's list again.
    void update();
    // Shows it again keeping the entry of that id (setStringList).
    bool update(int chosenId);

    // Selects the entry of that text; with insert, a combo that accepts new
    // entries shows an unknown text in the new-entry item instead.
    void setCurrentText(const QString& text, bool insert = false);
    void setCurrentID(int id);
    // The id of the current item, 0 when there is none.
    int currentID();
    // The text that a save would store.
    QString editedText();
    void enableEdit(bool on);

    void setSortOrder(sortOrder_t order);
    void setMaxEdit(int n);
    QString currentText();
    OrvoDBString currentEntry();
    QString originalText();

    // The owners set editability and insert policy of the combo themselves.
    OrvoComboBox* comboBox() const;

public slots:
    void save();
    void remove();

signals:
    void sortOrderChanged(OrvoDBSelector::sortOrder_t newOrder);
    void entrySelected(const OrvoDBString* entry);
    void idSelected(int ID);
    void removeCurrentEntry(QString& errText);
    void updateCurrentEntry(QString& errText);
    void insertCurrentEntry(QString& errText);
    void checkEntryValid(QString& errText);
    void checkEntryChanged(QString& changeText);

private slots:
    void selected(int index);
    void editTextChanged(QString newText);
    void toggleEdit();
    void reversOrder(bool reverse);

private:
    QPushButton* addButton(Icon::IconId icon, const QString& toolTip);
    void createButtons(int buttons);
    void fitWidth(int width);
    bool acceptsNewEntries() const;
    bool isEntryIndex(int index) const;
    int indexOfText(const QString& text) const;
    int indexOfId(int id) const;
    QList<OrvoDBString> callerEntries() const;
    // The entries into the combo, nothing chosen; the combo's signals held.
    void showEntries(const QList<OrvoDBString>& list);
    // Step by step what a save does once the entry is known to be valid.
    void storeEntry(QString& errorText);
    void askOverwriteOrInsert(const QString& changeText, QString& errorText);
    void renameCurrent();
    void warn(const QString& text);

    QList<OrvoDBString> entries;
    QPtrList<OrvoDBString*>* callerList = nullptr;
    OrvoComboBox* combo = nullptr;
    QPushButton* editToggle = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* sortToggle = nullptr;
    QString edited;
    sortOrder_t sortOrder = SORT_NORMAL;
};
