/*
 * Checks through AddressDB that a name read from the namen table and written back unchanged keeps
 * the stored cell's kind and exact bytes, both when written over its row and when inserted as a
 * new one. It also checks that an edited name is written as text. Each test makes its own
 * names.adr file, inserts a row by raw SQL, reads it with getNamen and writes it back with
 * updateName or insertName.
 */
#include "records/AddressDB.h"
#include "support/DatabaseFile.h"

#include <QTest>

class TestSimpleName : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs an SQL literal with the kind and bytes the cell must still have after the
    // round trip, including kinds whose bytes do not read as plain text.
    void readNamesKeepTheirCellsAsStored_data()
    {
        // The name as an SQL literal, and as it reads.
        QTest::addColumn<QString>("literal");
        QTest::addColumn<SqlCell>("cell");
        QTest::newRow("a blob") << "x'5a6574610061'"
                                << SqlCell(SqlCell::Blob, QByteArray("Zeta\0a", 6));
        QTest::newRow("a text with a NUL byte")
            << "CAST(x'5a6574610061' AS TEXT)" << SqlCell(SqlCell::Text, QByteArray("Zeta\0a", 6));
        QTest::newRow("a text of bytes that are no UTF-8")
            << "CAST(x'4af67267' AS TEXT)" << SqlCell(SqlCell::Text, QByteArray("J\xf6rg"));
        QTest::newRow("a text of runs of blanks")
            << "'  Zeta \t Name '" << SqlCell(SqlCell::Text, "  Zeta \t Name ");
        QTest::newRow("an empty blob") << "x''" << SqlCell(SqlCell::Blob, {});
        QTest::newRow("NULL") << "NULL" << SqlCell(SqlCell::Null, {});
    }

    // A name read and saved unchanged keeps its cell as stored, as an update
    // of its row and as a new row.
    void readNamesKeepTheirCellsAsStored()
    {
        QFETCH(QString, literal);
        QFETCH(SqlCell, cell);
        DatabaseFile<AddressDB> file(QStringLiteral("names.adr"));
        AddressDB& db = file.db();
        // The literal goes into the statement as written, so SQLite itself decides the kind of the
        // stored cell.
        QVERIFY(db.sql(QString("INSERT INTO namen (ID, NAME) VALUES (3, %1);").arg(literal)));
        QList<SimpleName> names;
        QVERIFY(db.getNamen(names));
        QCOMPARE(names.size(), 1);
        QVERIFY(db.updateName(names.first()));
        // The new row must get an ID above the existing 3, so the query below reads exactly two
        // rows in ID order.
        QVERIFY(db.insertName(names.first()) > 3);
        resultList result;
        // keepCells makes the query fill result.cells, so each cell's kind and raw bytes can be
        // compared and not just its text.
        result.keepCells = true;
        QVERIFY(db.query("SELECT NAME FROM namen ORDER BY ID;", result));
        QCOMPARE(result.cells.size(), 2);
        for (const QVector<SqlCell>& row : qAsConst(result.cells)) {
            QCOMPARE(row.value(0).kind(), cell.kind());
            QCOMPARE(row.value(0).bytes(), cell.bytes());
        }
    }

    // A name the user changed is written as the new text.
    void changedNameIsWritten()
    {
        DatabaseFile<AddressDB> file(QStringLiteral("names.adr"));
        AddressDB& db = file.db();
        QVERIFY(db.sql("INSERT INTO namen (ID, NAME) VALUES (3, x'5a65746100');"));
        QList<SimpleName> names;
        QVERIFY(db.getNamen(names));
        // Once edited, the name must be stored as text, even though it was read from a blob.
        names.first().setName("Alpha");
        QVERIFY(db.updateName(names.first()));
        QCOMPARE(file.rows("SELECT typeof(NAME), NAME FROM namen;"),
                 QList<QStringList>({{"text", "Alpha"}}));
    }
};

QTEST_MAIN(TestSimpleName)
#include "tst_SimpleName.moc"
