/*
 * Tests for OrvoDialog, the base of the editor windows, through EditorStub, which overrides its
 * hooks to count saves and undos, record printed pages and club changes, and report a set ID and
 * edit state. TestEnvironment answers the message boxes from a queue, so close, Escape and undo
 * can be driven through every answer and the boxes checked afterwards. Other tests cover the
 * window flags, the layout of the button row for different flag sets, Return moving the focus,
 * printing and finding an open editor by class name and record ID. The editors delete themselves
 * on close, so the ones on the stack turn that off and the ones on the heap are watched through
 * QPointer.
 */
#include "support/ButtonLookup.h"
#include "support/TestEnvironment.h"
#include "widgets/OrvoDialog.h"

#include "records/AddressDB.h"
#include "storage/ProgramEnd.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

namespace {

// An editor that counts what the base asks of it.
class EditorStub : public OrvoDialog
{
    Q_OBJECT

public:
    // The title is the one the tests expect on every box the dialog opens.
    EditorStub(AddressDB& db, int id = 1) : OrvoDialog(nullptr, db, nullptr), id(id)
    {
        setWindowTitle("Tarv2008-Qt Person");
    }

    int currentID() override { return id; }
    bool isEdited() override { return edited; }
    bool save() override
    {
        ++saves;
        return saveSucceeds;
    }
    void undoAll() override { ++undos; }
    // QVERIFY here only returns from this function; the page and part are recorded before it.
    void printContents(QPainter* painter, int& page, int part) override
    {
        printed << qMakePair(page, part);
        QVERIFY(painter->isActive());
    }
    void slotVereinChanged(int ID) override { changedClubs << ID; }

    // The record ID that find() compares against.
    int id;
    bool edited = false;
    bool saveSucceeds = true;
    int saves = 0;
    int undos = 0;
    QList<int> changedClubs;
    QList<QPair<int, int>> printed;
};

// A second editor class, to tell editors of one class from those of another.
class OtherEditor : public EditorStub
{
    Q_OBJECT

public:
    using EditorStub::EditorStub;
};

// Every button of the grid as "text@row,column,alignment" (R right, C centre).
QStringList cellsOf(QGridLayout* grid)
{
    QStringList cells;
    for (int index = 0; index < grid->count(); ++index) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        QLayoutItem* item = grid->itemAt(index);
        const auto* button = qobject_cast<QPushButton*>(item->widget());
        const QString alignment = item->alignment() == Qt::AlignRight    ? "R"
                                  : item->alignment() == Qt::AlignCenter ? "C"
                                                                         : "?";
        cells << QString("%1@%2,%3,%4").arg(button->text()).arg(row).arg(column).arg(alignment);
    }
    return cells;
}

} // namespace

class TestOrvoDialog : public QObject
{
    Q_OBJECT

private:
    TestEnvironment environment;
    // The database whose signals reach every editor built in these tests.
    AddressDB db;

private slots:
    void init() { environment.clearBoxes(); }

    void isAnIndependentWindowThatDeletesItself()
    {
        EditorStub editor(db);
        QVERIFY(!editor.isModal());
        QVERIFY(editor.testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(editor.isWindow());
        const Qt::WindowFlags hints = Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                                      Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
        QCOMPARE(editor.windowFlags() & hints, hints);
        QVERIFY(!editor.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!editor.isSizeGripEnabled());
        // Turned off before the stack object is destroyed, so closing can never schedule a second
        // delete of it.
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
    }

    void databaseNotificationsReachTheEditor()
    {
        EditorStub editor(db);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        emit db.signalVereinChanged(4);
        // No slot override is called for this signal, so only the club change is recorded.
        emit db.signalSportlerRemoved(5);
        // They are followed once the writes before have committed.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(editor.changedClubs, QList<int>({4}));
    }

    void buttonRowCells_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("print") << 0x01 << QStringList({"Print@2,0,R", "Close@2,5,C"});
        QTest::newRow("help without undo") << 0x20 << QStringList({"Help@2,3,R", "Close@2,5,C"});
        // With all six flags Help moves from 2,3 to 1,5, above Close.
        QTest::newRow("all") << 0x3f
                             << QStringList({"Print@2,0,R", "Print Preview@2,1,R", "Prüfen@2,2,R",
                                             "Discard@2,3,R", "Help@1,5,C", "Save@2,4,R",
                                             "Close@2,5,C"});
        QTest::newRow("save and test")
            << 0x0a << QStringList({"Prüfen@2,2,R", "Save@2,4,R", "Close@2,5,C"});
    }

    void buttonRowCells()
    {
        QFETCH(int, flags);
        QFETCH(QStringList, cells);
        EditorStub editor(db);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        // Without a layout, the button grid becomes the editor's own layout, aligned to the
        // bottom.
        editor.addButtons(nullptr, flags);
        auto* grid = qobject_cast<QGridLayout*>(editor.layout());
        QVERIFY(grid);
        QCOMPARE(cellsOf(grid), cells);
        QCOMPARE(grid->alignment(), Qt::AlignBottom);

        EditorStub inLayout(db);
        inLayout.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* column = new QVBoxLayout(&inLayout);
        // With a layout, a single widget holding the same grid is added to it.
        inLayout.addButtons(column, flags);
        QCOMPARE(column->count(), 1);
        auto* rowGrid = qobject_cast<QGridLayout*>(column->itemAt(0)->widget()->layout());
        QCOMPARE(cellsOf(rowGrid), cells);
    }

    void returnMovesToTheNextFieldEvenWithoutButtons_data()
    {
        QTest::addColumn<int>("flags");
        QTest::newRow("no buttons") << 0;
        QTest::newRow("save") << 0x08;
    }

    void returnMovesToTheNextFieldEvenWithoutButtons()
    {
        QFETCH(int, flags);
        EditorStub editor(db);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* column = new QVBoxLayout(&editor);
        auto* first = new QLineEdit(&editor);
        auto* second = new QLineEdit(&editor);
        column->addWidget(first);
        column->addWidget(second);
        editor.addButtons(column, flags);
        // With no flags nothing is added to the layout, and any buttons that exist have zero size.
        if (flags == 0) {
            QCOMPARE(column->count(), 2);
            for (QPushButton* button : editor.findChildren<QPushButton*>())
                QCOMPARE(button->size(), QSize(0, 0));
        }
        editor.show();
        // Without an active window the key click would have no focus to move.
        QApplication::setActiveWindow(&editor);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        // Return moves to the next field and does not close the editor.
        QVERIFY(second->hasFocus());
        QVERIFY(editor.isVisible());
    }

    void closeQuestion_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("saveSucceeds");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("boxes");
        const int save = QMessageBox::Save, discard = QMessageBox::Discard;
        const int retry = QMessageBox::Retry, abort = QMessageBox::Abort;
        QTest::newRow("save succeeds") << QList<int>{save} << true << true << 1 << 1;
        // Save is called once and fails, a critical box follows, and Retry keeps the editor open:
        // two boxes.
        QTest::newRow("save fails, retry") << QList<int>{save, retry} << false << false << 1 << 2;
        QTest::newRow("save fails, discard")
            << QList<int>{save, discard} << false << true << 1 << 2;
        QTest::newRow("abort") << QList<int>{abort} << true << false << 0 << 1;
        QTest::newRow("discard") << QList<int>{discard} << true << true << 0 << 1;
    }

    void closeQuestion()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, saveSucceeds);
        QFETCH(bool, closes);
        QFETCH(int, saves);
        QFETCH(int, boxes);
        // Heap-allocated, as closing deletes it; QPointer turns null once that happens.
        QPointer<EditorStub> editor = new EditorStub(db);
        editor->edited = true;
        editor->saveSucceeds = saveSucceeds;
        editor->show();
        for (int answer : answers)
            environment.queueAnswer(QMessageBox::StandardButton(answer));

        QCOMPARE(editor->close(), closes);
        QCOMPARE(editor->saves, saves);
        const auto shown = environment.boxes();
        QCOMPARE(shown.size(), boxes);
        QCOMPARE(shown.at(0).icon, QMessageBox::Warning);
        QCOMPARE(shown.at(0).title, QString("Tarv2008-Qt Person"));
        QCOMPARE(shown.at(0).text, QString("Die Daten wurden bearbeitet, aber noch nicht "
                                           "gespeichert.<br><br>Was wollen Sie tun?"));
        if (boxes == 2) {
            QCOMPARE(shown.at(1).icon, QMessageBox::Critical);
            QCOMPARE(shown.at(1).text, QString("Die Daten konnten nicht gespeichert werden!"));
        }
        if (closes)
            QCOMPARE(editor->result(), int(QDialog::Accepted));
        // Runs the deferred delete from WA_DeleteOnClose, so isNull tells whether the editor
        // closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(editor.isNull(), closes);
        // Deletes the editor that stayed open; on a closed one the pointer is null and nothing
        // happens.
        delete editor;
    }

    void escapeAsksOnlyWhenEdited()
    {
        QPointer<EditorStub> editor = new EditorStub(db);
        editor->edited = true;
        editor->show();
        // Abort on the save question keeps the edited editor open.
        environment.queueAnswer(QMessageBox::Abort);
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(environment.boxes().size(), 1);
        QVERIFY(editor->isVisible());

        editor->edited = false;
        // Unedited, Escape closes without asking.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(environment.boxes().size(), 1);
        QVERIFY(!editor->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(editor.isNull());
    }

    void modalRunEndsWithAcceptedWhenClosed()
    {
        auto* editor = new EditorStub(db);
        // Queued, so close runs inside the event loop that exec starts.
        QMetaObject::invokeMethod(editor, "close", Qt::QueuedConnection);
        QCOMPARE(editor->exec(), int(QDialog::Accepted));
    }

    void undoAsksBeforeUndoingAll()
    {
        EditorStub editor(db);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        editor.addButtons(nullptr, OrvoDialog::UndoButton);
        QPushButton* undo = buttonWithText(&editor, "Discard");
        QVERIFY(undo);
        // No leaves the edits; only Yes calls undoAll.
        environment.queueAnswer(QMessageBox::No);
        undo->click();
        QCOMPARE(editor.undos, 0);
        environment.queueAnswer(QMessageBox::Yes);
        undo->click();
        QCOMPARE(editor.undos, 1);
        const auto shown = environment.boxes();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).title, QString("Tarv2008-Qt Person"));
        QCOMPARE(shown.at(0).text,
                 QString("Sollen alle Eingaben seit dem letzten 'Speichern' gelöscht werden ?"));
    }

    // Once the program is asked to end, nobody answers the undo and close
    // questions: the edits stay, though undoing and saving are the defaults,
    // and the edited editor stays open, unsaved.
    void nobodyAnsweringGivesUpNoEdit()
    {
        EditorStub editor(db);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        editor.addButtons(nullptr, OrvoDialog::UndoButton);
        editor.edited = true;
        ProgramEnd::ask();
        // Withdraws the request even when a check fails, so later tests are unaffected.
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        buttonWithText(&editor, "Discard")->click();
        QCOMPARE(editor.undos, 0);
        QVERIFY(!editor.isCloseable());
        QCOMPARE(editor.saves, 0);
        // The undo question and the close question were both shown.
        QCOMPARE(environment.boxes().size(), 2);
    }

    void printingPaintsTheContentsFromTheFirstPage()
    {
        // Keeps the PDF out of the working directory and removes it afterwards.
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("editor.pdf"));
        EditorStub editor(db);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        // Called by name through the meta-object, with the printer as its argument.
        QVERIFY(QMetaObject::invokeMethod(&editor, "printPreview", Q_ARG(QPrinter*, &printer)));
        // One call, starting at page 0 with part 1.
        QCOMPARE(editor.printed, (QList<QPair<int, int>>{{0, 1}}));
    }

    void findsTheEditorOfExactlyThatClassAndRecord_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("found");
        QTest::newRow("first class") << QByteArray("EditorStub") << 7 << 1;
        QTest::newRow("second class") << QByteArray("OtherEditor") << 7 << 2;
        // The class name must match exactly, including case; the base class name finds nothing.
        QTest::newRow("other case") << QByteArray("editorstub") << 7 << 0;
        QTest::newRow("base class") << QByteArray("OrvoDialog") << 7 << 0;
        QTest::newRow("other record") << QByteArray("EditorStub") << 8 << 0;
    }

    void findsTheEditorOfExactlyThatClassAndRecord()
    {
        QFETCH(QByteArray, className);
        QFETCH(int, id);
        QFETCH(int, found);
        EditorStub first(db, 7);
        OtherEditor second(db, 7);
        first.setAttribute(Qt::WA_DeleteOnClose, false);
        second.setAttribute(Qt::WA_DeleteOnClose, false);
        // Index 0 is null, for the rows where nothing is found.
        const QList<OrvoDialog*> editors{nullptr, &first, &second};
        QCOMPARE(OrvoDialog::find(className.constData(), id), editors.at(found));
    }
};

QTEST_MAIN(TestOrvoDialog)
#include "tst_OrvoDialog.moc"
