/*
 * A combo box of named database entries, each a text with an id, with optional buttons to edit,
 * save, delete and reverse the sort order. The entries are copied into `entries` and shown in that
 * order, so a combo index is also an index into `entries`; when the combo takes new entries, an
 * empty entry with id 0 leads them. Choosing an entry emits it and its id, and typing keeps the
 * text in `edited`. Saving and deleting only ask the owner through signals that carry a QString by
 * reference: an owner that writes a text into it refuses the step, and that text is shown as a
 * warning.
 */
#include "widgets/OrvoDBSelector.h"

#include "storage/OrvoBaseText.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "widgets/ElidingComboBox.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
constexpr int defaultMinimumWidth = 200;
constexpr int smallestComboWidth = 50;

// Checked (reversed order) shows the down arrow, unchecked the up arrow.
QIcon sortIcon()
{
    QIcon icon;
    icon.addPixmap(Icon::createIcon(Icon::Down).pixmap(32, 32), QIcon::Normal, QIcon::On);
    icon.addPixmap(Icon::createIcon(Icon::Up).pixmap(32, 32), QIcon::Normal, QIcon::Off);
    return icon;
}
} // namespace

OrvoDBSelector::OrvoDBSelector(QWidget* parent, int buttons, int width) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    combo = new ElidingComboBox(this);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setEditable(false);
    combo->setDuplicatesEnabled(true);
    combo->setInputMethodHints(Qt::ImhNoPredictiveText);
    layout->addWidget(combo);
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OrvoDBSelector::selected);
    connect(combo, &QComboBox::textActivated, this, &OrvoDBSelector::editTextChanged);
    connect(combo, &QComboBox::editTextChanged, this, &OrvoDBSelector::editTextChanged);
    createButtons(buttons);
    fitWidth(width);
}

QPushButton* OrvoDBSelector::addButton(Icon::IconId icon, const QString& toolTip)
{
    auto* button = new QPushButton(Icon::createIcon(icon), QString(), this);
    button->setToolTip(toolTip);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout()->addWidget(button);
    return button;
}

void OrvoDBSelector::createButtons(int buttons)
{
    if (buttons & EditToggle) {
        editToggle =
            addButton(Icon::EditToggle, tr("ermöglicht die Bearbeitung des ausgewählten Eintrags"));
        editToggle->setCheckable(true);
        editToggle->setEnabled(false);
        connect(editToggle, &QPushButton::toggled, this, &OrvoDBSelector::toggleEdit);
    }
    if (buttons & SaveButton) {
        saveButton = addButton(Icon::DocumentSave,
                               tr("speichert den ausgewählten Eintrag in der Datenbank"));
        saveButton->setFocusPolicy(Qt::NoFocus);
        connect(saveButton, &QPushButton::clicked, this, &OrvoDBSelector::save);
    }
    if (buttons & DeleteButton) {
        deleteButton =
            addButton(Icon::EditDelete, tr("löscht den ausgewählten Eintrag aus der Datenbank"));
        deleteButton->setFocusPolicy(Qt::NoFocus);
        connect(deleteButton, &QPushButton::clicked, this, &OrvoDBSelector::remove);
    }
    if (buttons & SortToggle) {
        sortToggle = addButton(Icon::Down, tr("Sortierung auf-/absteigend"));
        sortToggle->setIcon(sortIcon());
        sortToggle->setFocusPolicy(Qt::NoFocus);
        sortToggle->setCheckable(true);
        connect(sortToggle, &QPushButton::toggled, this, &OrvoDBSelector::reversOrder);
    }
}

void OrvoDBSelector::fitWidth(int width)
{
    if (width < 1) {
        combo->setMinimumWidth(defaultMinimumWidth);
        return;
    }
    // The buttons are not laid out yet; their size hints are the widths
    // they will take.
    int comboWidth = width;
    // Only the delete and save buttons are subtracted: a width of 300 with two buttons of 30
    // leaves 240 for the combo, and any result below 50 becomes 50.
    for (const QPushButton* button : {deleteButton, saveButton}) {
        if (button)
            comboWidth -= button->sizeHint().width();
    }
    combo->setFixedWidth(qMax(comboWidth, smallestComboWidth));
}

OrvoComboBox* OrvoDBSelector::comboBox() const
{
    return combo;
}

bool OrvoDBSelector::acceptsNewEntries() const
{
    return combo->insertPolicy() != QComboBox::NoInsert;
}

bool OrvoDBSelector::isEntryIndex(int index) const
{
    return index >= 0 && index < entries.size();
}

int OrvoDBSelector::indexOfText(const QString& text) const
{
    for (int index = 0; index < entries.size(); ++index) {
        if (entries.at(index).text == text)
            return index;
    }
    return -1;
}

int OrvoDBSelector::indexOfId(int id) const
{
    for (int index = 0; index < entries.size(); ++index) {
        if (entries.at(index).id == id)
            return index;
    }
    return -1;
}

void OrvoDBSelector::setStringList(const QList<OrvoDBString>& list)
{
    // The text shown is kept so that the same entry is chosen again in the new list; selected()
    // emits its own signals, which the blocker on the combo does not stop.
    const QString shown = combo->currentText();
    const QSignalBlocker blocker(combo);
    showEntries(list);
    setCurrentText(shown, false);
    if (deleteButton)
        deleteButton->setEnabled(!entries.isEmpty());
}

bool OrvoDBSelector::setStringList(const QList<OrvoDBString>& list, int chosenId)
{
    const QSignalBlocker blocker(combo);
    showEntries(list);
    const int index = indexOfId(chosenId);
    // An id not in the list gives index -1, so nothing is chosen and nothing is emitted.
    combo->setCurrentIndex(index);
    if (index >= 0)
        selected(index);
    else
        edited.clear();
    if (deleteButton)
        deleteButton->setEnabled(!entries.isEmpty());
    return index >= 0;
}

void OrvoDBSelector::showEntries(const QList<OrvoDBString>& list)
{
    // Showing the held entries again (passed as `entries` itself) neither copies them nor adds a
    // second empty entry.
    if (&list != &entries) {
        entries = list;
        if (acceptsNewEntries())
            entries.prepend(OrvoDBString(QString(), 0));
    }
    combo->clear();
    for (const OrvoDBString& entry : qAsConst(entries))
        combo->addItem(entry.text, entry.id);
}

void OrvoDBSelector::setStringList(QPtrList<OrvoDBString*>& list)
{
    // Only the pointer is kept: every update() copies the caller's entries anew, so the list must
    // stay alive as long as update() may be called.
    callerList = &list;
    update();
}

void OrvoDBSelector::update()
{
    if (callerList)
        setStringList(callerEntries());
}

bool OrvoDBSelector::update(int chosenId)
{
    return callerList && setStringList(callerEntries(), chosenId);
}

QList<OrvoDBString> OrvoDBSelector::callerEntries() const
{
    QList<OrvoDBString> copies;
    for (const OrvoDBString* entry : qAsConst(*callerList))
        copies.append(*entry);
    return copies;
}

void OrvoDBSelector::setCurrentText(const QString& text, bool insert)
{
    // An empty text is never searched for, since it could match the leading empty entry.
    const int index = text.isEmpty() ? -1 : indexOfText(text);
    if (index >= 0) {
        combo->setCurrentIndex(index);
        selected(index);
    } else if (insert && acceptsNewEntries()) {
        // A text not in the list goes into the leading empty entry (id 0), so that saving it
        // inserts a new record.
        combo->setCurrentIndex(0);
        combo->setItemText(0, text);
        combo->setEditText(text);
        edited = text;
    } else {
        // The first entry is announced, so it is also the one shown.
        if (!entries.isEmpty())
            combo->setCurrentIndex(0);
        // Runs even without entries, and then emits a null entry and id 0.
        selected(0);
    }
}

void OrvoDBSelector::setCurrentID(int id)
{
    // An id not found leaves the choice as it is.
    for (int index = 0; index < entries.size(); ++index) {
        if (entries.at(index).id == id) {
            combo->setCurrentIndex(index);
            selected(index);
            return;
        }
    }
}

int OrvoDBSelector::currentID()
{
    // Without a current item the data is invalid and gives 0, the same as the empty entry.
    return combo->currentData(Qt::UserRole).toInt();
}

QString OrvoDBSelector::editedText()
{
    return edited;
}

void OrvoDBSelector::enableEdit(bool on)
{
    // With an edit toggle, enabling only enables the toggle and the combo becomes editable once it
    // is checked; disabling makes the combo read-only in either case.
    const bool editable = on && combo->count() > 0;
    if (editToggle)
        editToggle->setEnabled(editable);
    if (!editable || !editToggle)
        combo->setEditable(editable);
}

void OrvoDBSelector::setSortOrder(sortOrder_t order)
{
    sortOrder = order;
    // Checking the toggle runs reversOrder when its state changes, which emits sortOrderChanged.
    if (sortToggle)
        sortToggle->setChecked(order == SORT_REVERSED);
    if (sortOrder != order) {
        sortOrder = order;
        emit sortOrderChanged(order);
    }
}

void OrvoDBSelector::setMaxEdit(int n)
{
    if (n != 0 && combo->lineEdit())
        combo->lineEdit()->setMaxLength(n);
    // The minimum shown width is 80% of the maximum length, by integer arithmetic: n = 30 gives 24
    // characters.
    combo->setMinimumContentsLength(n * 8 / 10);
}

QString OrvoDBSelector::currentText()
{
    return combo->currentText();
}

OrvoDBString OrvoDBSelector::currentEntry()
{
    const int index = combo->currentIndex();
    // An index outside the entries (none chosen) gives a default entry.
    return isEntryIndex(index) ? entries.at(index) : OrvoDBString();
}

QString OrvoDBSelector::originalText()
{
    return currentEntry().text;
}

void OrvoDBSelector::selected(int index)
{
    if (!isEntryIndex(index)) {
        edited.clear();
        emit entrySelected(nullptr);
        emit idSelected(0);
        return;
    }
    const OrvoDBString& entry = entries.at(index);
    // Only a stored entry (id other than 0) can be deleted.
    if (deleteButton)
        deleteButton->setEnabled(entry.id != 0);
    edited = entry.text;
    // The pointer points into `entries`, so it is valid only until another list is shown.
    emit entrySelected(&entry);
    emit idSelected(entry.id);
}

void OrvoDBSelector::editTextChanged(QString newText)
{
    edited = newText;
}

void OrvoDBSelector::toggleEdit()
{
    const bool on = editToggle->isChecked();
    combo->setEditable(on);
    // Editing starts from the stored text; turning editing off saves what was typed.
    if (on)
        edited = originalText();
    else
        save();
}

void OrvoDBSelector::reversOrder(bool reverse)
{
    sortOrder = reverse ? SORT_REVERSED : SORT_NORMAL;
    qDebug() << "OrvoDBSelector: sort order" << sortOrder;
    emit sortOrderChanged(sortOrder);
}

void OrvoDBSelector::save()
{
    QString errorText;
    if (edited.isEmpty())
        errorText = tr("Ein leerer Eintrag kann nicht gespeichert werden!");
    else if (!isEntryIndex(combo->currentIndex()))
        errorText = tr("Der Eintrag ist unbekannt!");
    else
        emit checkEntryValid(errorText);
    if (errorText.isEmpty())
        storeEntry(errorText);
    if (!errorText.isEmpty())
        warn(errorText);
}

void OrvoDBSelector::storeEntry(QString& errorText)
{
    QString changeText;
    const QString old = originalText();
    // An unchanged name stores something only if the owner gives a change text, for example when
    // other fields changed.
    if (edited == old) {
        emit checkEntryChanged(changeText);
    } else if (!acceptsNewEntries()) {
        // A combo without new entries renames the entry in place: a text the
        // owner leaves says why it could not.
        emit updateCurrentEntry(errorText);
        if (errorText.isEmpty())
            renameCurrent();
        return;
    } else {
        changeText = tr("<html>Sie haben den Eintrag<br><b>%1</b> geändert in <b>%2</b>.")
                         .arg(asRichText(old), asRichText(edited));
    }
    if (changeText.isEmpty())
        return;
    // An entry not yet stored (id 0) is inserted without asking.
    if (currentID() == 0)
        emit insertCurrentEntry(errorText);
    else
        askOverwriteOrInsert(changeText, errorText);
}

void OrvoDBSelector::askOverwriteOrInsert(const QString& changeText, QString& errorText)
{
    enum Choice
    {
        Overwrite = 0,
        Insert = 1
    };
    // The choices are listed in the order of the enum values, so the index chosen is Overwrite or
    // Insert; any other result (cancel) does nothing.
    QStringList choices{tr("überschreiben")};
    if (acceptsNewEntries())
        choices << tr("neu anlegen");
    const int choice = OrvoMessageBox::chooseOrCancel(
        this, QMessageBox::Question, windowTitle(),
        changeText + QStringLiteral("<br><br>") + tr("Was wollen Sie tun?"), choices);
    if (choice == Overwrite) {
        emit updateCurrentEntry(errorText);
        if (errorText.isEmpty())
            renameCurrent();
    } else if (choice == Insert) {
        emit insertCurrentEntry(errorText);
    }
}

// The stored entry now carries the edited name.
void OrvoDBSelector::renameCurrent()
{
    const int index = combo->currentIndex();
    // The combo item and the held entry change together, so originalText() gives the new name and
    // saving again finds nothing changed.
    combo->setItemText(index, edited);
    entries[index].text = edited;
}

void OrvoDBSelector::remove()
{
    // The empty entry, or no choice at all, has id 0 and cannot be deleted.
    if (currentID() == 0) {
        OrvoMessageBox::ask(this, QMessageBox::Information, windowTitle(),
                            tr("Der Eintrag befindet sich noch nicht in der Datenbank"));
        return;
    }
    const QString question =
        OrvoBaseText::text(OrvoBaseText::DeleteQuestion).arg(asRichText(currentEntry().text));
    if (!OrvoMessageBox::question(this, windowTitle(), question, false))
        return;
    QString errorText;
    // The owner deletes the record and writes a reason into errorText when it cannot; the list
    // shown is not changed here.
    emit removeCurrentEntry(errorText);
    if (!errorText.isEmpty())
        warn(errorText);
}

void OrvoDBSelector::warn(const QString& text)
{
    OrvoMessageBox::ask(this, QMessageBox::Warning, windowTitle(), text);
}
