#include "support/BoxOverTheBusyBox.h"

#include "editors/MeldeImportDialog.h"
#include "exchange/DateiDialog.h"
#include "exchange/ImportSlices.h"
#include "storage/BusyState.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoMessageBox.h"
#include "support/EventTimeout.h"
#include "support/ImportFixture.h"
#include "support/ReadingConnection.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

// Stands in for the user in front of real boxes while an import's busy box
// stands: accepts the file dialog, notes what the busy box says as it shows
// (and clicks its "Abbrechen" when asked to), answers every other box "Ja"
// or "OK" and closes every editor unsaved, noting the title and text of
// each, whether it stood over the busy box and whether a busy box was
// deleted under it.
class BoxUser : public QObject
{
public:
    explicit BoxUser(bool cancels) : cancels(cancels)
    {
        connect(&timer, &QTimer::timeout, this, &BoxUser::act);
        timer.start(0);
        qApp->installEventFilter(this);
    }

    QStringList busy;
    QStringList titles;
    QStringList texts;
    int overTheBusyBox = 0;
    int busyBoxesDeletedBelow = 0;
    // The window each busy box and each message box stood over.
    QList<QWidget*> busyParents;
    QList<QWidget*> boxParents;

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QProgressDialog*>(watched);
        if (box && event->type() == QEvent::Show) {
            busy << box->labelText();
            busyBoxes << box;
            busyParents << box->parentWidget();
        }
        return false;
    }

    void act()
    {
        if (QProgressDialog* box = BusyState::shownBox())
            cancel(*box);
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || qobject_cast<QProgressDialog*>(dialog))
            return;
        if (qobject_cast<DateiDialog*>(dialog)) {
            dialog->accept();
            return;
        }
        titles << dialog->windowTitle();
        busyBoxesDeletedBelow += busyBoxes.removeAll(nullptr);
        for (QWidget* below = dialog->parentWidget(); below; below = below->parentWidget())
            overTheBusyBox += qobject_cast<QProgressDialog*>(below) != nullptr;
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box) {
            dialog->setAttribute(Qt::WA_DeleteOnClose, false);
            dialog->done(QDialog::Rejected);
            return;
        }
        texts << box->text();
        boxParents << box->parentWidget();
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        (yes ? yes : box->button(QMessageBox::Ok))->click();
    }

    void cancel(QProgressDialog& box)
    {
        const auto buttons = box.findChildren<QAbstractButton*>();
        for (QAbstractButton* button : buttons) {
            if (cancels && button->text() == "Abbrechen")
                button->click();
        }
    }

    const bool cancels;
    QList<QPointer<QProgressDialog>> busyBoxes;
    QTimer timer;
};

// A copy of a file of the data folder as datei.xml in the folder.
QString place(const QString& folder, const QString& source)
{
    const QString path = QDir(folder).filePath(QStringLiteral("datei.xml"));
    QFile::remove(path);
    QFile::copy(QStringLiteral(TEST_DATA_DIR "/") + source, path);
    return path;
}

} // namespace

void BoxOverTheBusyBox::addRows()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    const QString stopped =
        "<html><b>Der Import der Datei „datei.xml“ wurde abgebrochen.</b><br><br>";
    const QString sheets = "<b>2 neue</b> Wertungsbögen übernommen";
    const QString starter = "Tarv-Qt Starter Import";
    QTest::newRow("the report") << "report" << sheets << QStringList("Tarv - Qt");
    // Its editors closed unsaved, the import stops.
    QTest::newRow("the summary's question")
        << "summary" << stopped + "Es wurde nichts übernommen."
        << QStringList{"MeldungsImport", "Tarv2008-Qt Verein", "Tarv - Qt"};
    QTest::newRow("the ruleset's question")
        << "ruleset"
        << "<b>0 neue</b> Wertungsbögen übernommen"
        << QStringList{"Tarv-Qt Importer", starter, starter, "Tarv - Qt"};
    QTest::newRow("the damaged file's warning")
        << "damaged" << stopped + "Die Datei enthält nicht das erwartete Datenformat."
        << QStringList{"XmlImport", "Tarv - Qt"};
    QTest::newRow("the refusal of a file")
        << "refused" << stopped + "Die Datei enthält nicht das erwartete Datenformat."
        << QStringList("Tarv - Qt");
    QTest::newRow("the stop after Abbrechen")
        << "cancel" << stopped + "Sie haben das Speichern der Meldung abgebrochen."
        << QStringList("Tarv - Qt");
    QTest::newRow("the stop at a lock the import gave up on")
        << "lock" << stopped + "Ein anderes Programm benutzt die Datei gerade"
        << QStringList("Tarv - Qt");
}

namespace {
// Imports a file of the kind the source names with real boxes, which the
// user answers, the import's busy box shown from its start.
void importWithRealBoxes(const QString& folder, const QString& source)
{
    const TestEnvironment environment(QDate(2022, 6, 1));
    ImportFixture fixture;
    const QString path = place(folder, source == "damaged" ? "kaputt.xml" : "meldung.xml");
    if (source == "refused") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write("<?xml version=\"1.0\"?>\n<Liste><Eintrag/></Liste>\n") > 0);
    } else if (source == "ruleset") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray content =
            file.readAll().replace("<Reglement>01.01.2022", "<Reglement>01.01.2021");
        QVERIFY(file.seek(0) && file.write(content) == content.size());
    }
    QObject::connect(&fixture.db, &MeldeListeDB::signalVereinChanged, &fixture.db,
                     [] { OrvoClock::advance(ImportSlices::sliceMs); });
    std::unique_ptr<ReadingConnection> writer;
    if (source == "lock")
        writer = std::make_unique<ReadingConnection>(fixture.db.getFileName(), 1,
                                                     ReadingConnection::Write);
    OrvoMessageBox::setScripted(false);
    const auto scripted = qScopeGuard([] { OrvoMessageBox::setScripted(true); });
    const BusyState::Span fromTheOk;
    OrvoClock::advance(BusyState::boxDelayMs);
    MeldeImportDialog(source == "summary").importRequest({path}, fixture.db, &fixture.ruleset);
}
} // namespace

void BoxOverTheBusyBox::run(const QString& folder)
{
    QFETCH(QString, source);
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    BoxUser user(source == "cancel");
    importWithRealBoxes(folder, source);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!user.busy.isEmpty());
    QCOMPARE(user.overTheBusyBox, 0);
    QCOMPARE(user.busyBoxesDeletedBelow, 0);
    QCOMPARE(user.titles, titles);
    QVERIFY2(user.texts.last().contains(text), qPrintable(user.texts.last()));
    QVERIFY(!BusyState::shownBox());
    // The program runs on: a window still comes onto the screen.
    QWidget after;
    after.show();
    QVERIFY(QTest::qWaitForWindowExposed(&after, eventTimeoutMs));
}

QList<QWidget*> BoxOverTheBusyBox::parentsOfTheBoxes(const QString& folder, const QString& source)
{
    BoxUser user(false);
    importWithRealBoxes(folder, source);
    if (user.busyParents.isEmpty() || user.boxParents.isEmpty())
        return {};
    return user.busyParents + user.boxParents;
}
