/*
 * Checks that the help button of each editor dialog opens the help viewer at a section named after
 * that editor's class. Each data row holds a factory that builds one editor from the fixture's
 * database and the "2017" ruleset. The test finds the button by its label, clicks it, and compares
 * the viewer's shown anchor with the dialog's class name. init sets the working directory and help
 * source before each row, and cleanup undoes both.
 */
#include "editors/ACSheetEdit.h"
#include "editors/SportlerEdit.h"
#include "editors/TeamEdit.h"
#include "editors/VereinEdit.h"
#include "storage/OrvoBaseText.h"
#include "support/SheetFixture.h"
#include "widgets/HelpViewer.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using OpenEditor = std::function<OrvoDialog*(MeldeListeDB&, ReglementDB*)>;
// Registers the factory type so that QTest::addColumn and QFETCH can carry it in data rows.
Q_DECLARE_METATYPE(OpenEditor)

// The help button of every editor leads to the editor's own section of the
// help page the program ships.
class TestHelpAnchors : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SheetFixture> fixture;
    QString startDir;

    // Finds the button by its label, so the label must equal OrvoBaseText's Help text; returns
    // nullptr if none matches.
    static QPushButton* helpButton(QWidget* editor)
    {
        const QString help = OrvoBaseText::text(OrvoBaseText::Help);
        for (QPushButton* button : editor->findChildren<QPushButton*>()) {
            if (button->text() == help)
                return button;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        fixture = std::make_unique<SheetFixture>();
        // Saved so cleanup can restore the directory that setCurrent changes.
        startDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(PROGRAM_DIR));
        HelpViewer::setSource("DE", "TarvHelp.html");
    }

    void cleanup()
    {
        HelpViewer::resetForTests();
        QDir::setCurrent(startDir);
        fixture.reset();
    }

    void everyEditorsHelpFindsItsSection_data()
    {
        QTest::addColumn<OpenEditor>("open");
        QTest::newRow("person") << OpenEditor([](MeldeListeDB& db, ReglementDB* ruleset) {
            return SportlerEdit::create(db, ruleset, 0, false, 0);
        });
        QTest::newRow("club") << OpenEditor([](MeldeListeDB& db, ReglementDB* ruleset) {
            return VereinEdit::create(db, ruleset, 0, false);
        });
        QTest::newRow("team") << OpenEditor([](MeldeListeDB& db, ReglementDB* ruleset) {
            return TeamEdit::create(db, ruleset, 0, false);
        });
        QTest::newRow("score sheet") << OpenEditor([](MeldeListeDB& db, ReglementDB* ruleset) {
            return ACSheetEdit::create(db, ruleset, 0, false, false);
        });
    }

    void everyEditorsHelpFindsItsSection()
    {
        QFETCH(OpenEditor, open);
        // The unique_ptr owns the dialog, so it is deleted even when a later QVERIFY ends the row
        // early.
        std::unique_ptr<OrvoDialog> editor(open(fixture->db, fixture->ruleset("2017")));
        QVERIFY(editor);
        QPushButton* button = helpButton(editor.get());
        QVERIFY(button);
        button->click();
        QVERIFY(HelpViewer::instance->isVisible());
        // metaObject gives the dialog's dynamic class, so the anchor must match the most-derived
        // class that create returned.
        QCOMPARE(HelpViewer::instance->shownAnchor(),
                 QString::fromLatin1(editor->metaObject()->className()));
    }
};

QTEST_MAIN(TestHelpAnchors)
#include "tst_HelpAnchors.moc"
