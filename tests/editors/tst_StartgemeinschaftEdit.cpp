/*
 * Tests the page that stores, per team size, whether combined teams (Startgemeinschaften) are
 * allowed. The checks are that a fresh database ticks the boxes for 2, 4 and 6, that the boxes
 * show stored values, that a click is written at once, and that a refused write shows a critical
 * message and leaves the box matching the stored value. Each test builds a fresh settings
 * database, a test environment dated and bound to that database that records shown message boxes,
 * and opens a ruleset from a SQL file; cleanup undoes these in reverse order.
 */
#include "support/DatabaseFile.h"
#include "support/DatabaseSentence.h"
#include "support/HostileMarkup.h"
#include "support/RefusingTrigger.h"
#include "support/RulesetFile.h"
#include "support/TestEnvironment.h"

#include "editors/StartgemeinschaftEdit.h"
#include "storage/OrvoProps.h"
#include "storage/ReglementDB.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QtTest>

class TestStartgemeinschaftEdit : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new settings file per test keeps a permission stored by one test from reaching the
        // next.
        settings.reset(new DatabaseFile<OrvoDB>("TarvMelde.ldb"));
        // The environment takes a pointer to the settings database, so it must be built after
        // settings and reset before it.
        environment.reset(new TestEnvironment(QDate(2026, 3, 1), &settings->db()));
        QVERIFY(reglement.open(ruleset.path(), true));
    }

    // Teardown runs in reverse of init, so the environment never outlives the database it points
    // to.
    void cleanup()
    {
        reglement.close();
        environment.reset();
        settings.reset();
    }

    void everyKindButSinglesHasABoxCheckedOnAFreshDatabase()
    {
        StartgemeinschaftEdit page(nullptr, &reglement);
        // Without stored values every box starts checked, and the texts come in child order.
        const QList<QCheckBox*> boxes = page.findChildren<QCheckBox*>();
        QStringList texts;
        for (const QCheckBox* box : boxes) {
            texts << box->text();
            QVERIFY(box->isChecked());
        }
        QCOMPARE(texts,
                 QStringList({"2er Kunstradfahren", "4er Kunstradfahren", "6er Kunstradfahren"}));
        QButtonGroup* group = page.findChild<QButtonGroup*>();
        // The group is not exclusive, so each size toggles on its own.
        QVERIFY(!group->exclusive());
        // Button ids equal the team size: the second box, "4er", has id 4, and there is no id 1
        // because singles get no box.
        QCOMPARE(group->id(boxes.at(1)), 4);
        QVERIFY(!group->button(1));
    }

    void theBoxesShowTheStoredPermissions()
    {
        // The value is stored before the page is built, so the page must read it at construction.
        OrvoProps::setStartgeneimschaftAllowed(4, false);
        StartgemeinschaftEdit page(nullptr, &reglement);
        QButtonGroup* group = page.findChild<QButtonGroup*>();
        QVERIFY(group->button(2)->isChecked());
        QVERIFY(!group->button(4)->isChecked());
    }

    void aClickIsStoredAtOnceAndASecondOneRestores()
    {
        StartgemeinschaftEdit page(nullptr, &reglement);
        QAbstractButton* box = page.findChild<QButtonGroup*>()->button(6);
        box->click();
        QVERIFY(!box->isChecked());
        QVERIFY(!OrvoProps::isStartgeneimschaftAllowed(6));
        // The value is stored as 0 under a key built from the size; the default of -1 tells a
        // missing key from a stored false.
        QCOMPARE(OrvoProps::instance()->getInt("STARTGEMEINSCHAFT_6", -1), 0);
        box->click();
        QVERIFY(OrvoProps::isStartgeneimschaftAllowed(6));
        // Toggling size 6 leaves the other sizes' permissions untouched.
        QVERIFY(OrvoProps::isStartgeneimschaftAllowed(2));
    }

    void aRefusedWriteIsToldAndTheBoxShowsWhatIsStored()
    {
        StartgemeinschaftEdit page(nullptr, &reglement);
        QAbstractButton* box = page.findChild<QButtonGroup*>()->button(4);
        // Both INSERT and UPDATE are refused, so the write fails whichever statement stores the
        // value.
        for (const char* event : {"INSERT", "UPDATE"})
            QVERIFY(
                settings->db().sql(QString("CREATE TRIGGER refuse_%1 BEFORE %1 ON OrvoProps BEGIN "
                                           "SELECT RAISE(ABORT, 'Die Datei ist gesperrt'); END;")
                                       .arg(event)));
        box->click();
        // After the refused write the box is checked again, matching the stored true rather than
        // the click.
        QVERIFY(box->isChecked());
        QVERIFY(OrvoProps::isStartgeneimschaftAllowed(4));
        const QList<OrvoMessageBox::Shown> boxes = environment->boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().icon, QMessageBox::Critical);
        // The rich text puts the setting name in bold and appends the database reason as phrased
        // by DatabaseSentence::trigger.
        QCOMPARE(boxes.first().text, "Die Einstellung <b>Startgemeinschaften: " + box->text() +
                                         "</b> konnte nicht gespeichert werden!<br><br>" +
                                         DatabaseSentence::trigger("Die Datei ist gesperrt"));
    }

    void aRefusedWriteShowsTheDatabaseReasonAsWritten_data() { HostileMarkup::addNameRows(); }

    void aRefusedWriteShowsTheDatabaseReasonAsWritten()
    {
        QFETCH(QString, name);
        const HostileMarkup hostile;
        StartgemeinschaftEdit page(nullptr, &reglement);
        for (const char* event : {"INSERT", "UPDATE"})
            QVERIFY(RefusingTrigger::install(settings->db(), "OrvoProps", event, name));
        QAbstractButton* checkBox = page.findChild<QButtonGroup*>()->button(4);
        checkBox->click();
        const OrvoMessageBox::Shown box = environment->boxes().value(0);
        // The plain reading has no bold tags, has blank lines where the rich text has two breaks,
        // and builds the reason with a newline separator.
        QCOMPARE(box.reading(), "Die Einstellung Startgemeinschaften: " + checkBox->text() +
                                    " konnte nicht gespeichert werden!\n\n" +
                                    DatabaseSentence::trigger(name, "\n"));
        // A reason containing markup must not make the message label load a picture.
        QVERIFY(!HostileMarkup::labelLoadsPicture(box.text, box.format));
    }

private:
    // The ruleset file outlives every test; reglement is reopened in each init, while settings and
    // environment are scoped pointers so they can be recreated per test.
    RulesetFile ruleset{"permissions_reglement.sql"};
    ReglementDB reglement;
    QScopedPointer<DatabaseFile<OrvoDB>> settings;
    QScopedPointer<TestEnvironment> environment;
};

QTEST_MAIN(TestStartgemeinschaftEdit)
#include "tst_StartgemeinschaftEdit.moc"
