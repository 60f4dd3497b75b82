#include "shell/MeldeAuswahl.h"
#include "support/HostileMarkup.h"
#include "support/SheetFixture.h"

#include "registration/ACCompetitorSheet.h"

#include <QTest>
#include <QWidget>

class TestMeldeAuswahl : public QObject
{
    Q_OBJECT

private slots:
    // A pair of one rider, too young, without a routine fails its checks:
    // the box names the sheet and puts each report line on a line of its
    // own, with the rider's name and the report's own blanks as written.
    void refusedExportShowsTheSheetAsWritten_data() { HostileMarkup::addNameRows(); }

    void refusedExportShowsTheSheetAsWritten()
    {
        QFETCH(QString, name);
        const HostileMarkup hostile;
        SheetFixture fixture;
        QVERIFY(fixture.isReady());
        const int club = fixture.data.club("RV");
        const int rider = fixture.data.athlete("A & B <C>", club, QDate(2015, 1, 1));
        ACCompetitorData entry = SheetFixture::entry(2, 6, "", {rider, rider});
        entry.Name(name);
        const int id = fixture.db.insertACCompetitor(entry);
        QVERIFY(id > 0);

        QWidget overview;
        MeldeAuswahl auswahl(&overview, fixture.ruleset("2017"));
        ACCompetitorSheet sheet(fixture.db, fixture.ruleset("2017"), Competition());
        OrvoDBList<ACCompetitorData> entries;
        auswahl.collect({id}, sheet, false, club, entries);

        QVERIFY(entries.isEmpty());
        QVERIFY(sheet.message().count('\n') > 1);
        const OrvoMessageBox::Shown box = fixture.environment.boxes().value(0);
        // The sheet's name is stored cleaned of some characters, a person's
        // name with "+" for "&".
        QCOMPARE(box.reading(), QString("Wertungsbogen '%1' ist fehlerhaft und kann deshalb nicht "
                                        "exportiert werden!\n\n"
                                        "00: Stammsportler sind fehlerhaft\n"
                                        "01: A + B <C>   --- kein/falscher Jahrgang (Alter=2)\n"
                                        "02: weniger als die erforderlichen 4 Übungen auf einem "
                                        "Rad\n"
                                        "02: keine Übungen auf zwei Rädern")
                                    .arg(entry.wbName));
        QVERIFY(!HostileMarkup::labelLoadsPicture(box.text, box.format));
    }
};

QTEST_MAIN(TestMeldeAuswahl)
#include "tst_MeldeAuswahl.moc"
