/*
 * Drives DateiDialog without a user, through TestEnvironment, which records each message box and
 * answers it from a queue. The tests cover the default exchange folder and the name checks run
 * when the dialog is accepted: suffixes added, existence checked on import, overwrite asked on
 * export. They also cover the format selector, the interactive radio button, how the file chooser
 * is set up, file name correction and the icon provider. initTestCase puts meldung.xml and
 * typed.any into the default folder for later tests, and init clears the recorded boxes before
 * each test.
 */
#include "support/HostileMarkup.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include "exchange/DateiDialog.h"
#include "exchange/IconProvider.h"

#include "storage/Icon.h"
#include "storage/OrvoBaseText.h"
#include "storage/ProgramEnd.h"
#include "widgets/OrvoDBSelector.h"

#include <QDir>
#include <QFileDialog>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

namespace {
// A dialog whose file chooser is looked at and answered by the test.
class ScriptedDateiDialog : public DateiDialog
{
public:
    using DateiDialog::DateiDialog;

    // Path the chooser selects; left empty, the chooser is treated as cancelled.
    QString chosen;
    QStringList filters;
    QList<QUrl> places;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QString caption;
    QString folder;

protected:
    // Records how the dialog set up the chooser before answering, so tests can inspect folder,
    // filters, sidebar, mode and caption without showing a window.
    bool runFileChooser(QFileDialog& chooser) override
    {
        folder = chooser.directory().absolutePath();
        filters = chooser.nameFilters();
        places = chooser.sidebarUrls();
        mode = chooser.fileMode();
        caption = chooser.windowTitle();
        if (chosen.isEmpty())
            return false;
        chooser.selectFile(chosen);
        return true;
    }
};

// Reads the format selector's shown entry; the dialog must have an OrvoDBSelector child, as the
// pointer is not checked.
QString currentText(DateiDialog& dialog)
{
    return dialog.findChild<OrvoDBSelector*>()->currentText();
}

// QIcon has no equality, so both icons are rendered at 16x16 and the images compared.
bool samePicture(const QIcon& a, const QIcon& b)
{
    return a.pixmap(16, 16).toImage() == b.pixmap(16, 16).toImage();
}
} // namespace

class tst_DateiDialog : public QObject
{
    Q_OBJECT

private:
    TestEnvironment environment;

private slots:
    void initTestCase()
    {
        // These two files are the existing import targets used by namesBeforeAccepting and
        // fileChooser.
        QVERIFY(TestFolder::writeFile(DateiDialog::defaultPath() + "meldung.xml", "<Meldung/>"));
        QVERIFY(TestFolder::writeFile(DateiDialog::defaultPath() + "typed.any", "x"));
    }
    // Clearing here makes lastBoxText and boxes() report only boxes shown by the current test.
    void init() { environment.clearBoxes(); }

    void defaultPathIsInHome()
    {
        // The default folder is Dirudazi under the home folder, returned with a trailing slash.
        QCOMPARE(DateiDialog::defaultPath(), QDir::homePath() + "/Dirudazi/");
        QVERIFY(QFileInfo(DateiDialog::defaultPath()).isDir());
    }

    void namesBeforeAccepting_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("accepted"); // in the default folder; empty: stays open
        QTest::addColumn<QString>("box");
        // For formats 5 and 2 the bare name meldung is resolved to meldung.xml in the default
        // folder. For 11 no such file is found, while an existing typed.any is taken as typed. On
        // export, liste gains .xqz, liste.XQZ is kept because the suffix match ignores case, and
        // liste.xml gains .xqz after its own suffix.
        QTest::newRow("import meldung, native") << true << "meldung" << 5 << "meldung.xml"
                                                << "";
        QTest::newRow("import meldung, federation") << true << "meldung" << 2 << "meldung.xml"
                                                    << "";
        QTest::newRow("import meldung, workbook") << true << "meldung" << 11 << ""
                                                  << "die angegebene Datei existiert nicht";
        QTest::newRow("import as typed") << true << "typed.any" << 11 << "typed.any"
                                         << "";
        QTest::newRow("import empty") << true << "" << 5 << ""
                                      << "keine Datei ausgewählt";
        QTest::newRow("export liste") << false << "liste" << 4 << "liste.xqz"
                                      << "";
        QTest::newRow("export liste.XQZ") << false << "liste.XQZ" << 4 << "liste.XQZ"
                                          << "";
        QTest::newRow("export liste.xml") << false << "liste.xml" << 4 << "liste.xml.xqz"
                                          << "";
        QTest::newRow("export empty") << false << "" << 3 << ""
                                      << "keine Datei ausgewählt";
    }
    void namesBeforeAccepting()
    {
        QFETCH(bool, import);
        QFETCH(QString, name);
        QFETCH(int, format);
        QFETCH(QString, accepted);
        QFETCH(QString, box);
        // A one-entry format table closed by an entry with a null name, so the row's format is the
        // only one offered.
        const str2enum table[] = {{"eins", DataExchange::EXTERNAL_FORMAT(format)}, {nullptr, {}}};
        DateiDialog dialog(nullptr, import, table, DataExchange::FormatUnknown, nullptr);
        dialog.setFilename(name);
        // done(Accepted) runs the name checks; when they fail the dialog keeps result 0 and shows
        // a box instead of closing.
        dialog.done(QDialog::Accepted);
        QCOMPARE(dialog.result(), accepted.isEmpty() ? 0 : 1);
        QCOMPARE(dialog.getFilename(),
                 accepted.isEmpty() ? QString() : DateiDialog::defaultPath() + accepted);
        QCOMPARE(environment.lastBoxText(), box);
    }

    void existingExportFile_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Abort") << int(QMessageBox::Abort) << false;
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
        // Nothing is written over for nobody.
        QTest::newRow("nobody, as the program ends") << int(QMessageBox::NoButton) << false;
    }
    // Whatever the answer, the dialog only chooses a name, so the old file's content must be
    // unchanged.
    void existingExportFile()
    {
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        const QString target = DateiDialog::defaultPath() + "alt.xml";
        QVERIFY(TestFolder::writeFile(target, "old content"));
        DateiDialog dialog(nullptr, false, nullptr, DataExchange::FormatXml, nullptr);
        dialog.setFilename("alt.xml");
        environment.queueAnswer(QMessageBox::StandardButton(answer));
        // The guard withdraws the end request even when a failed check leaves the test early, so
        // no later test sees the program ending.
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        if (answer == QMessageBox::NoButton)
            ProgramEnd::ask();
        dialog.done(QDialog::Accepted);
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(environment.lastBoxReading(),
                 QString("%1 already exists.\nDo you want to replace it?").arg(target));
        QCOMPARE(environment.boxes().last().title, QString("Tarv2008-Qt Export Dialog"));
        QCOMPARE(TestFolder::readFile(target), QByteArray("old content"));
    }

    void existingExportFileIsNamedAsWritten_data() { HostileMarkup::addNameRows(); }

    // For each hostile name row, the overwrite question must show the path exactly as written, and
    // its text must not be read as markup that loads a picture.
    void existingExportFileIsNamedAsWritten()
    {
        QFETCH(QString, name);
        const HostileMarkup hostile;
        const QString target = DateiDialog::defaultPath() + name + ".xml";
        QVERIFY(TestFolder::writeFile(target, "old content"));
        DateiDialog dialog(nullptr, false, nullptr, DataExchange::FormatXml, nullptr);
        // The full path is passed, so the name is used without the default folder being prefixed.
        dialog.setFilename(target);
        environment.queueAnswer(QMessageBox::Abort);
        dialog.done(QDialog::Accepted);
        const OrvoMessageBox::Shown box = environment.boxes().value(0);
        QCOMPARE(box.reading(),
                 QString("%1 already exists.\nDo you want to replace it?").arg(target));
        QVERIFY(!HostileMarkup::labelLoadsPicture(box.text, box.format));
    }

    // A folder holding the target name cannot be replaced even after Yes: the dialog stays open
    // and the folder stays.
    void unreplaceableExportName()
    {
        const QString target = DateiDialog::defaultPath() + "ordner.xml";
        QDir().mkpath(target);
        DateiDialog dialog(nullptr, false, nullptr, DataExchange::FormatXml, nullptr);
        dialog.setFilename(target);
        environment.queueAnswer(QMessageBox::Yes);
        dialog.done(QDialog::Accepted);
        QCOMPARE(dialog.result(), 0);
        QVERIFY(environment.lastBoxText().contains("kann nicht überschrieben werden"));
        QVERIFY(QFileInfo(target).isDir());
    }

    void formatChoice()
    {
        // On import, an .xlsx name switches the selector to HKG, and a later .me5 name leaves it
        // there.
        DateiDialog import(nullptr, true, nullptr, DataExchange::FormatAnyXml, nullptr);
        import.setFilename("liste.xlsx");
        QCOMPARE(currentText(import), QString("HKG - CAHK (XLS,XLSX)"));
        import.setFilename("alt.me5");
        QCOMPARE(currentText(import), QString("HKG - CAHK (XLS,XLSX)"));
        import.done(QDialog::Rejected);
        // After rejecting, getFormat(false) still gives the selected format, getFormat(true) gives
        // FormatUnknown, and no file name is reported.
        QCOMPARE(import.getFormat(false), DataExchange::FormatHKG);
        QCOMPARE(import.getFormat(true), DataExchange::FormatUnknown);
        QCOMPARE(import.getFilename(), QString());

        // On export, FormatAnyXml is shown as the Orvo/Tarv entry and reported as FormatXml with
        // suffix xml, and a typed .xlsx name does not change it.
        DateiDialog exporting(nullptr, false, nullptr, DataExchange::FormatAnyXml, nullptr);
        QCOMPARE(currentText(exporting), QString("Orvo/Tarv (XML)"));
        QCOMPARE(exporting.getFormat(false), DataExchange::FormatXml);
        QCOMPARE(QString(exporting.getExtention()), QString("xml"));
        exporting.setFilename("liste.xlsx");
        QCOMPARE(exporting.getFormat(false), DataExchange::FormatXml);
    }

    // The radio button exists only when a flag pointer is given; it starts from the flag's value,
    // clicking writes false through the pointer, and setInteractive(true) writes true back.
    void interactiveFlag()
    {
        bool flag = true;
        DateiDialog dialog(nullptr, true, nullptr, DataExchange::FormatAnyXml, &flag);
        auto* button = dialog.findChild<QRadioButton*>();
        QVERIFY(button && button->isChecked());
        button->click();
        QVERIFY(!flag);
        dialog.setInteractive(true);
        QVERIFY(flag);
        DateiDialog without(nullptr, true, nullptr, DataExchange::FormatAnyXml, nullptr);
        QVERIFY(!without.findChild<QRadioButton*>());
    }

    void theFileChooserStartsWhereTheNameLeads_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folder");
        // cleanPath drops the trailing slash, matching the chooser's absolutePath. A bare or empty
        // name opens the default folder, while a typed path opens that path's own folder.
        const QString exchange = QDir::cleanPath(DateiDialog::defaultPath());
        QTest::newRow("no name") << "" << exchange;
        QTest::newRow("bare name") << "meldung.xml" << exchange;
        QTest::newRow("path") << QDir::homePath() + "/meldung.xml" << QDir::homePath();
    }
    void theFileChooserStartsWhereTheNameLeads()
    {
        QFETCH(QString, typed);
        QFETCH(QString, folder);
        ScriptedDateiDialog dialog(nullptr, true, nullptr, DataExchange::FormatAnyXml, nullptr);
        dialog.setFilename(typed);
        // BrowseFile reaches runFileChooser, which here records the folder and cancels, as chosen
        // is empty.
        dialog.BrowseFile();
        QCOMPARE(dialog.folder, folder);
    }
    void fileChooser_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no start folder") << ""
                                         << "";
        // A start folder given without a trailing slash is stored with one.
        QTest::newRow("start folder") << "/data"
                                      << "/data/";
    }
    // The sidebar comes in a fixed order: the typed file's folder, the start folder if set, the
    // default folder, Downloads, the bare file: URL, then /media where it exists. Accepting
    // afterwards takes the chosen file as the dialog's name.
    void fileChooser()
    {
        QFETCH(QString, path);
        QFETCH(QString, stored);
        ScriptedDateiDialog dialog(nullptr, true, nullptr, DataExchange::FormatAnyXml, nullptr);
        dialog.setPath(path);
        dialog.setFilename("/tmp/x/meldung.xml");
        dialog.chosen = DateiDialog::defaultPath() + "typed.any";
        dialog.BrowseFile();
        QCOMPARE(dialog.caption, QString("Auswahl der Importdatei"));
        QCOMPARE(dialog.filters,
                 (QStringList{"Tarv (*.xml *.XML *.xqz *.XQZ)", "Alle Dateien (*)"}));
        // An import chooser only allows picking a file that already exists.
        QCOMPARE(dialog.mode, QFileDialog::ExistingFile);
        QList<QUrl> places{QUrl::fromLocalFile("/tmp/x")};
        if (!stored.isEmpty())
            places << QUrl::fromLocalFile(QDir::cleanPath(stored));
        places << QUrl::fromLocalFile(QDir::cleanPath(DateiDialog::defaultPath()))
               << QUrl::fromLocalFile(
                      QStandardPaths::writableLocation(QStandardPaths::DownloadLocation))
               << QUrl("file:");
        if (QFileInfo::exists("/media"))
            places << QUrl::fromLocalFile("/media");
        QCOMPARE(dialog.places, places);
        dialog.done(QDialog::Accepted);
        QCOMPARE(dialog.getFilename(), DateiDialog::defaultPath() + "typed.any");
    }

    void usableFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("usable");
        QTest::newRow("clean") << "liste.xml"
                               << "liste.xml";
        // Leading blanks and ./ are dropped, and each run of blanks, separators, quotes or markup
        // signs becomes one underscore. For example the trailing ' before .xml gives c_.xml.
        // Combining marks are composed, so u plus U+0308 becomes ü, while grave, acute and tilde
        // are removed with no underscore.
        QTest::newRow("blanks and separators") << "  ./Müller  Bernd/Liste?: \"A\" <b>|'c'.xml"
                                               << "Müller_Bernd_Liste_A_b_c_.xml";
        QTest::newRow("combining marks") << QString("Mu\u0308ller.xml") << "Müller.xml";
        QTest::newRow("accents and tilde") << "a`b´c~d.xml"
                                           << "abcd.xml";
    }
    void usableFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, usable);
        // With asking off, no box is shown even when the name changes.
        QCOMPARE(DateiDialog::usableFileName(name, false), usable);
        QVERIFY(environment.boxes().isEmpty());
    }

    void correctedNameIsShownAsTyped_data()
    {
        HostileMarkup::addNameRows();
        HostileMarkup::addWhiteSpaceRows();
    }

    void correctedNameIsShownAsTyped()
    {
        QFETCH(QString, name);
        const HostileMarkup hostile;
        // With asking on, the box must show the typed and the corrected name literally, never as
        // markup that loads a picture.
        const QString usable = DateiDialog::usableFileName(name, true);
        const OrvoMessageBox::Shown box = environment.boxes().value(0);
        QCOMPARE(box.reading(), QString("Der Dateiname wurde korrigiert: \n%1 --> \n%2\n\nWollen "
                                        "Sie diesen Namen verwenden?")
                                    .arg(name, usable));
        QVERIFY(!HostileMarkup::labelLoadsPicture(box.text, box.format));
    }

    void usableFileNameAsks()
    {
        // An unchanged name asks nothing. A changed one asks in a box titled Dateiname and, with
        // no queued answer, is accepted. Abort gives an empty name, and so does a program that is
        // ending, since nobody answers.
        QCOMPARE(DateiDialog::usableFileName("liste.xml", true), QString("liste.xml"));
        QVERIFY(environment.boxes().isEmpty());
        QCOMPARE(DateiDialog::usableFileName("a b.xml", true), QString("a_b.xml"));
        QCOMPARE(environment.boxes().last().title, QString("Dateiname"));
        environment.queueAnswer(QMessageBox::Abort);
        QCOMPARE(DateiDialog::usableFileName("a b.xml", true), QString());
        // Nobody takes the corrected name as the program ends.
        ProgramEnd::ask();
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        QCOMPARE(DateiDialog::usableFileName("a b.xml", true), QString());
    }

    void icons()
    {
        IconProvider icons;
        QFileIconProvider base;
        // /media and / get the platform's drive and computer icons, and the default folder gets
        // the import icon.
        if (QFileInfo("/media").isDir())
            QVERIFY(
                samePicture(icons.icon(QFileInfo("/media")), base.icon(QFileIconProvider::Drive)));
        QVERIFY(samePicture(icons.icon(QFileInfo("/")), base.icon(QFileIconProvider::Computer)));
        QVERIFY(samePicture(icons.icon(QFileInfo(DateiDialog::defaultPath())),
                            Icon::createIcon(Icon::Import)));
        const QString folder = DateiDialog::defaultPath();
        // Empty files are enough for pdf, ldb and xls, whose icons follow the suffix. meldung.xml
        // holds a native marker and gets the program icon.
        QVERIFY(TestFolder::writeFile(folder + "a.pdf", ""));
        QVERIFY(TestFolder::writeFile(folder + "a.ldb", ""));
        QVERIFY(TestFolder::writeFile(folder + "a.xls", ""));
        QVERIFY(samePicture(icons.icon(QFileInfo(folder + "a.pdf")), Icon::createIcon(Icon::Pdf)));
        QVERIFY(samePicture(icons.icon(QFileInfo(folder + "meldung.xml")),
                            Icon::createIcon(Icon::Program)));
        // The ldb and xls icons are checked by their single available size rather than by picture.
        QCOMPARE(icons.icon(QFileInfo(folder + "a.ldb")).availableSizes(), {QSize(32, 32)});
        QCOMPARE(icons.icon(QFileInfo(folder + "a.xls")).availableSizes(), {QSize(56, 70)});
    }
};

QTEST_MAIN(tst_DateiDialog)
#include "tst_DateiDialog.moc"
