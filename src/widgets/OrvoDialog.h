#pragma once

#include "storage/ChangedRecords.h"
#include "storage/Icon.h"
#include "storage/OrvoBaseText.h"

#include <QDialog>
#include <QPixmap>

#include <functional>
#include <memory>
#include <vector>

class AddressDB;
class QGridLayout;
class QLayout;
class QPainter;
class QPrinter;
class QPushButton;
class ReglementDB;

// The base of every record editor: an independent window that deletes itself
// when closed, asks before unsaved edits are lost, builds the common button
// row, lets Return move to the next field, prints through printContents and
// opens the help at the anchor named after the editor's class. Only one
// editor is open per record: find() returns the one that is.
class OrvoDialog : public QDialog
{
    Q_OBJECT

public:
    enum ButtonFlag : int
    {
        PrintButton = 0x01,
        TestButton = 0x02,
        UndoButton = 0x04,
        SaveButton = 0x08,
        PreviewButton = 0x10,
        HelpButton = 0x20
    };

    // The picture plays no part; editors hand one over out of habit.
    OrvoDialog(QWidget* parent, AddressDB& db, ReglementDB* reglement,
               const QPixmap& picture = QPixmap());

    // The id of the record edited; -1 for none.
    virtual int currentID();
    // True while the window holds edits that are not saved.
    virtual bool isEdited();

    // The button row, into layout or, when it is null, as the dialog's own
    // layout. The close button is always there (unless flags is 0).
    void addButtons(QLayout* layout, int flags);
    void showInFront();
    // True when the window may be closed or left for another record; asks
    // the user when there are unsaved edits.
    bool isCloseable();
    // True once the window has closed: it lives on only until its deletion
    // runs, and asks nothing any more.
    bool hasClosed() const { return closed; }
    // Why the database refused the editor's last write, in its words; empty
    // when that write went through or none was tried. A caller that runs
    // the editor learns so why a record it handed in was not stored.
    const QString& refusal() const { return refusalText; }

    // The open editor of exactly that class editing the record id, or null.
    static OrvoDialog* find(const char* className, int id);

    // Runs the editor modally until it closes, also when it is shown
    // already: a dialog on the screen becomes modal only when shown anew.
    int execModally();

    // An editor that work under way opens to ask the user (an import's
    // hook) is a question of that work: once the program is asked to end,
    // nobody answers it, and it closes unsaved, asking nothing
    // (closeUnanswered), as the work stops there.
    void markAsQuestion() { question = true; }
    bool isQuestion() const { return question; }
    void closeUnanswered();

public slots:
    virtual void slotVereinChanged(int ID);
    virtual void slotSportlerChanged(int ID);
    virtual void slotVereinRemoved(int ID);
    virtual void slotSportlerRemoved(int ID);
    virtual void undoAll();
    virtual void test();
    virtual void print();
    virtual void preview();
    virtual bool save();
    void help();

protected slots:
    // Escape and every rejection go through the close question.
    void reject() override;
    void mapEnterToTab();
    void askForUndo();
    virtual void printPreview(QPrinter* printer);

protected:
    virtual void printContents(QPainter* painter, int& page, int part);
    void closeEvent(QCloseEvent* event) override;
    // Looks at the result of a write of the edited record, keeping the
    // database's text of why when it was refused; returns the result.
    bool written(bool stored);
    // Runs the slot for each id the record signal tells of once the writes
    // before it have committed: once control returns to the event loop, or,
    // while the program waits for work of its own (an import writing), once
    // that wait has ended, as the listings take them (storage/ChangedRecords).
    // So a box the slot opens never stands while a write holds the file's
    // lock, and an id told of several times meanwhile is followed once. A
    // closed editor follows nothing.
    template <typename Sender, typename Signal>
    void follow(const Sender* sender, Signal signal, std::function<void(int)> slot)
    {
        ChangedRecords* changes = followed(std::move(slot));
        connect(sender, signal, this, [changes](int id) { changes->add(id); });
    }

    AddressDB& db;
    ReglementDB* reglement;

private:
    QPushButton* addButton(QGridLayout* grid, Icon::IconId icon,
                           OrvoBaseText::OrvoBaseText_enum text, int row, int column,
                           Qt::Alignment alignment);
    void fillButtonGrid(QGridLayout* grid, int flags);
    void addHiddenButtons();
    ChangedRecords* followed(std::function<void(int)> slot);

    bool closed = false;
    bool question = false;
    std::vector<std::unique_ptr<ChangedRecords>> followedRecords;
    QString refusalText;
};
