#include "editors/ACSheetListing.h"
#include "editors/SportlerListing.h"
#include "editors/TeamListing.h"
#include "editors/VereinListing.h"
#include "storage/OrvoTransaction.h"
#include "support/HeldClock.h"
#include "support/SheetFixture.h"
#include "support/TimedRows.h"
#include "widgets/ListingSlicer.h"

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
// selection and scroll position come back by id.
class TestListingRereads : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SheetFixture> fixture;
    static constexpr int recordCount = 40;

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
