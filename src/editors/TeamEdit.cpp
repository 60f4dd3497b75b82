/*
 * Edits one team record held in edited, against reference, the state last read or stored; the
 * dialog counts as edited whenever the two differ. Each widget's slot writes its value into
 * edited, and updateAll copies edited back into every widget. Athlete, discipline and SG changes
 * go through updateAgeClassesAndGender, where an ACTeam derives gender and age class and the
 * athlete tables are narrowed to one club. Saving runs the ruleset check, then the check against
 * the team's score sheets, then an insert or update in MeldeListeDB. A differing database change
 * of the same team replaces the edits.
 */
#include "editors/TeamEdit.h"

#include "editors/DisziplinArtSelector.h"
#include "editors/PointsValidator.h"
#include "registration/ACTeam.h"
#include "registration/MeldeListeDB.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/Icon.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "widgets/AthleteSelectionTable.h"
#include "widgets/EmailEdit.h"
#include "widgets/FontWidth.h"
#include "widgets/MenuBarText.h"
#include "widgets/OrvoDBSelector.h"
#include "widgets/OrvoLineEdit.h"
#include "widgets/OrvoTouchArea.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Row counts of the two athlete tables; setUsableRows then sets how many of them the discipline
// allows.
constexpr int regularRows = 6;
constexpr int substituteRows = 2;
// Matches the six-character sample "000,00" used for the field's width.
constexpr int pointsLength = 6;
// The date field shows this day as empty: a team without a personal best.
const QDate noBestDate(1900, 1, 1);

// Returns an empty string for no lines, which confirmCheck takes as no hints to ask about.
QString bulletList(const QStringList& lines)
{
    if (lines.isEmpty())
        return QString();
    QString list = QStringLiteral("<p><ul>");
    for (const QString& line : lines)
        list += QStringLiteral("<li>") + asRichText(line) + QStringLiteral("</li>");
    return list + QStringLiteral("</ul>");
}

// Values of 0 or below are dropped: table values {12, 0, 5, 0, 0, 0} give {12, 5}.
QList<int> chosenIds(AthleteSelectionTable* table)
{
    QList<int> values;
    table->getValues(values);
    QList<int> ids;
    for (int id : qAsConst(values)) {
        if (id > 0)
            ids.append(id);
    }
    return ids;
}
} // namespace

TeamEdit::TeamEdit(MeldeListeDB& db, ReglementDB* reglement, int id, bool copy)
    : OrvoDialog(nullptr, db, reglement), meldeDb(db)
{
    setWindowTitle(QString::asprintf("%s Teams", "Tarv2008-Qt"));
    setSizeGripEnabled(false);
    edited.clear();
    // An id below 1 or a team that cannot be read leaves a blank team; discipline 1 gives the
    // discipline chooser a kind to show.
    if (id < 1 || !meldeDb.getTeamById(edited, unsigned(id))) {
        edited.clear();
        edited.discipline = 1;
    }
    // Reference is taken before the copy changes id and name, so a copy counts as edited from the
    // start.
    reference = edited;
    if (copy) {
        edited.id = 0;
        edited.setName(tr("Kopie: ") + edited.name());
    }
    createWidgets();
    follow(&meldeDb, &MeldeListeDB::signalTeamChanged, [this](int id) { slotTeamChanged(id); });
    updateAll();
    // Only a new team takes the values updateAll derived into reference; a copy stays edited.
    if (!copy && edited.id == 0)
        takeDerivedValues();
}

TeamEdit* TeamEdit::create(MeldeListeDB& db, ReglementDB* reglement, int id, bool copy)
{
    // Only an existing team opened for editing reuses an editor that find returns for its id.
    if (id != 0 && !copy) {
        if (auto* open = qobject_cast<TeamEdit*>(OrvoDialog::find("TeamEdit", id))) {
            open->showInFront();
            return open;
        }
    }
    auto* editor = new TeamEdit(db, reglement, id, copy);
    editor->showInFront();
    return editor;
}

QValidator* TeamEdit::pointsValidator()
{
    return PointsValidator::team();
}

void TeamEdit::createWidgets()
{
    auto* area = new OrvoTouchArea(this);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* form = new QFormLayout;
    form->setSpacing(5);
    form->setLabelAlignment(Qt::AlignRight);
    layout->addLayout(form);

    nameEdit = new OrvoLineEdit(content);
    form->addRow(AddressDB::getFormularText(ADR_NAME) + QLatin1Char(':'), nameEdit);
    connect(nameEdit, &QLineEdit::textChanged, this, &TeamEdit::slotName);

    const QList<OrvoDBString> kinds =
        reglement ? reglement->getDisciplineKinds() : QList<OrvoDBString>();
    disziSelector = new DisziplinArtSelector(content, kinds, 0, DisziplinArtSelector::ComboBox);
    disziSelector->layout()->setSpacing(0);
    disziSelector->layout()->setContentsMargins(0, 0, 0, 0);
    form->addRow(WertungsbogenLabels::text(WB_DISZIPLIN), disziSelector);
    connect(disziSelector, &DisziplinArtSelector::signalDisziChanged, this,
            &TeamEdit::DisziChanged);

    ageSelector = new OrvoDBSelector(content, 0, 0);
    form->addRow(tr("Altersklasse:"), ageSelector);
    connect(ageSelector, &OrvoDBSelector::entrySelected, this, &TeamEdit::ageSelected);

    emailEdit = new EmailEdit(content);
    form->addRow(AddressDB::getFormularText(ADR_EMAIL), emailEdit);
    connect(emailEdit, &QLineEdit::textChanged, this, &TeamEdit::slotEmail);

    auto* spacer = new QWidget(content);
    spacer->setMinimumHeight(20);
    form->addRow(spacer);
    form->addRow(WertungsbogenLabels::text(WB_BESTLEISTUNG), createBestRow(content));

    placeEdit = new OrvoLineEdit(content);
    form->addRow(WertungsbogenLabels::text(WB_IN) + QLatin1Char(':'), placeEdit);
    connect(placeEdit, &QLineEdit::textChanged, this, &TeamEdit::slotBestIn);

    regularsTable = new AthleteSelectionTable(meldeDb, regularRows, content);
    layout->addWidget(regularsTable);
    connect(regularsTable, &ComboBoxDelegateTable::valuesChanged, this,
            &TeamEdit::slotSportlerSelected);
    layout->addSpacing(20);
    layout->addWidget(new QLabel(tr("Ersatz:"), content));
    substitutesTable = new AthleteSelectionTable(meldeDb, substituteRows, content, regularsTable);
    layout->addWidget(substitutesTable);
    connect(substitutesTable, &ComboBoxDelegateTable::valuesChanged, this,
            &TeamEdit::slotSubstitutesChanged);
    layout->addStretch(10);
    layout->addLayout(createButtonRow(content));
    area->setWidget(content);
}

QWidget* TeamEdit::createBestRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    pointsEdit = new OrvoLineEdit(row);
    pointsEdit->setMaxLength(pointsLength);
    pointsEdit->setValidator(pointsValidator());
    // The field is 1.3 times as wide as the sample text in its current font.
    FontWidth::fix(pointsEdit, [](const QFontMetrics& metrics) {
        return int(1.3 * metrics.horizontalAdvance(QStringLiteral("000,00")));
    });
    layout->addWidget(pointsEdit);
    connect(pointsEdit, &QLineEdit::textChanged, this, &TeamEdit::slotBestPunkte);
    layout->addWidget(new QLabel(QStringLiteral("   ") + WertungsbogenLabels::text(WB_AM), row));
    bestDateEdit = new QDateEdit(row);
    bestDateEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    bestDateEdit->setCalendarPopup(true);
    bestDateEdit->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    // The minimum date, shown as the blank special value, stands for no personal best; slotBestAm
    // turns it into an invalid date.
    bestDateEdit->setMinimumDate(noBestDate);
    bestDateEdit->setSpecialValueText(QStringLiteral(" "));
    bestDateEdit->setMinimumWidth(bestDateEdit->sizeHint().width() + 20);
    layout->addWidget(bestDateEdit);
    connect(bestDateEdit, &QDateEdit::dateChanged, this, &TeamEdit::slotBestAm);
    layout->addStretch(10);
    sgBox = new QCheckBox(QStringLiteral("SG"), row);
    sgBox->setToolTip(
        tr("Startgemeinschaft.\n Dies erlaubt, Mannschaften mit Sportlern verschiedener "
           "Vereine."));
    layout->addWidget(sgBox);
    // Clicking SG re-runs updateAll, which sets or lifts the one-club limit of the athlete tables.
    connect(sgBox, &QCheckBox::clicked, this, &TeamEdit::updateAll);
    return row;
}

QLayout* TeamEdit::createButtonRow(QWidget* parent)
{
    auto* row = new QHBoxLayout;
    auto* next = new QPushButton(Icon::createIcon(Icon::DocumentNew), MenuBarText::text(1), parent);
    row->addWidget(next);
    connect(next, &QPushButton::clicked, this, &TeamEdit::editNext);
    row->addStretch(1);
    addButtons(row, SaveButton | HelpButton);
    return row;
}

int TeamEdit::currentID()
{
    return edited.id;
}

bool TeamEdit::isEdited()
{
    return edited != reference;
}

void TeamEdit::showBestDate(const QDate& date)
{
    // Invalid dates and dates not after noBestDate show as the blank minimum.
    bestDateEdit->setDate(date.isValid() && date > noBestDate ? date : noBestDate);
}

void TeamEdit::setUsableRows()
{
    regularsTable->setMaxRow(edited.maximumRegularAthletes());
    substitutesTable->setMaxRow(edited.maximumSubstituteAthletes());
}

void TeamEdit::updateAll()
{
    // Setting a widget fires its change slot, which writes back into edited; reading every value
    // from this copy keeps those writes from altering the fields still to be shown.
    const ACTeamData shown = edited;
    pointsEdit->setText(punkteToString(int(shown.bestPoints)));
    showBestDate(shown.bestDate);
    placeEdit->setText(shown.bestPlace);
    nameEdit->setText(shown.name());
    emailEdit->setText(shown.email);
    updateAgeClassesAndGender();
    regularsTable->setValues(shown.regulars);
    substitutesTable->setValues(shown.substitutes);
    setUsableRows();
    updateAgeClassesAndGender();
    // The discipline is shown last, from edited as the slots above have left it.
    disziSelector->setDiszi(edited.discipline);
}

void TeamEdit::updateAgeClassesAndGender()
{
    // The logic works on a copy of edited; setData below hands it the derived gender, so the age
    // classes are worked out with it.
    ACTeam logic(meldeDb, reglement, edited);
    const GESCHLECHT gender = logic.calculatedGender(TeamBase::ALL_ATHLETES);
    // A mixed team is stored as a male one.
    edited.gender = gender == 3 ? 1 : gender;
    logic.setData(edited);
    const QDate today = OrvoClock::today();
    QList<OrvoDBString> ageClasses;
    logic.possibleAgeClassNames(ageClasses, today, TeamBase::ALL_ATHLETES);
    ageSelector->setStringList(ageClasses);
    // The derived age class replaces whatever the user picked before.
    edited.ageClass = logic.ageClass(today, TeamBase::ALL_ATHLETES);
    ageSelector->setCurrentID(edited.ageClass);

    {
        // The box's signals stay blocked while its state is set here.
        const QSignalBlocker blocker(sgBox);
        // Three cases: SG not allowed for the discipline gives a locked, unchecked box; athletes
        // already from several clubs give a locked, checked box; otherwise the user decides and
        // the box keeps its state.
        if (!OrvoProps::isStartgeneimschaftAllowed(edited.discipline)) {
            sgBox->setEnabled(false);
            sgBox->setChecked(false);
        } else if (logic.isSG()) {
            sgBox->setEnabled(false);
            sgBox->setChecked(true);
        } else {
            sgBox->setEnabled(true);
        }
    }
    const QList<int> clubs = logic.getClubIDs(TeamBase::ALL_ATHLETES);
    // With SG or no athletes yet the tables get 0, else the first club of the team's athletes;
    // regulars of club 7 without SG give 7.
    const int onlyClub = sgBox->isChecked() || clubs.isEmpty() ? 0 : clubs.first();
    regularsTable->setSingleClub(onlyClub);
    substitutesTable->takeOfferOf(*regularsTable);
}

void TeamEdit::slotSportlerSelected()
{
    edited.regulars = chosenIds(regularsTable);
    updateAgeClassesAndGender();
}

void TeamEdit::slotSubstitutesChanged()
{
    edited.substitutes = chosenIds(substitutesTable);
    updateAgeClassesAndGender();
}

// The row limits are read from edited, so the discipline is set first; the age classes then follow
// the new kind.
void TeamEdit::DisziChanged(DISZIPLINART kind)
{
    edited.discipline = kind;
    setUsableRows();
    updateAgeClassesAndGender();
}

void TeamEdit::ageSelected(const OrvoDBString* entry)
{
    // A null entry stores age class 0.
    edited.ageClass = entry ? entry->id : 0;
}

void TeamEdit::slotBestPunkte(const QString& text)
{
    // The points text is converted by stringToPunkte and stored as quint16.
    edited.bestPoints = quint16(stringToPunkte(text));
}

void TeamEdit::slotBestAm(const QDate& date)
{
    // The blank minimum date is stored as an invalid QDate.
    edited.bestDate = date > noBestDate ? date : QDate();
}

void TeamEdit::slotBestIn(const QString& text)
{
    edited.bestPlace = text;
}

void TeamEdit::slotName(const QString& text)
{
    edited.setName(text);
}

void TeamEdit::slotEmail(const QString& text)
{
    edited.email = text;
}

// Order matters: confirmAgainstSheets can set id 0, which makes store insert a new team instead of
// updating.
bool TeamEdit::save()
{
    if (!confirmCheck() || !confirmAgainstSheets())
        return false;
    return store();
}

bool TeamEdit::confirmCheck()
{
    ACTeam logic(meldeDb, reglement, edited);
    const bool valid = logic.isValid(OrvoClock::today(), TeamBase::ALL_ATHLETES);
    // Errors and hints arrive as one newline-separated text; empty lines are skipped.
    const QString list = bulletList(logic.getErrors().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    // Invalid: the errors are shown and nothing is stored. Valid with hints: the user decides, Yes
    // by default. Valid without hints: stored.
    if (!valid) {
        OrvoMessageBox::ask(this, QMessageBox::Critical, windowTitle(),
                            tr("Die Daten können nicht gespeichert werden, weil sie folgende "
                               "Fehler enthalten: ") +
                                list);
        return false;
    }
    if (list.isEmpty())
        return true;
    return OrvoMessageBox::ask(this, QMessageBox::Question, windowTitle(),
                               tr("Zu den Daten gibt es folgende Hinweise:") + list +
                                   tr("Wollen Sie trotzdem speichern"),
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}

bool TeamEdit::confirmAgainstSheets()
{
    // A team without an id has no sheets yet.
    if (edited.id == 0)
        return true;
    // Without the team's sheets the rule for them cannot be kept: refuse.
    OrvoDBList<ACCompetitorData> sheets;
    if (!meldeDb.getACCompetitorsByTeam(sheets, edited.id, UNORDERED)) {
        refuse();
        return false;
    }
    if (sheets.isEmpty())
        return true;
    // Team 4 with two sheets moved to another discipline: on Yes its id becomes 0 and store
    // inserts a new team, leaving team 4 and its sheets as they were; on No nothing is stored.
    if (edited.discipline != reference.discipline) {
        const bool asNew =
            OrvoMessageBox::ask(
                this, QMessageBox::Question, windowTitle(),
                tr("Sie haben die <b>Disziplin</b> geändert.<br>Dieser Wert kann nicht verändert "
                   "werden, weil dem Team bereits Wertungsbogen zugeordnet sind!<br><br>Wollen "
                   "sie die Daten als <b>neues Team</b> speichern?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
        if (asNew)
            edited.id = 0;
        return asNew;
    }
    // When isSame reports a difference from the stored team, the user only gets a notice; storing
    // goes on.
    if (!edited.isSame(reference)) {
        OrvoMessageBox::ask(this, QMessageBox::Information, windowTitle(),
                            tr("Sie haben die <b>Sportler</b> geändert.<br>Diese Änderung wirkt "
                               "erst auf neue  Wertungsbogen!<br><br>Hinweis:<br>Ggf. müssen Sie "
                               "eine neue Teammeldung abgeben."));
    }
    return true;
}

bool TeamEdit::store()
{
    // Ids below 1 are inserted, a non-negative insert result counting as success; other ids are
    // updated.
    const bool stored =
        edited.id < 1 ? meldeDb.insertTeam(edited) >= 0 : meldeDb.updateTeam(edited);
    if (!stored) {
        refuse();
        return false;
    }
    // The stored state becomes the reference, so the dialog no longer counts as edited.
    reference = edited;
    return true;
}

void TeamEdit::refuse()
{
    OrvoMessageBox::ask(this, QMessageBox::Critical, windowTitle(),
                        tr("Die Daten konnten nicht gespeichert werden!<br><br>%1")
                            .arg(meldeDb.getErrorTextValue()));
}

void TeamEdit::editNext()
{
    // Stops when isCloseable declines, leaving the current team as it is.
    if (!isCloseable())
        return;
    edited.clear();
    // The discipline chooser always shows a kind; a new team starts with the
    // first, as a team opened without id does.
    edited.discipline = 1;
    reference = edited;
    updateAll();
    // As for a new team in the constructor, the values updateAll derived are taken into reference.
    takeDerivedValues();
}

// A new team gets its age class from the ruleset as soon as it is shown;
// that alone is no edit the user would be asked to save.
void TeamEdit::takeDerivedValues()
{
    reference = edited;
}

void TeamEdit::undoAll()
{
    edited = reference;
    updateAll();
}

void TeamEdit::slotTeamChanged(int ID)
{
    // Only changes of this team count; id 0 and other teams are ignored.
    if (ID == 0 || ID != edited.id)
        return;
    ACTeamData stored;
    // A failed read or a stored state equal to edited leaves the dialog untouched.
    if (!meldeDb.getTeamById(stored, unsigned(ID)) || stored == edited)
        return;
    OrvoMessageBox::ask(this, QMessageBox::Warning, windowTitle(),
                        tr("Teamdaten aus der Datenbank aktualisiert!"));
    // Local edits are dropped: the stored team becomes both the reference and the shown data.
    reference = stored;
    undoAll();
}
