#include "support/ImportFixture.h"
#include "support/StoredCells.h"
#include "support/StubImporter.h"
#include "support/TestEnvironment.h"

#include "exchange/AddressImportEngine.h"
#include "records/Logo.h"

#include <QTest>

// What the import of a file does to the cells of a stored club that the file
// does not bring.
class TestAddressImportCells : public QObject
{
    Q_OBJECT

private slots:
    void aStoredClubKeepsTheCellsTheFileDoesNotBring_data();
    void aStoredClubKeepsTheCellsTheFileDoesNotBring();
};

void TestAddressImportCells::aStoredClubKeepsTheCellsTheFileDoesNotBring_data()
{
    QTest::addColumn<SqlCell>("cell");
    QTest::addColumn<QString>("type");
    Logo own(Club::maxLogoSize());
    QVERIFY(own.setLogo(StoredCells::logoPhoto()));
    for (const StoredCells::LogoCell& row : StoredCells::foreignLogoCells(own.getData()))
        QTest::newRow(row.name.constData()) << row.cell << row.type;
}

// A file that brings the club with another number and no logo: the number
// is taken on "Ja", the logo column and the cells of the other fields stay
// byte for byte and in their storage class.
void TestAddressImportCells::aStoredClubKeepsTheCellsTheFileDoesNotBring()
{
    QFETCH(SqlCell, cell);
    QFETCH(QString, type);
    ImportFixture fixture;
    Club stored = ImportFixture::club("RV Nord", "BDR");
    const int id = fixture.db.insertClub(stored);
    QVERIFY(fixture.db.sql("UPDATE vereine SET Logo = ?, Ort = ? WHERE ID = ?;",
                           {cell.toValue(), cell.toValue(), id}));
    QCOMPARE(StoredCells::type(fixture.db, "vereine", "Logo", id), type);
    const SqlCell place = StoredCells::cell(fixture.db, "vereine", "Ort", id);
    StubImporter source;
    source.addressOnly = true;
    Club imported = ImportFixture::club("RV Nord", "BDR");
    imported.nummer = "17";
    source.fileClubs << imported;
    source.fileAthletes << ImportFixture::athlete("Max Muster", -1, 2000);
    TestEnvironment environment;
    environment.queueAnswer(QMessageBox::Yes);
    AddressImportEngine engine;
    QVERIFY(engine.ImportAddress(&source, fixture.db, true));
    QCOMPARE(fixture.rows(QString("SELECT Nummer FROM vereine WHERE ID = %1;").arg(id)),
             QList<QStringList>({{"17"}}));
    QCOMPARE(StoredCells::type(fixture.db, "vereine", "Logo", id), type);
    QVERIFY(StoredCells::cell(fixture.db, "vereine", "Logo", id) == cell);
    QVERIFY(StoredCells::cell(fixture.db, "vereine", "Ort", id) == place);
}

QTEST_MAIN(TestAddressImportCells)
#include "tst_AddressImportCells.moc"
