/*
 * Static helpers the person and club editors share for building labels, the postcode frame and the
 * editor frame with its buttons, and for two decisions about records: whether to save values again
 * after their record was removed, and whether an editor for a record is already open.
 */
#include "editors/EditorForm.h"

#include "storage/OrvoMessageBox.h"
#include "widgets/FontWidth.h"
#include "widgets/MenuBarText.h"
#include "widgets/OrvoDialog.h"
#include "widgets/OrvoTouchArea.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Stretch factor of the empty space under the form, so extra height collects there and the button
// row stays at the bottom.
constexpr int formStretch = 10;
// Each measured width is multiplied by this, leaving a fifth more room than the text needs.
constexpr double labelRoom = 1.2;
} // namespace

QLabel* EditorForm::rightLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QFrame* EditorForm::postcodeFrame(QWidget* parent, const QString& label, QLineEdit* field)
{
    auto* frame = new QFrame(parent);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(rightLabel(label));
    row->addWidget(field);
    // The frame's width is 1.2 times the label's width plus 1.2 times the width of a sample code
    // with a country prefix, each rounded down; with a 30-pixel label and a 60-pixel sample that
    // gives 36 + 72 = 108.
    FontWidth::fix(frame, [label](const QFontMetrics& metrics) {
        return int(labelRoom * metrics.horizontalAdvance(label)) +
               int(labelRoom * metrics.horizontalAdvance(QStringLiteral("D-888888")));
    });
    return frame;
}

QPushButton* EditorForm::layOut(OrvoDialog* editor, QLayout* form)
{
    auto* area = new OrvoTouchArea(editor);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addLayout(form);
    column->addStretch(formStretch);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    // This button does nothing by itself; the caller connects it.
    auto* next = new QPushButton(Icon::createIcon(Icon::DocumentNew), MenuBarText::text(1));
    buttons->addWidget(next, 0, Qt::AlignBottom);
    buttons->addStretch(1);
    // The dialog adds save and help after the stretch, so they sit at the right end of the row.
    editor->addButtons(buttons, OrvoDialog::SaveButton | OrvoDialog::HelpButton);
    area->setWidget(content);
    return next;
}

bool EditorForm::saveRemovedAgain(OrvoDialog* editor)
{
    // The answer used when nobody answers: Save only when something was edited; otherwise no
    // button counts, and the function returns false.
    const QMessageBox::StandardButton keeping =
        editor->isEdited() ? QMessageBox::Save : QMessageBox::NoButton;
    return OrvoMessageBox::ask(editor, QMessageBox::Warning, editor->windowTitle(),
                               QCoreApplication::translate(
                                   "OrvoDialog",
                                   "Der Datensatz wurde in der Datenbank gelöscht!<br>Was sollen "
                                   "mit den hier angezeigten/eingegebenen Werten passieren? "),
                               QMessageBox::Discard | QMessageBox::Save, QMessageBox::Discard,
                               keeping) == QMessageBox::Save;
}

OrvoDialog* EditorForm::openInFront(const char* className, int id, bool copy)
{
    // A new record (id 0) or a copy never takes over an open editor; null tells the caller to open
    // a new one.
    if (id == 0 || copy)
        return nullptr;
    // An editor already open for this class and id is raised and returned; null when none is open.
    OrvoDialog* open = OrvoDialog::find(className, id);
    if (open)
        open->showInFront();
    return open;
}
