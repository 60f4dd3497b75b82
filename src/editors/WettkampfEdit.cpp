/*
 * Keeps a Competition, held, in step with the form: each input slot writes its simplified value
 * into it, and choosing an entry loads the stored competition into the fields through showValues.
 * The chooser's insert, update and remove requests come back as slotSave and slotRemove, which
 * write held to the database under the matching id and then select the result. Change and removal
 * signals of the database, and a new file, rebuild the chooser's entries through update. The date
 * field's lower limit is the day of construction, except for a stored competition from earlier.
 */
#include "editors/WettkampfEdit.h"

#include "editors/mysave.h"
#include "network/HttpCompetitionWidget.h"
#include "records/AddressDB.h"
#include "storage/Icon.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "widgets/OrvoComboBox.h"
#include "widgets/OrvoDBSelector.h"
#include "widgets/OrvoLineEdit.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

namespace {
// Days searched on either side of the shown day: for day d the calendar is asked for d−2 to d+2.
constexpr int calendarDaysAround = 2;
} // namespace

WettkampfEdit::WettkampfEdit(QWidget* parent, AddressDB* db, bool withSaveBar, bool singleMode)
    : QGroupBox(tr("Wettbewerb"), parent), db(db), singleMode(singleMode),
      constructionDay(OrvoClock::today())
{
    auto* layout = new QFormLayout(this);
    // held gets today before createDateRow builds the date field from it, so wettkampf() has a
    // valid day before any input.
    held.date = constructionDay;
    layout->addRow(tr("Tag:"), createDateRow());
    // chooser is null until this call, and both the row below and update need it.
    createChooser();
    layout->addRow(tr("Wettbewerb") + QLatin1Char(':'), chooser);
    ortEdit = new OrvoLineEdit(this);
    layout->addRow(tr("Ort:"), ortEdit);
    connect(ortEdit, &QLineEdit::textChanged, this, &WettkampfEdit::slotOrtInput);
    veranstalterEdit = new OrvoLineEdit(this);
    layout->addRow(tr("Veranstalter:"), veranstalterEdit);
    connect(veranstalterEdit, &QLineEdit::textChanged, this, &WettkampfEdit::slotVeranstalterInput);
    if (withSaveBar) {
        auto* bar = new mysave(this);
        layout->addRow(bar);
        // The bar's buttons start the chooser's own save and remove; the chooser's signals
        // connected in createChooser lead back into this class.
        connect(bar, &mysave::save, chooser, &OrvoDBSelector::save);
        connect(bar, &mysave::remove, chooser, &OrvoDBSelector::remove);
    }
    // Without a database nothing is listed or saved; the fields only show what setWettkampf gives
    // them.
    if (db) {
        connect(db, &AddressDB::signalWettkampfChanged, this, &WettkampfEdit::update);
        connect(db, &AddressDB::signalWettkampfRemoved, this, &WettkampfEdit::update);
        connect(db, &OrvoDB::newDB, this, &WettkampfEdit::showFileCompetitions);
        update();
    }
}

QWidget* WettkampfEdit::createDateRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    dateEdit = new QDateEdit(held.date, row);
    dateEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dateEdit->setCalendarPopup(true);
    auto* calendar = new QCalendarWidget(dateEdit);
    calendar->setFirstDayOfWeek(Qt::Monday);
    dateEdit->setCalendarWidget(calendar);
    // Days before construction cannot be picked; showDate lowers this limit only for a stored
    // competition of an earlier day.
    dateEdit->setMinimumDate(constructionDay);
    layout->addWidget(dateEdit);
    connect(dateEdit, &QDateEdit::dateChanged, this, &WettkampfEdit::slotDatumInput);
    auto* web = new QToolButton(row);
    web->setIcon(Icon::createIcon(Icon::Internet));
    web->setToolTip(tr("Sucht im <b>Internet</b> nach <b>Ausschreibungen</b> <br>für das "
                       "angegebenen Datum"));
    layout->addWidget(web);
    connect(web, &QToolButton::clicked, this, &WettkampfEdit::searchHttp);
    return row;
}

void WettkampfEdit::createChooser()
{
    chooser = new OrvoDBSelector(this, 0, 0);
    OrvoComboBox* combo = chooser->comboBox();
    combo->setEditable(true);
    // In single mode typed text is never inserted as an entry; otherwise it replaces the text of
    // the current entry.
    combo->setInsertPolicy(singleMode ? QComboBox::NoInsert : QComboBox::InsertAtCurrent);
    // update later refills entries and calls chooser->update, rather than handing the list over
    // again.
    chooser->setStringList(entries);
    connect(combo, &QComboBox::editTextChanged, this, &WettkampfEdit::slotWettkampfInput);
    connect(chooser, &OrvoDBSelector::entrySelected, this, &WettkampfEdit::selected);
    // A new entry always passes id 0, which sends slotSave down its insert branch.
    connect(chooser, &OrvoDBSelector::insertCurrentEntry, this, [this](QString&) { slotSave(0); });
    connect(chooser, &OrvoDBSelector::removeCurrentEntry, this, [this](QString&) { slotRemove(); });
    connect(chooser, &OrvoDBSelector::updateCurrentEntry, this, [this](QString&) { slotUpdate(); });
    connect(chooser, &OrvoDBSelector::checkEntryChanged, this, &WettkampfEdit::checkEntryChanged);
}

int WettkampfEdit::currentID()
{
    // 0 also while the chooser does not exist yet.
    return chooser ? chooser->currentID() : 0;
}

void WettkampfEdit::setWettID(int id)
{
    // In single mode the list is rebuilt first, so that it holds just the competition of this id,
    // which is then selected.
    if (singleMode) {
        fixedId = id;
        update();
    }
    chooser->setCurrentID(id);
}

void WettkampfEdit::save()
{
    chooser->save();
}

Competition WettkampfEdit::wettkampf()
{
    // The inputs never set held.id, so the id comes from the chooser.
    Competition shown = held;
    shown.id = currentID();
    return shown;
}

void WettkampfEdit::setWettkampf(const Competition* competition)
{
    // null shows an empty competition of today as not stored, so the date limit goes back to the
    // construction day.
    if (!competition) {
        Competition empty;
        empty.date = OrvoClock::today();
        showValues(empty, false);
        return;
    }
    // Only an id above 0 counts as stored and may keep a day before construction.
    showValues(*competition, competition->id > 0);
    // Without a database the chooser has no entries to select, so the name is written into it
    // directly.
    if (!db)
        chooser->setCurrentText(competition->name, true);
}

void WettkampfEdit::showValues(const Competition& competition, bool stored)
{
    ortEdit->setText(competition.ort);
    veranstalterEdit->setText(competition.veranstalter);
    showDate(competition.date, stored);
}

void WettkampfEdit::showDate(const QDate& date, bool stored)
{
    // Example: with construction on the 10th, a stored competition of the 3rd lowers the minimum
    // to the 3rd; the same day from the web search is not stored, so the minimum stays the 10th
    // and held takes whatever day the field then shows.
    const bool earlier = stored && date.isValid() && date < constructionDay;
    dateEdit->setMinimumDate(earlier ? date : constructionDay);
    if (date.isValid())
        dateEdit->setDate(date);
    // The field cannot show a missing day; the held one stays as stored, so
    // that saving other changes leaves it alone.
    held.date = stored ? date : dateEdit->date();
}

void WettkampfEdit::slotWettkampfInput(const QString& text)
{
    held.name = text.simplified();
}

void WettkampfEdit::slotOrtInput(const QString& text)
{
    held.ort = text.simplified();
}

void WettkampfEdit::slotVeranstalterInput(const QString& text)
{
    held.veranstalter = text.simplified();
}

void WettkampfEdit::slotDatumInput(const QDate& date)
{
    held.date = date;
}

void WettkampfEdit::update()
{
    if (!db)
        return;
    // Cleared first, so a second call does not list every competition twice.
    entries.clear();
    QList<Competition> competitions;
    db->getWettkampf(competitions, nullptr);
    for (const Competition& competition : qAsConst(competitions)) {
        // In single mode only the competition whose id equals fixedId is listed; before setWettID
        // that id is 0.
        if (!singleMode || competition.id == fixedId)
            entries.append(new OrvoDBString(competition.name, competition.id));
    }
    chooser->update();
}

// The chooser selects again the name it showed, which loads that
// competition's values from the new file, or its empty entry, which empties
// them; the name held follows, as the chooser tells nothing while it is
// rebuilt.
void WettkampfEdit::showFileCompetitions()
{
    update();
    slotWettkampfInput(chooser->currentText());
}

void WettkampfEdit::selected(const OrvoDBString* entry)
{
    // A null entry leaves the fields as they are.
    if (!entry || !db)
        return;
    Competition stored;
    // An id that is no longer in the database empties the fields to today.
    if (db->getWettkampfById(stored, entry->id))
        showValues(stored, true);
    else
        setWettkampf(nullptr);
}

void WettkampfEdit::checkEntryChanged(QString& text)
{
    // One line is added for each field where held differs from the stored record of the chosen id;
    // nothing is added when no record is found. The name is not compared.
    Competition stored;
    if (!db || !db->getWettkampfById(stored, chooser->currentID()))
        return;
    if (held.ort != stored.ort)
        text += tr("der <b>Ort</b> wurde geändert<br>");
    if (held.veranstalter != stored.veranstalter)
        text += tr("der <b>Veranstalter</b> wurde geändert<br>");
    if (held.date != stored.date)
        text += tr("das <b>Datum</b> wurde geändert<br>");
}

void WettkampfEdit::slotUpdate()
{
    // Passing the chooser's id, which is above 0, takes slotSave's update branch.
    slotSave(chooser->currentID());
}

void WettkampfEdit::slotSave(ID id)
{
    if (!db)
        return;
    Competition record = held;
    record.id = id;
    // An id of 0 or below inserts: for example the new-entry signal passes 0, the database returns
    // the new id, say 7, and the chooser selects 7.
    if (id <= 0) {
        const int newId = db->insertWettkampf(record);
        if (newId <= 0)
            displayError(db->getErrorTextValue(), QMessageBox::Critical);
        chooser->setCurrentID(newId);
        return;
    }
    // held's id is replaced by the chooser's, so the record of that id takes every field shown,
    // the name included.
    if (!db->updateWettkampf(record))
        displayError(db->getErrorTextValue(), QMessageBox::Critical);
    chooser->setCurrentID(id);
}

void WettkampfEdit::slotRemove()
{
    // A failure shows the database's error text; the list itself is rebuilt only by update.
    if (db && !db->deleteWettkampf(chooser->currentID()))
        displayError(db->getErrorTextValue(), QMessageBox::Critical);
}

void WettkampfEdit::searchHttp()
{
    // The calendar widget is built on first use and kept; a competition picked there fills the
    // form through WettkampfSelected.
    if (!http) {
        http = new HttpCompetitionWidget(this);
        connect(http, &HttpCompetitionWidget::WettkampfSelected, this,
                &WettkampfEdit::WettkampfSelected);
    }
    const QDate day = dateEdit->date();
    http->showCompetitions(day.addDays(-calendarDaysAround), day.addDays(calendarDaysAround));
}

void WettkampfEdit::WettkampfSelected(const Competition& competition)
{
    chooser->setCurrentText(competition.name, true);
    // Shown as not stored, so its day is held to the construction day or later.
    showValues(competition, false);
}
