#include "storage/OrvoDB.h"
#include "storage/OrvoQuery.h"
#include "support/DatabaseSentence.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
struct Row
{
    QString name;
    QString city;
    // Not a column: what a record holds beside its row.
    QString note;
};

void readRow(Row& row, const QStringList& cells)
{
    row.name = cells.value(0);
    row.city = cells.value(1);
}
} // namespace

class TestOrvoQuery : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    OrvoDB db;

private slots:
    void initTestCase()
    {
        QVERIFY(db.open(dir.filePath("query.db")));
        // An older layout: the city stands before the name, the phone is missing.
        QVERIFY(db.sql("CREATE TABLE people (ID INTEGER PRIMARY KEY, ORT TEXT, Name TEXT);"));
        QVERIFY(db.sql("INSERT INTO people VALUES (1, 'Berg', 'Anna'), (2, 'Au', 'Carl'), "
                       "(3, 'Berg', 'Bea');"));
    }

    void statements_data()
    {
        QTest::addColumn<int>("cells");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<QString>("statement");
        QTest::newRow("every column")
            << int(OrvoQuery::CELLS_BY_NAME) << QStringList() << false << "SELECT * FROM people;";
        QTest::newRow("cells by name select every column")
            << int(OrvoQuery::CELLS_BY_NAME) << QStringList{"Name", "Ort"} << true
            << "SELECT * FROM people WHERE Ort = ? AND (ID = ? OR ID = ?) ORDER BY Name, ID;";
        QTest::newRow("selected columns")
            << int(OrvoQuery::SELECTED_COLUMNS) << QStringList{"Name", "Ort"} << true
            << "SELECT Name, Ort FROM people WHERE Ort = ? AND (ID = ? OR ID = ?) "
               "ORDER BY Name, ID;";
    }

    void statements()
    {
        QFETCH(int, cells);
        QFETCH(QStringList, columns);
        QFETCH(bool, filtered);
        OrvoQuery query("people", columns, OrvoQuery::Cells(cells));
        if (filtered) {
            query.require("Ort = ?", "Berg");
            query.require("(ID = ? OR ID = ?)", SqlValues{1, 3});
            query.orderBy("Name");
            query.orderBy("ID");
        }
        QTEST(query.statement(), "statement");
        QCOMPARE(query.values(), filtered ? SqlValues({"Berg", 1, 3}) : SqlValues());
    }

    // Cells come in the order asked for, whatever the stored order and the
    // case of the names; a column the table lacks gives empty cells.
    void cellsByName()
    {
        OrvoQuery query("people", {"Name", "Ort", "Tel"});
        query.require("Ort = ?", "Berg");
        query.orderBy("Name");
        resultList result;
        QVERIFY(query.run(db, result));
        QCOMPARE(result.columnNames, QStringList({"Name", "Ort", "Tel"}));
        QCOMPARE(result.rows, QList<QStringList>({{"Anna", "Berg", ""}, {"Bea", "Berg", ""}}));
    }

    // A column the reading leaves out is never read: here one that fails
    // whenever it is read, standing for a large picture.
    void columnsNotListedAreNotRead()
    {
        QVERIFY(db.sql("CREATE VIEW costly AS SELECT ID, Name, "
                       "abs(-9223372036854775807 - 1) AS Picture FROM people;"));
        resultList result;
        QVERIFY(!db.query("SELECT * FROM costly;", result));
        OrvoQuery query("costly", {"ID", "Name", "Tel"});
        query.orderBy("ID");
        QVERIFY(query.run(db, result));
        QCOMPARE(result.rows,
                 QList<QStringList>({{"1", "Anna", ""}, {"2", "Carl", ""}, {"3", "Bea", ""}}));
    }

    void readAllAndById()
    {
        const OrvoQuery query("people", {"Name", "Ort"});
        QList<Row> rows;
        QVERIFY(query.readAll(db, rows, readRow));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(1).city, QString("Au"));

        // The record read into becomes the row as read into a fresh one.
        Row row{"kept", "kept", "kept"};
        QVERIFY(query.readById(db, 2, row, readRow));
        QCOMPARE(row.name, QString("Carl"));
        QVERIFY(row.note.isEmpty());
        for (unsigned id : {0u, 9u, unsigned(-2)}) {
            Row untouched{"kept", "kept", "kept"};
            QVERIFY(!query.readById(db, id, untouched, readRow));
            QCOMPARE(untouched.name, QString("kept"));
        }
        QVERIFY(!OrvoQuery("missing").readAll(db, rows, readRow));
        QCOMPARE(db.getErrorTextValue(), DatabaseSentence::statement("no such table: missing"));
    }
};

QTEST_MAIN(TestOrvoQuery)
#include "tst_OrvoQuery.moc"
