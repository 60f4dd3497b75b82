/*
 * Shows a list of discipline kinds either as radio buttons whose group ids are list positions, or
 * as a non-editable combo filled with the kinds' texts in list order, so that a position in either
 * form is an index into kinds. The chosen kind is read back by its text, not its position, and
 * changed emits signalDisziChanged only when that kind differs from the one last reported.
 * setDiszi and setDisziList both end in changed, so choices the program makes are reported like
 * the user's clicks.
 */
#include "editors/DisziplinArtSelector.h"

#include "registration/WertungsbogenLabels.h"
#include "widgets/OrvoComboBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

DisziplinArtSelector::DisziplinArtSelector(QWidget* parent, const QList<OrvoDBString>& kinds,
                                           DISZIPLINART initial, int visualType)
    : QWidget(parent), kinds(kinds)
{
    // The kind is a plain number under its own name: known by that name, it
    // also travels through queued connections and signal spies.
    qRegisterMetaType<DISZIPLINART>("DISZIPLINART");
    auto* layout = new QVBoxLayout(this);
    if (visualType == RadioButtons) {
        buildRadioButtons();
    } else {
        comboBox = new OrvoComboBox(this, "Disziplin Art");
        comboBox->setEditable(false);
        // activated comes only from a user's pick; changes the program makes go through setDiszi,
        // which calls changed itself.
        connect(comboBox, QOverload<int>::of(&QComboBox::activated), this,
                &DisziplinArtSelector::changed);
        fillCombo();
        layout->addWidget(comboBox);
    }
    // This sets reported to the initial kind; nothing can be connected yet, so the signal sent
    // here reaches nobody and later changes are measured against the initial kind.
    setDiszi(initial);
}

void DisziplinArtSelector::buildRadioButtons()
{
    auto* box = new QGroupBox(WertungsbogenLabels::text(WB_DISZIPLIN), this);
    auto* grid = new QGridLayout(box);
    buttonGroup = new QButtonGroup(this);
    buttonGroup->setExclusive(true);
    for (int i = 0; i < kinds.size(); ++i) {
        auto* button = new QRadioButton(kinds.at(i).text, box);
        // Two rows filled column by column: with five kinds, positions 0 and 1 are column 0, 2 and
        // 3 column 1, and 4 sits in row 0 of column 2.
        grid->addWidget(button, i % 2, i / 2);
        // The button id is the list position, which is what positionOf returns for setDiszi.
        buttonGroup->addButton(button, i);
        connect(button, &QRadioButton::clicked, this, &DisziplinArtSelector::changed);
    }
    // The first button starts checked; setDiszi in the constructor then checks the initial kind.
    if (QAbstractButton* first = buttonGroup->button(0))
        first->setChecked(true);
    layout()->addWidget(box);
}

int DisziplinArtSelector::positionOf(DISZIPLINART d) const
{
    for (int i = 0; i < kinds.size(); ++i) {
        if (kinds.at(i).id == d)
            return i;
    }
    // A kind missing from the list gives position 0, the first kind.
    return 0;
}

void DisziplinArtSelector::setDiszi(DISZIPLINART d)
{
    const int position = positionOf(d);
    if (buttonGroup) {
        if (QAbstractButton* button = buttonGroup->button(position))
            button->setChecked(true);
    } else {
        comboBox->setCurrentIndex(position);
    }
    changed();
}

QString DisziplinArtSelector::chosenText() const
{
    if (!buttonGroup)
        return comboBox->currentText();
    const QAbstractButton* checked = buttonGroup->checkedButton();
    return checked ? checked->text() : QString();
}

// Matched by text, so when two kinds share a text the first of them in the list is returned.
DISZIPLINART DisziplinArtSelector::getDiszi() const
{
    const QString text = chosenText();
    if (text.isEmpty())
        return 0;
    for (const OrvoDBString& kind : kinds) {
        if (kind.text == text)
            return DISZIPLINART(kind.id);
    }
    return 0;
}

// Emits only on a real change: choosing the same kind again, by click or by setDiszi, stays
// silent.
void DisziplinArtSelector::changed()
{
    const DISZIPLINART d = getDiszi();
    if (d == reported)
        return;
    reported = d;
    emit signalDisziChanged(d);
}

void DisziplinArtSelector::setDisziList(const QList<OrvoDBString>& newKinds)
{
    // The chosen kind is taken before the list is replaced, then looked up by id in the new list;
    // a kind the new list lacks falls back to the first position.
    const DISZIPLINART chosen = getDiszi();
    kinds = newKinds;
    if (comboBox)
        fillCombo();
    setDiszi(chosen);
}

void DisziplinArtSelector::fillCombo()
{
    // Cleared and filled in list order so that each combo index matches the position in kinds.
    comboBox->clear();
    QStringList texts;
    for (const OrvoDBString& kind : kinds)
        texts << kind.text;
    comboBox->insertStringList(texts);
}
