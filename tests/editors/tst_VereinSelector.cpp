#include "editors/VereinSelector.h"

#include "exchange/AddressImportEngine.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoTransaction.h"
#include "support/AnotherProgram.h"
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
        const QString rename = "UPDATE vereine SET Name = 'RV Neu' WHERE ID = %1";
        const QString deleteChosen = "DELETE FROM vereine WHERE ID = %1";
        QTest::addColumn<bool>("withEmpty");
        QTest::addColumn<QString>("statements");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("nameNow");
        QTest::newRow("federation changed")
            << false << "UPDATE vereine SET Verband = 'BDR' WHERE ID = %1"
            << QStringList({"Bergheim", "RV Alt"}) << "RV Alt";
        QTest::newRow("another club renamed")
            << true << "UPDATE vereine SET Name = 'Alpen' WHERE Name = 'Bergheim'"
            << QStringList({"", "Alpen", "RV Alt"}) << "RV Alt";
        QTest::newRow("renamed") << false << rename << QStringList({"Bergheim", "RV Neu"})
                                 << "RV Neu";
        QTest::newRow("renamed, with empty entry")
            << true << rename << QStringList({"", "Bergheim", "RV Neu"}) << "RV Neu";
        QTest::newRow("deleted") << false << deleteChosen << QStringList({"Bergheim"}) << QString();
        QTest::newRow("deleted, another stored under its id")
            << true << deleteChosen + "; INSERT INTO vereine (Name) VALUES ('SV Fremd')"
            << QStringList({"", "Bergheim", "SV Fremd"}) << "SV Fremd";
        QTest::newRow("all deleted, others stored")
            << false
            << "DELETE FROM vereine; INSERT INTO vereine (Name) VALUES ('SV Eins'); "
               "INSERT INTO vereine (Name) VALUES ('SV Zwei')"
            << QStringList({"SV Eins", "SV Zwei"}) << "SV Zwei";
    }

    // Another program changes the file under the chosen club's id, in one
    // transaction. At the next look the chooser lists what the file holds.
    // The chosen club stays chosen and announced while it has the name the
    // user saw. A club of another name under its id may be it renamed or
    // another club stored under its freed id: the chooser says that it is
    // gone, with the name it had and the name there now, and chooses and
    // announces no club. Never the empty entry or another club instead,
    // which an editor would give its person.
    void anotherProgramsChangeOfTheChosenClub()
    {
        QFETCH(bool, withEmpty);
        QFETCH(QString, statements);
        QFETCH(QStringList, items);
        QFETCH(QString, nameNow);
        EditorFixture fixture;
        fixture.addClub("Bergheim");
        const int chosen = fixture.addClub("RV Alt");
        VereinSelector selector(nullptr, fixture.db, withEmpty);
        selector.setVerein(chosen);
        selector.show();
        QCoreApplication::sendPostedEvents();
        QSignalSpy announced(&selector, &VereinSelector::vereinSelected);
        QSignalSpy gone(&selector, &VereinSelector::clubGone);
        QVERIFY(AnotherProgram::writes(fixture.db.getFileName(), statements.arg(chosen)));
        selector.hide();
        selector.show();
        QCoreApplication::sendPostedEvents();
        const bool staysChosen = nameNow == "RV Alt";
        const int wanted = staysChosen ? chosen : 0;
        QCOMPARE(itemTexts(selector), items);
        QCOMPARE(selector.currentID(), wanted);
        QCOMPARE(selector.currentClub().name(), QString(staysChosen ? "RV Alt" : ""));
        QVERIFY(!announced.isEmpty());
        for (const QList<QVariant>& announcement : qAsConst(announced))
            QCOMPARE(announcement.at(0).toInt(), wanted);
        QCOMPARE(gone.count(), staysChosen ? 0 : 1);
        if (!staysChosen)
            QCOMPARE(gone.first(), (QList<QVariant>{chosen, QString("RV Alt"), nameNow}));
    }

    // The program renames the chosen club itself: it stays chosen under its
    // new name. The program deletes it and stores another club, which takes
    // its freed id, before the chooser reads: the chosen club is gone.
    void theProgramsOwnChangeOfTheChosenClub_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("renamed") << false;
        QTest::newRow("deleted, another stored under its id") << true;
    }

    void theProgramsOwnChangeOfTheChosenClub()
    {
        QFETCH(bool, replaced);
        EditorFixture fixture;
        fixture.addClub("Bergheim");
        const int chosen = fixture.addClub("RV Alt");
        VereinSelector selector(nullptr, fixture.db, false);
        selector.setVerein(chosen);
        QSignalSpy gone(&selector, &VereinSelector::clubGone);
        if (replaced) {
            QVERIFY(fixture.db.deleteClub(unsigned(chosen)));
            QCOMPARE(fixture.addClub("RV Neu"), chosen);
        } else {
            Club renamed;
            QVERIFY(fixture.db.getClubById(renamed, unsigned(chosen)));
            renamed.Name("RV Neu");
            QVERIFY(fixture.db.updateClub(renamed));
        }
        QCoreApplication::sendPostedEvents();
        QCOMPARE(itemTexts(selector), QStringList({"Bergheim", "RV Neu"}));
        QCOMPARE(selector.currentID(), replaced ? 0 : chosen);
        QCOMPARE(gone.count(), replaced ? 1 : 0);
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
