/*
 * Wraps a WettkampfEdit, built without its save bar and not in single mode, in a dialog of its
 * own. OK runs the editor's save and keeps the chooser's id before accepting. Cancel rejects and
 * leaves the id at 0.
 */
#include "editors/WettkampfDialog.h"

#include "editors/WettkampfEdit.h"
#include "storage/OrvoBaseText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WettkampfDialog::WettkampfDialog(QWidget*, AddressDB* db) : QDialog(nullptr), db(db)
{
    setWindowTitle(tr("Wettkampf Dialog"));
    auto* layout = new QVBoxLayout(this);
    edit = new WettkampfEdit(this, db, false, false);
    layout->addWidget(edit);
    auto* row = new QHBoxLayout;
    row->addStretch(10);
    auto* ok = new QPushButton(OrvoBaseText::text(OrvoBaseText::Ok), this);
    auto* cancel = new QPushButton(OrvoBaseText::text(OrvoBaseText::Cancel), this);
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addStretch(10);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &WettkampfDialog::OK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void WettkampfDialog::OK()
{
    // Without a database the editor has nothing to store, so OK only accepts and chosenID stays 0.
    if (db) {
        edit->save();
        chosen = edit->currentID();
    }
    accept();
}
