#include "editors/VereinSelector.h"

#include "exchange/AddressImportEngine.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoTransaction.h"
#include "support/EditorFixture.h"
#include "support/ImportFixture.h"
#include "support/ReadingConnection.h"
#include "support/StubImporter.h"
#include "widgets/OrvoComboBox.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

QStringList itemTexts(VereinSelector& selector)
{
    QStringList texts;
    for (int index = 0; index < selector.comboBox()->count(); ++index)
        texts << selector.comboBox()->itemText(index);
    return texts;
}

// Writes as another program does, through a connection of its own.
void writeAsAnotherProgram(EditorFixture& fixture, const QString& statement)
{
    MeldeListeDB other;
    QVERIFY(other.open(fixture.db.getFileName(), false));
    QVERIFY(other.sql(statement));
}

} // namespace

class TestVereinSelector : public QObject
{
    Q_OBJECT

private slots:
    void withoutClubsTheCurrentClubIsEmpty_data()
    {
        QTest::addColumn<bool>("withEmpty");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("without empty entry") << false << QStringList();
        QTest::newRow("with empty entry") << true << QStringList({QString()});
    }

    void withoutClubsTheCurrentClubIsEmpty()
    {
        QFETCH(bool, withEmpty);
        QFETCH(QStringList, items);
        EditorFixture fixture;
        VereinSelector selector(nullptr, fixture.db, withEmpty);
        QCOMPARE(itemTexts(selector), items);
        QCOMPARE(selector.currentClub().id, 0);
        QVERIFY(selector.currentClub().name().isEmpty());
    }

    void anUnknownIdKeepsAndAnnouncesTheShownClub()
    {
        EditorFixture fixture;
        fixture.addClub("RV Nord");
        const int sued = fixture.addClub("RSV Süd");
        VereinSelector selector(nullptr, fixture.db, false);
        selector.setVerein(sued);
        QSignalSpy announced(&selector, &VereinSelector::vereinSelected);
        selector.setVerein(4711);
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.last().at(0).toInt(), sued);
        QCOMPARE(selector.currentClub().name(), QString("RSV Süd"));
    }

    void aNewClubIsListedInNameOrderAndTheShownOneAnnouncedAgain()
    {
        EditorFixture fixture;
        fixture.addClub("Bergheim");
        const int dorf = fixture.addClub("Dorfen");
        VereinSelector selector(nullptr, fixture.db, true);
        selector.setVerein(dorf);
        QSignalSpy announced(&selector, &VereinSelector::vereinSelected);
        fixture.addClub("Celle");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(itemTexts(selector), QStringList({"", "Bergheim", "Celle", "Dorfen"}));
        QVERIFY(!announced.isEmpty());
        QCOMPARE(announced.last().at(0).toInt(), dorf);
        QCOMPARE(selector.currentClub().id, dorf);
    }

    // A club stored in a transaction that is rolled back is gone from the
    // file: the chooser offers it no longer.
    void aClubRolledBackIsOfferedNoLonger()
    {
        EditorFixture fixture;
        fixture.addClub("Bergheim");
        VereinSelector selector(nullptr, fixture.db, false);
        {
            OrvoTransaction undone(fixture.db, "test_rolled_back");
            QVERIFY(undone.begin());
            fixture.addClub("Celle");
            QCoreApplication::sendPostedEvents();
            QCOMPARE(itemTexts(selector), QStringList({"Bergheim", "Celle"}));
        }
        QCOMPARE(itemTexts(selector), QStringList({"Bergheim"}));
    }

    // Another program renames a club and stores one: the chooser offers
    // what the file holds once it is shown again or takes a club the
    // program wrote itself.
    void anotherProgramsClubsAreOfferedAtTheNextLook_data()
    {
        QTest::addColumn<bool>("ownWrite");
        QTest::newRow("shown again") << false;
        QTest::newRow("own write") << true;
    }

    void anotherProgramsClubsAreOfferedAtTheNextLook()
    {
        QFETCH(bool, ownWrite);
        EditorFixture fixture;
        const int renamed = fixture.addClub("RV Alt");
        VereinSelector selector(nullptr, fixture.db, true);
        selector.show();
        QCoreApplication::sendPostedEvents();
        {
            MeldeListeDB other;
            QVERIFY(other.open(fixture.db.getFileName(), false));
            QVERIFY(other.sql(
                QString("UPDATE vereine SET Name = 'RV Neu' WHERE ID = %1;").arg(renamed)));
            QVERIFY(other.sql("INSERT INTO vereine (Name) VALUES ('SV Fremd');"));
        }
        QCoreApplication::sendPostedEvents();
        QCOMPARE(itemTexts(selector), (QStringList{QString(), "RV Alt"}));
        QStringList wanted{QString(), "RV Neu", "SV Fremd"};
        if (ownWrite) {
            fixture.addClub("SV Eigen");
            wanted.insert(2, "SV Eigen");
        } else {
            selector.hide();
            selector.show();
        }
        QCoreApplication::sendPostedEvents();
        QCOMPARE(itemTexts(selector), wanted);
    }

    void anotherProgramsChangeOfTheChosenClub_data()
    {
        const QString rename = "UPDATE vereine SET Name = 'RV Neu' WHERE ID = %1;";
        QTest::addColumn<bool>("withEmpty");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("staysChosen");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("renamed") << false << rename << true << QStringList({"Bergheim", "RV Neu"});
        QTest::newRow("renamed, with empty entry")
            << true << rename << true << QStringList({"", "Bergheim", "RV Neu"});
        QTest::newRow("deleted") << false << "DELETE FROM vereine WHERE ID = %1;" << false
                                 << QStringList({"Bergheim"});
    }

    // Another program renames or deletes the chosen club. At the next look
    // the chooser keeps a renamed club by its id under its new name and
    // announces it; of a deleted one it says that it is gone, with the name
    // it had, and chooses and announces no club. Never the empty entry or
    // another club instead, which an editor would give its person.
    void anotherProgramsChangeOfTheChosenClub()
    {
        QFETCH(bool, withEmpty);
        QFETCH(QString, statement);
        QFETCH(bool, staysChosen);
        QFETCH(QStringList, items);
        EditorFixture fixture;
        fixture.addClub("Bergheim");
        const int chosen = fixture.addClub("RV Alt");
        VereinSelector selector(nullptr, fixture.db, withEmpty);
        selector.setVerein(chosen);
        selector.show();
        QCoreApplication::sendPostedEvents();
        QSignalSpy announced(&selector, &VereinSelector::vereinSelected);
        QSignalSpy gone(&selector, &VereinSelector::clubGone);
        writeAsAnotherProgram(fixture, statement.arg(chosen));
        selector.hide();
        selector.show();
        QCoreApplication::sendPostedEvents();
        const int wanted = staysChosen ? chosen : 0;
        QCOMPARE(itemTexts(selector), items);
        QCOMPARE(selector.currentID(), wanted);
        QCOMPARE(selector.currentClub().name(), QString(staysChosen ? "RV Neu" : ""));
        QVERIFY(!announced.isEmpty());
        for (const QList<QVariant>& announcement : qAsConst(announced))
            QCOMPARE(announcement.at(0).toInt(), wanted);
        QCOMPARE(gone.count(), staysChosen ? 0 : 1);
        if (!staysChosen)
            QCOMPARE(gone.first(), (QList<QVariant>{chosen, QString("RV Alt")}));
    }

    // The chosen club changed by the program itself, whose read the file
    // refuses (another program holds it while it commits): the club is not
    // gone, it stays chosen and listed as it was.
    void aRefusedReadKeepsTheChosenClub()
    {
        EditorFixture fixture;
        fixture.addClub("Bergheim");
        const int chosen = fixture.addClub("RV Alt");
        VereinSelector selector(nullptr, fixture.db, false);
        selector.setVerein(chosen);
        QSignalSpy gone(&selector, &VereinSelector::clubGone);
        Club renamed;
        QVERIFY(fixture.db.getClubById(renamed, unsigned(chosen)));
        renamed.Name("RV Neu");
        QVERIFY(fixture.db.updateClub(renamed));
        {
            ReadingConnection other(fixture.db.getFileName(), 0, ReadingConnection::Exclusive);
            QVERIFY(other.isReading());
            QCoreApplication::sendPostedEvents();
        }
        QCOMPARE(selector.currentID(), chosen);
        QCOMPARE(itemTexts(selector), QStringList({"Bergheim", "RV Alt"}));
        QVERIFY(gone.isEmpty());
    }

    // An import of clubs into a file of many: the chooser reads each club it
    // stores once, in one batch once the import has ended, not every club
    // again for each, and lists them in name order.
    void anImportsClubsAreReadOnceEach()
    {
        EditorFixture fixture;
        QStringList names;
        for (int i = 0; i < 40; ++i) {
            names << QString("RV Stamm %1%2").arg(QChar('A' + i % 26)).arg(QChar('A' + i / 26));
            fixture.addClub(names.last());
        }
        VereinSelector selector(nullptr, fixture.db, true);
        StubImporter source;
        source.addressOnly = true;
        for (const char* name : {"SV Zell", "Bergheim", "RV Mitte", "Adorf"}) {
            source.fileClubs << ImportFixture::club(name);
            names << name;
        }
        for (int club = 1; club <= 4; ++club)
            source.fileAthletes << ImportFixture::athlete(QString("Max Fahrer%1").arg(club), -club,
                                                          2000, QString("1001234567%1").arg(club));
        const int read = VereinSelector::clubsRead();
        AddressImportEngine engine;
        engine.dropUnusedClubs = false;
        QVERIFY(engine.ImportAddress(&source, fixture.db, true));
        names.sort();
        names.prepend(QString());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(itemTexts(selector), names);
        QCOMPARE(VereinSelector::clubsRead() - read, 4);
    }
};

QTEST_MAIN(TestVereinSelector)
#include "tst_VereinSelector.moc"
