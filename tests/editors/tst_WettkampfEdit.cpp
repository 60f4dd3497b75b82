/*
 * Tests the competition editor and its dialog against a fresh registration file and a test
 * environment fixed to one day, both built by init before each test and dropped by cleanup after
 * it. Each test stores competitions, then drives the editor through the chooser, line edits and
 * date edit it finds among the widget's children. It then checks the stored rows, the chooser's
 * items and the message boxes shown. Message boxes are answered by choices or answers queued on
 * the environment before the call that raises them. The web search test serves the calendar reply
 * from a local bench server.
 */
#include "editors/WettkampfDialog.h"
#include "editors/WettkampfEdit.h"
#include "network/CompetitionButton.h"
#include "support/NetworkBench.h"
#include "support/RegistrationFile.h"
#include "support/TestEnvironment.h"
#include "widgets/OrvoComboBox.h"
#include "widgets/OrvoDBSelector.h"
#include "widgets/OrvoLineEdit.h"

#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabWidget>
#include <QTest>
#include <QUrlQuery>

namespace {
// The day every environment is built with; the assertions treat it as today, both as the date of a
// new entry and as the earliest date the date edit allows.
const QDate buildDay(2017, 5, 1);

// The defaults for place and organiser matter: the refused-save and organiser tests compare the
// stored row against "Halle" and "RV Halle".
Competition competition(const QString& name, const QDate& date, const QString& ort = "Halle",
                        const QString& veranstalter = "RV Halle")
{
    Competition c;
    c.name = name;
    c.date = date;
    c.ort = ort;
    c.veranstalter = veranstalter;
    return c;
}
} // namespace

class TestWettkampfEdit : public QObject
{
    Q_OBJECT

private:
    // Replaced by init for each test, so no test sees another's competitions.
    std::unique_ptr<RegistrationFile> file;
    std::unique_ptr<TestEnvironment> environment;

    // Valid only between init and cleanup, since it dereferences the file.
    MeldeListeDB& db() { return file->db(); }
    static QDateEdit* dateEdit(QWidget* edit) { return edit->findChild<QDateEdit*>(); }
    static OrvoDBSelector* chooser(QWidget* edit) { return edit->findChild<OrvoDBSelector*>(); }
    static OrvoComboBox* combo(QWidget* edit) { return chooser(edit)->comboBox(); }
    // The tests use index 0 as the place field and 1 as the organiser field. value() yields a null
    // pointer for an index past the end instead of failing.
    static OrvoLineEdit* field(QWidget* edit, int index)
    {
        return edit->findChildren<OrvoLineEdit*>().value(index);
    }
    // Lists the chooser's items in their shown order. Editors built with true as third argument
    // are expected to start with an empty new-entry item.
    static QStringList names(QWidget* edit)
    {
        QStringList texts;
        for (int i = 0; i < combo(edit)->count(); ++i)
            texts << combo(edit)->itemText(i);
        return texts;
    }
    int store(Competition c) { return db().insertWettkampf(c); }

private slots:
    // A file that failed to open fails the test here, before any test body runs.
    void init()
    {
        file = std::make_unique<RegistrationFile>();
        environment = std::make_unique<TestEnvironment>(buildDay);
        QVERIFY(file->isOpen());
    }

    // Drops the environment before the file.
    void cleanup()
    {
        environment.reset();
        file.reset();
    }

    // Checks that a date before the build day survives both selection and saving, so the
    // earliest-date limit applies only to new entries.
    void olderStoredCompetitionKeepsItsDate()
    {
        const int id = store(competition("Alt Pokal", QDate(2016, 3, 12)));
        WettkampfEdit edit(nullptr, &db(), true, false);
        chooser(&edit)->setCurrentID(id);
        QCOMPARE(dateEdit(&edit)->date(), QDate(2016, 3, 12));
        QCOMPARE(edit.wettkampf().date, QDate(2016, 3, 12));

        field(&edit, 1)->setText("Neuer Veranstalter");
        // Choice 0 answers the question save asks about the change and leads to the row being
        // updated; choice -1 in the organiser test leaves it unchanged.
        environment->queueChoice(0);
        edit.save();
        Competition stored;
        QVERIFY(db().getWettkampfById(stored, id));
        QCOMPARE(stored.date, QDate(2016, 3, 12));
        QCOMPARE(stored.veranstalter, QString("Neuer Veranstalter"));

        // The new-entry item starts a new competition: today, no earlier day.
        chooser(&edit)->setCurrentID(0);
        QCOMPARE(dateEdit(&edit)->minimumDate(), buildDay);
        QCOMPARE(edit.wettkampf().date, buildDay);
    }

    // Saving an undated competition must not fill in the build day: the stored date stays invalid.
    void storedCompetitionWithoutDayKeepsItMissing()
    {
        const int id = store(competition("Ohne Tag", QDate()));
        WettkampfEdit edit(nullptr, &db(), true, false);
        chooser(&edit)->setCurrentID(id);
        field(&edit, 0)->setText("Anderer Ort");
        environment->queueChoice(0);
        edit.save();
        Competition stored;
        QVERIFY(db().getWettkampfById(stored, id));
        QCOMPARE(stored.ort, QString("Anderer Ort"));
        QVERIFY(!stored.date.isValid());
    }

    // A calendar pick fills the new entry, id 0, rather than the chosen stored one. Saving then
    // inserts a second row and makes the editor point at its id.
    void calendarPickFillsTheNewEntryAndSavingInsertsIt()
    {
        store(competition("Stadtpokal", QDate(2017, 9, 1)));
        WettkampfEdit edit(nullptr, &db(), true, false);
        edit.WettkampfSelected(competition("Kreispokal", QDate(2017, 7, 8), "Ulm", "RSV Ulm"));
        QCOMPARE(chooser(&edit)->currentID(), 0);
        QCOMPARE(combo(&edit)->currentText(), QString("Kreispokal"));
        QCOMPARE(field(&edit, 0)->text(), QString("Ulm"));
        QCOMPARE(field(&edit, 1)->text(), QString("RSV Ulm"));
        QCOMPARE(dateEdit(&edit)->date(), QDate(2017, 7, 8));

        edit.save();
        QList<Competition> all;
        db().getWettkampf(all, nullptr);
        QCOMPARE(all.size(), 2);
        // Relies on getWettkampf listing the newly inserted row last.
        const Competition inserted = all.last();
        QCOMPARE(inserted.name, QString("Kreispokal"));
        QCOMPARE(inserted.ort, QString("Ulm"));
        QCOMPARE(inserted.veranstalter, QString("RSV Ulm"));
        QCOMPARE(inserted.date, QDate(2017, 7, 8));
        QCOMPARE(edit.currentID(), inserted.id);
        QVERIFY(names(&edit).contains("Kreispokal"));
    }

    // A pick dated before the build day is moved up to it: 2016-07-08 becomes 2017-05-01.
    void calendarPickBeforeTheBuildDayStartsOnIt()
    {
        WettkampfEdit edit(nullptr, &db(), false, false);
        edit.WettkampfSelected(competition("Vorjahr", QDate(2016, 7, 8)));
        QCOMPARE(dateEdit(&edit)->date(), buildDay);
        QCOMPARE(edit.wettkampf().date, buildDay);
    }

    void organiserOnlyChangeAsksWithThatLine()
    {
        const int id = store(competition("Pokal", QDate(2017, 6, 3)));
        WettkampfEdit edit(nullptr, &db(), true, false);
        chooser(&edit)->setCurrentID(id);
        field(&edit, 1)->setText("RV Neu");
        // Choice -1 dismisses the question, so the stored organiser stays "RV Halle".
        environment->queueChoice(-1);
        edit.save();
        // Only the organiser changed, so the question holds just that one line before its closing
        // prompt.
        QCOMPARE(environment->boxTexts(),
                 QStringList("der <b>Veranstalter</b> wurde geändert<br><br><br>"
                             "Was wollen Sie tun?"));
        Competition stored;
        QVERIFY(db().getWettkampfById(stored, id));
        QCOMPARE(stored.veranstalter, QString("RV Halle"));
    }

    // Input -1 is the chooser's edit text, 0 the place field, 1 the organiser field.
    void inputsAreHeldSimplified_data()
    {
        QTest::addColumn<int>("input");
        QTest::newRow("name") << -1;
        QTest::newRow("place") << 0;
        QTest::newRow("organiser") << 1;
    }

    void inputsAreHeldSimplified()
    {
        QFETCH(int, input);
        WettkampfEdit edit(nullptr, &db(), false, false);
        // Leading, trailing and inner runs of spaces and tabs must collapse to single spaces, as
        // QString::simplified does, giving "Kreis Cup".
        const QString typed = "  Kreis \t  Cup  ";
        if (input < 0)
            combo(&edit)->setEditText(typed);
        else
            field(&edit, input)->setText(typed);
        const Competition held = edit.wettkampf();
        const QString value = input < 0 ? held.name : input == 0 ? held.ort : held.veranstalter;
        QCOMPARE(value, QString("Kreis Cup"));
    }

    // With true as fourth argument the chooser lists nothing until setWettID names a competition,
    // and then only that one.
    void singleModeWithIdZeroOffersNothing()
    {
        const int id = store(competition("Pokal", QDate(2017, 6, 3)));
        WettkampfEdit edit(nullptr, &db(), false, true);
        QCOMPARE(combo(&edit)->count(), 0);
        edit.setWettID(id);
        QCOMPARE(names(&edit), QStringList("Pokal"));
        QCOMPARE(edit.currentID(), id);
    }

    void refusedSaveShowsTheDatabaseText()
    {
        const int id = store(competition("Pokal", QDate(2017, 6, 3)));
        db().close();
        // Reopened with true as second argument, under which the save below is refused. The stored
        // place must stay "Halle" and the editor must keep its id.
        QVERIFY(db().open(file->path(), true));
        WettkampfEdit edit(nullptr, &db(), true, false);
        chooser(&edit)->setCurrentID(id);
        field(&edit, 0)->setText("Anderswo");
        environment->queueChoice(0);
        edit.save();
        const OrvoMessageBox::Shown refusal = environment->boxes().last();
        QCOMPARE(refusal.icon, QMessageBox::Critical);
        QCOMPARE(refusal.title, QString("Tarv - Qt"));
        QVERIFY(!refusal.text.isEmpty());
        Competition stored;
        QVERIFY(db().getWettkampfById(stored, id));
        QCOMPARE(stored.ort, QString("Halle"));
        QCOMPARE(edit.currentID(), id);
    }

    // No posted events are sent here: the chooser is expected to follow the insert, rename and
    // delete at once.
    void databaseChangesRebuildTheChooser()
    {
        WettkampfEdit edit(nullptr, &db(), true, false);
        QCOMPARE(names(&edit), QStringList(QString()));
        Competition c = competition("Pokal", QDate(2017, 6, 3));
        const int id = db().insertWettkampf(c);
        QCOMPARE(names(&edit), QStringList({QString(), "Pokal"}));
        c.name = "Großer Pokal";
        QVERIFY(db().updateWettkampf(c));
        QCOMPARE(names(&edit), QStringList({QString(), "Großer Pokal"}));
        QVERIFY(db().deleteWettkampf(id));
        QCOMPARE(names(&edit), QStringList(QString()));
    }

    void removeDeletesTheChosenCompetition()
    {
        const int kept = store(competition("Bleibt", QDate(2017, 6, 3)));
        const int id = store(competition("Weg", QDate(2017, 6, 4)));
        WettkampfEdit edit(nullptr, &db(), true, false);
        chooser(&edit)->setCurrentID(id);
        // The queued Yes confirms the removal that remove() asks about.
        environment->queueAnswer(QMessageBox::Yes);
        chooser(&edit)->remove();
        QCOMPARE(names(&edit), QStringList({QString(), "Bleibt"}));
        Competition stored;
        QVERIFY(db().getWettkampfById(stored, kept));
        QVERIFY(!db().getWettkampfById(stored, id));
    }

    // For a set day of 2017-05-10 the query must run from 2017-05-08 to 2017-05-12. The single
    // reply entry must give one tab whose button fills name, place and date.
    void webSearchAsksTheCalendarTwoDaysAround()
    {
        NetworkBench bench;
        const QJsonArray reply{QJsonObject{{"date", "2017-05-11"},
                                           {"name", "Maipokal"},
                                           {"place", "Köln"},
                                           {"nation", "GER"},
                                           {"url", ""}}};
        bench.server()->setRoute("/calendarquery.php", 200, QJsonDocument(reply).toJson());
        WettkampfEdit edit(nullptr, &db(), true, false);
        dateEdit(&edit)->setDate(QDate(2017, 5, 10));
        edit.searchHttp();
        QVERIFY(bench.settle());
        QCOMPARE(bench.server()->requestsTo("/calendarquery.php").size(), 1);
        const QUrlQuery query(bench.server()->requestsTo("/calendarquery.php").first().query());
        QCOMPARE(query.queryItemValue("FROM"), QString("2017-05-08"));
        QCOMPARE(query.queryItemValue("UNTIL"), QString("2017-05-12"));

        auto* tabs = edit.findChild<QTabWidget*>();
        QCOMPARE(tabs->count(), 1);
        tabs->widget(0)->findChild<CompetitionButton*>()->click();
        QCOMPARE(combo(&edit)->currentText(), QString("Maipokal"));
        QCOMPARE(field(&edit, 0)->text(), QString("Köln"));
        QCOMPARE(dateEdit(&edit)->date(), QDate(2017, 5, 11));
        // An empty result means no request went to any host outside the bench.
        QCOMPARE(bench.offHostAddresses(), QString());
    }

    // OK must store the picked competition and report its new id through chosenID.
    void dialogOkSavesAndKeepsTheId()
    {
        WettkampfDialog dialog(nullptr, &db());
        QVERIFY(!dialog.parent());
        QCOMPARE(dialog.windowTitle(), QString("Wettkampf Dialog"));
        dialog.editor()->WettkampfSelected(competition("Pokal", QDate(2017, 6, 3)));
        dialog.OK();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.chosenID() > 0);
        Competition stored;
        QVERIFY(db().getWettkampfById(stored, dialog.chosenID()));
        QCOMPARE(stored.name, QString("Pokal"));
    }

    // Without a database OK still accepts, storing nothing and leaving chosenID at 0.
    void dialogWithoutDatabaseOnlyAccepts()
    {
        WettkampfDialog dialog(nullptr, nullptr);
        dialog.OK();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenID(), 0);
    }

    // Makes no assertions; it writes screenshots of the editor and dialog to the temp directory.
    // It assumes the first competition in a fresh file gets id 1.
    void lookAtIt()
    {
        store(competition("Deutschlandpokal", QDate(2017, 6, 3)));
        WettkampfEdit edit(nullptr, &db(), true, false);
        chooser(&edit)->setCurrentID(1);
        edit.resize(edit.sizeHint());
        edit.grab().save(QDir::temp().filePath("wettkampf-edit.png"));
        WettkampfDialog dialog(nullptr, &db());
        dialog.resize(dialog.sizeHint());
        dialog.grab().save(QDir::temp().filePath("wettkampf-dialog.png"));
    }
};

// The moc include is needed because the Q_OBJECT test class is declared in this source file.
QTEST_MAIN(TestWettkampfEdit)
#include "tst_WettkampfEdit.moc"
