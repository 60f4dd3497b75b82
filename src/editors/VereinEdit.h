#pragma once

#include "records/Club.h"
#include "widgets/OrvoDialog.h"

#include <functional>

class AnsprechpartnerView;
class VereinView;

// The editor of one club with its contact person. Saving tests name and
// nation, joins the club into a stored club that is the same or that the
// user confirms as similar (its persons move there), and offers to pass a
// changed nation on to the club's persons. A caller's record handed in (the
// import) receives the saved club.
class VereinEdit : public OrvoDialog
{
    Q_OBJECT

public:
    // An editor of the club of the id as read, or a new club.
    VereinEdit(AddressDB& db, ReglementDB* reglement, int id, bool copy);

    // The open editor of a stored club, or a new one; none, with a box
    // saying why, for a club that cannot be read.
    static VereinEdit* create(AddressDB& db, ReglementDB* reglement, int id, bool copy);
    // A new editor showing the caller's record, which receives the club
    // once it is saved.
    static VereinEdit* create(AddressDB& db, Club* club);

    // Moves the persons of the edited club to the other one, which the
    // editor then shows, and deletes the edited club.
    bool joinTo(const Club* other);
    void updateNation();
    void updateAll();

    int currentID() override;
    bool isEdited() override;

    const Club& verein() const { return club; }

public slots:
    void slotVereinRemoved(int ID) override;
    void slotVereinChanged(int ID) override;
    void editNext();
    void undoAll() override;
    bool save() override;

private:
    VereinEdit(AddressDB& db, ReglementDB* reglement, const Club& stored, bool copy);

    static QString title();
    static Club storedClub(AddressDB& db, int id);
    bool testNameAndNation();
    const Club* findDuplicate(OrvoDBList<Club>& stored);
    bool store();
    void movePersonsTo(const Club& other);
    void rewritePersons(const std::function<void(Athlete&)>& change);
    void fillTarget();
    void warn(QMessageBox::Icon icon, const QString& text);

    Club club;
    Club reference;
    Club* target = nullptr;
    VereinView* vereinView = nullptr;
    AnsprechpartnerView* ansprechpartnerView = nullptr;
};
