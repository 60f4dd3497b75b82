#include "support/TestEnvironment.h"

#include "widgets/ACAthleteSelectionTable.h"
#include "widgets/AthleteSelectionTable.h"
#include "widgets/ComboBoxDelegate.h"

#include "registration/MeldeListeDB.h"
#include "registration/support/RegistrationFile.h"
#include "registration/support/TeamTestData.h"
#include "storage/BusyState.h"
#include "storage/OrvoTransaction.h"
#include "support/EventTimeout.h"
#include "support/ReadingConnection.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {
// The smallest complete table: shows each row's id in column 0 and offers
// three texts in column 1.
class IdTable : public ComboBoxDelegateTable
{
public:
    IdTable(int rows, int cols) : ComboBoxDelegateTable(rows, cols, true, nullptr)
    {
        choiceLists[1] = QStringList{"", "eins", "zwei"};
    }
    void updateRow(int row) override
    {
        setText(row, 0, QString::number(getID(row)), Qt::AlignLeft);
        setText(row, 1, QString(), Qt::AlignLeft);
    }
};

QList<int> valuesOf(const ComboBoxDelegateTable& table)
{
    QList<int> values;
    table.getValues(values);
    return values;
}

QComboBox* openEditor(QTableWidget& table, int row, int col)
{
    QStyleOptionViewItem option;
    return qobject_cast<QComboBox*>(table.itemDelegate()->createEditor(
        table.viewport(), option, table.model()->index(row, col)));
}

// Activates the window as the window system does, and waits until the look
// at another program's writes that it asks for has read athletes.
void activateForOffers(QWidget& window)
{
    const int read = AthleteSelectionTable::athletesRead();
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&window);
    QTRY_VERIFY_WITH_TIMEOUT(AthleteSelectionTable::athletesRead() > read, eventTimeoutMs);
    QCoreApplication::sendPostedEvents();
}

QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}
} // namespace

class tst_SelectionTables : public QObject
{
    Q_OBJECT

private:
    TestEnvironment environment;

    // Commits the editor of the name cell of a row as if the user had left
    // it on that entry, with that text typed in its edit line.
    void commit(AthleteSelectionTable& table, int row, int index, const QString& typed = {})
    {
        QComboBox* combo = openEditor(table, row, 1);
        QVERIFY(combo);
        combo->setCurrentIndex(index);
        if (!typed.isNull())
            combo->setEditText(typed);
        table.itemDelegate()->setModelData(combo, table.model(), table.model()->index(row, 1));
        delete combo;
    }

    RegistrationFile file;
    int nord = 0;
    int sued = 0;
    QList<int> athletes;

private slots:
    void initTestCase()
    {
        QVERIFY(file.isOpen());
        TeamTestData data(file.db());
        nord = data.club("RV Nord");
        sued = data.club("RV Süd");
        athletes << data.athlete("Anna Alt", nord, QDate(2005, 3, 1), 2)
                 << data.athlete("Berta Bauer", nord, QDate(2006, 4, 2), 2)
                 << data.athlete("Clara Christ", sued, QDate(2007, 5, 3), 2);
        QVERIFY(!athletes.contains(-1));
    }

    void keysMoveIds_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("Delete on row 1") << 1 << int(Qt::Key_Delete) << QList<int>{5, 7, 8, -1};
        QTest::newRow("Insert on row 2") << 2 << int(Qt::Key_Insert) << QList<int>{5, 6, -1, 7};
        QTest::newRow("Delete on the last") << 3 << int(Qt::Key_Delete) << QList<int>{5, 6, 7, -1};
        QTest::newRow("no current row") << -1 << int(Qt::Key_Delete) << QList<int>{5, 6, 7, 8};
    }
    void keysMoveIds()
    {
        QFETCH(int, current);
        QFETCH(int, key);
        QFETCH(QList<int>, expected);
        IdTable table(4, 2);
        table.setValues({5, 6, 7, 8});
        table.setCurrentCell(current, current < 0 ? -1 : 0);
        QSignalSpy changed(&table, &ComboBoxDelegateTable::valuesChanged);
        QTest::keyClick(&table, Qt::Key(key));
        QCOMPARE(valuesOf(table), expected);
        QCOMPARE(table.item(1, 0)->text(), QString::number(expected.at(1)));
        QCOMPARE(changed.count(), current < 0 ? 0 : 1);
    }

    void rowLimitGreysRows()
    {
        IdTable table(6, 2);
        table.updateAll();
        table.setMaxRow(4);
        for (int row : {4, 5}) {
            QCOMPARE(table.item(row, 1)->background().color(), QColor("lightgray"));
            QCOMPARE(table.item(row, 1)->foreground().color(), QColor(Qt::red));
            QVERIFY(!(table.item(row, 1)->flags() & Qt::ItemIsEditable));
        }
        QVERIFY(table.item(3, 1)->flags() & Qt::ItemIsEditable);
        QCOMPARE(table.item(3, 0)->background().color(), QColor("#f0f0f0"));
        table.setMaxRow(7);
        table.setMaxRow(-1);
        QVERIFY(!(table.item(5, 1)->flags() & Qt::ItemIsEditable));
        table.setMaxRow(6);
        QVERIFY(table.item(5, 1)->flags() & Qt::ItemIsEditable);
        QCOMPARE(table.item(5, 1)->background().style(), Qt::NoBrush);
    }

    void typingOnAnUnusableRowKeepsItsText()
    {
        IdTable table(3, 2);
        table.setValues({1, 2, 3});
        table.setMaxRow(2);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.setCurrentCell(2, 1);
        QTest::keyClick(table.viewport(), Qt::Key_Z);
        QCOMPARE(table.item(2, 1)->text(), QString());
        table.setCurrentCell(0, 1);
        QTest::keyClick(table.viewport(), Qt::Key_Z);
        auto* editor = table.viewport()->findChild<QComboBox*>();
        QVERIFY(editor);
        QCOMPARE(editor->currentText(), QString("z"));
        QCOMPARE(table.item(0, 1)->text(), QString("z"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(table.item(0, 1)->text(), QString());
        QCOMPARE(table.getID(0), 1);
    }

    void getItemGrowsTheTable()
    {
        IdTable table(6, 3);
        QTableWidgetItem* grown = table.getItem(10, 0);
        QVERIFY(grown);
        QCOMPARE(table.rowCount(), 11);
        QCOMPARE(table.rowHeight(10), table.rowHeight(0));
        QCOMPARE(table.getItem(10, 0), grown);
        QVERIFY(!table.getItem(0, 3));
        QVERIFY(!table.getItem(-1, 0));
    }

    void sizeHintLimits()
    {
        IdTable table(40, 10);
        for (int col = 0; col < 10; ++col)
            table.setColumnWidth(col, 100);
        QCOMPARE(table.sizeHint(), QSize(640, 480));
        table.setSizeHintLimits(0, 0);
        const QSize full = table.sizeHint();
        QCOMPARE(full.width(), 2 + table.verticalHeader()->sizeHint().width() + 1000);
        QCOMPARE(full.height(),
                 2 + table.horizontalHeader()->sizeHint().height() + 40 * table.rowHeight(0));
    }

    void valuesBeyondTheGivenOnesAreEmpty()
    {
        AthleteSelectionTable table(file.db(), 6, nullptr);
        table.setValues({athletes.at(1), athletes.at(0)});
        QCOMPARE(valuesOf(table), (QList<int>{athletes.at(1), athletes.at(0), 0, 0, 0, 0}));
        QCOMPARE(table.item(0, 1)->text(), QString("Berta Bauer"));
        QCOMPARE(table.item(0, 2)->text(), QString("2006"));
        QCOMPARE(table.item(2, 1)->text(), QString());
    }

    void choosingInTheNameColumn_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected"); // position in the athletes, -1 none
        QTest::newRow("third name") << 3 << QString() << 2;
        QTest::newRow("empty entry") << 0 << QString() << -1;
        QTest::newRow("typed name") << 1 << "Clara Christ" << 2;
        QTest::newRow("typed unknown text keeps the index") << 2 << "Xaver" << 1;
    }
    void choosingInTheNameColumn()
    {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(int, expected);
        AthleteSelectionTable table(file.db(), 2, nullptr);
        table.setValues({athletes.at(0)});
        QSignalSpy changed(&table, &ComboBoxDelegateTable::valuesChanged);
        commit(table, 0, index, typed);
        QCOMPARE(table.getID(0), expected < 0 ? 0 : athletes.at(expected));
        QCOMPARE(changed.count(), 1);
    }

    void offerFollowsClubAndTeam()
    {
        ACAthleteSelectionTable table(file.db(), 2, nullptr);
        QCOMPARE(itemsOf(openEditor(table, 0, 1)),
                 (QStringList{"", "Anna Alt", "Berta Bauer", "Clara Christ"}));
        QVERIFY(!openEditor(table, 0, 0));
        table.setSingleClub(sued);
        QCOMPARE(itemsOf(openEditor(table, 0, 1)), (QStringList{"", "Clara Christ"}));
        ACTeamData team = TeamTestData::team(2, {athletes.at(2)}, {athletes.at(0)}, "Paar");
        const int teamId = file.db().insertTeam(team);
        QVERIFY(teamId > 0);
        table.setSingleTeam(teamId);
        QCOMPARE(itemsOf(openEditor(table, 0, 1)), (QStringList{"", "Clara Christ", "Anna Alt"}));
        table.setSingleTeam(0);
        QCOMPARE(itemsOf(openEditor(table, 0, 1)).size(), 4);
    }

    void removedAthleteLeavesTheOffer()
    {
        TeamTestData data(file.db());
        const int dora = data.athlete("Dora Dach", nord, QDate(2004, 1, 1), 2);
        AthleteSelectionTable first(file.db(), 2, nullptr);
        AthleteSelectionTable second(file.db(), 2, nullptr);
        QVERIFY(itemsOf(openEditor(first, 0, 1)).contains("Dora Dach"));
        QVERIFY(file.db().deleteAthlete(unsigned(dora)));
        // The offers take the change once control returns to the event loop.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!itemsOf(openEditor(first, 0, 1)).contains("Dora Dach"));
        QVERIFY(!itemsOf(openEditor(second, 0, 1)).contains("Dora Dach"));
    }

    // Athletes stored one after another, as an import writes them while the
    // program waits: each table reads each of them once, by its id, once
    // control returns to the event loop after the wait, not every athlete
    // again for each; a new one comes last, a changed one keeps its place.
    void storedAthletesAreReadOnceEachTogether()
    {
        TeamTestData data(file.db());
        const int ida = data.athlete("Ida Igel", sued, QDate(2003, 2, 1));
        AthleteSelectionTable table(file.db(), 2, nullptr);
        const int read = AthleteSelectionTable::athletesRead();
        QStringList names = itemsOf(openEditor(table, 0, 1));
        {
            BusyState::Wait writing("Import", "Die Meldung wird gespeichert.");
            for (const char* name : {"Fritz Fink", "Gerd Gans", "Hans Huhn"}) {
                data.athlete(name, sued, QDate(2003, 2, 1));
                names << name;
            }
            Athlete renamed;
            QVERIFY(file.db().getAthleteById(renamed, unsigned(ida)));
            renamed.setName("Ida Iltis");
            QVERIFY(file.db().updateAthlete(renamed));
            names.replace(names.indexOf("Ida Igel"), "Ida Iltis");
            QVERIFY(writing.turn());
            QCOMPARE(AthleteSelectionTable::athletesRead(), read);
        }
        QCoreApplication::sendPostedEvents();
        QCOMPARE(itemsOf(openEditor(table, 0, 1)), names);
        QCOMPARE(AthleteSelectionTable::athletesRead() - read, 4);
    }

    // A changed athlete whose read the file refuses (another program holds
    // it while it commits) is no athlete gone: the offer keeps it.
    void aRefusedReadKeepsTheAthleteOffered()
    {
        TeamTestData data(file.db());
        const int emil = data.athlete("Emil Esel", sued, QDate(2003, 2, 1));
        AthleteSelectionTable table(file.db(), 2, nullptr);
        QVERIFY(itemsOf(openEditor(table, 0, 1)).contains("Emil Esel"));
        Athlete renamed;
        QVERIFY(file.db().getAthleteById(renamed, unsigned(emil)));
        renamed.setName("Emil Elch");
        QVERIFY(file.db().updateAthlete(renamed));
        {
            ReadingConnection other(file.db().getFileName(), 0, ReadingConnection::Exclusive);
            QVERIFY(other.isReading());
            QCoreApplication::sendPostedEvents();
        }
        QVERIFY(itemsOf(openEditor(table, 0, 1)).contains("Emil Esel"));
    }

    void aRollbackTakesItsAthletesOutOfTheOfferAndTheRows_data()
    {
        QTest::addColumn<bool>("ofTheirTeam");
        QTest::newRow("the athletes of all clubs") << false;
        QTest::newRow("the athletes of a team the rollback takes away too") << true;
    }

    // An import's batch stored an athlete (and a team of it) that the table
    // offered and a row chose; the batch is rolled back. Once control
    // returns to the event loop, the athlete is offered no more and its row
    // is emptied and announced, so that no record names a person the file
    // does not hold, or later another one stored under the same id. The
    // athletes that stay in the file stay chosen.
    void aRollbackTakesItsAthletesOutOfTheOfferAndTheRows()
    {
        QFETCH(bool, ofTheirTeam);
        ACAthleteSelectionTable table(file.db(), 3, nullptr);
        table.setValues({athletes.at(0)});
        QSignalSpy changed(&table, &ComboBoxDelegateTable::valuesChanged);
        {
            OrvoTransaction batch(file.db(), "import_batch");
            QVERIFY(batch.begin());
            const int eva = TeamTestData(file.db()).athlete("Eva Eich", nord, QDate(2005, 6, 1), 2);
            if (ofTheirTeam) {
                ACTeamData team = TeamTestData::team(2, {athletes.at(0), eva}, {}, "Paar Neu");
                const int teamId = file.db().insertTeam(team);
                QVERIFY(teamId > 0);
                table.setSingleTeam(teamId);
            }
            QCoreApplication::sendPostedEvents();
            const QStringList offered = itemsOf(openEditor(table, 0, 1));
            QVERIFY(offered.contains("Eva Eich"));
            commit(table, 1, offered.indexOf("Eva Eich"));
            QCOMPARE(table.getID(1), eva);
            changed.clear();
        }
        QCoreApplication::sendPostedEvents();
        QVERIFY(!itemsOf(openEditor(table, 0, 1)).contains("Eva Eich"));
        QCOMPARE(valuesOf(table), (QList<int>{athletes.at(0), 0, 0}));
        QCOMPARE(table.item(0, 1)->text(), QString("Anna Alt"));
        QCOMPARE(table.item(1, 1)->text(), QString());
        QVERIFY(changed.count() > 0);
    }

    // The names an editor open on the old offer shows stand at positions
    // that name other athletes in the new one: the editor closes unchosen.
    void anEditorOpenOnTheOfferClosesUnchosenAtARollback()
    {
        AthleteSelectionTable table(file.db(), 2, nullptr);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QModelIndex cell = table.model()->index(0, 1);
        {
            OrvoTransaction batch(file.db(), "import_batch");
            QVERIFY(batch.begin());
            TeamTestData(file.db()).athlete("Eva Eich", nord, QDate(2005, 6, 1), 2);
            table.setCurrentIndex(cell);
            table.edit(cell);
            QVERIFY(table.indexWidget(cell));
        }
        QCoreApplication::sendPostedEvents();
        QVERIFY(!table.indexWidget(cell));
        QCOMPARE(valuesOf(table), (QList<int>{0, 0}));
    }

    void anotherFileEmptiesTheRowsAndOffersItsAthletes_data()
    {
        QTest::addColumn<bool>("sameFile");
        QTest::newRow("another file") << false;
        QTest::newRow("the same file opened again") << true;
    }

    // The ids of the rows name persons of the file they were chosen in; in
    // another file they name others, or none.
    void anotherFileEmptiesTheRowsAndOffersItsAthletes()
    {
        QFETCH(bool, sameFile);
        RegistrationFile first;
        RegistrationFile second;
        QVERIFY(first.isOpen() && second.isOpen());
        const int firstClub = TeamTestData(first.db()).club("RV Erst");
        const int anna =
            TeamTestData(first.db()).athlete("Anna Erst", firstClub, QDate(2005, 1, 1));
        const int secondClub = TeamTestData(second.db()).club("RV Zweit");
        const int otto =
            TeamTestData(second.db()).athlete("Otto Zweit", secondClub, QDate(2004, 1, 1));
        QCOMPARE(otto, anna);
        AthleteSelectionTable table(first.db(), 2, nullptr);
        table.setValues({anna});
        QSignalSpy changed(&table, &ComboBoxDelegateTable::valuesChanged);
        const QString path = (sameFile ? first : second).path();
        QVERIFY(first.db().open(path));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(valuesOf(table), (QList<int>{sameFile ? anna : 0, 0}));
        QCOMPARE(table.item(0, 1)->text(), QString(sameFile ? "Anna Erst" : ""));
        QCOMPARE(itemsOf(openEditor(table, 0, 1)),
                 (QStringList{"", sameFile ? "Anna Erst" : "Otto Zweit"}));
        QVERIFY(changed.count() > 0);
    }

    // Another program stores ten athletes and renames a chosen one while an
    // editor's table is open. Once any window of the program is activated
    // (here one beside it, as the main window with its listings), the table
    // offers them and its row shows the new name, as the listings follow.
    void anotherProgramsAthletesAreOfferedOnceAWindowIsActivated()
    {
        TeamTestData data(file.db());
        const int chosen = data.athlete("Ulla Ur", sued, QDate(2003, 2, 1));
        AthleteSelectionTable table(file.db(), 2, nullptr);
        table.setValues({chosen});
        AthleteSelectionTable beside(file.db(), 1, nullptr);
        table.show();
        beside.show();
        QCoreApplication::sendPostedEvents();
        QStringList added;
        {
            MeldeListeDB other;
            QVERIFY(other.open(file.db().getFileName(), false));
            for (int i = 0; i < 10; ++i) {
                added << QString("Zora Zeh%1").arg(i);
                QVERIFY(TeamTestData(other).athlete(added.last(), sued, QDate(2003, 2, 1)) > 0);
            }
            QVERIFY(other.sql(
                QString("UPDATE sportler SET Vorname = 'Uta' WHERE ID = %1;").arg(chosen)));
        }
        QCoreApplication::sendPostedEvents();
        QVERIFY(!itemsOf(openEditor(table, 0, 1)).contains(added.first()));
        activateForOffers(beside);
        const QStringList offered = itemsOf(openEditor(table, 0, 1));
        for (const QString& name : qAsConst(added))
            QVERIFY2(offered.contains(name), qPrintable(name));
        QCOMPARE(table.getID(0), chosen);
        QCOMPARE(table.item(0, 1)->text(), QString("Uta Ur"));
    }

    // The tables of one editor share one read of the offer, also after
    // another program wrote: the athletes are read once, not once a table.
    void tablesOfOneEditorShareTheReadAfterAnotherProgramWrote()
    {
        AthleteSelectionTable regulars(file.db(), 2, nullptr);
        AthleteSelectionTable substitutes(file.db(), 2, nullptr, &regulars);
        regulars.show();
        substitutes.show();
        QCoreApplication::sendPostedEvents();
        {
            MeldeListeDB other;
            QVERIFY(other.open(file.db().getFileName(), false));
            QVERIFY(TeamTestData(other).athlete("Vera Vogt", nord, QDate(2004, 3, 1), 2) > 0);
        }
        const int read = AthleteSelectionTable::athletesRead();
        activateForOffers(regulars);
        const QStringList offered = itemsOf(openEditor(substitutes, 0, 1));
        QVERIFY(offered.contains("Vera Vogt"));
        QCOMPARE(itemsOf(openEditor(regulars, 0, 1)), offered);
        QCOMPARE(AthleteSelectionTable::athletesRead() - read, offered.size() - 1);
    }
};

QTEST_MAIN(tst_SelectionTables)
#include "tst_SelectionTables.moc"
