/*
 * Builds a settings page with one check box per discipline kind of the ruleset, each showing
 * whether combined teams are allowed for that kind as OrvoProps holds it. The boxes sit in a
 * button group whose button ids are the kind ids, so a click reaches buttonPressed with the kind
 * id, and that method writes the setting and resets the box. Without a ruleset the list of kinds
 * is empty and the page shows only its two labels.
 */
#include "editors/StartgemeinschaftEdit.h"

#include "storage/OrvoProps.h"
#include "storage/ReglementDB.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

StartgemeinschaftEdit::StartgemeinschaftEdit(QWidget* parent, ReglementDB* reglement)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    addCentredLabel(
        layout, tr("<br>Geben Sie hier die Disziplinen ein, in denen Startgemeinschaften<br>d.h. "
                   "<b>Sportler aus mehreren Vereinen</b> zugelassen sind.<br><br>Beachten Sie "
                   "hierbei bitte die <b>nationalen Regelungen<b>.<br>"));

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    // Columns 0 and 2 stretch equally, which centres the boxes placed in column 1.
    grid->setColumnStretch(0, 10);
    grid->setColumnStretch(2, 10);
    layout->addLayout(grid);

    // Single artistic cycling is one rider: combined teams do not apply.
    group = new QButtonGroup(this);
    // Not exclusive, so each box toggles on its own instead of acting as a radio choice.
    group->setExclusive(false);
    const QList<OrvoDBString> kinds =
        reglement ? reglement->getDisciplineKinds() : QList<OrvoDBString>();
    // The grid row is the kind's place in the list, so the skipped kind leaves its row empty.
    for (int row = 0; row < kinds.size(); ++row) {
        const OrvoDBString& kind = kinds.at(row);
        if (kind.id == 1)
            continue;
        auto* box = new QCheckBox(kind.text, this);
        box->setChecked(OrvoProps::isStartgeneimschaftAllowed(kind.id));
        grid->addWidget(box, row, 1);
        // The kind id becomes the button id, which idClicked passes on to buttonPressed.
        group->addButton(box, kind.id);
    }
    connect(group, &QButtonGroup::idClicked, this, &StartgemeinschaftEdit::buttonPressed);

    layout->addSpacing(30);
    addCentredLabel(layout, tr("<b>Hinweise zu nationalen Regelungen:</b><p>Derzeit sind keine "
                               "nationalen Einschränkungen bekannt."));
    layout->addStretch(10);
}

void StartgemeinschaftEdit::buttonPressed(int diszi)
{
    // With no box for the id, the message names no kind and no box is reset.
    QAbstractButton* box = group->button(diszi);
    OrvoProps::toldIfNotStored(OrvoProps::setStartgeneimschaftAllowed(
                                   diszi, !OrvoProps::isStartgeneimschaftAllowed(diszi)),
                               tr("Startgemeinschaften: %1").arg(box ? box->text() : QString()));
    // The box shows what is stored, also when the write was refused.
    if (box)
        box->setChecked(OrvoProps::isStartgeneimschaftAllowed(diszi));
}

void StartgemeinschaftEdit::addCentredLabel(QVBoxLayout* layout, const QString& text)
{
    auto* row = new QHBoxLayout;
    row->addStretch(10);
    row->addWidget(new QLabel(text, this));
    row->addStretch(10);
    layout->addLayout(row);
}
