#include "support/ShellFixture.h"

#include "editors/VereinEdit.h"
#include "storage/OrvoMessageBox.h"
#include "storage/ProgramEnd.h"
#include "support/DialogCloser.h"
#include "support/EditorFixture.h"
#include "support/EventTimeout.h"
#include "support/ReadingConnection.h"
#include "support/ScreenPicture.h"
#include "support/TerminationInLockWait.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <functional>

#include <csignal>

namespace {
const QString closeFailed = "<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten.";

// Stands in for the user in front of the real boxes: notes the text of
// each and closes it. While the first stands, a session that logs out
// sends its termination signal, when asked to; the signal reaches the
// program in the box's own event loop.
class BoxReader
{
public:
    explicit BoxReader(bool endsAtTheFirst)
    {
        closer.setLook([this, endsAtTheFirst](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                texts << box->text();
                parents << box->parentWidget();
            }
            if (look)
                look();
            if (!endsAtTheFirst || texts.size() > 1)
                return;
            ::raise(SIGTERM);
            QCoreApplication::processEvents();
        });
    }

    QStringList texts;
    // The window each box stood over.
    QList<QWidget*> parents;
    // Called with each box standing, after its text and parent are noted.
    std::function<void()> look;

private:
    DialogCloser closer{false};
};
} // namespace

// The program's top window under a real window system, with the editor of a
// club that holds the user's edits, as a termination signal comes: while a
// question of the editor stands, or while its save waits for another
// program's lock. The edited editor refuses the end, and the program runs on
// with the edits.
class TestTerminationAtAnEditor : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        window.reset(new WindowFixture);
        editors.reset(new EditorFixture);
        OrvoMessageBox::setScripted(false);
        window->window.resize(800, 600);
        window->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window->window, eventTimeoutMs));
        clubId = editors->addClub("RV Nord");
        editor = new VereinEdit(editors->db, nullptr, clubId, false);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor, eventTimeoutMs));
        // Over the top window, as an editor opened from it stands.
        editor->move(window->window.geometry().topLeft());
        nameField()->setText("RV Nord-Ost");
        QVERIFY(editor->isEdited());
    }

    void cleanup()
    {
        delete editor;
        editors.reset();
        window.reset();
    }

    // The close question ("Die Daten wurden bearbeitet …") closed by the end
    // keeps the editor with its edits, as the editor keeps them when the end
    // finds no question standing.
    void theCloseQuestionClosedByTheEndKeepsTheEditor()
    {
        BoxReader reader(true);
        QVERIFY(!editor->close());
        QVERIFY(editor && editor->isVisible() && !editor->hasClosed());
        QCOMPARE(nameField()->text(), QString("RV Nord-Ost"));
        QVERIFY(editor->isEdited());
        programRunsOn(reader);
        QVERIFY(reader.texts.first().startsWith("Die Daten wurden bearbeitet"));
    }

    // Another program removed the club, and the question what becomes of the
    // values shown is closed by the end: the edits are not given up with
    // the club, but stored as a new one.
    void theRemovedClubsQuestionClosedByTheEndKeepsTheEdits()
    {
        BoxReader reader(true);
        QVERIFY(editors->db.deleteClub(unsigned(clubId)));
        QCoreApplication::sendPostedEvents();
        QVERIFY(editor && editor->isVisible() && !editor->hasClosed());
        QCOMPARE(editors->count("vereine"), 1);
        Club stored;
        QVERIFY(editors->db.getClubById(stored, unsigned(editor->currentID())));
        QCOMPARE(stored.name(), QString("RV Nord-Ost"));
        programRunsOn(reader);
        QVERIFY(reader.texts.first().startsWith("Der Datensatz wurde in der Datenbank gelöscht!"));
    }

    // The save waits for another program's lock when the signal comes: the
    // wait ends, and the save fails while no box may be shown. The edited
    // editor then refuses the end, and the user, who clicked "Speichern",
    // is shown why the save failed, before why the program runs on: both
    // boxes over the editor, which stands in front of the top window from
    // the first box on.
    void aSaveThatFailedAsTheEndCameIsToldWhenTheProgramRunsOn()
    {
        BoxReader reader(false);
        QList<bool> editorInFront;
        // A strip along the editor's top, which its box in the middle of it
        // leaves free: the top window stands there when it is in front.
        reader.look = [this, &editorInFront] {
            const QRect strip(0, 0, editor->width(), 8);
            editorInFront << QTest::qWaitFor(
                [this, strip] { return ScreenPicture::showsItself(*editor, strip); },
                eventTimeoutMs);
        };
        ReadingConnection writer(editors->db.getFileName(), eventTimeoutMs,
                                 ReadingConnection::Write);
        QVERIFY(writer.isReading());
        TerminationInLockWait signal;
        QVERIFY(!editor->save());
        signal.join();
        writer.end();
        QVERIFY(reader.texts.isEmpty());
        programRunsOn(reader);
        QCOMPARE(reader.texts.size(), 2);
        QVERIFY2(reader.texts.first().contains("Ein anderes Programm benutzt die Datei gerade"),
                 qPrintable(reader.texts.first()));
        QCOMPARE(reader.parents, (QList<QWidget*>{editor.data(), editor.data()}));
        QCOMPARE(editorInFront, (QList<bool>{true, true}));
        // Read while the program runs on, it does not say that it ends.
        QVERIFY2(!reader.texts.first().contains("wird beendet"), qPrintable(reader.texts.first()));
        QVERIFY(editor && editor->isEdited());
        Club stored;
        QVERIFY(editors->db.getClubById(stored, unsigned(clubId)));
        QCOMPARE(stored.name(), QString("RV Nord"));
    }

private:
    QLineEdit* nameField() const { return editor->findChild<QLineEdit*>(); }

    // The end was withdrawn: the top window stays, and tells in the end why;
    // the editor to close then stands in front of it, whole on the screen.
    void programRunsOn(const BoxReader& reader)
    {
        QTRY_VERIFY_WITH_TIMEOUT(reader.texts.contains(closeFailed), eventTimeoutMs);
        QCOMPARE(reader.texts.last(), closeFailed);
        QVERIFY(!ProgramEnd::isAsked());
        QVERIFY(window->window.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(ScreenPicture::showsItself(*editor), eventTimeoutMs);
    }

    QScopedPointer<WindowFixture> window;
    QScopedPointer<EditorFixture> editors;
    int clubId = 0;
    QPointer<VereinEdit> editor;
};

QTEST_MAIN(TestTerminationAtAnEditor)
#include "tst_TerminationAtAnEditor.moc"
