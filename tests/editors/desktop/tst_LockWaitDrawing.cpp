#include "editors/AnsprechpartnerView.h"
#include "editors/MeldeImportDialog.h"
#include "editors/VereinEdit.h"
#include "support/DialogCloser.h"
#include "support/EventTimeout.h"
#include "support/ImportFixture.h"
#include "support/ReadingConnection.h"
#include "support/ScreenInLockWait.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// A window as the program's main window is: a row of labels, a group of
// fields, a button and a list.
class FormWindow : public QMainWindow
{
public:
    FormWindow()
    {
        auto* form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Reglement:")));
        row->addWidget(new QLabel(QStringLiteral("<b>01.01.2022 - 31.12.2022</b>")));
        layout->addLayout(row);
        auto* group = new QGroupBox(QStringLiteral("Meldedaten"));
        auto* fields = new QFormLayout(group);
        fields->addRow(QStringLiteral("Verein:"), new QLineEdit(QStringLiteral("RV Nord")));
        fields->addRow(QStringLiteral("Ort:"), new QLineEdit(QStringLiteral("Kiel")));
        layout->addWidget(group);
        auto* button = new QPushButton(QStringLiteral("Duplizieren"));
        layout->addWidget(button);
        auto* list = new QListWidget;
        for (int row = 0; row < 30; ++row)
            list->addItem(QStringLiteral("Verein %1").arg(row));
        layout->addWidget(list);
        setCentralWidget(form);
        setGeometry(60, 60, 700, 560);
        button->setFocus();
    }
};

enum Work
{
    Import,
    Save
};

// As the user has it, working in it.
bool shownOnTheScreen(QWidget& window)
{
    window.show();
    return QTest::qWaitForWindowActive(&window, eventTimeoutMs);
}

} // namespace

// Another program holds the file's lock while a statement of the window's
// thread waits for it, and another program's window over the program's
// windows goes: the screen comes to show every part of them again, within
// the wait.
class TestLockWaitDrawing : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folder;

private slots:
    void everyPartOfTheWindowsIsDrawnInALockWait_data();
    void everyPartOfTheWindowsIsDrawnInALockWait();
};

void TestLockWaitDrawing::everyPartOfTheWindowsIsDrawnInALockWait_data()
{
    QTest::addColumn<int>("work");
    QTest::addColumn<int>("box");

    QTest::newRow("an import's writes, before the box shows")
        << int(Import) << int(ScreenInLockWait::NotAwaited);
    QTest::newRow("an import's writes, the box moved")
        << int(Import) << int(ScreenInLockWait::Moved);
    QTest::newRow("an editor's save, before the box shows")
        << int(Save) << int(ScreenInLockWait::NotAwaited);
    QTest::newRow("an editor's save, the box moved") << int(Save) << int(ScreenInLockWait::Moved);
}

// The other window covers the whole screen, the windows' frames included:
// the labels, the group of fields, the button and the list of the main
// window, the editor's parts and the wait's box must all come back, and
// the box must leave nothing behind where the window manager moves it from.
void TestLockWaitDrawing::everyPartOfTheWindowsIsDrawnInALockWait()
{
    QFETCH(int, work);
    QFETCH(int, box);
    ImportFixture fixture;
    QVERIFY(fixture.isReady());
    FormWindow main;
    QVERIFY(shownOnTheScreen(main));
    QList<QWidget*> windows{&main};
    std::unique_ptr<VereinEdit> editor;
    if (work == Save) {
        Club club = ImportFixture::club(QStringLiteral("RV Nord"));
        club.nation = QStringLiteral("GER");
        const int id = fixture.db.insertClub(club);
        editor = std::make_unique<VereinEdit>(fixture.db, nullptr, id, false);
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        editor->findChild<AnsprechpartnerView*>()->slotTelInput(QStringLiteral("0123 456"));
        QVERIFY(shownOnTheScreen(*editor));
        windows << editor.get();
    }
    const QString file = QDir(folder.path()).filePath(QStringLiteral("meldung.xml"));
    QFile::remove(file);
    QVERIFY(QFile::copy(QStringLiteral(TEST_DATA_DIR "/meldung.xml"), file));

    ScreenInLockWait look(windows, main.screen()->geometry(), ScreenInLockWait::Box(box));
    ReadingConnection writer(fixture.db.getFileName(), 2 * eventTimeoutMs,
                             ReadingConnection::Write);
    QVERIFY(writer.isReading());
    writer.endOnce([&look] { return look.isDone(); });
    look.start();
    if (work == Save) {
        QVERIFY(editor->save());
    } else {
        DialogCloser closer(true);
        MeldeImportDialog(false).importRequest({file}, fixture.db, &fixture.ruleset);
    }
    writer.end();
    QVERIFY(look.showedTheWindows());
    if (box == ScreenInLockWait::Moved)
        QVERIFY(look.showedTheMovedBox());
}

QTEST_MAIN(TestLockWaitDrawing)
#include "tst_LockWaitDrawing.moc"
