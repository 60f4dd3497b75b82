/*
 * A dialog that edits one person record. It builds a grid form, and the change signals of its
 * widgets write straight into the working copy `person`. `reference` keeps the state last loaded
 * or stored, which isEdited and undoAll compare against and go back to. updateAll pushes `person`
 * back into the widgets, and `keepsClub` stops the club selector's signals from overwriting a club
 * the selector cannot show. Saving runs testAll, which checks validity and roles and then looks
 * for a stored duplicate. saveTested warns or offers a join, store inserts or updates, and a
 * caller's `target` record receives the saved person.
 */
#include "editors/SportlerEdit.h"

#include "editors/EditorForm.h"
#include "editors/VereinSelector.h"
#include "records/AddressDB.h"
#include "records/UCIValidator.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/BusyState.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "widgets/EmailEdit.h"
#include "widgets/Language.h"
#include "widgets/LanguageSelector.h"
#include "widgets/NationSelector.h"
#include "widgets/OrvoComboBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Shown in the date field when the person has no valid birthday; showBirthday keeps the person's
// own birthday empty all the same.
const QDate noBirthdayShown(1900, 1, 1);
constexpr int iconSize = 16;
// Upper bound handed to actualSize, so the swap button shows its icon at the icon's own size, at
// most 100 by 100 pixels.
constexpr int largestSwapIcon = 100;

QLabel* heading(const QString& text)
{
    // The leading tag lets QLabel's automatic text format show the heading in bold.
    auto* label = new QLabel(QStringLiteral("<b>") + text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A role box with its picture beside it.
QWidget* roleBox(QCheckBox* box, Icon::IconId icon)
{
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel;
    picture->setPixmap(Icon::createIcon(icon).pixmap(iconSize, iconSize));
    row->addWidget(box);
    row->addWidget(picture);
    // The stretch keeps the box and its picture together at the left edge of the cell.
    row->addStretch(1);
    return holder;
}

} // namespace

SportlerEdit::SportlerEdit(AddressDB& db, ReglementDB* reglement, int id, bool copy, int clubId)
    : OrvoDialog(nullptr, db, reglement)
{
    setWindowTitle(title());
    if (id > 0)
        db.getAthleteById(person, unsigned(id));
    // For a loaded person this is the stored state; for id 0 it is the empty record that a new
    // person starts from.
    reference = person;
    if (copy) {
        person.setFamilyname(QStringLiteral("Kopie: ") + person.getFamilyname());
        person.setFirstname(QStringLiteral("Kopie: ") + person.getFirstname());
        reference = person;
        // With id 0, store inserts the copy as a person of its own instead of updating the
        // original.
        person.setId(0);
    }
    // A stored person without club keeps having none until the user picks
    // one; only a new person is placed in the caller's club.
    if (clubId != 0 && person.getClub() == 0 && person.getId() == 0)
        person.setClub(clubId);

    auto* grid = new QGridLayout;
    grid->setSpacing(5);
    // The nation and language selectors are created with the person's current values, so the
    // person must be loaded and adjusted before the form is built.
    buildForm(grid);
    // The button returned by layOut starts a fresh person through editNext.
    connect(EditorForm::layOut(this, grid), &QPushButton::clicked, this, &SportlerEdit::editNext);
    // Runs after buildForm because it writes into every widget the form created.
    updateAll();
}

SportlerEdit* SportlerEdit::create(AddressDB& db, ReglementDB* reglement, int id, bool copy,
                                   int clubId)
{
    // An editor already open for the same id and copy flag is brought to the front and returned
    // instead of opening a second one.
    if (auto* open = qobject_cast<SportlerEdit*>(EditorForm::openInFront("SportlerEdit", id, copy)))
        return open;
    // A person that cannot be read is said so, never shown as an empty form
    // that saving would store as a person of its own.
    Athlete stored;
    if (id > 0 && !db.getAthleteById(stored, unsigned(id))) {
        OrvoMessageBox::ask(nullptr, QMessageBox::Critical, title(),
                            db.unreadableAthlete(unsigned(id)), QMessageBox::Ok, QMessageBox::Ok);
        return nullptr;
    }
    // Example: a listing without a club filter passes 0, and the new person is placed in the
    // default club.
    if (clubId <= 0)
        clubId = OrvoProps::getDefaultClub();
    auto* editor = new SportlerEdit(db, reglement, id, copy, clubId);
    editor->showInFront();
    return editor;
}

QString SportlerEdit::title()
{
    return QString::asprintf("%s Person", "Tarv2008-Qt");
}

SportlerEdit* SportlerEdit::create(AddressDB& db, Athlete* athlete)
{
    auto* editor = new SportlerEdit(db, nullptr, 0, false, OrvoProps::getDefaultClub());
    editor->showInFront();
    if (athlete) {
        editor->setSportler(athlete);
        // testAll fills the findings and the duplicate id that saveTested then reads; a record
        // that passes is not stored here and waits for the user's save.
        if (!editor->testAll())
            editor->saveTested(false);
    }
    return editor;
}

void SportlerEdit::setSportler(Athlete* athlete)
{
    // The pointer is kept until editNext; a null athlete drops the target but leaves the shown
    // person as it is.
    target = athlete;
    if (athlete)
        person = *athlete;
    updateAll();
}

bool SportlerEdit::isGiven() const
{
    return person.getId() != 0 || target != nullptr;
}

// ---- layout

void SportlerEdit::buildForm(QGridLayout* grid)
{
    addNameRows(grid);
    addBirthdayRow(grid);
    addClubAndNationRows(grid);
    addRoleRows(grid);
    addEmergencyRows(grid);
    addAddressRows(grid);
}

QLineEdit* SportlerEdit::addLineEdit(QGridLayout* grid, int row, const QString& label)
{
    auto* edit = new QLineEdit(this);
    edit->setInputMethodHints(Qt::ImhNoPredictiveText);
    grid->addWidget(EditorForm::rightLabel(label), row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

void SportlerEdit::addNameRows(QGridLayout* grid)
{
    vorname = addLineEdit(grid, 0, AddressDB::getFormularText(ADR_VORNAME));
    nachname = addLineEdit(grid, 1, AddressDB::getFormularText(ADR_NACHNAME));
    connect(vorname, &QLineEdit::textChanged, this, &SportlerEdit::slotVornameInput);
    connect(nachname, &QLineEdit::textChanged, this, &SportlerEdit::slotNachnameInput);
    auto* swap = new QPushButton(this);
    const QIcon icon = Icon::createIcon(Icon::SwapNames);
    swap->setIcon(icon);
    // actualSize returns the icon's size limited to the bound, never enlarged to it.
    swap->setIconSize(icon.actualSize(QSize(largestSwapIcon, largestSwapIcon)));
    // The swap button spans the two name rows in column 2.
    grid->addWidget(swap, 0, 2, 2, 1);
    connect(swap, &QPushButton::clicked, this, &SportlerEdit::swapNames);
}

void SportlerEdit::addBirthdayRow(QGridLayout* grid)
{
    auto* row = new QHBoxLayout;
    gebDatum = new QDateEdit(this);
    gebDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    row->addWidget(gebDatum, 5);
    geschlecht = new QButtonGroup(this);
    geschlecht->setExclusive(true);
    const addressEnum_t labels[] = {ADR_MAENNLICH, ADR_WEIBLICH};
    // The button ids 1 and 2 are the gender values themselves, which showGender looks up and
    // slotGeschlechtInput receives.
    for (int gender = 1; gender <= 2; ++gender) {
        auto* button = new QRadioButton(AddressDB::getFormularText(labels[gender - 1]), this);
        geschlecht->addButton(button, gender);
        row->addWidget(button);
    }
    grid->addWidget(EditorForm::rightLabel(AddressDB::getFormularText(ADR_GEBOREN)), 2, 0);
    grid->addLayout(row, 2, 1);
    connect(gebDatum, &QDateEdit::dateChanged, this, &SportlerEdit::slotGebDateInput);
    // idClicked also fires on the programmatic click() in showGender, so a shown gender is written
    // back into the person.
    connect(geschlecht, &QButtonGroup::idClicked, this, &SportlerEdit::slotGeschlechtInput);
}

void SportlerEdit::addClubAndNationRows(QGridLayout* grid)
{
    verein = new VereinSelector(this, db, false);
    grid->addWidget(EditorForm::rightLabel(WertungsbogenLabels::text(WB_VEREIN)), 3, 0);
    grid->addWidget(verein, 3, 1);
    connect(verein, &VereinSelector::vereinSelected, this, &SportlerEdit::slotVereinInput);
    // A pick of the user ends the wait of a person that kept its own club.
    connect(verein->comboBox(), QOverload<int>::of(&QComboBox::activated), this, [this] {
        keepsClub = false;
        slotVereinInput(verein->currentID());
    });
    // The club id is not needed; only the old and current names go into the warning.
    connect(verein, &VereinSelector::clubGone, this,
            [this](int, const QString& name, const QString& nameNow) { clubGone(name, nameNow); });

    auto* row = new QHBoxLayout;
    nation = new NationSelector(this, person.getNation());
    sprache = new LanguageSelector(this, person.getLanguage());
    row->addWidget(nation);
    row->addWidget(sprache, 2);
    grid->addWidget(EditorForm::rightLabel(AddressDB::getFormularText(ADR_NATION) +
                                           QStringLiteral(" / ") + tr("Sprache")),
                    4, 0);
    grid->addLayout(row, 4, 1);
    connect(nation, &QComboBox::editTextChanged, this, &SportlerEdit::slotNationInput);
    connect(sprache, &QComboBox::editTextChanged, this, &SportlerEdit::slotLanguageInput);

    lizenz = addLineEdit(grid, 5, WertungsbogenLabels::text(WB_UCI_ID));
    lizenz->setMaxLength(UciLicence::length);
    lizenz->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhPreferNumbers);
    lizenz->setValidator(new UCIValidator(lizenz));
    // Unlike the other text fields, the licence reaches the person only when editing finishes, not
    // on every keystroke.
    connect(lizenz, &QLineEdit::editingFinished, this, &SportlerEdit::slotLizenseInput);
}

void SportlerEdit::addRoleRows(QGridLayout* grid)
{
    sportlerBox = new QCheckBox(tr("Sportler"), this);
    kommissaerBox = new QCheckBox(tr("Kommissär"), this);
    verantwortlichBox = new QCheckBox(tr("Verantwortlicher"), this);
    auto* firstLine = new QHBoxLayout;
    firstLine->addWidget(roleBox(sportlerBox, Icon::Athlete));
    firstLine->addWidget(roleBox(kommissaerBox, Icon::Judge));
    grid->addLayout(firstLine, 6, 1);
    // Athlete and commissaire share row 6; the responsible box has row 7 to itself.
    grid->addWidget(roleBox(verantwortlichBox, Icon::Responsible), 7, 1);
    for (QCheckBox* box : {sportlerBox, kommissaerBox, verantwortlichBox})
        connect(box, &QCheckBox::stateChanged, this, &SportlerEdit::attributeChanged);
}

void SportlerEdit::addEmergencyRows(QGridLayout* grid)
{
    grid->addWidget(heading(tr("Notfall")), 8, 0, 1, 2);
    notfallKontakt = addLineEdit(grid, 9, tr("Kontaktperson") + QStringLiteral(":"));
    notfallTelefon = addLineEdit(grid, 10, AddressDB::getFormularText(ADR_TEL));
    notfallTelefon->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhPreferNumbers);
    connect(notfallKontakt, &QLineEdit::textChanged, this, &SportlerEdit::slotEmergencyPOCInput);
    connect(notfallTelefon, &QLineEdit::textChanged, this, &SportlerEdit::slotEmergencyPhoneInput);
}

void SportlerEdit::addAddressRows(QGridLayout* grid)
{
    grid->addWidget(heading(tr("Adresse")), 11, 0, 1, 2);
    strasse = addLineEdit(grid, 12, AddressDB::getFormularText(ADR_STRASSE));

    plz = new QLineEdit(this);
    plz->setInputMethodHints(Qt::ImhNoPredictiveText);
    // The postcode label and field go together in column 0, and the city label and field in column
    // 1 of the same row.
    QFrame* plzFrame = EditorForm::postcodeFrame(this, AddressDB::getFormularText(ADR_PLZ), plz);
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(EditorForm::rightLabel(AddressDB::getFormularText(ADR_ORT)));
    ort = new QLineEdit(this);
    ort->setInputMethodHints(Qt::ImhNoPredictiveText);
    cityRow->addWidget(ort);
    grid->addWidget(plzFrame, 13, 0);
    grid->addLayout(cityRow, 13, 1);

    telefon = addLineEdit(grid, 14, AddressDB::getFormularText(ADR_TEL));
    telefon->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhPreferNumbers);
    email = new EmailEdit(this);
    email->setInputMethodHints(Qt::ImhNoPredictiveText);
    grid->addWidget(EditorForm::rightLabel(AddressDB::getFormularText(ADR_EMAIL)), 15, 0);
    grid->addWidget(email, 15, 1);

    connect(strasse, &QLineEdit::textChanged, this, &SportlerEdit::slotStrInput);
    connect(plz, &QLineEdit::textChanged, this, &SportlerEdit::slotPLZInput);
    connect(ort, &QLineEdit::textChanged, this, &SportlerEdit::slotOrtInput);
    connect(telefon, &QLineEdit::textChanged, this, &SportlerEdit::slotTelInput);
    connect(email, &QLineEdit::textChanged, this, &SportlerEdit::slotEmailInput);
}

// ---- filling

void SportlerEdit::updateAll()
{
    // Each setText fires textChanged, whose slot writes the same value back into the person.
    vorname->setText(person.getFirstname());
    nachname->setText(person.getFamilyname());
    strasse->setText(person.getStreet());
    plz->setText(person.getCode());
    ort->setText(person.getCity());
    telefon->setText(person.getPhone());
    email->setText(person.getEmail());
    showClub();
    nation->setCurrentText(person.getNation().toUtf8().constData());
    sprache->setCurrentLanguage(person.getLanguage());
    lizenz->setText(person.licence().text());
    notfallKontakt->setText(person.getEmergencyPOC());
    notfallTelefon->setText(person.getEmergencyPhone());
    // Read before the boxes change, because each box change runs attributeChanged, which rebuilds
    // the value from the three boxes alone.
    const int roles = person.getAttributes();
    sportlerBox->setChecked(person.isAthlete());
    kommissaerBox->setChecked(roles & Athlete::COMMISSAIRE);
    verantwortlichBox->setChecked(roles & Athlete::RESPONSIBLE);
    // The boxes know only three roles; the others stay as they were.
    person.setAttributes(roles);
    showBirthday();
    showGender();
}

// The selector has no empty entry: a new person takes the club it shows,
// a given person without a listed club shows none and keeps its own.
void SportlerEdit::showClub()
{
    // Set first so that the vereinSelected sent while setVerein runs leaves a given person's club
    // untouched.
    keepsClub = isGiven();
    verein->setVerein(person.getClub());
    // Example: a stored person with club 0 makes the selector show some listed club whose id is
    // not 0, so keepsClub stays true and the box is emptied; a new person ends with false and
    // takes the shown club.
    keepsClub = isGiven() && verein->currentID() != person.getClub();
    if (keepsClub)
        verein->comboBox()->setCurrentIndex(-1);
}

// Another program or window deleted the person's club, or put another club
// under its id: the person has no club until the user picks one, which a
// save asks for. The box waits until the program waits for nothing, so that
// it never stands over a write's lock.
void SportlerEdit::clubGone(const QString& name, const QString& nameNow)
{
    keepsClub = false;
    person.setClub(0);
    const QString text = VereinSelector::goneText(name, nameNow) + QStringLiteral("<br>") +
                         tr("Bitte wählen Sie einen Verein für den Sportler.");
    // The text is captured by value because the box is shown later, after this call has returned.
    BusyState::soonWhenIdle(this, [this, text] { warn(QMessageBox::Warning, text); });
}

void SportlerEdit::showBirthday()
{
    const QDate birthday = person.getBirthday();
    gebDatum->setDate(birthday.isValid() ? birthday : noBirthdayShown);
    // Setting the date field may fire dateChanged and store the placeholder date in the person;
    // this puts the empty birthday back.
    if (!birthday.isValid())
        person.setBirthday(QDate());
}

void SportlerEdit::showGender()
{
    if (QAbstractButton* button = geschlecht->button(person.getGender())) {
        // click() checks the button and sends idClicked, so the person's gender goes through
        // slotGeschlechtInput again.
        button->click();
        return;
    }
    if (QAbstractButton* on = geschlecht->checkedButton()) {
        // An exclusive group never lets its checked button be unchecked, so exclusivity is lifted
        // for the moment it takes to clear the button.
        geschlecht->setExclusive(false);
        on->setChecked(false);
        geschlecht->setExclusive(true);
    }
}

// ---- input

void SportlerEdit::slotNachnameInput(const QString& input)
{
    person.setFamilyname(input);
}

void SportlerEdit::slotVornameInput(const QString& input)
{
    person.setFirstname(input);
}

void SportlerEdit::slotLizenseInput()
{
    person.licence().setLicence(lizenz->text());
}

void SportlerEdit::slotPLZInput(const QString& input)
{
    person.setCode(input);
}

void SportlerEdit::slotOrtInput(const QString& input)
{
    person.setCity(input);
}

void SportlerEdit::slotStrInput(const QString& input)
{
    person.setStreet(input);
}

void SportlerEdit::slotTelInput(const QString& input)
{
    person.setPhone(input);
}

void SportlerEdit::slotEmailInput(const QString& input)
{
    person.setEmail(input);
}

void SportlerEdit::slotVereinInput(int)
{
    // While a given person keeps a club the selector cannot show, the selector's signals never
    // replace that club.
    if (keepsClub)
        return;
    const Club& club = verein->currentClub();
    // A club without a name is not a selection the person can take.
    if (club.name().isEmpty())
        return;
    person.setClub(club.id);
    // A nation the person already has is never replaced by the club's.
    if (!person.getNation().isEmpty())
        return;
    // The selector may show the club's nation already and then announces
    // nothing: the person takes it here.
    person.setNation(club.nation);
    nation->setCurrentText(club.nation.toUtf8().constData());
}

void SportlerEdit::slotGeschlechtInput(int m_w)
{
    // Any id other than 2 is stored as 1.
    person.setGender(m_w == 2 ? 2 : 1);
}

void SportlerEdit::slotGebDateInput(const QDate& Datum)
{
    person.setBirthday(Datum);
}

void SportlerEdit::slotNationInput(const QString& input)
{
    person.setNation(input);
}

void SportlerEdit::swapNames()
{
    // Only the widgets are swapped; their textChanged slots write both names into the person.
    const QString first = vorname->text();
    vorname->setText(nachname->text());
    nachname->setText(first);
}

// The selector shows a language's name; a person that keeps its language
// keeps it as stored, also when that is the language's code.
void SportlerEdit::slotLanguageInput(const QString& input)
{
    LanguageData shown;
    // Example: a person stored with a code whose display name is the shown text keeps the code,
    // because the selector sends the name on every refill.
    if (Language::getLangData(person.getLanguage(), shown) && shown.displayName == input)
        return;
    person.setLanguage(input);
}

void SportlerEdit::slotEmergencyPOCInput(const QString& input)
{
    person.setEmergencyPOC(input);
}

void SportlerEdit::slotEmergencyPhoneInput(const QString& input)
{
    person.setEmergencyPhone(input);
}

void SportlerEdit::attributeChanged()
{
    // Starts from zero, so the value holds only the roles of the three boxes; updateAll restores
    // the other roles after filling the boxes.
    int roles = 0;
    if (sportlerBox->isChecked())
        roles |= Athlete::ATHLETE;
    if (kommissaerBox->isChecked())
        roles |= Athlete::COMMISSAIRE;
    if (verantwortlichBox->isChecked())
        roles |= Athlete::RESPONSIBLE;
    person.setAttributes(roles);
}

// ---- test, save and join

bool SportlerEdit::testAll()
{
    // Reset on every test, so that saveTested only reads this test's findings and duplicate.
    message.clear();
    duplicateId = -1;
    const bool valid = person.isValid();
    if (valid && person.getAttributes() != 0) {
        // A person equal to the one loaded or last saved skips the duplicate search.
        if (person.isSame(reference))
            return true;
        // A duplicate fails the test with an empty message and duplicateId set. Example: a match
        // with id 42 leaves message empty and duplicateId 42, and saveTested then asks about the
        // join.
        return !findDuplicate();
    }
    // An invalid person, or one without any role, gets findings and keeps duplicateId at -1, so
    // saveTested only shows them.
    appendFindings();
    return false;
}

bool SportlerEdit::findDuplicate()
{
    OrvoDBList<Athlete> stored;
    // The search runs over all stored persons, read unsorted.
    db.getAllPersons(stored, nullptr, Athlete::UNSORTED);
    const Athlete* duplicate = stored.findSame(person, true);
    // A similar person is looked for only when no identical one is found.
    if (!duplicate)
        duplicate = stored.findSimilar(person);
    if (!duplicate)
        return false;
    duplicateId = duplicate->getId();
    return true;
}

void SportlerEdit::appendFindings()
{
    const quint16 flags = person.validityFlags();
    const QList<QPair<quint16, QString>> findings = {
        {Person::INVALID_NAME, tr("Der Sportler MUSS einen Namen und Vornamen haben!")},
        {Athlete::INVALID_CLUB, tr("Der Sportler MUSS einem Verein zugeordnet sein!")},
        {Person::INVALID_BIRTHDAY, tr("Der Sportler hat keinen gültigen Jahrgang!")},
        {Person::INVALID_GENDER, tr("Der Sportler hat kein gültiges Geschlecht!")},
        {Person::INVALID_NATION, tr("Der Sportler hat keine gültige Nation!")},
        {Athlete::INVALID_LICENCE, tr("Der Sportler hat keine gültige UCI-ID!")},
        {Athlete::INVALID_EMAIL, tr("Verantwortliche benötigen eine gültige email!")}};
    for (const auto& finding : findings) {
        // Each set flag adds its own line, so several faults are listed together.
        if (flags & finding.first)
            message += finding.second + QStringLiteral("<br>");
    }
    // The missing role is tested on its own, outside the validity flags.
    if (person.getAttributes() == 0)
        message += tr("Die Person MUSS eine Funktion (Sportler/Kommissär/Verantwortlicher) "
                      "haben!") +
                   QStringLiteral("<br>");
}

bool SportlerEdit::save()
{
    return saveTested(testAll());
}

bool SportlerEdit::saveTested(bool passed)
{
    if (!passed) {
        // Without a duplicate there is nothing to offer, so the findings are shown and nothing is
        // stored.
        if (duplicateId < 1) {
            warn(QMessageBox::Critical, message);
            return false;
        }
        QString question = message;
        if (!message.isEmpty())
            question += QStringLiteral("<html><br><br>");
        question += tr("Sind die Sportler identisch und können zusammengeführt werden ?");
        // No is the default answer; a refusal or a failed join stores nothing.
        if (OrvoMessageBox::ask(this, QMessageBox::Critical, windowTitle(), question,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) != QMessageBox::Yes ||
            !join())
            return false;
    }
    // After a join, person already carries the kept id, so store updates that record.
    if (!store())
        return false;
    // reference and target change only after a successful store, so a failed save leaves the edit
    // marked as changed.
    reference = person;
    if (target)
        *target = person;
    return true;
}

// A temporary id of an import is not the database's: such a person is
// handed back to the caller without being written.
bool SportlerEdit::store()
{
    bool stored = true;
    if (person.getId() == 0)
        stored = db.insertAthlete(person) > 0;
    else if (person.getId() > 0)
        stored = db.updateAthlete(person);
    if (!written(stored))
        warn(QMessageBox::Critical, refusal());
    return stored;
}

// A merge the database refuses keeps the edit as it is.
bool SportlerEdit::join()
{
    // Set while merging, so that the removal the merge reports does not make slotSportlerRemoved
    // re-save or close this editor.
    joining = true;
    int kept = duplicateId;
    // Only a stored person is merged in the database; a person without a stored id simply becomes
    // the duplicate, whose id is kept.
    if (person.getId() > 0)
        kept = int(db.joinAthletes(unsigned(duplicateId), unsigned(person.getId())));
    if (kept < 1) {
        joining = false;
        warn(QMessageBox::Critical, db.getErrorTextValue());
        return false;
    }
    Athlete stored;
    db.getAthleteById(stored, unsigned(kept));
    // The edit is replaced by the kept record as the database now holds it.
    person = stored;
    person.setId(kept);
    // The joined person counts as unchanged until the user edits again.
    reference = person;
    updateAll();
    joining = false;
    return true;
}

void SportlerEdit::warn(QMessageBox::Icon icon, const QString& text)
{
    OrvoMessageBox::ask(this, icon, windowTitle(), text, QMessageBox::Ok, QMessageBox::Ok);
}

// ---- record state

int SportlerEdit::currentID()
{
    return person.getId();
}

bool SportlerEdit::isEdited()
{
    return person != reference;
}

void SportlerEdit::undoAll()
{
    person = reference;
    updateAll();
}

void SportlerEdit::editNext()
{
    // Stops when isCloseable refuses, so unsaved changes are never dropped here.
    if (!isCloseable())
        return;
    person.clear();
    reference.clear();
    // The caller's record no longer receives later saves, which now insert a new person.
    target = nullptr;
    updateAll();
}

void SportlerEdit::slotSportlerChanged(int ID)
{
    // Id 0 and changes to other persons do not concern this editor.
    if (ID == 0 || ID != person.getId())
        return;
    Athlete stored;
    // A read failure or an unchanged record leaves the edit alone; otherwise the stored data
    // replaces any unsaved input.
    if (!db.getAthleteById(stored, unsigned(ID)) || stored == person)
        return;
    warn(QMessageBox::Warning, tr("Sportlerdaten NEU aus der Datenbank übernommen !"));
    person = stored;
    updateAll();
}

void SportlerEdit::slotSportlerRemoved(int ID)
{
    // Ignored during a join, for a person not yet stored, and for another person's id; id 0 stands
    // for all persons and counts as this one.
    if (joining || person.getId() <= 0 || (ID != 0 && ID != person.getId()))
        return;
    if (EditorForm::saveRemovedAgain(this)) {
        // With id 0, save inserts the person as a new record.
        person.setId(0);
        save();
        return;
    }
    // Matching reference makes isEdited false, so the window closes without asking to save.
    reference = person;
    close();
}
