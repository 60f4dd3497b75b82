/*
 * Builds a right-aligned row of two icon-only buttons, save and delete, whose clicks are passed on
 * unchanged as the widget's own save and remove signals.
 */
#include "editors/mysave.h"

#include "storage/Icon.h"

#include <QHBoxLayout>
#include <QPushButton>

mysave::mysave(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    // No margins, so the row lines up with the form rows it is added to.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(10);
    auto* saveButton = new QPushButton(Icon::createIcon(Icon::DocumentSave), QString(), this);
    saveButton->setToolTip(tr("Speichert den ausgewählten Wettkampf"));
    layout->addWidget(saveButton);
    auto* removeButton = new QPushButton(Icon::createIcon(Icon::EditDelete), QString(), this);
    removeButton->setToolTip(tr("Löscht den ausgewählten Wettkampf"));
    layout->addWidget(removeButton);
    connect(saveButton, &QPushButton::clicked, this, &mysave::save);
    connect(removeButton, &QPushButton::clicked, this, &mysave::remove);
}
