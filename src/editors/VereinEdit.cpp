/*
 * Edits one club and its contact person in two views, and compares the working copy club against
 * reference to tell whether anything changed. A save checks name and nation, then looks for a
 * stored club that is the same or similar and joins into it instead of storing. Otherwise it
 * inserts or updates the club, may pass a changed nation on to the club's persons, and copies the
 * result into target. Database signals for a changed or removed club reload the form, store it
 * again or close it, and editNext clears the form for the next club.
 */
#include "editors/VereinEdit.h"

#include "editors/AnsprechpartnerView.h"
#include "editors/EditorForm.h"
#include "editors/VereinView.h"
#include "records/AddressDB.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Names and nations shorter than this after simplifying whitespace are refused; " A " simplifies
// to "A", which has length 1 and is refused.
constexpr int shortestName = 2;
} // namespace

// A club that cannot be read leaves storedClub's result empty, so this editor starts out as a new
// club.
VereinEdit::VereinEdit(AddressDB& db, ReglementDB* reglement, int id, bool copy)
    : VereinEdit(db, reglement, storedClub(db, id), copy)
{
}

VereinEdit::VereinEdit(AddressDB& db, ReglementDB* reglement, const Club& stored, bool copy)
    : OrvoDialog(nullptr, db, reglement), club(stored)
{
    setWindowTitle(title());
    // reference is taken before the copy is renamed, so a copy counts as edited from the start,
    // because its name and id differ from reference.
    reference = club;
    if (copy) {
        // Id 0 makes the save insert a new club instead of updating the original.
        club.id = 0;
        club.Name(QStringLiteral("Kopie: ") + club.name());
    }

    auto* views = new QVBoxLayout;
    vereinView = new VereinView(this, db, club, false);
    ansprechpartnerView = new AnsprechpartnerView(this, club, false);
    views->addWidget(vereinView);
    views->addWidget(ansprechpartnerView);
    connect(EditorForm::layOut(this, views), &QPushButton::clicked, this, &VereinEdit::editNext);
}

// A club that cannot be read is said so, never shown as an empty form that
// saving would store as a club of its own.
VereinEdit* VereinEdit::create(AddressDB& db, ReglementDB* reglement, int id, bool copy)
{
    // An editor that openInFront finds for this id and copy flag is returned instead of building a
    // second one.
    if (auto* open = qobject_cast<VereinEdit*>(EditorForm::openInFront("VereinEdit", id, copy)))
        return open;
    Club stored;
    // Ids of 0 or less are not read; they open an empty, new club.
    if (id > 0 && !db.getClubById(stored, unsigned(id), Club::WITH_LOGO)) {
        OrvoMessageBox::ask(nullptr, QMessageBox::Critical, title(),
                            db.unreadableClub(unsigned(id)), QMessageBox::Ok, QMessageBox::Ok);
        return nullptr;
    }
    auto* editor = new VereinEdit(db, reglement, stored, copy);
    editor->showInFront();
    return editor;
}

VereinEdit* VereinEdit::create(AddressDB& db, Club* club)
{
    // The editor is built empty and the record is set afterwards. reference stays the empty club,
    // so a record that was handed in counts as edited. A null record leaves the form empty and
    // target null.
    auto* editor = new VereinEdit(db, nullptr, Club(), false);
    editor->showInFront();
    editor->target = club;
    if (club) {
        editor->club = *club;
        editor->updateAll();
    }
    return editor;
}

Club VereinEdit::storedClub(AddressDB& db, int id)
{
    Club stored;
    // A failed read is ignored here, and stored stays empty.
    if (id > 0)
        db.getClubById(stored, unsigned(id), Club::WITH_LOGO);
    return stored;
}

QString VereinEdit::title()
{
    return QString::asprintf("%s Verein", "Tarv2008-Qt");
}

void VereinEdit::updateAll()
{
    vereinView->updateAll();
    ansprechpartnerView->updateAll();
}

int VereinEdit::currentID()
{
    return club.id;
}

// A logo the user gave that is still being read is an edit: closing asks
// whether to save it.
bool VereinEdit::isEdited()
{
    return club != reference || vereinView->isTakingLogo();
}

bool VereinEdit::testNameAndNation()
{
    QString text = QStringLiteral("<html>");
    bool found = false;
    // Both checks run before the box is shown, so one message lists every field that is missing.
    if (club.name().simplified().size() < shortestName) {
        text += tr("Der Verein MUSS einen Namen haben!") + QStringLiteral("<br>");
        found = true;
    }
    if (club.nation.simplified().size() < shortestName) {
        text += tr("Der Verein MUSS eine Nationalität  haben!") + QStringLiteral("<br>");
        found = true;
    }
    if (found)
        warn(QMessageBox::Critical, text);
    return !found;
}

const Club* VereinEdit::findDuplicate(OrvoDBList<Club>& stored)
{
    db.getClubs(stored, nullptr, Club::UNSORTED);
    // An exact match is preferred. A similar club is offered only when no stored club is the same.
    const Club* duplicate = stored.findSame(club, true);
    return duplicate ? duplicate : stored.findSimilar(club);
}

// A save stores the logo the user gave last, waiting while it is read.
bool VereinEdit::save()
{
    // Runs before the checks so that a logo still being read is part of the club that is compared
    // and stored.
    vereinView->finishLogo();
    if (!testNameAndNation())
        return false;
    // No duplicate search is made while the club is the same as reference, so an unchanged stored
    // club does not turn up as its own duplicate.
    if (!club.isSame(reference)) {
        OrvoDBList<Club> stored;
        // stored holds the list that duplicate points into, so it must live until joinTo has
        // copied the club.
        if (const Club* duplicate = findDuplicate(stored))
            return joinTo(duplicate);
    }
    if (!store())
        return false;
    // Only a stored club whose nation changed asks this question, and Yes is the default.
    if (reference.id > 0 && reference.nation != club.nation &&
        OrvoMessageBox::ask(this, QMessageBox::Question, windowTitle(),
                            tr("<html>Sie haben die Nationalität geändert.<br><br>Soll auch bei "
                               "allen Sportlern dieses Vereins die Nationalität geändert werden?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                            QMessageBox::No) == QMessageBox::Yes)
        updateNation();
    // Once reference is updated, the editor no longer counts as edited and closes without asking.
    reference = club;
    fillTarget();
    return true;
}

bool VereinEdit::store()
{
    // A positive id updates the club. Otherwise the club is inserted, and the insert counts as
    // stored when it returns a positive id.
    const bool stored = written(club.id > 0 ? db.updateClub(club) : db.insertClub(club) > 0);
    if (!stored)
        warn(QMessageBox::Critical, refusal());
    return stored;
}

void VereinEdit::fillTarget()
{
    if (target)
        *target = club;
}

// A club with a temporary id of an import is not stored yet. The stored
// club is kept as it is; the caller's record (an import) gets it
// with its id, so that what refers to the edited club finds the kept one.
bool VereinEdit::joinTo(const Club* other)
{
    if (!other)
        return false;
    // The other club is copied first, so later steps do not depend on the list it points into.
    const Club kept = *other;
    const int oldId = club.id;
    // Only a stored club has persons to move and is deleted, and only after the user confirms. An
    // unstored club, such as one from an import, just takes the kept id.
    if (oldId > 0) {
        const QString question =
            tr("<html>Es werden jetzt die beiden Vereine zusammengeführt und:<ul><li>die Sporler "
               "dem bestehenden Verein '%1' zugwiesen</li>    <li>der aktuelle Verein "
               "gelöscht</li>    <li>die Daten des Vereins '%1' übernommen</li></ul>")
                .arg(asRichText(kept.name()));
        if (OrvoMessageBox::ask(this, QMessageBox::Question, windowTitle(), question,
                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
                                QMessageBox::Cancel) != QMessageBox::Ok)
            return false;
        // Must run while club.id is still the old id, because rewritePersons selects persons by
        // club.id.
        movePersonsTo(kept);
    }
    // The id is set first because slotVereinChanged only acts on club.id. It then loads the kept
    // club into the form and into reference.
    club.id = kept.id;
    slotVereinChanged(kept.id);
    // A failed delete only warns, and the join still returns true.
    if (oldId > 0 && !db.deleteClub(unsigned(oldId)))
        warn(QMessageBox::Warning, db.getErrorTextValue());
    fillTarget();
    return true;
}

void VereinEdit::movePersonsTo(const Club& other)
{
    rewritePersons([&other](Athlete& person) { person.setClub(other.id); });
}

void VereinEdit::updateNation()
{
    const QString nation = club.nation;
    rewritePersons([&nation](Athlete& person) { person.setNation(nation); });
}

// Every rewrite is announced by the database, so open person editors follow.
void VereinEdit::rewritePersons(const std::function<void(Athlete&)>& change)
{
    Athlete filter;
    // Only persons whose club is the current club.id are selected and rewritten.
    filter.setClub(club.id);
    OrvoDBList<Athlete> persons;
    db.getAllPersons(persons, &filter, Athlete::UNSORTED);
    for (Athlete& person : persons) {
        change(person);
        db.updateAthlete(person);
    }
}

void VereinEdit::editNext()
{
    // Nothing is cleared unless isCloseable allows it.
    if (!isCloseable())
        return;
    club.clear();
    reference = club;
    // target is dropped so that the next club does not overwrite the caller's record.
    target = nullptr;
    updateAll();
}

void VereinEdit::undoAll()
{
    club = reference;
    updateAll();
}

void VereinEdit::slotVereinChanged(int ID)
{
    // Id 0 and the ids of other clubs are ignored.
    if (ID == 0 || ID != club.id)
        return;
    Club stored;
    // A club that cannot be read, or that equals the one shown, brings no reload and no warning.
    if (!db.getClubById(stored, unsigned(ID), Club::WITH_LOGO) || stored == club)
        return;
    warn(QMessageBox::Warning, tr("Vereinsdaten NEU aus der Datenbank übernommen !"));
    club = stored;
    reference = stored;
    updateAll();
}

void VereinEdit::slotVereinRemoved(int ID)
{
    // An unstored club ignores removals. Id 0 means all clubs were removed and so applies to any
    // stored club.
    if (club.id <= 0 || (ID != 0 && ID != club.id))
        return;
    if (EditorForm::saveRemovedAgain(this)) {
        // Id 0 makes save insert the club again.
        club.id = 0;
        save();
        return;
    }
    // Setting reference to club keeps close from asking to save the removed club.
    reference = club;
    close();
}

void VereinEdit::warn(QMessageBox::Icon icon, const QString& text)
{
    OrvoMessageBox::ask(this, icon, windowTitle(), text, QMessageBox::Ok, QMessageBox::Ok);
}
