/*
 * A dialog that edits one score sheet through a working copy (`working`) of the sheet read from
 * the registration database (`stored`). The top row holds the athlete table and the head inputs:
 * best performance, club, discipline, age class, team and name. Below them is either the figure
 * routine with a ruleset search, or, for a sheet that is only announced, a single input for the
 * given points. Each input slot writes into `working`, and `sheet` is given `working` through
 * setData before it builds the header, runs the checks or prints. Saving runs every check, asks
 * about raised points, the name and a rename, then inserts or updates the sheet, makes `working`
 * the new `stored` and passes it back to a sheet this dialog imported from. Database signals, and
 * the club and athlete slots, refresh the inputs, and undo copies `stored` back.
 */
#include "editors/ACSheetEdit.h"

#include "editors/ACFigureSelectionTable.h"
#include "editors/ACTeamSelector.h"
#include "editors/DisziplinArtSelector.h"
#include "editors/EditorForm.h"
#include "editors/PointsValidator.h"
#include "editors/ReglementViewer.h"
#include "editors/UebungViewer.h"
#include "editors/VereinSelector.h"
#include "printing/ACSheetPrint.h"
#include "records/AddressFormLabels.h"
#include "records/Competition.h"
#include "registration/MeldeListeDB.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/BusyState.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "widgets/ACAthleteSelectionTable.h"
#include "widgets/OrvoDBSelector.h"
#include "widgets/OrvoTouchArea.h"
#include "widgets/WindowPlacement.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The athlete table is built with this many rows; buildTopRow then limits it to the discipline's
// athlete count.
constexpr int maximumAthleteRows = 6;
// The rows the figure search shows, and the room of a row beside its text.
constexpr int shownSearchRows = 3;
constexpr int searchRowMargin = 4;
// The age selector's ids pack age class and gender as ageClass + 256 * gender; slotAgeSelected
// splits them with & 0xff and >> 8. For example, class 5 with gender 2 gives 517.
constexpr int genderFactor = 256;

// One category of the test report: its check bit and its title; its
// messages begin with its position as a two-digit number.
struct ReportCategory
{
    // Tested against testedBits() and errorBits() to choose "nicht getestet", OK or FEHLER for the
    // category.
    int bit;
    QString title;
};
} // namespace

// For an existing sheet that is not being copied, an editor already open for that id is brought to
// the front and returned instead of opening a second one. A new sheet (id 0) or a copy always gets
// a new editor.
ACSheetEdit* ACSheetEdit::create(MeldeListeDB& db, ReglementDB* ruleset, int id, bool copy,
                                 bool announcementOnly)
{
    if (id != 0 && !copy) {
        if (auto* open = qobject_cast<ACSheetEdit*>(OrvoDialog::find("ACSheetEdit", id))) {
            open->showInFront();
            return open;
        }
    }
    auto* editor = new ACSheetEdit(db, ruleset, id, copy, announcementOnly);
    editor->showInFront();
    return editor;
}

// An id of 0 leaves `stored` empty as a new sheet. A copy gets id 0 so that saving inserts it, and
// its name gets the prefix "Kopie ".
ACSheetEdit::ACSheetEdit(MeldeListeDB& db, ReglementDB* ruleset, int id, bool copy,
                         bool announcementOnly)
    : OrvoDialog(nullptr, db, ruleset), registration(db), sheet(db, ruleset, Competition())
{
    if (id > 0)
        db.getACCompetitorById(stored, id);
    if (copy) {
        stored.id = 0;
        stored.Name(tr("Kopie ") + stored.wbName);
    }
    build(announcementOnly);
}

// The imported sheet's data become `stored`, and `imported` keeps the sheet so that save() can
// write the result back into it.
ACSheetEdit::ACSheetEdit(QWidget* parent, ACCompetitorSheet& importSheet)
    : OrvoDialog(parent, importSheet.database(), importSheet.regulation()),
      registration(importSheet.database()), stored(importSheet.data()),
      sheet(importSheet.database(), importSheet.regulation(), Competition()), imported(&importSheet)
{
    build(false);
}

// The inputs go after the editor's own parts and announce their emptying,
// which must not reach the editor any more.
ACSheetEdit::~ACSheetEdit()
{
    const QList<QObject*> inputs = findChildren<QObject*>();
    for (QObject* input : inputs)
        input->disconnect(this);
}

// Is 0 for a new sheet or a copy until it has been stored.
int ACSheetEdit::currentID()
{
    return stored.id;
}

// Every input writes into `working`, so this stays true from the first edit until a save or undo
// makes both copies equal again.
bool ACSheetEdit::isEdited()
{
    return working != stored;
}

// ---------------------------------------------------------------------------
// The window

void ACSheetEdit::build(bool announcementRequested)
{
    // The routine is left out only when the caller asks for that and the sheet itself is
    // announcement-only.
    working = stored;
    sheet.setData(working);
    setWindowTitle(tr("Wertungsbogen"));
    announcementOnly = announcementRequested && working.isAnnouncementOnly();

    // buildTopRow must run before buildRoutineArea, because buildHead creates disziSelector, which
    // the ruleset viewer receives.
    auto* area = new OrvoTouchArea(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setAlignment(Qt::AlignTop);
    column->addLayout(buildTopRow());
    // In this branch `routine`, `checksumLabel` and `pointsLabel` stay null, which is why the
    // methods that use them check for null first.
    if (announcementOnly) {
        column->addLayout(buildGivenPointsRow());
        addButtons(column, TestButton | UndoButton | SaveButton);
    } else {
        column->addSpacing(10);
        column->addWidget(buildRoutineArea(), 10);
        addButtons(column, PrintButton | PreviewButton | TestButton | UndoButton | SaveButton);
    }
    // The inputs are filled first, so the size hints read below already include their content.
    updateAll();
    // The routine is at least as wide as the athlete table. An Ignored vertical policy lets the
    // layout shrink it below its hint, and the maximum height keeps it from growing past that
    // hint.
    if (routine) {
        routine->setMinimumWidth(athletes->sizeHint().width());
        routine->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        routine->setMaximumHeight(routine->sizeHint().height());
    }
    area->setWidget(content);
    // Runs after setWidget, so the size fitted is that of the finished content.
    fitWindow();
    // Connected last, so no database signal reaches a slot before every input it touches exists.
    connectDatabase();
}

QLayout* ACSheetEdit::buildTopRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    athletes = new ACAthleteSelectionTable(registration, maximumAthleteRows, nullptr);
    athletes->setObjectName(QStringLiteral("athletes"));
    athletes->setCompact(true);
    // Limits the rows to the athlete count that the ruleset gives for the sheet's discipline.
    athletes->setMaxRow(ReglementDB::getAnzahlSportler(working.disci()));
    left->addWidget(athletes);
    left->addStretch(10);
    row->addLayout(left);
    row->addSpacing(20);
    row->addStretch(10);
    row->addLayout(buildHead());
    // Every change of the line-up rewrites the regulars in `working` and refreshes everything that
    // depends on them.
    connect(athletes, &ACAthleteSelectionTable::valuesChanged, this,
            &ACSheetEdit::slotAhleteSelected);
    return row;
}

QWidget* ACSheetEdit::buildRoutineArea()
{
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setContentsMargins(0, 0, 0, 0);
    splitter->setHandleWidth(10);
    // The top and bottom margins shorten the drawn handle to a grip in the middle of the splitter.
    splitter->setStyleSheet(QStringLiteral(
        "QSplitter::handle:horizontal { background: solid #ccc;  border: 1px solid #777;  "
        "margin-bottom: 170px;  margin-top:    150px;  border-radius: 4px; } "));
    splitter->addWidget(buildRoutinePane());
    splitter->addWidget(buildRulesetPane());
    return splitter;
}

QWidget* ACSheetEdit::buildRoutinePane()
{
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    // The table shares `sheet` and edits its entry directly; slotFiguresChanged copies the result
    // into `working`.
    routine = new ACFigureSelectionTable(sheet, pane);
    routine->setObjectName(QStringLiteral("routine"));
    column->addWidget(routine, 10);
    auto* sums = new QHBoxLayout;
    sums->addWidget(formLabel(WB_PRUEFSUMME));
    checksumLabel = new QLabel;
    checksumLabel->setObjectName(QStringLiteral("checksumLabel"));
    sums->addWidget(checksumLabel);
    sums->addStretch();
    sums->addWidget(formLabel(WB_AUFGESTELLT));
    // Shows this sample text until slotFiguresChanged writes the routine's points.
    pointsLabel = new QLabel(QStringLiteral(" 204,40 "));
    pointsLabel->setObjectName(QStringLiteral("pointsLabel"));
    sums->addWidget(pointsLabel);
    column->addLayout(sums);
    // Each change of the routine copies its figures and points into `working` and refreshes both
    // sum labels.
    connect(routine, &ACFigureSelectionTable::valuesChanged, this,
            &ACSheetEdit::slotFiguresChanged);
    return pane;
}

QPushButton* ACSheetEdit::routineButton(Icon::IconId icon, const QString& toolTip)
{
    auto* button = new QPushButton(Icon::createIcon(icon), QString());
    button->setToolTip(toolTip);
    return button;
}

QWidget* ACSheetEdit::buildRulesetPane()
{
    auto* pane = new QWidget;
    auto* row = new QHBoxLayout(pane);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    // Both buttons act on the routine's current row and are connected at the end of this method.
    QPushButton* insert = routineButton(
        Icon::InsertRow,
        tr("Fügt eine Leerzeile über der aktuellen Übung ein und verschiebt alle Übungen nach "
           "unten.<br>Das gleiche erfolgt mit der <b>Taste &lt;Einfg&gt;</b>"));
    buttons->addWidget(insert);
    buttons->addSpacing(20);
    QPushButton* remove = routineButton(
        Icon::DeleteRow, tr("Löscht die aktuelle Übung und verschiebt alle Übungen nach "
                            "oben.<br>Das gleiche erfolgt mit der <b>Taste &lt;Entf&gt;</b>"));
    buttons->addWidget(remove);
    buttons->addStretch();
    row->addLayout(buttons);
    row->addSpacing(20);

    // Gaps that give way to the search's rows on a small screen.
    auto* column = new QVBoxLayout;
    column->addSpacerItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Preferred));
    column->addWidget(new QLabel(QStringLiteral("<b>") +
                                 OrvoBaseText::text(OrvoBaseText::Reglement) +
                                 QStringLiteral(":</b>")));
    // disziSelector is null when the dialog has no ruleset.
    auto* search = new ReglementViewer(pane, sheet, disziSelector);
    column->addWidget(search);
    // Watched for font changes so that three hit rows stay visible.
    searchHits = search->hitList();
    searchHits->installEventFilter(this);
    showSearchRows();
    column->addSpacerItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Preferred));
    auto* helpButton =
        new QPushButton(Icon::createIcon(Icon::Help), OrvoBaseText::text(OrvoBaseText::Help));
    column->addWidget(helpButton, 0, Qt::AlignCenter);
    row->addLayout(column);

    // The buttons act on press rather than on click. QOverload picks the delRow slot that takes no
    // row, not delRow(int).
    connect(insert, &QPushButton::pressed, routine, &ACFigureSelectionTable::insertRow);
    connect(remove, &QPushButton::pressed, routine,
            QOverload<>::of(&ACFigureSelectionTable::delRow));
    connect(helpButton, &QPushButton::clicked, this, &OrvoDialog::help);
    return pane;
}

// For example, a font height of 16 plus the margin of 4 gives 20 per row, so the minimum is 60
// plus the header's height plus both frame widths.
void ACSheetEdit::showSearchRows()
{
    const int row = searchHits->fontMetrics().height() + searchRowMargin;
    searchHits->setMinimumHeight(shownSearchRows * row + searchHits->header()->sizeHint().height() +
                                 2 * searchHits->frameWidth());
}

// The wrapped label asks no height for its width (see
// updateAgeClassesAndGender); it takes the height of its lines at the width
// it got instead.
bool ACSheetEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The height is measured with word wrap at the width the label has after the resize, so it
    // changes whenever the width changes.
    if (watched == clubLabel && event->type() == QEvent::Resize)
        clubLabel->setMinimumHeight(
            clubLabel->fontMetrics()
                .boundingRect(clubLabel->contentsRect(), Qt::TextWordWrap, clubLabel->text())
                .height());
    // A new font changes the row height, so the minimum height of the hit list is worked out
    // again.
    if (watched == searchHits && event->type() == QEvent::FontChange)
        showSearchRows();
    return OrvoDialog::eventFilter(watched, event);
}

QLabel* ACSheetEdit::rightLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Takes the form entry as an int and casts it to formularEnum_t to look up its text.
QLabel* ACSheetEdit::formLabel(int formular)
{
    return rightLabel(WertungsbogenLabels::text(formularEnum_t(formular)));
}

// Predictive text is switched off, so the input method writes the typed text as it is.
QLineEdit* ACSheetEdit::textInput(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setInputMethodHints(Qt::ImhNoPredictiveText);
    return edit;
}

// Each row of the grid has a label in column 1 and its input from column 2, with spans up to
// column 5.
QGridLayout* ACSheetEdit::buildHead()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);

    grid->addWidget(formLabel(WB_BESTLEISTUNG), 0, 1);
    pbBest = textInput(QStringLiteral("pbBest"));
    // Accepts at most six characters, checked by the shared points validator.
    pbBest->setMaxLength(6);
    pbBest->setValidator(PointsValidator::shared());
    pbBest->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
    grid->addWidget(pbBest, 0, 2, Qt::AlignLeft);
    grid->addWidget(rightLabel(WertungsbogenLabels::text(WB_AM) + QLatin1Char(' ')), 0, 3);
    pbDate = new QDateEdit;
    pbDate->setObjectName(QStringLiteral("pbDate"));
    pbDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    pbDate->setCalendarPopup(true);
    pbDate->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    // The earliest date stands for none and shows empty.
    pbDate->setMinimumDate(ACCompetitorSheet::nullDate);
    pbDate->setSpecialValueText(QStringLiteral(" "));
    pbDate->setMinimumWidth(pbDate->sizeHint().width() + 20);
    grid->addWidget(pbDate, 0, 4, 1, 2);

    grid->addWidget(formLabel(WB_IN), 1, 1);
    pbPlace = textInput(QStringLiteral("pbPlace"));
    grid->addWidget(pbPlace, 1, 2, 1, 4);

    grid->addWidget(formLabel(WB_VEREIN), 2, 1);
    clubLabel = new QLabel;
    clubLabel->setObjectName(QStringLiteral("clubLabel"));
    // Plain text, so a club name is never read as markup.
    clubLabel->setTextFormat(Qt::PlainText);
    clubLabel->setWordWrap(true);
    // The event filter adjusts the label's height to its wrapped lines on each resize.
    clubLabel->installEventFilter(this);
    grid->addWidget(clubLabel, 2, 2, 1, 3);
    sgBox = new QCheckBox(tr("SG"));
    sgBox->setObjectName(QStringLiteral("sgBox"));
    sgBox->setToolTip(
        tr("Startgemeinschaft.\n Dies erlaubt, Mannschaften mit Sportlern verschiedener Vereine."));
    grid->addWidget(sgBox, 2, 5, Qt::AlignRight);

    grid->addWidget(formLabel(WB_DISZIPLIN), 3, 1);
    // The discipline and age selectors exist only with a ruleset; otherwise both stay null and
    // every later use checks for that.
    if (reglement) {
        disziSelector = new DisziplinArtSelector(nullptr, reglement->getDisciplineKinds(),
                                                 working.disci(), DisziplinArtSelector::ComboBox);
        disziSelector->setObjectName(QStringLiteral("disziSelector"));
        disziSelector->layout()->setSpacing(0);
        disziSelector->layout()->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(disziSelector, 3, 2);
        connect(disziSelector, &DisziplinArtSelector::signalDisziChanged, this,
                &ACSheetEdit::slotDisziChanged);
        // Starts empty; updateAgeSelector fills it with the age classes the sheet allows.
        ageSelector = new OrvoDBSelector(nullptr, 0, 0);
        ageSelector->setObjectName(QStringLiteral("ageSelector"));
        grid->addWidget(ageSelector, 3, 3, 1, 3);
    }

    grid->addWidget(rightLabel(tr("Team:")), 4, 1);
    // Lists the teams of the sheet's discipline and starts on the sheet's team.
    teamSelector = new ACTeamSelector(nullptr, registration, working.disci(), false);
    teamSelector->setObjectName(QStringLiteral("teamSelector"));
    teamSelector->setCurrentID(working.team.id);
    grid->addWidget(teamSelector, 4, 2, 1, 4);

    grid->addWidget(formLabel(WB_WB_NAME), 5, 1);
    nameEdit = textInput(QStringLiteral("nameEdit"));
    grid->addWidget(nameEdit, 5, 2, 1, 4);

    connect(pbBest, &QLineEdit::textEdited, this, &ACSheetEdit::slotPbBest);
    connect(pbDate, &QDateEdit::dateChanged, this, &ACSheetEdit::slotPbDate);
    connect(pbPlace, &QLineEdit::textEdited, this, &ACSheetEdit::slotPbPlace);
    // Checking or unchecking the box changes which clubs the athlete table accepts, through
    // restrictAthletes.
    connect(sgBox, &QCheckBox::clicked, this, &ACSheetEdit::updateAgeClassesAndGender);
    if (ageSelector)
        connect(ageSelector, &OrvoDBSelector::entrySelected, this, &ACSheetEdit::slotAgeSelected);
    connect(teamSelector, &OrvoDBSelector::entrySelected, this, &ACSheetEdit::slotTeamSelected);
    connect(teamSelector, &ACTeamSelector::teamGone, this, &ACSheetEdit::teamGone);
    // Connected to textChanged, not textEdited, so names set in code (fillEmptyName,
    // slotTeamSelected, confirmImportedChanges) also reach `working`. updateAll silences it with a
    // blocker.
    connect(nameEdit, &QLineEdit::textChanged, this, &ACSheetEdit::slotName);
    return grid;
}

QLayout* ACSheetEdit::buildGivenPointsRow()
{
    auto* row = new QHBoxLayout;
    row->addWidget(formLabel(WB_AUFGESTELLT));
    // Takes 0.1 to 250 points in steps of 0.1; slotGiven stores the value as hundredths.
    givenPoints = new QDoubleSpinBox;
    givenPoints->setObjectName(QStringLiteral("givenPoints"));
    givenPoints->setSingleStep(0.1);
    givenPoints->setRange(0.1, 250.0);
    givenPoints->setDecimals(2);
    row->addWidget(givenPoints);
    row->addStretch(10);
    connect(givenPoints, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ACSheetEdit::slotGiven);
    return row;
}

// As large as the content asks in the font of the moment, within the screen.
void ACSheetEdit::fitWindow()
{
    WindowPlacement::fitToContent(this);
}

void ACSheetEdit::connectDatabase()
{
    // Each handler checks the id against the sheet or team being edited and ignores all others.
    follow(&registration, &MeldeListeDB::signalStarterChanged,
           [this](int id) { slotSheetChanged(id); });
    follow(&registration, &MeldeListeDB::signalStarterRemoved,
           [this](int id) { slotSheetRemoved(id); });
    follow(&registration, &MeldeListeDB::signalTeamChanged,
           [this](int id) { slotTeamChanged(id); });
}

// ---------------------------------------------------------------------------
// Filling the inputs

void ACSheetEdit::updateAll()
{
    // The header is built from a sheet that has been given the current working copy.
    sheet.setData(working);
    ACSheetHeader header;
    sheet.getSheetHeader(header, 0);
    {
        // Showing the working copy edits nothing.
        const QSignalBlocker quietBest(pbBest);
        const QSignalBlocker quietPlace(pbPlace);
        const QSignalBlocker quietDate(pbDate);
        const QSignalBlocker quietName(nameEdit);
        // Silenced so that setValues does not run slotAhleteSelected and rewrite the regulars it
        // shows.
        const QSignalBlocker quietAthletes(athletes);
        pbBest->setText(header.bestPoints);
        pbPlace->setText(header.bestPlace);
        // An invalid date is shown as nullDate, which the date input displays empty.
        pbDate->setDate(working.team.bestDate.isValid() ? working.team.bestDate
                                                        : ACCompetitorSheet::nullDate);
        nameEdit->setText(header.sheetName);
        athletes->setValues(working.team.regulars);
    }
    updateAgeClassesAndGender();
    // Returns at once when the discipline is unchanged. For a sheet whose discipline is still 0,
    // it sets discipline 1 and runs updateAll once more.
    slotDisziChanged(working.disci());
    if (announcementOnly) {
        const QSignalBlocker quiet(givenPoints);
        // The stored value counts hundredths, so 9870 shows as 98.70.
        givenPoints->setValue(working.givenPoints / 100.0);
    } else {
        // The table first reads the sheet's figures and then repaints every row.
        routine->readFromDB();
        routine->updateAll();
    }
}

void ACSheetEdit::slotDisziChanged(DISZIPLINART d)
{
    // No discipline counts as discipline 1.
    if (d == 0)
        d = 1;
    if (d == working.disci())
        return;
    // When setDisci with false refuses the change, the box asks the user to clear the figures, and
    // only Ok repeats the call with true.
    if (!working.setDisci(d, false)) {
        const QMessageBox::StandardButton answer = OrvoMessageBox::ask(
            this, QMessageBox::Critical, windowTitle(),
            tr("Vor dem Wechsel der Disziplin müssen alle Übungen gelöscht werden!"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        // Cancel keeps the sheet as it is, and the selector shows so again.
        if (answer != QMessageBox::Ok) {
            if (disziSelector)
                disziSelector->setDiszi(working.disci());
            return;
        }
        working.setDisci(d, true);
    }
    // The athlete table accepts as many rows as the new discipline's team allows.
    athletes->setMaxRow(working.team.maximumRegularAthletes());
    if (disziSelector)
        disziSelector->setDiszi(working.disci());
    teamSelector->setDiszi(working.disci());
    // The name is cleared so that fillEmptyName, during updateAll, gives the sheet a default name
    // for the new discipline.
    working.Name(QString());
    updateAll();
}

// The order matters. The gender comes first because the age selector's ids include it. The SG box
// comes before restrictAthletes, which reads it. The header is built after fillEmptyName, whose
// setText can change the name in `working`.
void ACSheetEdit::updateAgeClassesAndGender()
{
    sheet.setData(working);
    updateGender();
    updateAgeSelector();
    updateCombinedTeamBox();
    restrictAthletes();
    fillEmptyName();
    ACSheetHeader header;
    // Given again because the steps above may have changed gender, age class and name in
    // `working`.
    sheet.setData(working);
    sheet.getSheetHeader(header, 0);
    clubLabel->setText(header.clubs);
    followClubs();
    // Every new text makes the wrapping label height-for-width again, and
    // with it the whole content: the scroll area then keeps the content at
    // its full height, and on a small screen the buttons end up below the
    // fitted window.
    QSizePolicy policy = clubLabel->sizePolicy();
    policy.setHeightForWidth(false);
    clubLabel->setSizePolicy(policy);
    // The routine's points depend on age class and gender, so its rows are repainted with the new
    // values.
    repaintRoutine();
}

// The program's own changes of a club come first (slotVereinChanged), so a
// club shown that is gone since, or has another name under its id, was
// deleted or replaced by another program: the athletes stay, and a box says
// so once the program waits for nothing, never over a write's lock.
void ACSheetEdit::followClubs()
{
    // Maps each club id of the line-up to its stored name, or to an empty text when the club is no
    // longer stored.
    QHash<int, QString> now;
    QHash<int, QStringList> athletesOf;
    OrvoDBList<ExpandedAthlete> lineUp;
    sheet.team().getExpandedAthletes(lineUp, TeamBase::ALL_ATHLETES, false);
    for (const ExpandedAthlete& athlete : qAsConst(lineUp)) {
        now.insert(athlete.getClub(), athlete.clubStored ? athlete.clubName : QString());
        athletesOf[athlete.getClub()] << athlete.Name();
    }
    QStringList gone;
    // A club counts as gone only when it was shown with a name before and its name now differs. On
    // the first call nothing was shown, so no message appears.
    for (auto club = now.cbegin(); club != now.cend(); ++club) {
        const QString shown = clubsShown.value(club.key());
        if (!shown.isEmpty() && shown != club.value())
            gone << clubGoneText(shown, club.value(), athletesOf.value(club.key()));
    }
    // What is shown now becomes the baseline for the next comparison.
    clubsShown = now;
    if (gone.isEmpty())
        return;
    BusyState::soonWhenIdle(this, [this, gone] {
        OrvoMessageBox::ask(this, QMessageBox::Warning, windowTitle(),
                            gone.join(QStringLiteral("<br><br>")));
    });
}

// Athlete names are escaped for rich text. An empty nameNow gives the text for athletes without a
// club; otherwise the text names the club they now belong to.
QString ACSheetEdit::clubGoneText(const QString& name, const QString& nameNow,
                                  const QStringList& athletesOfClub)
{
    QStringList names;
    for (const QString& athlete : athletesOfClub)
        names << asRichText(athlete);
    const QString stay =
        nameNow.isEmpty()
            ? tr("Die Sportler <b>%1</b> bleiben auf dem Wertungsbogen; sie haben keinen Verein, "
                 "bis Sie ihnen im Sportler-Editor einen geben.")
                  .arg(names.join(QStringLiteral(", ")))
            : tr("Die Sportler <b>%1</b> bleiben auf dem Wertungsbogen; in der Datenbank gehören "
                 "sie jetzt zu <b>%2</b>.")
                  .arg(names.join(QStringLiteral(", ")), asRichText(nameNow));
    return VereinSelector::goneText(name, nameNow) + QStringLiteral("<br>") + stay;
}

void ACSheetEdit::updateGender()
{
    // A calculated 3 is stored as 1.
    GESCHLECHT athletesGender = sheet.team().calculatedGender(TeamBase::REGULAR_ATHLETES);
    if (athletesGender == 3)
        athletesGender = 1;
    // A gender already set is kept when the athletes give 2 and the sheet's supportedMixedType is
    // 2; in every other case `working` takes the athletes' gender.
    const bool keepSet =
        working.gender() != 0 && athletesGender == 2 && sheet.supportedMixedType() == 2;
    if (keepSet || working.gender() == athletesGender)
        return;
    working.setGender(athletesGender);
    sheet.setData(working);
}

void ACSheetEdit::updateAgeSelector()
{
    if (!ageSelector)
        return;
    QList<OrvoDBString> names;
    sheet.possibleAgeClassNames(names);
    // For example, age class 5 and gender 2 are looked for as id 517.
    const int wanted = working.ageClass() + genderFactor * working.gender();
    {
        // Refilling the list quietly keeps it from selecting an entry on its own through
        // slotAgeSelected.
        const QSignalBlocker quiet(ageSelector);
        ageSelector->setStringList(names);
    }
    const bool offered = std::any_of(names.cbegin(), names.cend(),
                                     [wanted](const OrvoDBString& n) { return n.id == wanted; });
    if (offered) {
        ageSelector->setCurrentID(wanted);
    } else if (working.ageClass() == 0 && !names.isEmpty()) {
        // A sheet without age class takes the one shown; a stored one is
        // kept for the checks to judge.
        const OrvoDBString shown = ageSelector->currentEntry();
        slotAgeSelected(&shown);
    }
}

// The box can be edited only on a sheet without a team whose athletes come from at most one club,
// and only if the discipline allows SG. Otherwise it is locked and shows whether the athletes come
// from several clubs.
void ACSheetEdit::updateCombinedTeamBox()
{
    const QSignalBlocker quiet(sgBox);
    const bool severalClubs = sheet.team().isSG();
    if (working.team.id == 0 && !severalClubs) {
        const bool allowed = OrvoProps::isStartgeneimschaftAllowed(working.disci());
        sgBox->setEnabled(allowed);
        if (!allowed)
            sgBox->setChecked(false);
    } else {
        sgBox->setEnabled(false);
        sgBox->setChecked(severalClubs);
    }
}

// A sheet with a team accepts only that team's athletes. Without a team, the first athlete's club
// is the only one allowed, or 0 when SG is checked or no athlete has a club.
void ACSheetEdit::restrictAthletes()
{
    if (working.team.id != 0) {
        athletes->setSingleTeam(working.team.id);
        return;
    }
    const QList<int> clubs = sheet.team().getClubIDs(TeamBase::ALL_ATHLETES);
    athletes->setSingleClub(!sgBox->isChecked() && !clubs.isEmpty() ? clubs.first() : 0);
}

void ACSheetEdit::fillEmptyName()
{
    if (!working.wbName.isEmpty())
        return;
    // Called for the validityFlags it sets, which the next line reads.
    working.team.isValid();
    if (working.team.validityFlags & TeamDataBase::REGULARS_WRONG)
        return;
    // The team's name is preferred, and the sheet's default name is the fallback. setText passes
    // the name to `working` through slotName.
    const QString name = working.team.name().isEmpty() ? sheet.defaultName(working, false, nullptr)
                                                       : working.team.name();
    nameEdit->setText(name);
}

// ---------------------------------------------------------------------------
// Inputs into the working copy

void ACSheetEdit::slotPbBest(const QString& text)
{
    // The stored field holds at most 655,35 points.
    working.team.bestPoints = quint16(qBound(0, stringToPunkte(text), 0xffff));
}

void ACSheetEdit::slotPbDate(const QDate& date)
{
    working.team.bestDate = date;
}

void ACSheetEdit::slotPbPlace(const QString& text)
{
    working.setPbPlace(cleanString(text));
}

void ACSheetEdit::slotName(const QString& text)
{
    working.Name(cleanString(text));
}

void ACSheetEdit::slotGiven(double value)
{
    // Rounds to the nearest hundredth, so 98.7 gives 9870 even when the product comes out as
    // 9869.9999…
    working.givenPoints = int(std::lrint(value * 100));
}

void ACSheetEdit::slotAhleteSelected()
{
    QList<int> ids;
    athletes->getValues(ids);
    // Negative ids become 0, which marks an empty row.
    for (int& id : ids)
        id = qMax(0, id);
    // Empty rows at the end are no athletes of the line-up.
    while (!ids.isEmpty() && ids.last() == 0)
        ids.removeLast();
    working.team.regulars.clear();
    for (int i = 0; i < ids.size() && i < ACCompetitorData::athleteSlots; ++i)
        working.setAthleteID(i, ids.at(i));
    updateAgeClassesAndGender();
}

void ACSheetEdit::slotAgeSelected(const OrvoDBString* age)
{
    if (!age) {
        working.setAgeClass(0);
    } else {
        // The low byte is the age class and the rest is the gender. 517 sets class 5 and gender 2,
        // while 5 sets class 5 and leaves the gender as it is.
        working.setAgeClass(age->id & 0xff);
        if ((age->id >> 8) != 0)
            working.setGender(age->id >> 8);
    }
    repaintRoutine();
}

void ACSheetEdit::repaintRoutine()
{
    // There is no routine for an announcement-only sheet.
    if (!routine)
        return;
    sheet.setData(working);
    routine->updateAll();
}

void ACSheetEdit::slotTeamSelected(const OrvoDBString* entry)
{
    // No entry means no team. The team only counts as changed when an entry was given with a
    // different id.
    const int teamId = entry ? entry->id : 0;
    const bool changed = entry && teamId != working.team.id;
    working.team.id = teamId;
    athletes->setSingleTeam(teamId);
    if (teamId == 0) {
        updateAgeClassesAndGender();
        return;
    }
    // Reads the whole team into `working`, regulars included, which the athlete table then shows.
    registration.getTeamById(working.team, teamId);
    const QString teamName = working.team.name();
    const QString current = nameEdit->text();
    // The question comes only for a newly chosen team when the sheet already has a name other than
    // the team's; Yes writes the team name through slotName.
    if (changed && !current.isEmpty() && current != teamName &&
        OrvoMessageBox::question(
            this, QString(),
            tr("Wollen Sie den Name des Wertungsbogens an den Teamnamen anpassen?") +
                QStringLiteral("<p>") + asRichText(current) + QStringLiteral("<b> --> ") +
                asRichText(teamName) + QStringLiteral("</b>"),
            false))
        nameEdit->setText(teamName);
    athletes->setValues(working.team.regulars);
}

void ACSheetEdit::teamGone(const QString& name, const QString& nameNow)
{
    OrvoMessageBox::ask(this, QMessageBox::Warning, windowTitle(),
                        ACTeamSelector::goneText(name, nameNow) + QStringLiteral("<br>") +
                            tr("Der Wertungsbogen hat kein Team mehr; seine Sportler bleiben."));
}

void ACSheetEdit::slotFiguresChanged()
{
    const ACCompetitorData& model = sheet.data();
    // The routine edits the sheet's entry, so its points and figures are copied back into
    // `working` here.
    working.givenPoints = sheet.givenPoints();
    if (checksumLabel)
        checksumLabel->setText(model.figures.checksumText());
    if (pointsLabel)
        pointsLabel->setText(punkteToString(working.givenPoints));
    if (!(working.figures == model.figures))
        working.figures = model.figures;
}

// ---------------------------------------------------------------------------
// Changes elsewhere

void ACSheetEdit::slotSportlerChanged(int id)
{
    // Only a change to one of the sheet's regular athletes refreshes the dialog.
    if (working.team.regulars.contains(id))
        updateAll();
}

void ACSheetEdit::slotSportlerRemoved(int id)
{
    slotSportlerChanged(id);
}

bool ACSheetEdit::isClubOfAthletes(int clubId) const
{
    return sheet.team().getClubIDs(TeamBase::ALL_ATHLETES).contains(clubId);
}

// The program's own change: the club is shown as it is now, without a word.
void ACSheetEdit::slotVereinChanged(int id)
{
    // Removing the entry makes followClubs take the club's current name as first seen, so no
    // message appears.
    clubsShown.remove(id);
    if (isClubOfAthletes(id))
        updateAll();
}

void ACSheetEdit::slotVereinRemoved(int id)
{
    slotVereinChanged(id);
}

void ACSheetEdit::slotTeamChanged(int id)
{
    // Only the sheet's own team matters, and a sheet without a team ignores every team change.
    if (id == 0 || id != working.team.id)
        return;
    ACTeamData team;
    if (registration.getTeamById(team, id)) {
        // Only the best-performance fields are taken; the regulars and name in `working` stay as
        // edited. updateAll runs even when the read fails.
        working.team.bestDate = team.bestDate;
        working.team.bestPlace = team.bestPlace;
        working.team.bestPoints = team.bestPoints;
    }
    updateAll();
}

void ACSheetEdit::slotSheetChanged(int id)
{
    if (id == 0 || id != working.id)
        return;
    ACCompetitorData read;
    if (!registration.getACCompetitorById(read, id))
        return;
    // The start number of `working` is kept before the comparison, so a change of start number
    // alone does not count.
    read.startNumber = working.startNumber;
    if (!(read != working))
        return;
    // When the stored sheet differs, it replaces the working copy, edits included, after the
    // warning.
    OrvoMessageBox::ask(this, QMessageBox::Warning, windowTitle(),
                        tr("Wertungsbogen NEU aus der Datenbank übernommen !"));
    working = read;
    updateAll();
}

void ACSheetEdit::slotSheetRemoved(int id)
{
    if (id == 0 || id != working.id)
        return;
    // When the user chooses to save it again, id 0 makes store() insert the sheet as a new row.
    if (EditorForm::saveRemovedAgain(this)) {
        working.id = 0;
        save();
        return;
    }
    // With `stored` equal to `working`, isEdited reports no change while the dialog closes.
    stored = working;
    close();
}

void ACSheetEdit::undoAll()
{
    working = stored;
    updateAll();
}

// ---------------------------------------------------------------------------
// Test report

QString ACSheetEdit::testReport() const
{
    // A category's position in this list is also the prefix of its messages: the figures, at index
    // 2, collect the lines that begin with "02:".
    const QList<ReportCategory> categories{
        {ACCompetitorSheet::CHECK_LINE_UP, AddressDB::getFormularText(ADR_SPORTLER)},
        {ACCompetitorSheet::CHECK_AGE_CLASS, AddressDB::getFormularText(ADR_JAHRGANG)},
        {ACCompetitorSheet::CHECK_FIGURES, tr("Übungen")},
        {ACCompetitorSheet::CHECK_PASSAGES, tr("Übergänge")},
        {ACCompetitorSheet::CHECK_TURNS_ON_SPOT, tr("Standdrehungen")},
        {ACCompetitorSheet::CHECK_SEPARATE, tr("Einzeln")}};
    // Message lines that begin with no category's prefix do not appear in the report.
    const QStringList lines = sheet.message().split(QLatin1Char('\n'));
    QString report = QStringLiteral("<HTML><BODY>");
    for (int i = 0; i < categories.size(); ++i) {
        const ReportCategory& category = categories.at(i);
        report += QStringLiteral("<br><b>") + category.title + QStringLiteral("</b>");
        if (!(sheet.testedBits() & category.bit))
            report +=
                QStringLiteral("  .....  <b>") + tr("nicht getestet") + QStringLiteral("</b><br>");
        else if (!(sheet.errorBits() & category.bit))
            report += QStringLiteral("  .....  <font color=\"#00FF00\"><b>OK</b></font><br>");
        else
            report += QStringLiteral("  .....  <font color=\"#FF0000\"><b>") + tr("FEHLER") +
                      QStringLiteral("</b></font><br>");
        const QString prefix = QString::asprintf("%02d:", i);
        for (const QString& line : lines) {
            if (line.startsWith(prefix))
                report += line + QStringLiteral("<br>");
        }
    }
    return report + QStringLiteral("</BODY></HTML>");
}

void ACSheetEdit::showTestReport()
{
    OrvoMessageBox::ask(this, QMessageBox::NoIcon, tr("Testergebnis"), testReport());
}

void ACSheetEdit::test()
{
    // The checks run on the working copy, unsaved edits included; an announcement-only sheet is
    // passed as such to testAll.
    sheet.setData(working);
    sheet.testAll(announcementOnly);
    showTestReport();
}

// ---------------------------------------------------------------------------
// Saving

bool ACSheetEdit::save()
{
    sheet.setData(working);
    // Any failed check stops the save and shows the full report.
    if (!sheet.testAll(announcementOnly)) {
        OrvoMessageBox::ask(
            this, QMessageBox::Critical, windowTitle(),
            tr("Die Daten konnten nicht gespeichert werden, weil der Wertungsbogen Fehler "
               "enthält!"));
        showTestReport();
        return false;
    }
    // The checks settle the club and the age class that the sheet shows,
    // prints and exports; the stored sheet takes both.
    working.clubId = sheet.data().clubId;
    working.setAgeClass(sheet.data().ageClass());
    // The questions about raised points and the name come only for a sheet that has a start
    // number.
    if (sheet.data().startNumber > 0 && !confirmImportedChanges())
        return false;
    // The id is kept so a failed store can restore it after a Yes to askRename has set it to 0.
    const ID idBefore = working.id;
    const QMessageBox::StandardButton asNew = working.id != 0 ? askRename() : QMessageBox::No;
    if (asNew == QMessageBox::Cancel)
        return false;
    if (asNew == QMessageBox::Yes)
        working.id = 0;
    if (!store()) {
        working.id = idBefore;
        return false;
    }
    // After a successful write the working copy becomes the stored one, so isEdited is false
    // again.
    stored = working;
    // The sheet this dialog was opened from gets the stored result.
    if (imported)
        imported->setData(stored);
    updateAll();
    return true;
}

bool ACSheetEdit::confirmImportedChanges()
{
    // The points question comes only when the stored sheet had points and they were raised, for
    // example from 18000 to 18500; anything but Yes stops the save.
    if (stored.givenPoints > 0 && stored.givenPoints < working.givenPoints) {
        const QString text =
            tr("Die aufgestellten Punkte wurden von <b>%1</b> auf <b>%2 erhöht!</b><br><br>Für "
               "<b>Welt- und Europameisterschaften</b> ist dies nicht zulässig!<br>In einigen "
               "Ländern (z.B. Deutschland) ist dies lt. <b>nationaler Regelungen</b> für "
               "Meisterschaften ebenfalls nicht zulässig!<br><br>Wollen Sie den Wertungsbogen "
               "ändern?<br>")
                .arg(punkteToString(stored.givenPoints), punkteToString(working.givenPoints));
        if (OrvoMessageBox::ask(this, QMessageBox::Critical, windowTitle(), text,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
    const QString defaultName = sheet.defaultName(sheet.data(), false, nullptr);
    // A name that already contains the default name passes without a question.
    if (sheet.data().wbName.contains(defaultName))
        return true;
    // Disciplines 1 and 2 ask for the athletes' names, and all others ask for the club's name.
    const QString what =
        working.disci() <= 2 ? tr("den/die Sportlernamen") : tr("den Vereinsnamen");
    const QString text = tr("Der Name des Wertungsbogens sollte <b>%1</b> enthalten<br><br>Wollen "
                            "Sie den Namen des Wertungsbogen anpassen?")
                             .arg(what);
    // Nobody's answer neither renames nor stores.
    const QMessageBox::StandardButton answer = OrvoMessageBox::ask(
        this, QMessageBox::Critical, windowTitle(), text, QMessageBox::Yes | QMessageBox::No,
        QMessageBox::Yes, QMessageBox::Cancel);
    // No keeps the name and saves. Yes puts the default name in the input, which reaches `working`
    // through slotName, and stops this save so the user saves again.
    if (answer == QMessageBox::No)
        return true;
    if (answer == QMessageBox::Yes)
        nameEdit->setText(defaultName);
    return false;
}

// Yes stores a new sheet, No renames this one; nobody's answer (Cancel)
// stores neither.
QMessageBox::StandardButton ACSheetEdit::askRename()
{
    // No question, and an update in place, when the stored sheet had no name or the name is
    // unchanged.
    if (stored.wbName.isEmpty() || working.wbName == stored.wbName)
        return QMessageBox::No;
    return OrvoMessageBox::ask(this, QMessageBox::Question, windowTitle(),
                               tr("Sie haben den Namen des Wertungsbogens '%1' geändert.<br><br>"
                                  "Wollen Sie die Änderungen <b>als neuen Bogen speichern?</b>")
                                   .arg(asRichText(stored.wbName)),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                               QMessageBox::Cancel);
}

bool ACSheetEdit::store()
{
    // An id below 1 inserts the sheet, and insertion counts as done when it returns an id above 0;
    // any other id updates the row. Any failure shows the refusal text.
    const bool ok = written(working.id < 1 ? registration.insertACCompetitor(working) > 0
                                           : registration.updateACCompetitor(working));
    if (!ok)
        warn(refusal());
    return ok;
}

void ACSheetEdit::warn(const QString& text)
{
    OrvoMessageBox::ask(this, QMessageBox::Critical, windowTitle(), text);
}

// ---------------------------------------------------------------------------
// Printing

bool ACSheetEdit::OutputFormat()
{
    // Choice 0 is the score sheet, 1 the training sheet, and a negative choice means no answer.
    const int choice = OrvoMessageBox::choose(
        this, QMessageBox::Question, windowTitle(), tr("Welches Formular ?"),
        {WertungsbogenLabels::text(WB_WERTUNGSBOGEN), WertungsbogenLabels::text(WB_TRAININGSBOGEN)},
        0);
    if (choice < 0)
        return false;
    trainingSheet = choice != 0;
    return true;
}

// The form's question that nobody answered (the end closed it): no printer
// dialog or preview opens for nobody.
void ACSheetEdit::print()
{
    if (OutputFormat())
        OrvoDialog::print();
}

void ACSheetEdit::preview()
{
    if (OutputFormat())
        OrvoDialog::preview();
}

void ACSheetEdit::printPreview(QPrinter* printer)
{
    // The training sheet prints in landscape and the score sheet in portrait.
    printer->setPageOrientation(trainingSheet ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Prints the working copy, so unsaved edits appear on paper.
    sheet.setData(working);
    ACSheetPrint(sheet).print(printer);
}
