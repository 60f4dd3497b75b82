/*
 * Implements the common base of the record editors: a modeless window that deletes itself on close
 * and follows the address database's change and removal signals through queued ChangedRecords,
 * whose deliveries stop once the window has closed. Every close passes through closeEvent, which
 * asks isCloseable and only then marks the window closed; reject is routed there as well.
 * addButtons builds the visible button grid and always adds two invisible buttons, one of them the
 * default button that turns Return into a focus move. Printing and preview both end in
 * printPreview, which paints through the overridable printContents, and the base hooks only write
 * a trace to stdout.
 */
#include "widgets/OrvoDialog.h"

#include "printing/PrintPreview.h"
#include "printing/PrinterDialog.h"
#include "records/AddressDB.h"
#include "storage/OrvoMessageBox.h"
#include "widgets/HelpViewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTextStream>

#include <cstring>

namespace {

// The base bodies of the editors' hooks only leave a trace on the console.
void trace(const QString& line)
{
    QTextStream(stdout) << line << Qt::endl;
}

// Only title, maximize and close controls; CustomizeWindowHint stops Qt from adding its default
// decorations, so the window has no minimize button.
constexpr Qt::WindowFlags editorWindowFlags = Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                                              Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;

} // namespace

OrvoDialog::OrvoDialog(QWidget* parent, AddressDB& db, ReglementDB* reglement, const QPixmap&)
    : QDialog(parent), db(db), reglement(reglement)
{
    setModal(false);
    // After a close is accepted the object is deleted, so the queued follow slots check both the
    // closed flag and a QPointer before each call.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(editorWindowFlags);
    // Each signal gets its own ChangedRecords queue, so ids of one kind are gathered and delivered
    // apart from the others; the lambdas call the virtual slots, so a subclass's overrides run.
    follow(&db, &AddressDB::signalVereinChanged, [this](int id) { slotVereinChanged(id); });
    follow(&db, &AddressDB::signalSportlerChanged, [this](int id) { slotSportlerChanged(id); });
    follow(&db, &AddressDB::signalVereinRemoved, [this](int id) { slotVereinRemoved(id); });
    follow(&db, &AddressDB::signalSportlerRemoved, [this](int id) { slotSportlerRemoved(id); });
    setSizeGripEnabled(false);
}

// A slot may open a box, and the editor may close in its event loop.
ChangedRecords* OrvoDialog::followed(std::function<void(int)> slot)
{
    // The queue does not exist yet when its callback is built, so the callback finds it by its
    // index in followedRecords, which only ever grows.
    const std::size_t index = followedRecords.size();
    followedRecords.push_back(std::make_unique<ChangedRecords>(this, [this, index, slot] {
        // A slot may open a message box whose event loop lets the window close and be deleted; the
        // QPointer notices a deletion, closed notices a close whose deletion has not run yet, and
        // the remaining ids are then dropped.
        const QPointer<OrvoDialog> alive(this);
        // The ids are held in a local vector, so the loop does not walk the queue while the slots
        // run.
        const QVector<int> ids = followedRecords.at(index)->takeAll();
        for (int id : ids) {
            if (!alive || closed)
                return;
            slot(id);
        }
    }));
    return followedRecords.back().get();
}

int OrvoDialog::currentID()
{
    return -1;
}

bool OrvoDialog::isEdited()
{
    return false;
}

void OrvoDialog::slotVereinChanged(int ID)
{
    trace(QStringLiteral("Vereine %1 changed").arg(ID));
}

void OrvoDialog::slotSportlerChanged(int ID)
{
    trace(QStringLiteral("Sportler %1 changed").arg(ID));
}

void OrvoDialog::slotVereinRemoved(int ID)
{
    trace(QStringLiteral("Verein '%1' removed").arg(ID));
}

void OrvoDialog::slotSportlerRemoved(int ID)
{
    trace(QStringLiteral("Sportler '%1' removed").arg(ID));
}

void OrvoDialog::undoAll()
{
    trace(QStringLiteral("undoAll"));
}

void OrvoDialog::test()
{
    trace(QStringLiteral("test"));
}

void OrvoDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    PrinterDialog dialog(&printer, nullptr);
    // Only an accepted printer dialog prints; printPreview then paints straight onto the chosen
    // printer.
    if (dialog.exec() == QDialog::Accepted)
        printPreview(&printer);
}

void OrvoDialog::preview()
{
    PrintPreview dialog(static_cast<QWidget*>(nullptr));
    // The preview calls printPreview each time it needs its pages drawn, on its own printer.
    connect(&dialog, &PrintPreview::paintRequested, this, &OrvoDialog::printPreview);
    dialog.exec();
}

bool OrvoDialog::save()
{
    trace(QStringLiteral("save"));
    // The base has nothing to store and reports success, so a Save answer in isCloseable lets the
    // window close.
    return true;
}

void OrvoDialog::help()
{
    // metaObject is the dynamic one, so the help opens at the name of the actual subclass.
    HelpViewer::help(metaObject()->className());
}

void OrvoDialog::reject()
{
    // close instead of QDialog's reject, so the unsaved-edits question in closeEvent runs and the
    // result becomes Accepted there.
    close();
}

void OrvoDialog::mapEnterToTab()
{
    // Moves the focus forward, as Tab does.
    focusNextPrevChild(true);
}

void OrvoDialog::askForUndo()
{
    if (OrvoMessageBox::question(
            this, windowTitle(),
            tr("Sollen alle Eingaben seit dem letzten 'Speichern' gelöscht werden ?"), true))
        undoAll();
}

void OrvoDialog::printPreview(QPrinter* printer)
{
    // One painter on the printer serves the whole print; page starts at 0 and is passed by
    // reference, so printContents can count pages on.
    QPainter painter(printer);
    int page = 0;
    printContents(&painter, page, 1);
    painter.end();
}

void OrvoDialog::printContents(QPainter*, int&, int)
{
    trace(QStringLiteral("printContents"));
}

void OrvoDialog::closeEvent(QCloseEvent* event)
{
    if (!isCloseable()) {
        // An ignored event keeps the window open and, despite WA_DeleteOnClose, undeleted.
        event->ignore();
        return;
    }
    event->accept();
    // Every accepted close sets Accepted, so exec returns Accepted unless closeUnanswered ended
    // it.
    setResult(QDialog::Accepted);
    closed = true;
}

bool OrvoDialog::written(bool stored)
{
    // The database's text is read only on failure; a successful write clears an older refusal.
    refusalText = stored ? QString() : db.getErrorTextValue();
    return stored;
}

bool OrvoDialog::isCloseable()
{
    if (!isEdited())
        return true;
    // Brought to the top so the question appears over this editor's window.
    raise();
    const QMessageBox::StandardButton answer = OrvoMessageBox::ask(
        this, QMessageBox::Warning, windowTitle(),
        tr("Die Daten wurden bearbeitet, aber noch nicht gespeichert.<br><br>Was wollen Sie tun?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Abort, QMessageBox::Save,
        QMessageBox::Abort);
    if (answer == QMessageBox::Abort)
        return false;
    // Abort keeps the window open; Discard closes without saving; Save closes only when save()
    // succeeds, otherwise the second box decides.
    if (answer != QMessageBox::Save || save())
        return true;
    // Only an explicit Discard gives up the edits that could not be saved.
    return OrvoMessageBox::ask(this, QMessageBox::Critical, windowTitle(),
                               tr("Die Daten konnten nicht gespeichert werden!"),
                               QMessageBox::Discard | QMessageBox::Retry,
                               QMessageBox::Retry) == QMessageBox::Discard;
}

void OrvoDialog::showInFront()
{
    show();
    raise();
    activateWindow();
}

OrvoDialog* OrvoDialog::find(const char* className, int id)
{
    // Searches every widget of the application and compares the exact class name, so a subclass of
    // the named class never matches; the first match is returned.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        auto* dialog = qobject_cast<OrvoDialog*>(widget);
        if (dialog && std::strcmp(dialog->metaObject()->className(), className) == 0 &&
            dialog->currentID() == id)
            return dialog;
    }
    return nullptr;
}

void OrvoDialog::addButtons(QLayout* layout, int flags)
{
    // With flags 0 neither a grid nor a close button is built, but the hidden buttons always are.
    if (flags != 0) {
        QGridLayout* grid = nullptr;
        if (layout) {
            auto* row = new QWidget(this);
            layout->addWidget(row);
            grid = new QGridLayout(row);
        } else {
            // A grid created with the dialog as its parent becomes the dialog's own layout.
            grid = new QGridLayout(this);
        }
        grid->setAlignment(Qt::AlignBottom);
        grid->setContentsMargins(0, 0, 0, 0);
        fillButtonGrid(grid, flags);
    }
    addHiddenButtons();
}

void OrvoDialog::fillButtonGrid(QGridLayout* grid, int flags)
{
    // The visible buttons sit in row 2, columns 0 to 5, with Close always at column 5; Help moves
    // up to row 1 above Close when Undo occupies column 3.
    const Qt::Alignment right = Qt::AlignRight;
    if (flags & PrintButton)
        connect(addButton(grid, Icon::DocumentPrint, OrvoBaseText::Print, 2, 0, right),
                &QPushButton::clicked, this, &OrvoDialog::print);
    if (flags & PreviewButton)
        connect(
            addButton(grid, Icon::DocumentPrintPreview, OrvoBaseText::PrintPreview, 2, 1, right),
            &QPushButton::clicked, this, &OrvoDialog::preview);
    if (flags & TestButton)
        connect(addButton(grid, Icon::Check, OrvoBaseText::Check, 2, 2, right),
                &QPushButton::clicked, this, &OrvoDialog::test);
    if (flags & UndoButton)
        connect(addButton(grid, Icon::EditUndo, OrvoBaseText::Discard, 2, 3, right),
                &QPushButton::clicked, this, &OrvoDialog::askForUndo);
    if (flags & HelpButton) {
        // Above the close button when the undo button takes its place.
        QPushButton* button =
            (flags & UndoButton)
                ? addButton(grid, Icon::Help, OrvoBaseText::Help, 1, 5, Qt::AlignCenter)
                : addButton(grid, Icon::Help, OrvoBaseText::Help, 2, 3, right);
        connect(button, &QPushButton::clicked, this, &OrvoDialog::help);
    }
    if (flags & SaveButton)
        connect(addButton(grid, Icon::DocumentSave, OrvoBaseText::Save, 2, 4, right),
                &QPushButton::clicked, this, &OrvoDialog::save);
    connect(addButton(grid, Icon::WindowClose, OrvoBaseText::Close, 2, 5, Qt::AlignCenter),
            &QPushButton::clicked, this, &OrvoDialog::close);
}

QPushButton* OrvoDialog::addButton(QGridLayout* grid, Icon::IconId icon,
                                   OrvoBaseText::OrvoBaseText_enum text, int row, int column,
                                   Qt::Alignment alignment)
{
    // The button has no parent yet; adding it to the grid reparents it to the grid's widget.
    auto* button = new QPushButton(Icon::createIcon(icon), OrvoBaseText::text(text));
    grid->addWidget(button, row, column, alignment);
    return button;
}

// Return presses the default button, which moves on to the next field
// instead of closing the dialog; the second button reaches the help by
// keyboard focus alone.
void OrvoDialog::addHiddenButtons()
{
    auto* nextField = new QPushButton(this);
    // A zero size keeps the button out of sight while it can still be the default button and take
    // focus.
    nextField->setFixedSize(0, 0);
    nextField->setDefault(true);
    connect(nextField, &QPushButton::clicked, this, &OrvoDialog::mapEnterToTab);
    auto* helpKey = new QPushButton(this);
    helpKey->setFixedSize(0, 0);
    connect(helpKey, &QPushButton::clicked, this, &OrvoDialog::help);
}

void OrvoDialog::closeUnanswered()
{
    // closed is set first, so no queued follow slot runs any more; done then ends exec with
    // Rejected.
    closed = true;
    done(QDialog::Rejected);
}

int OrvoDialog::execModally()
{
    hide();
    return exec();
}
