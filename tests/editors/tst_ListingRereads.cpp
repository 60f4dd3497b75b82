#include "editors/ACSheetListing.h"
#include "editors/SportlerListing.h"
#include "editors/TeamListing.h"
#include "editors/VereinListing.h"
#include "storage/OrvoTransaction.h"
#include "support/ContextMenuPick.h"
#include "support/HeldClock.h"
#include "support/SheetFixture.h"
#include "support/TimedRows.h"
#include "widgets/ListingSlicer.h"
#include "widgets/OrvoDialog.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

// The listings of the main window read all their rows again when another
// program wrote the file, when the database takes another file and when it
// rolls back rows: the user's check marks, opened rows, current row,
// selection and scroll position come back with their records. SQLite gives
// the id of a deleted record to the next one stored: what the user chose
// never passes to it.
class TestListingRereads : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SheetFixture> fixture;
    static constexpr int recordCount = 40;
    // The data of the context menu's entry that deletes.
    static constexpr int deleteEntry = 3;

    MeldeListeDB& db() { return fixture->db; }
    static QTreeWidget* tree(QWidget* listing) { return listing->findChild<QTreeWidget*>(); }
    static int idOf(const QTreeWidgetItem* row) { return row->data(0, Qt::UserRole).toInt(); }

    // Stores the records of the kind, each team with a sheet.
    void store(const QString& kind)
    {
        const int club = fixture->data.club("RV Erster");
        const QList<int> riders{fixture->data.athlete("Anna Berg", club, QDate(1990, 1, 1), 2),
                                fixture->data.athlete("Bea Berg", club, QDate(1990, 1, 1), 2)};
        OrvoTransaction writing(db(), "test_records");
        QVERIFY(writing.begin());
        for (int record = 0; record < recordCount; ++record) {
            const QString name = QString("Name %1").arg(record, 2, 10, QChar('0'));
            if (kind == "clubs") {
                fixture->data.club(name);
            } else if (kind == "persons") {
                fixture->data.athlete(name + " Berg", club, QDate(1990, 1, 1));
            } else {
                ACCompetitorData entry = SheetFixture::entry(2, 7, "2001a", riders);
                entry.Name(name);
                if (kind == "teams") {
                    ACTeamData team = TeamTestData::team(2, riders, {}, name);
                    entry.team.id = db().insertTeam(team);
                }
                QVERIFY(db().insertACCompetitor(entry) > 0);
            }
        }
        QVERIFY(writing.commit());
    }

    std::unique_ptr<OrvoDBListing> listingOf(const QString& kind)
    {
        ReglementDB* ruleset = fixture->ruleset("2017");
        if (kind == "clubs")
            return std::make_unique<VereinListing>(nullptr, db());
        if (kind == "persons")
            return std::make_unique<SportlerListing>(nullptr, db());
        if (kind == "teams")
            return std::make_unique<TeamListing>(nullptr, db(), ruleset);
        return std::make_unique<ACSheetListing>(nullptr, db(), ruleset, false, true);
    }

    void readAgain(const QString& reread, OrvoDBListing& listing)
    {
        if (reread == "another program") {
            MeldeListeDB other;
            QVERIFY(other.open(db().getFileName()));
            QVERIFY(
                other.sql("UPDATE vereine SET Name = 'RV Umbenannt' WHERE Name = 'RV Erster';"));
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&listing, &activate);
        } else if (reread == "another file") {
            const QString copy = QDir(QFileInfo(db().getFileName()).path()).filePath("kopie.ldb");
            QVERIFY(QFile::copy(db().getFileName(), copy));
            QVERIFY(db().open(copy));
        } else {
            emit db().rolledBack();
        }
        QCoreApplication::sendPostedEvents();
    }

    // The table of the kind's records and the column of their names.
    static QPair<QString, QString> tableOf(const QString& kind)
    {
        if (kind == "clubs")
            return {"vereine", "Name"};
        if (kind == "persons")
            return {"sportler", "Vorname"};
        if (kind == "teams")
            return {"Teams", "Name"};
        return {"starter", "WbName"};
    }

    // Another program deletes the record of the highest id, or all of
    // them, and stores others in their place in one transaction: SQLite
    // gives them the ids that came free.
    void replace(const QString& kind, const QString& how)
    {
        const QPair<QString, QString> table = tableOf(kind);
        const QString which =
            how == "highest replaced" ? " WHERE ID = (SELECT MAX(ID) FROM %1)" : "";
        MeldeListeDB other;
        QVERIFY(other.open(db().getFileName()));
        OrvoTransaction writing(other, "other_program");
        QVERIFY(writing.begin());
        for (const QString& statement :
             {"CREATE TEMP TABLE gone AS SELECT * FROM %1" + which,
              QString("DELETE FROM %1 WHERE ID IN (SELECT ID FROM gone)"),
              QString("UPDATE gone SET %2 = 'Neu ' || ID, ID = NULL"),
              QString("INSERT INTO %1 SELECT * FROM gone ORDER BY rowid"),
              QString("DROP TABLE gone")})
            QVERIFY(other.sql(
                QString(statement).replace("%1", table.first).replace("%2", table.second)));
        QVERIFY(writing.commit());
    }

    // The names the table holds under the id.
    QStringList storedNames(const QString& kind, int id)
    {
        const QPair<QString, QString> table = tableOf(kind);
        resultList result;
        db().query(
            QString("SELECT %2 FROM %1 WHERE ID = %3").arg(table.first, table.second).arg(id),
            result);
        QStringList names;
        for (const QStringList& row : qAsConst(result.rows))
            names << row.value(0);
        return names;
    }

    static QTreeWidgetItem* highestRow(QTreeWidget* view)
    {
        QTreeWidgetItem* highest = view->topLevelItem(0);
        for (int index = 1; index < view->topLevelItemCount(); ++index) {
            if (idOf(view->topLevelItem(index)) > idOf(highest))
                highest = view->topLevelItem(index);
        }
        return highest;
    }

    // The shown listing of the stored records of a kind, with the record of
    // the highest id checked, current and selected, and the one below it
    // checked too (kept); the names their rows show.
    struct HighestChosen
    {
        std::unique_ptr<OrvoDBListing> listing;
        int highest = 0;
        int kept = 0;
        QString highestName;
        QString keptName;
    };

    HighestChosen chooseHighest(const QString& kind)
    {
        store(kind);
        HighestChosen chosen;
        chosen.listing = listingOf(kind);
        chosen.listing->show();
        QCoreApplication::sendPostedEvents();
        QTreeWidget* view = tree(chosen.listing.get());
        QTreeWidgetItem* row = highestRow(view);
        chosen.highest = idOf(row);
        chosen.kept = chosen.highest - 1;
        row->setCheckState(0, Qt::Checked);
        view->setCurrentItem(row, 0, QItemSelectionModel::Select);
        QTreeWidgetItem* kept = chosen.listing->findItem(chosen.kept);
        kept->setCheckState(0, Qt::Checked);
        const int nameColumn = kind == "persons" ? 1 : 0;
        chosen.highestName = row->text(nameColumn);
        chosen.keptName = kept->text(nameColumn);
        return chosen;
    }

    static void addReplacedRows()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        for (const char* kind : {"persons", "clubs", "sheets", "teams"}) {
            for (const char* how : {"highest replaced", "emptied and refilled"})
                QTest::addRow("%s, %s", kind, how) << kind << how;
        }
    }

    struct Chosen
    {
        QSet<int> checked;
        QSet<int> opened;
        QSet<int> selected;
        int current = 0;
        int top = 0;
    };

    static Chosen chosenIn(QTreeWidget* view)
    {
        Chosen chosen;
        for (QTreeWidgetItemIterator row(view); *row; ++row) {
            if ((*row)->checkState(0) == Qt::Checked)
                chosen.checked << idOf(*row);
            if ((*row)->isExpanded())
                chosen.opened << idOf(*row);
            if ((*row)->isSelected())
                chosen.selected << idOf(*row);
        }
        chosen.current = view->currentItem() ? idOf(view->currentItem()) : 0;
        chosen.top = view->itemAt(0, 0) ? idOf(view->itemAt(0, 0)) : 0;
        return chosen;
    }

private slots:
    void init()
    {
        fixture = std::make_unique<SheetFixture>();
        QVERIFY(fixture->isReady());
    }

    void cleanup() { fixture.reset(); }

    void everyRereadOfTheFileKeepsWhatTheUserChose_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reread");
        for (const char* kind : {"persons", "clubs", "sheets", "teams"}) {
            for (const char* reread : {"another program", "another file", "rollback"})
                QTest::addRow("%s, %s", kind, reread) << kind << reread;
        }
    }

    void everyRereadOfTheFileKeepsWhatTheUserChose()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reread);
        store(kind);
        std::unique_ptr<OrvoDBListing> listing = listingOf(kind);
        listing->resize(400, 250);
        listing->show();
        QCoreApplication::sendPostedEvents();
        QTreeWidget* view = tree(listing.get());
        QVERIFY(view->topLevelItemCount() >= recordCount);
        for (int index : {2, 5, 30})
            view->topLevelItem(index)->setCheckState(0, Qt::Checked);
        if (kind == "teams") {
            view->topLevelItem(5)->setExpanded(true);
            view->topLevelItem(5)->child(0)->setCheckState(0, Qt::Checked);
        }
        view->topLevelItem(20)->setSelected(true);
        view->setCurrentItem(view->topLevelItem(21), 0, QItemSelectionModel::Select);
        view->scrollToItem(view->topLevelItem(18), QAbstractItemView::PositionAtTop);
        const Chosen before = chosenIn(view);
        QCOMPARE(before.top, idOf(view->topLevelItem(18)));
        QCOMPARE(before.selected.size(), 2);
        const int rows = OrvoDBListing::rowsMade();

        readAgain(reread, *listing);

        QVERIFY(OrvoDBListing::rowsMade() - rows >= recordCount);
        const Chosen after = chosenIn(view);
        if (reread == "another file") {
            // Its ids may name other records: nothing is chosen there that
            // a delete, an export or a printout would take.
            QVERIFY(after.checked.isEmpty());
            QVERIFY(after.opened.isEmpty());
            QVERIFY(after.selected.isEmpty());
            return;
        }
        QCOMPARE(after.checked, before.checked);
        QCOMPARE(after.opened, before.opened);
        QCOMPARE(after.selected, before.selected);
        QCOMPARE(after.current, before.current);
        QCOMPARE(after.top, before.top);
    }

    void aChoiceStaysWithItsRecordNotWithItsId_data() { addReplacedRows(); }

    void aChoiceStaysWithItsRecordNotWithItsId()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        const HighestChosen chosen = chooseHighest(kind);
        const int highest = chosen.highest;
        replace(kind, how);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(chosen.listing.get(), &activate);
        QCoreApplication::sendPostedEvents();

        QTreeWidget* view = tree(chosen.listing.get());
        QCOMPARE(storedNames(kind, highest), QStringList{"Neu " + QString::number(highest)});
        const Chosen after = chosenIn(view);
        QVERIFY(!after.checked.contains(highest));
        QVERIFY(after.selected.isEmpty());
        QVERIFY(after.current != highest);
        if (how == "highest replaced")
            QCOMPARE(after.checked, QSet<int>{chosen.kept});
        else
            QVERIFY(after.checked.isEmpty());
    }

    // Without a look at the file in between, the question names what the
    // user chose; the answer deletes only what is still in the file as
    // it was named. Another program may write before the question or while
    // it stands.
    void aDeleteTakesNoRecordStoredUnderAFreedId_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("whileAsked");
        for (const char* kind : {"persons", "clubs", "sheets", "teams"}) {
            for (const char* how : {"highest replaced", "emptied and refilled"}) {
                QTest::addRow("%s, %s before", kind, how) << kind << how << false;
                QTest::addRow("%s, %s while asked", kind, how) << kind << how << true;
            }
        }
    }

    void aDeleteTakesNoRecordStoredUnderAFreedId()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        QFETCH(bool, whileAsked);
        const HighestChosen chosen = chooseHighest(kind);
        const int highest = chosen.highest;
        const int kept = chosen.kept;
        const QString& keptName = chosen.keptName;
        TestEnvironment& environment = fixture->environment;
        if (whileAsked) {
            environment.setLook([&](const OrvoMessageBox::Shown& box) {
                if (box.text.startsWith("Sollen die ausgewählten Einträge gelöscht werden"))
                    replace(kind, how);
            });
        } else {
            replace(kind, how);
        }
        environment.queueAnswer(QMessageBox::Yes);
        chosen.listing->delSelected();
        environment.setLook(nullptr);

        const QStringList readings = environment.boxReadings();
        const QString boxes = readings.join("\n---\n");
        QCOMPARE(storedNames(kind, highest), QStringList{"Neu " + QString::number(highest)});
        const QStringList told =
            readings.filter("Ein anderes Programm hat die Datei inzwischen geändert.");
        QVERIFY2(told.size() == 1 && told.first().contains(chosen.highestName), qPrintable(boxes));
        // A team that has sheets is not deleted: the refusal tells that the
        // delete was tried.
        const int refused = readings.filter("Löschen nicht möglich").size();
        if (how == "highest replaced") {
            QCOMPARE(storedNames(kind, kept).isEmpty(), kind != "teams");
            QCOMPARE(refused, kind == "teams" ? 1 : 0);
            QVERIFY(!told.first().contains(keptName));
        } else {
            QCOMPARE(storedNames(kind, kept), QStringList{"Neu " + QString::number(kept)});
            QCOMPARE(refused, 0);
            QVERIFY(told.first().contains(keptName));
        }
        // Asked after the look, the question names only what is still there.
        const QStringList asked = readings.filter("gelöscht werden ?");
        if (whileAsked)
            QCOMPARE(asked.size(), 1);
        else if (how == "highest replaced")
            QCOMPARE(asked, QStringList{"Sollen die ausgewählten Einträge gelöscht werden ?\n\n" +
                                        keptName});
        else
            QVERIFY2(asked.isEmpty(), qPrintable(boxes));
    }

    // The only checked record is replaced by another program's. Qt then makes
    // another row current of its own accord (the next one as the current row
    // goes, the first one as the list takes the focus): that row is nobody's
    // choice, and "Löschen" offers to delete nothing.
    void aRowQtMadeCurrentIsNoChoiceToDelete_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"persons", "clubs", "sheets", "teams"})
            QTest::newRow(kind) << kind;
    }

    void aRowQtMadeCurrentIsNoChoiceToDelete()
    {
        QFETCH(QString, kind);
        const HighestChosen chosen = chooseHighest(kind);
        QTreeWidget* view = tree(chosen.listing.get());
        chosen.listing->findItem(chosen.kept)->setCheckState(0, Qt::Unchecked);
        replace(kind, "highest replaced");
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(chosen.listing.get(), &activate);
        QCoreApplication::sendPostedEvents();
        QTreeWidgetItem* kept = chosen.listing->findItem(chosen.kept);
        view->setCurrentItem(kept, 0, QItemSelectionModel::NoUpdate);
        TestEnvironment& environment = fixture->environment;
        environment.queueAnswer(QMessageBox::Yes);
        chosen.listing->delSelected();
        QVERIFY2(environment.boxReadings().filter("gelöscht werden ?").isEmpty(),
                 qPrintable(environment.boxReadings().join("\n---\n")));
        QVERIFY(!storedNames(kind, chosen.kept).isEmpty());
        // A row the user highlights is chosen.
        view->setCurrentItem(kept, 0, QItemSelectionModel::ClearAndSelect);
        environment.queueAnswer(QMessageBox::No);
        chosen.listing->delSelected();
        QCOMPARE(environment.boxReadings().filter("gelöscht werden ?"),
                 QStringList{"Sollen die ausgewählten Einträge gelöscht werden ?\n\n" +
                             chosen.keptName});
    }

    // The context menu's delete takes the current row's record as the menu
    // opens; another program may write while the menu or its question
    // stands, and the record stored under the freed id stays.
    void theContextMenuDeletesNoRecordStoredUnderAFreedId_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("when");
        for (const char* kind : {"persons", "clubs", "sheets", "teams"}) {
            for (const char* when : {"menu", "question"})
                QTest::addRow("%s, while the %s stands", kind, when) << kind << when;
        }
    }

    void theContextMenuDeletesNoRecordStoredUnderAFreedId()
    {
        QFETCH(QString, kind);
        QFETCH(QString, when);
        const HighestChosen chosen = chooseHighest(kind);
        const int highest = chosen.highest;
        TestEnvironment& environment = fixture->environment;
        environment.setLook([&](const OrvoMessageBox::Shown& box) {
            if (when == "question" && box.text.startsWith("Soll dieser Eintrag gelöscht werden"))
                replace(kind, "highest replaced");
        });
        environment.queueAnswer(QMessageBox::Yes);
        QVERIFY(ContextMenuPick::pick(chosen.listing.get(), deleteEntry, [&] {
            if (when == "menu")
                replace(kind, "highest replaced");
        }));
        environment.setLook(nullptr);

        QCOMPARE(storedNames(kind, highest), QStringList{"Neu " + QString::number(highest)});
        const QStringList readings = environment.boxReadings();
        const QStringList told =
            readings.filter("Ein anderes Programm hat die Datei inzwischen geändert.");
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().endsWith(chosen.highestName));
        QCOMPARE(readings.filter("gelöscht werden ?").size(), when == "menu" ? 0 : 1);
    }

    // A double click opens the record of the row only while the file holds
    // it as the row shows it.
    void aDoubleClickOpensNoRecordStoredUnderAFreedId_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("editor");
        QTest::newRow("clubs") << "clubs"
                               << "VereinEdit";
        QTest::newRow("persons") << "persons"
                                 << "SportlerEdit";
    }

    void aDoubleClickOpensNoRecordStoredUnderAFreedId()
    {
        QFETCH(QString, kind);
        QFETCH(QString, editor);
        const HighestChosen chosen = chooseHighest(kind);
        replace(kind, "highest replaced");
        QTreeWidget* view = tree(chosen.listing.get());
        emit view->itemDoubleClicked(chosen.listing->findItem(chosen.highest), 0);
        QVERIFY(!OrvoDialog::find(qPrintable(editor), chosen.highest));
        QVERIFY(fixture->environment.lastBoxReading().endsWith(chosen.highestName));
        emit view->itemDoubleClicked(chosen.listing->findItem(chosen.highest), 0);
        OrvoDialog* opened = OrvoDialog::find(qPrintable(editor), chosen.highest);
        QVERIFY(opened);
        delete opened;
    }

    // A club filter shows the records of one club; marks on the rows it
    // hides come back when it goes.
    void marksHiddenByTheClubFilterComeBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("persons") << "persons";
        QTest::newRow("sheets") << "sheets";
    }

    void marksHiddenByTheClubFilterComeBack()
    {
        QFETCH(QString, kind);
        store(kind);
        const int second = fixture->data.club("RV Zweiter");
        int shown = fixture->data.athlete("Zora Zweit", second, QDate(1990, 1, 1));
        if (kind == "sheets") {
            ACCompetitorData entry = SheetFixture::entry(1, 7, "1001a 1002a", {shown});
            entry.Name("Zweit");
            shown = db().insertACCompetitor(entry);
        }
        std::unique_ptr<OrvoDBListing> listing = listingOf(kind);
        listing->show();
        QCoreApplication::sendPostedEvents();
        const auto filter = [&listing](int club) {
            if (auto* persons = qobject_cast<SportlerListing*>(listing.get()))
                persons->setSingleVerein(club);
            else
                qobject_cast<ACSheetListing*>(listing.get())->setSingleVerein(club);
        };
        const int hidden = shown - 1;
        for (int id : {hidden, shown})
            listing->findItem(id)->setCheckState(0, Qt::Checked);

        filter(second);
        QVERIFY(!listing->findItem(hidden));
        QCOMPARE(chosenIn(tree(listing.get())).checked, QSet<int>{shown});
        filter(0);
        QCOMPARE(chosenIn(tree(listing.get())).checked, (QSet<int>{hidden, shown}));
    }

    // A record the program deleted is chosen no more, though a filter hid
    // its row: a record stored later under its id and name comes unchosen.
    void aRecordThisProgramDeletedIsChosenNoMore()
    {
        store("persons");
        const int second = fixture->data.club("RV Zweiter");
        fixture->data.athlete("Zora Zweit", second, QDate(1990, 1, 1));
        SportlerListing listing(nullptr, db());
        listing.show();
        QCoreApplication::sendPostedEvents();
        const int chosen = idOf(highestRow(tree(&listing))) - 1;
        listing.findItem(chosen)->setCheckState(0, Qt::Checked);
        listing.setSingleVerein(0);
        QVERIFY(db().deleteAthlete(unsigned(chosen + 1)));
        QVERIFY(db().deleteAthlete(unsigned(chosen)));
        QCoreApplication::sendPostedEvents();
        QVERIFY(!listing.findItem(chosen));
        listing.setSingleVerein(second);
        resultList first;
        QVERIFY(db().query("SELECT ID FROM vereine WHERE Name = 'RV Erster'", first));
        const int club = first.rows.value(0).value(0).toInt();
        QCOMPARE(fixture->data.athlete("Name 39 Berg", club, QDate(1990, 1, 1)), chosen);
        listing.setSingleVerein(0);
        QVERIFY(chosenIn(tree(&listing)).checked.isEmpty());
    }

    // Deleting all clubs at once empties the club listing; a club another
    // program stores afterwards takes a freed id and comes unchecked.
    void deletingAllClubsLeavesNoRowChosen()
    {
        QList<int> clubs;
        for (const char* name : {"RV Eins", "RV Zwei", "RV Drei"})
            clubs << fixture->data.club(name);
        VereinListing listing(nullptr, db());
        listing.show();
        QCoreApplication::sendPostedEvents();
        listing.findItem(clubs.first())->setCheckState(0, Qt::Checked);
        QVERIFY(db().deleteAllClubs());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(tree(&listing)->topLevelItemCount(), 0);
        {
            MeldeListeDB other;
            QVERIFY(other.open(db().getFileName()));
            Club again;
            again.Name("RV Eins");
            QCOMPARE(other.insertClub(again), clubs.first());
        }
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&listing, &activate);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(tree(&listing)->topLevelItemCount(), 1);
        QVERIFY(chosenIn(tree(&listing)).checked.isEmpty());
    }

    // Another program deleted the row at the top of the view: the view
    // stays near where it was, the next row at its top, and does not jump to
    // the first row, also when the window repainted the listing empty between
    // the slices of its read.
    void theViewStaysWhereItWasWhenAnotherProgramDeletesItsTopRow()
    {
        store("persons");
        const HeldClock held;
        auto listing = std::make_unique<TimedRows<SportlerListing>>(ListingSlicer::sliceMs / 10,
                                                                    nullptr, db(), true);
        listing->ensureFilled();
        listing->resize(400, 250);
        listing->show();
        QCoreApplication::sendPostedEvents();
        QTreeWidget* view = tree(listing.get());
        view->scrollToItem(view->topLevelItem(18), QAbstractItemView::PositionAtTop);
        QCOMPARE(view->itemAt(0, 0), view->topLevelItem(18));
        const int next = idOf(view->topLevelItem(19));
        MeldeListeDB other;
        QVERIFY(other.open(db().getFileName()));
        QVERIFY(other.sql(
            QString("DELETE FROM sportler WHERE ID = %1;").arg(idOf(view->topLevelItem(18)))));
        const int slices = ListingSlicer::slicesRun();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(listing.get(), &activate);
        QCoreApplication::sendPostedEvents();
        QVERIFY(ListingSlicer::slicesRun() > slices);
        QVERIFY(view->itemAt(0, 0));
        QCOMPARE(idOf(view->itemAt(0, 0)), next);
    }
};

QTEST_MAIN(TestListingRereads)
#include "tst_ListingRereads.moc"
