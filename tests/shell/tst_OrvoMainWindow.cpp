/*
 * Drives the overview window, OrvoMainWindow, inside a stub top window that counts the slots its
 * buttons call. Every test gets a SheetFixture with the clubs RV Nord (four riders, the default
 * club) and RSV Süd (two riders). build() creates the overview, stores and selects a competition,
 * and fills every listing. From there, tests store sheets and teams and check rows. They switch
 * files through ApplicationWindow::switchDB, let a second connection write to the file, and run
 * export, print and mail. The results are compared with a listing built anew from the file
 * (fileRows) and with the boxes recorded by the fixture's environment. answerFileDialog queues the
 * answer to the modal export dialog before the call that opens it.
 */
#include "support/AnotherProgram.h"
#include "support/LinkCapture.h"
#include "support/PdfFile.h"
#include "support/ReadingConnection.h"
#include "support/ScreenAndFont.h"
#include "support/SheetFixture.h"

#include "editors/ACSheetListing.h"
#include "editors/AnsprechpartnerView.h"
#include "editors/SportlerListing.h"
#include "editors/TeamListing.h"
#include "editors/VereinEdit.h"
#include "editors/VereinListing.h"
#include "editors/VereinSelector.h"
#include "editors/VereinView.h"
#include "editors/WettkampfEdit.h"
#include "exchange/DateiDialog.h"
#include "exchange/ImportWriteBatch.h"
#include "shell/ApplicationWindow.h"
#include "shell/OrvoMainWindow.h"
#include "storage/OrvoProps.h"
#include "storage/OrvoTransaction.h"
#include "widgets/OrvoComboBox.h"
#include "widgets/OrvoDBSelector.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {
// The top window's part as the overview sees it: the slots its buttons call.
class TopWindowStub : public QWidget
{
    Q_OBJECT

public slots:
    // Each slot only counts its calls, so a test can see that a button reached the top window.
    void Import() { ++imports; }
    void help() { ++helps; }
    void showReglement() { ++rulesets; }

public:
    int imports = 0;
    int helps = 0;
    int rulesets = 0;
};

// Sets every item whose UserRole id is listed to checked, children included; items not listed keep
// their state. The team listing holds team sheets under their negated ids, as the calls with -id
// show.
void check(QWidget* listing, const QList<int>& ids)
{
    auto* tree = listing->findChild<QTreeWidget*>();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (ids.contains((*it)->data(0, Qt::UserRole).toInt()))
            (*it)->setCheckState(0, Qt::Checked);
    }
}

// The chooser's entries, sorted.
QStringList entries(const OrvoDBSelector* chooser)
{
    // The entries are sorted, so comparisons do not depend on the chooser's order; the empty entry
    // is included.
    QStringList texts;
    for (int i = 0; i < chooser->comboBox()->count(); ++i)
        texts << chooser->comboBox()->itemText(i);
    texts.sort();
    return texts;
}

// Every row of the listing, its columns joined, sorted.
QStringList rowTexts(const QWidget* listing)
{
    const auto* tree = listing->findChild<QTreeWidget*>();
    QStringList rows;
    // The const_cast is needed because QTreeWidgetItemIterator takes a non-const tree. Rows are
    // joined with "|" and sorted, so two listings compare by content alone.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        QStringList texts;
        for (int column = 0; column < tree->columnCount(); ++column)
            texts << (*it)->text(column);
        rows << texts.join('|');
    }
    rows.sort();
    return rows;
}

QStringList names(const OrvoDBList<ACCompetitorData>& entries)
{
    QStringList result;
    for (const ACCompetitorData& entry : entries)
        result << entry.wbName;
    return result;
}

// Answers the export's file dialog: this format, this file.
void answerFileDialog(DataExchange::EXTERNAL_FORMAT format, const QString& file)
{
    // The zero-time timer fires inside the dialog's own event loop, so this must be called before
    // the call that opens the dialog. If the active modal widget is no DateiDialog, the timer does
    // nothing. FormatUnknown rejects the dialog; any other format is chosen and accepted with the
    // file name.
    QTimer::singleShot(0, [format, file] {
        auto* dialog = qobject_cast<DateiDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (format == DataExchange::FormatUnknown) {
            dialog->reject();
            return;
        }
        dialog->findChild<OrvoDBSelector*>()->setCurrentID(format);
        dialog->setFilename(file);
        dialog->accept();
    });
}
} // namespace

class TestOrvoMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SheetFixture> fixture;
    std::unique_ptr<TopWindowStub> top;
    // Created with top as parent, so resetting top in cleanup also deletes the overview.
    OrvoMainWindow* overview = nullptr;
    int nord = 0;
    int sued = 0;
    QList<int> nordRiders;
    QList<int> suedRiders;
    // One temporary folder serves every test function, which is why helpers remove a file before
    // copying or writing to its name.
    QTemporaryDir folder;

    MeldeListeDB& db() { return fixture->db; }
    ReglementDB* ruleset() { return fixture->ruleset("2017"); }
    QTabWidget* tabs() { return overview->findChild<QTabWidget*>(); }
    QWidget* tab(int i) { return tabs()->widget(i); }
    TestEnvironment& environment() { return fixture->environment; }

    int storeSingle(const QString& name, int rider)
    {
        // A single sheet of discipline 1, class 6, with two exercises for one rider.
        ACCompetitorData entry = SheetFixture::entry(1, 6, "1001a 1002a", {rider});
        entry.Name(name);
        return db().insertACCompetitor(entry);
    }
    int storeTeamSheet(const QString& name, const QList<int>& riders, int teamId = 0)
    {
        // A sheet of discipline 4 for the given riders; a teamId of 0 leaves it without a team.
        ACCompetitorData entry = SheetFixture::entry(4, 6, "4001a 4002a", riders);
        entry.Name(name);
        entry.team.id = teamId;
        return db().insertACCompetitor(entry);
    }
    // The overview as the user meets it, with its listings filled.
    void build(const QDate& date = QDate(2017, 6, 10))
    {
        buildUnpainted(date);
        // ensureFilled fills every listing at once; without it they stay empty until painted, as
        // listingsFillAfterTheFirstPaint shows.
        for (OrvoDBListing* listing : overview->findChildren<OrvoDBListing*>())
            listing->ensureFilled();
    }
    void buildUnpainted(const QDate& date = QDate(2017, 6, 10))
    {
        // Each call replaces the top window, and with it the previous overview.
        top = std::make_unique<TopWindowStub>();
        overview = new OrvoMainWindow(top.get(), db(), ruleset());
        setCompetition(date, "Pokal", "Halle");
    }
    void setCompetition(const QDate& date, const QString& name, const QString& place)
    {
        Competition competition;
        competition.date = date;
        competition.name = name;
        competition.ort = place;
        // Every call stores a new competition, so a test calling this again gets a second record,
        // which is then selected.
        QVERIFY(db().insertWettkampf(competition) > 0);
        auto* panel = overview->findChild<WettkampfEdit*>();
        panel->update();
        panel->setWettID(competition.id);
        // The panel must show the chosen date; the export checks read their competition from here.
        QCOMPARE(panel->wettkampf().date, date);
    }
    // Checks the button of id typ in the overview's first button group; the ids 1, 2 and 4 are
    // used below.
    void setOutput(int typ) { overview->findChild<QButtonGroup*>()->button(typ)->setChecked(true); }
    // A competition on the overview's day stored in another file.
    void storeCompetition(const QString& path, const QString& name, const QString& place)
    {
        MeldeListeDB other;
        QVERIFY(other.open(path, false));
        Competition competition;
        competition.date = QDate(2017, 6, 10);
        competition.name = name;
        competition.ort = place;
        QVERIFY(other.insertWettkampf(competition) > 0);
    }
    // The program's switch, under the program's name, whose settings name
    // the file.
    void switchTo(const QString& file)
    {
        // The switch runs under the application name "Tarv2008", then the name is restored.
        // ALTERNATIVE_DB is removed, so a switch in one function does not decide the file of the
        // next.
        const QString program = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("Tarv2008");
        QVERIFY(ApplicationWindow::switchDB(db(), file, false));
        QSettings().remove("ALTERNATIVE_DB");
        QCoreApplication::setApplicationName(program);
    }
    // What a listing of the tab's kind made anew shows of the file in use.
    QStringList fileRows(int tab)
    {
        // A separate connection reads the file in use. "not readable" becomes the only row, so any
        // comparison fails visibly.
        MeldeListeDB file;
        if (!file.open(db().getFileName(), true))
            return {"not readable"};
        std::unique_ptr<OrvoDBListing> listing;
        // Tab 0 holds sheets, 1 teams, 2 athletes and every other index clubs, in the order of the
        // overview's tabs.
        if (tab == 0)
            listing = std::make_unique<ACSheetListing>(nullptr, file, ruleset(), false, true);
        else if (tab == 1)
            listing = std::make_unique<TeamListing>(nullptr, file, ruleset());
        else if (tab == 2)
            listing = std::make_unique<SportlerListing>(nullptr, file);
        else
            listing = std::make_unique<VereinListing>(nullptr, file);
        return rowTexts(listing.get());
    }
    // A copy of the file in use in which the home club, the first athlete,
    // a sheet and the team hold other names, and a sheet is gone.
    QString otherFile(int sheet, int goneSheet, int team)
    {
        const QString path = folder.filePath("andere.ldb");
        // QFile::copy does not overwrite an existing file, so an earlier copy is removed first.
        QFile::remove(path);
        if (!QFile::copy(db().getFileName(), path))
            return QString();
        MeldeListeDB other;
        Club club;
        Athlete athlete;
        ACCompetitorData entry;
        ACTeamData teamData;
        if (!other.open(path, false) || !other.getClubById(club, unsigned(nord)) ||
            !other.getAthleteById(athlete, unsigned(nordRiders.at(0))) ||
            !other.getTeamById(teamData, unsigned(team)))
            return QString();
        club.Name("ALT5 Hotel RV");
        athlete.setName("Alt Anders");
        teamData.setName("ALT Team");
        // The && chain stops at the first failing write, and then an empty path is returned for
        // the caller's QVERIFY.
        const bool changed = other.updateClub(club) && other.updateAthlete(athlete) &&
                             other.updateCompetitorName(sheet, "ALT Kür") &&
                             other.updateTeam(teamData) && other.deleteStarter(unsigned(goneSheet));
        return changed ? path : QString();
    }
    // Sheets of one rider and of a team, and the other file.
    QString storeTwoFiles()
    {
        // In the copy, the Nord single is renamed, the Süd single is deleted and the team is
        // renamed, so every listing differs between the two files.
        ACTeamData stored = TeamTestData::team(4, nordRiders, {}, "RV Nord 1");
        const int team = db().insertTeam(stored);
        const int single = storeSingle("Kür Nord", nordRiders.at(0));
        const int gone = storeSingle("Kür Süd", suedRiders.at(0));
        storeTeamSheet("Vierer", nordRiders, team);
        return otherFile(single, gone, team);
    }
    // The program's standard file, under the program's name.
    static QString standardFile()
    {
        const QString program = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("Tarv2008");
        // getFullDBName is read under the same application name switchTo uses, so both refer to
        // one standard file.
        const QString path = ApplicationWindow::getFullDBName();
        QCoreApplication::setApplicationName(program);
        return path;
    }
    // The text of the registration exported of the checked entries; the
    // boxes shown when none was written.
    QString exportedText()
    {
        // The file is removed first, so a failed export cannot leave an older file to be read.
        const QString path = folder.filePath("meldung.xml");
        QFile::remove(path);
        answerFileDialog(DataExchange::FormatXml, path);
        overview->slotExport();
        QFile written(path);
        if (!written.open(QIODevice::ReadOnly))
            return environment().boxTexts().join("\n");
        return QString::fromUtf8(written.readAll());
    }
    // Name and place of the competition the export carries.
    QStringList exportedCompetition()
    {
        // Captures the name and place inside the Wettkampf element; without a match both entries
        // are empty strings.
        const QRegularExpression event("<Wettkampf>\\s*<Name>([^<]*)</Name>\\s*<Ort>([^<]*)</Ort>");
        const QRegularExpressionMatch match = event.match(exportedText());
        return {match.captured(1), match.captured(2)};
    }

private slots:
    void init()
    {
        fixture = std::make_unique<SheetFixture>();
        QVERIFY(fixture->isReady());
        nord = fixture->data.club("RV Nord", "BDR");
        sued = fixture->data.club("RSV Süd", "WRV");
        nordRiders.clear();
        suedRiders.clear();
        // QByteArray("abcd") has four characters, which gives the riders Jan Norda to Jan Nordd;
        // Süd gets Jan Sueda and Jan Suedb, all born 1 March 2000.
        for (char c : QByteArray("abcd"))
            nordRiders << fixture->data.athlete(QString("Jan Nord%1").arg(c), nord,
                                                QDate(2000, 3, 1));
        for (char c : QByteArray("ab"))
            suedRiders << fixture->data.athlete(QString("Jan Sued%1").arg(c), sued,
                                                QDate(2000, 3, 1));
        // Nord becomes the default club, which the overview shows as the registering club.
        OrvoProps::setDefaultClub(nord);
    }

    void cleanup()
    {
        // The top window goes first, taking the overview with it, before the database it reads is
        // dropped.
        top.reset();
        fixture.reset();
    }

    void theOverviewShowsItsTabsAndPanel()
    {
        storeSingle("Kür Nord", nordRiders.at(0));
        build();
        QCOMPARE(overview->windowTitle(), QString("Tarv2008-Qt"));
        QCOMPARE(tabs()->count(), 4);
        QCOMPARE(tabs()->tabText(0), QString("Wertungsbogen"));
        QCOMPARE(tabs()->tabText(1), QString("Teams"));
        QCOMPARE(overview->meldenderVerein(), nord);
        // Output button 1 is the one checked by default.
        QVERIFY(overview->findChild<QButtonGroup*>()->button(1)->isChecked());
        QStringList labels;
        for (const QLabel* label : overview->findChildren<QLabel*>())
            labels << label->text();
        // Ruleset 2017 is valid from 01.01.2017 to 31.12.2019; an export on 2.1.2020 is therefore
        // refused below.
        QVERIFY(labels.contains("Reglement:<b> 01.01.2017 - 31.12.2019&nbsp;&nbsp;</b>"));
        overview->setSportler();
        QCOMPARE(tabs()->currentIndex(), 2);
        overview->setVereine();
        QCOMPARE(tabs()->currentIndex(), 3);
        overview->setStarter();
        QCOMPARE(tabs()->currentIndex(), 0);
        // The picture is written only when OVERVIEW_PICTURE is set.
        const QString picture = qEnvironmentVariable("OVERVIEW_PICTURE");
        if (!picture.isEmpty()) {
            top->resize(overview->sizeHint());
            top->show();
            QVERIFY(top->grab().save(picture));
        }
    }

    // The overview in a top window that takes the size it starts with:
    // as large as the content asks, within a screen of that size.
    void longNamesLeaveEveryControlInSight_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("9 pt, 1600 x 1000") << 9 << QSize(1600, 1000);
        QTest::newRow("12 pt, 1600 x 1000") << 12 << QSize(1600, 1000);
        QTest::newRow("14 pt, 1366 x 768") << 14 << QSize(1366, 768);
    }

    // ScreenAndFont sets the screen size and the font's points, and fitToContent sizes the top
    // window. The frame must then lie inside the screen area, with no scroll bar shown and every
    // contact field wide enough for its text.
    void longNamesLeaveEveryControlInSight()
    {
        QFETCH(int, points);
        QFETCH(QSize, screen);
        const int competition = storeLongNames();
        const ScreenAndFont screenAndFont(screen, points);
        screenAndFont.applyFont();
        build();
        overview->findChild<WettkampfEdit*>()->setWettID(competition);
        WindowPlacement::fitToContent(top.get());
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top.get()));
        const QString picture = qEnvironmentVariable("LONG_NAMES_PICTURE");
        // picture.arg(points) gives each row its own file name.
        if (!picture.isEmpty())
            QVERIFY(top->grab().save(picture.arg(points)));
        QVERIFY(screenAndFont.area.contains(top->frameGeometry()));
        QVERIFY(!overview->horizontalScrollBar()->isVisible());
        QVERIFY(!overview->verticalScrollBar()->isVisible());
        auto* contact = overview->findChild<AnsprechpartnerView*>();
        for (const QLineEdit* field : contact->findChildren<QLineEdit*>()) {
            const int needed = field->fontMetrics().horizontalAdvance(field->text());
            QVERIFY2(needed < field->contentsRect().width(), qPrintable(field->text()));
        }
    }

    void theButtonsReachTheTopWindow()
    {
        build();
        for (QPushButton* button : overview->findChildren<QPushButton*>()) {
            // Each of the three texts is clicked; counts of exactly 1 also show that each text
            // belongs to one button only.
            if (button->text() == "Import..." || button->text() == "Help" ||
                button->text() == "Reglement")
                button->click();
        }
        QCOMPARE(top->imports, 1);
        QCOMPARE(top->helps, 1);
        QCOMPARE(top->rulesets, 1);
    }

    void listingsFillAfterTheFirstPaint()
    {
        storeSingle("Kür Nord", nordRiders.at(0));
        storeSingle("Kür Süd", suedRiders.at(0));
        buildUnpainted();
        auto* sheets = tab(0)->findChild<QTreeWidget*>();
        auto* athletes = tab(2)->findChild<QTreeWidget*>();
        // Before the first paint the sheet listing holds no rows.
        QCOMPARE(sheets->topLevelItemCount(), 0);
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top.get()));
        // The paint, then the rows it queued.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        // Two sheets and six athletes: all of both clubs.
        QCOMPARE(sheets->topLevelItemCount(), 2);
        QCOMPARE(athletes->topLevelItemCount(), 6);
    }

    void onlyThisClubNarrowsSheetsAndAthletes()
    {
        storeSingle("Kür Nord", nordRiders.at(0));
        storeSingle("Kür Süd", suedRiders.at(0));
        build();
        auto* sheets = tab(0)->findChild<QTreeWidget*>();
        auto* athletes = tab(2)->findChild<QTreeWidget*>();
        QCOMPARE(sheets->topLevelItemCount(), 2);
        QCOMPARE(athletes->topLevelItemCount(), 6);
        // Checking "only this club" narrows to Nord: the sheets go from 2 to 1 and the athletes
        // from 6 to 4. Unchecking restores both.
        QCheckBox* single = overview->findChild<VereinView*>()->findChild<QCheckBox*>();
        single->setChecked(true);
        QCOMPARE(sheets->topLevelItemCount(), 1);
        QCOMPARE(athletes->topLevelItemCount(), 4);
        single->setChecked(false);
        QCOMPARE(sheets->topLevelItemCount(), 2);
        QCOMPARE(athletes->topLevelItemCount(), 6);
    }

    // The other file holds one club more, its home club is Süd, and its row
    // of Nord names another contact person.
    void theRegisteringClubFollowsTheDatabaseInUse()
    {
        const QList<int> sheets{storeSingle("Kür Nord", nordRiders.at(0)),
                                storeSingle("Kür Süd", suedRiders.at(0))};
        const QString other = folder.filePath("andere.ldb");
        setContact(nord, "Wera West");
        setContact(sued, "Otto Ost");
        const int ost = fixture->data.club("RV Ost", "BDR");
        // Süd is the default club while the copy is taken, so the copy carries Süd as its home
        // club; Nord is set again afterwards.
        OrvoProps::setDefaultClub(sued);
        QVERIFY(QFile::copy(db().getFileName(), other));
        storeCompetition(other, "Pokal", "Burg");
        OrvoProps::setDefaultClub(nord);
        // Ost is deleted only from the first file; the copy keeps it, which the chooser shows
        // after the switch.
        QVERIFY(db().deleteClub(unsigned(ost)));
        setContact(nord, "Karl Kontakt");
        build();
        check(tab(0), sheets);
        auto* contact = overview->findChild<AnsprechpartnerView*>()->findChild<QLineEdit*>();
        QCOMPARE(contact->text(), QString("Karl Kontakt"));

        switchTo(other);
        // The listing shows the other file's rows now, none checked.
        check(tab(0), sheets);
        const QRegularExpression responsible("<Verantwortlich>\\s*<Name>([^<]*)</Name>");
        // The responsible person in the export equals the contact field, which after the switch
        // shows Süd's contact from the other file.
        QCOMPARE(responsible.match(exportedText()).captured(1), contact->text());
        QCOMPARE(contact->text(), QString("Otto Ost"));
        auto* chooser = overview->findChild<VereinView*>()->findChild<OrvoDBSelector*>();
        QCOMPARE(chooser->currentText(), QString("RSV Süd"));
        QVERIFY(chooser->comboBox()->findText("RV Ost") >= 0);
    }

    // The other file holds another competition under the id of the one
    // chosen, and one of the chosen name under another id and elsewhere; a
    // third file holds none of that name.
    void theCompetitionFollowsTheDatabaseInUse()
    {
        const QList<int> sheets{storeSingle("Kür Nord", nordRiders.at(0))};
        build();
        check(tab(0), sheets);
        auto* panel = overview->findChild<WettkampfEdit*>();
        const QString first = db().getFileName();
        const QString other = folder.filePath("wettbewerbe.ldb");
        QVERIFY(QFile::copy(first, other));
        {
            MeldeListeDB copy;
            QVERIFY(copy.open(other, false));
            Competition moved;
            // The competition under the current id is renamed to Preis in Dorf, so that id names
            // another competition in the copy.
            QVERIFY(copy.getWettkampfById(moved, unsigned(panel->currentID())));
            moved.name = "Preis";
            moved.ort = "Dorf";
            QVERIFY(copy.updateWettkampf(moved));
        }
        const QString third = folder.filePath("ohne-pokal.ldb");
        // The third file is copied before Pokal in Burg is added, so it holds only Preis.
        QVERIFY(QFile::copy(other, third));
        storeCompetition(other, "Pokal", "Burg");
        auto* chooser = panel->findChild<OrvoDBSelector*>();

        switchTo(other);
        QCOMPARE(entries(chooser), (QStringList{"", "Pokal", "Preis"}));
        // The chooser keeps the competition by name, not by id: Pokal, now under another id, is
        // selected, and the export carries Burg.
        QCOMPARE(chooser->currentText(), QString("Pokal"));
        check(tab(0), sheets);
        QCOMPARE(exportedCompetition(), (QStringList{"Pokal", "Burg"}));

        switchTo(first);
        QCOMPARE(entries(chooser), (QStringList{"", "Pokal"}));
        check(tab(0), sheets);
        QCOMPARE(exportedCompetition(), (QStringList{"Pokal", "Halle"}));

        switchTo(third);
        QCOMPARE(entries(chooser), (QStringList{"", "Preis"}));
        const Competition shown = panel->wettkampf();
        // Without a competition of that name nothing is chosen: id 0 with an empty name and place.
        QCOMPARE(shown.id, 0);
        QCOMPARE(shown.name, QString());
        QCOMPARE(shown.ort, QString());
    }

    // Each switch of files; the listings were filled from the first file.
    void everyListingShowsTheFileInUse_data()
    {
        // Four listings times four targets make sixteen rows, named like "alternativ, 0".
        QTest::addColumn<int>("listing");
        QTest::addColumn<QString>("to");
        for (int listing = 0; listing < 4; ++listing) {
            for (const char* to : {"alternativ", "zurück", "neue Datei", "Standard"})
                QTest::addRow("%s, %d", to, listing) << listing << QString(to);
        }
    }

    void everyListingShowsTheFileInUse()
    {
        QFETCH(int, listing);
        QFETCH(QString, to);
        const QString first = db().getFileName();
        const QString other = storeTwoFiles();
        QVERIFY(!other.isEmpty());
        build();
        const QStringList firstRows = rowTexts(tab(listing));
        QVERIFY(!firstRows.isEmpty());
        // For "Standard", a copy of the other file is first placed at the standard path, and the
        // switch is made with an empty name.
        if (to == "Standard") {
            QFile::remove(standardFile());
            QVERIFY(QFile::copy(other, standardFile()));
        }
        // "neue Datei" switches to a file not yet in the folder; "zurück" switches to the other
        // file and back to the first.
        switchTo(to == "neue Datei" ? folder.filePath("neu.ldb")
                 : to == "Standard" ? QString()
                                    : other);
        if (to == "zurück")
            switchTo(first);
        QCOMPARE(rowTexts(tab(listing)), fileRows(listing));
        // The listing equals its first rows only after switching back; every other target has to
        // show different rows.
        QCOMPARE(rowTexts(tab(listing)) == firstRows, to == "zurück");
    }

    // The listing missed the switch; the club of the row's id in the file
    // in use is another one. A double-click opens the row, "Teams melden"
    // hands on the checked teams, a double-click into the sheets' last
    // column marks a favourite.
    void aRowNotReadFromTheFileInUseIsRefused_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("open") << "open";
        QTest::newRow("delete") << "delete";
        QTest::newRow("export") << "export";
        QTest::newRow("double-click") << "double-click";
        QTest::newRow("Teams melden") << "teams";
        QTest::newRow("favourite mark") << "favourite";
    }

    void aRowNotReadFromTheFileInUseIsRefused()
    {
        QFETCH(QString, action);
        const QString other = storeTwoFiles();
        QVERIFY(!other.isEmpty());
        build();
        // Export and favourite act on the sheets, "Teams melden" on the teams, the rest on the
        // clubs.
        const int listing = action == "export" || action == "favourite" ? 0
                            : action == "teams"                         ? 1
                                                                        : 3;
        tabs()->setCurrentIndex(listing);
        auto* tree = tab(listing)->findChild<QTreeWidget*>();
        QTreeWidgetItem* clicked = tree->topLevelItem(0);
        const int clickedId = clicked->data(0, Qt::UserRole).toInt();
        // Every row is checked, so each action has rows to take.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            (*it)->setCheckState(0, Qt::Checked);
        tree->setCurrentItem(overview->findChild<VereinListing*>()->findItem(nord));
        {
            // With the database's signals blocked, the listings miss the switch and keep the rows
            // of the first file.
            const QSignalBlocker missed(db());
            switchTo(other);
        }
        const QStringList before = fileRows(listing);
        environment().clearBoxes();
        // A queued Yes would confirm any question such as the delete's, so the refusal must come
        // from the check of the rows' file.
        environment().queueAnswer(QMessageBox::Yes);
        QList<int> teams;
        if (action == "open")
            overview->openSelected();
        else if (action == "delete")
            overview->delSelected();
        else if (action == "export")
            overview->getExport(false);
        else if (action == "double-click")
            emit tree->itemDoubleClicked(tree->currentItem(), 0);
        else if (action == "teams")
            QVERIFY(!overview->selectedTeams(teams));
        else
            emit tree->itemDoubleClicked(clicked, tree->columnCount() - 1);
        // Nothing acted: no club editor open, no teams handed on, no favourite set, the file
        // unchanged and no entries taken.
        QVERIFY(!OrvoDialog::find("VereinEdit", nord));
        QCOMPARE(teams, QList<int>());
        QVERIFY(!ACSheetListing::isFavorite(clickedId));
        QCOMPARE(fileRows(listing), before);
        QCOMPARE(overview->entries().size(), 0);
        QVERIFY2(environment().boxTexts().value(0).contains("stammen nicht aus der Datenbank"),
                 qPrintable(environment().boxTexts().join("\n")));
        // After the refusal the listing shows the rows of the file in use.
        QCOMPARE(rowTexts(tab(listing)).join("\n"), before.join("\n"));
    }

    // The batch's commit finds the file read by another program and is
    // undone; the listings had shown the records it wrote.
    void aRolledBackBatchLeavesTheListingsShowingTheFile()
    {
        storeSingle("Kür Nord", nordRiders.at(0));
        build();
        // The reading connection holds the file, so the batch's commit fails.
        ReadingConnection reader(db().getFileName(), 0);
        QVERIFY(reader.isReading());
        {
            ImportWriteBatch batch(db());
            const int club = fixture->data.club("RV Neu", "BDR");
            const int rider = fixture->data.athlete("Nina Neu", club, QDate(2000, 3, 1));
            ACTeamData team = TeamTestData::team(4, nordRiders, {}, "RV Neu 1");
            const int teamId = db().insertTeam(team);
            storeTeamSheet("Vierer Neu", nordRiders, teamId);
            storeSingle("Kür Neu", rider);
            // Posted events are delivered, so the listings show the batch's records before the
            // commit fails.
            QCoreApplication::sendPostedEvents();
            QVERIFY(rowTexts(tab(0)).join('\n').contains("Kür Neu"));
            QVERIFY(rowTexts(tab(3)).join('\n').contains("RV Neu"));
            // finish returns false: the commit was refused and the batch undone.
            QVERIFY(!batch.finish());
        }
        reader.end();
        // After the rollback each listing matches the file again, and "Kür Neu" is gone.
        for (int listing = 0; listing < 4; ++listing)
            QCOMPARE(rowTexts(tab(listing)), fileRows(listing));
        QVERIFY(!rowTexts(tab(0)).join('\n').contains("Kür Neu"));
    }

    // Another program stores and renames records while the window stands:
    // each listing and the club chooser show what the file holds once the
    // window is activated again or the listing's tab is shown.
    void anotherProgramsWritesShowOnceTheWindowIsActivated()
    {
        ACTeamData stored = TeamTestData::team(4, nordRiders, {}, "RV Nord 1");
        const int team = db().insertTeam(stored);
        storeTeamSheet("Vierer", nordRiders, team);
        storeSingle("Kür Nord", nordRiders.at(0));
        build();
        top->show();
        QCoreApplication::sendPostedEvents();
        {
            MeldeListeDB other;
            QVERIFY(other.open(db().getFileName(), false));
            Club fremd;
            fremd.Name("RV Fremd");
            // A second connection inserts a club, a rider and a sheet and renames the team, all
            // without the overview's involvement.
            const int club = other.insertClub(fremd);
            Athlete rider;
            rider.setName("Fritz Fremd");
            rider.setClub(club);
            const int riderId = other.insertAthlete(rider);
            ACCompetitorData entry = SheetFixture::entry(1, 6, "1001a 1002a", {riderId});
            entry.Name("Kür Fremd");
            QVERIFY(other.insertACCompetitor(entry) > 0);
            ACTeamData renamed;
            QVERIFY(other.getTeamById(renamed, unsigned(team)));
            renamed.setName("RV Nord Umbenannt");
            QVERIFY(other.updateTeam(renamed));
        }
        QCoreApplication::sendPostedEvents();
        // Posted events alone do not bring the new club into the club listing.
        QVERIFY(!rowTexts(tab(3)).join('\n').contains("RV Fremd"));
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(top.get(), &activate);
        QCoreApplication::sendPostedEvents();
        // Each tab is shown in turn, with its events delivered, before its rows are compared with
        // the file.
        for (int listing = 0; listing < 4; ++listing) {
            tabs()->setCurrentIndex(listing);
            QCoreApplication::sendPostedEvents();
            QCOMPARE(rowTexts(tab(listing)), fileRows(listing));
        }
        QVERIFY(rowTexts(tab(0)).join('\n').contains("Kür Fremd"));
        QVERIFY(rowTexts(tab(1)).join('\n').contains("RV Nord Umbenannt"));
        auto* chooser = overview->findChild<VereinSelector*>();
        QVERIFY(chooser);
        QVERIFY(chooser->comboBox()->findText("RV Fremd") >= 0);
        // The program's own records come in a batch, whose records no
        // listing keeps.
        storeTeamSheet("Vierer Eigen", nordRiders, team);
        QCoreApplication::sendPostedEvents();
        for (int listing = 0; listing < 4; ++listing) {
            QCOMPARE(rowTexts(tab(listing)), fileRows(listing));
            // The static_cast relies on every tab widget being an OrvoDBListing; after the batch
            // none holds any batch record.
            QCOMPARE(static_cast<OrvoDBListing*>(tab(listing))->batchRecordsHeld(), 0);
        }
    }

    void anotherProgramsChangeOfTheRegisteringClub_data()
    {
        // addClubRows supplies the columns statements and nameNow; statements holds %1 for the
        // club id.
        AnotherProgram::addClubRows("RSV Süd");
    }

    // Another program changes the file under the registering club's id, in
    // one transaction, and the window is activated. Of the club the user
    // chose, the chooser keeps one of the name the user saw; of any other,
    // a box says that the club is gone, and no club is the
    // registering one, rather than another club stored under its id.
    void anotherProgramsChangeOfTheRegisteringClub()
    {
        QFETCH(QString, statements);
        QFETCH(QString, nameNow);
        build();
        auto* chooser = overview->findChild<VereinSelector*>();
        // Süd is made the registering club by the user's choice in the chooser.
        chooser->setVerein(sued);
        top->show();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(overview->meldenderVerein(), sued);
        QVERIFY(AnotherProgram::writes(db().getFileName(), statements.arg(sued)));
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(top.get(), &activate);
        QCoreApplication::sendPostedEvents();
        // Two rounds of posted events: the activation's reread, then what it queues.
        QCoreApplication::sendPostedEvents();
        // The club counts as kept when its name is still "RSV Süd"; otherwise both the overview
        // and the chooser fall to 0.
        const bool kept = nameNow == "RSV Süd";
        QCOMPARE(overview->meldenderVerein(), kept ? sued : 0);
        QCOMPARE(chooser->currentID(), kept ? sued : 0);
        // An empty nameNow stands for a club that is gone entirely.
        QVERIFY(chooser->comboBox()->findText(nameNow) >= 0 || nameNow.isEmpty());
        const QList<OrvoMessageBox::Shown> boxes = environment().boxes();
        QCOMPARE(boxes.size(), kept ? 0 : 1);
        if (kept)
            return;
        // The box names both the club as the user saw it and the name now stored under its id.
        QVERIFY2(boxes.first().text.contains("RSV Süd") && boxes.first().text.contains(nameNow),
                 qPrintable(boxes.first().text));
    }

    // Another program reads the file as a change commits. The listings read
    // their rows again at the rollback, which sets the database's text
    // anew; the user is told the lock, the failure's own reason, all the
    // same.
    void aRefusedCommitIsToldByItsOwnReason_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("an import's records") << "import";
        QTest::newRow("a setting") << "setting";
        QTest::newRow("a club's save") << "club";
    }

    void aRefusedCommitIsToldByItsOwnReason()
    {
        QFETCH(QString, change);
        build();
        Club club;
        QVERIFY(db().getClubById(club, unsigned(nord)));
        // Exactly one rollback is expected per row, whichever path fails.
        QSignalSpy rolledBack(&db(), &OrvoDB::rolledBack);
        ReadingConnection reader(db().getFileName(), 0);
        QVERIFY(reader.isReading());
        QString told;
        // Each path collects its text differently: the batch's failure, the last box of
        // toldIfNotStored, or the database's error text.
        if (change == "import") {
            ImportWriteBatch batch(db());
            fixture->data.club("RV Neu", "BDR");
            QVERIFY(!batch.finish());
            told = batch.failure();
        } else if (change == "setting") {
            QVERIFY(!OrvoProps::toldIfNotStored(OrvoProps::instance()->setText("Probe", "neu"),
                                                "Probe"));
            told = environment().lastBoxText();
        } else {
            club.Name("RV Nord Neu");
            QVERIFY(!db().updateClub(club));
            told = db().getErrorTextValue();
        }
        reader.end();
        QCOMPARE(rolledBack.count(), 1);
        // The text opens with the explanation that another program is using the file and ends with
        // SQLite's own "database is locked".
        QVERIFY2(told.contains("Ein anderes Programm benutzt die Datei gerade") &&
                     told.endsWith("database is locked"),
                 qPrintable(told));
        QCOMPARE(rowTexts(tab(3)), fileRows(3));
    }

    void aClickOnTheClubOpensItsEditorOnce()
    {
        build();
        auto* view = overview->findChild<VereinView*>();
        QTest::mouseClick(view, Qt::LeftButton);
        VereinEdit* editor = qobject_cast<VereinEdit*>(OrvoDialog::find("VereinEdit", nord));
        QVERIFY(editor);
        // The second click brings back the same editor, and exactly one VereinEdit is visible
        // among the top-level widgets.
        QTest::mouseClick(view, Qt::LeftButton);
        QCOMPARE(OrvoDialog::find("VereinEdit", nord), editor);
        int open = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            open += qobject_cast<VereinEdit*>(widget) && widget->isVisible() ? 1 : 0;
        QCOMPARE(open, 1);
        editor->close();
    }

    void allTakesBothTabsInOrder()
    {
        ACTeamData stored = TeamTestData::team(4, nordRiders, {}, "RV Nord 1");
        stored.ageClass = 6;
        stored.gender = 1;
        // The team has class 6 and gender 1; its two sheets Vier and Fünf appear in the team tab
        // under negated ids.
        const int team = db().insertTeam(stored);
        const QList<int> sheets{storeSingle("Eins", nordRiders.at(0)),
                                storeSingle("Zwei", nordRiders.at(1)),
                                storeTeamSheet("Vier", nordRiders, team)};
        const int fifth = storeTeamSheet("Fünf", nordRiders, team);
        build();
        check(tab(0), sheets);
        check(tab(1), {-sheets.at(2), -fifth});
        // Choice 2 is the third button, "All", of the buttons checked below.
        environment().queueChoice(2);
        overview->getExport(false);
        QStringList exported = names(overview->entries());
        QCOMPARE(exported.size(), 4);
        // Worked example: three sheets are checked on tab 0 and two team sheets on tab 1. Vier,
        // checked on both, is taken once, which gives four entries, with Fünf from the team tab
        // last.
        QCOMPARE(exported.takeLast(), QString("Fünf"));
        exported.sort();
        QCOMPARE(exported, QStringList({"Eins", "Vier", "Zwei"}));
        const OrvoMessageBox::Shown box = environment().boxes().first();
        QCOMPARE(box.buttons, QStringList({"Wertungsbogen", "Teams", "All"}));
        QVERIFY(box.text.contains("<b>Wertungsbogen 3 Starter</b>"));
        QVERIFY(box.text.contains("<b>Teams 2 Starter</b>"));
    }

    void theCompetitionDecidesWhetherTheExportGoesOn_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<QString>("lastBox");
        // The rows imply the environment's today is 1 June 2017. That day goes on without a box.
        // An empty place asks, and No stops the export. 31 May is past and stops even after Yes.
        // 2.1.2020 lies after the ruleset's end.
        QTest::newRow("today") << QDate(2017, 6, 1) << "Halle" << QList<int>{} << true << "";
        QTest::newRow("incomplete, Yes") << QDate(2017, 6, 10) << "" << QList<int>{QMessageBox::Yes}
                                         << true << "Die Wettkampfdaten";
        QTest::newRow("past after incomplete data")
            << QDate(2017, 5, 31) << "" << QList<int>{QMessageBox::Yes} << false
            << "Das Wettkampfdatum liegt in der Vergangenheit!";
        QTest::newRow("incomplete, No") << QDate(2017, 6, 10) << "" << QList<int>{QMessageBox::No}
                                        << false << "Die Wettkampfdaten";
        QTest::newRow("ruleset expired")
            << QDate(2020, 1, 2) << "Halle" << QList<int>{} << false << "wahrscheinlich nicht mehr";
    }

    void theCompetitionDecidesWhetherTheExportGoesOn()
    {
        QFETCH(QDate, date);
        QFETCH(QString, place);
        QFETCH(QList<int>, answers);
        QFETCH(bool, goesOn);
        QFETCH(QString, lastBox);
        build();
        setCompetition(date, "Pokal", place);
        // Answers are queued in order, one per expected question.
        for (int answer : answers)
            environment().queueAnswer(QMessageBox::StandardButton(answer));
        QCOMPARE(overview->checkWettkampf(), goesOn);
        if (!lastBox.isEmpty())
            QVERIFY(environment().boxTexts().last().startsWith(lastBox) ||
                    environment().boxTexts().last().contains(lastBox));
    }

    void aRulesetNotYetValidAsks()
    {
        // Today and the competition both fall in 2016, before ruleset 2017 begins, so the check
        // asks. No refuses, Yes goes on.
        fixture->environment.setToday(QDate(2016, 6, 1));
        build(QDate(2016, 12, 1));
        environment().queueAnswer(QMessageBox::No);
        QVERIFY(!overview->checkWettkampf());
        QVERIFY(environment().boxTexts().last().contains("Reglement noch nicht gültig"));
        environment().queueAnswer(QMessageBox::Yes);
        QVERIFY(overview->checkWettkampf());
    }

    void aTeamWithoutNumberIsNumberedInTheExportOnly()
    {
        // The team sheet has no team id.
        const int sheet = storeTeamSheet("Vierer", nordRiders);
        build();
        check(tab(0), {sheet});
        environment().queueChoice(2);
        overview->getExport(true);
        QCOMPARE(overview->entries().size(), 1);
        const QString name = overview->entries().first().wbName;
        // The exported name ends in " 2" yet is not "Vierer 2", a box titled "Mannschaftsname" was
        // shown, and the stored sheet keeps "Vierer".
        QVERIFY2(name.endsWith(" 2") && name != "Vierer 2", qPrintable(name));
        QCOMPARE(environment().boxes().last().title, QString("Mannschaftsname"));
        ACCompetitorData stored;
        QVERIFY(db().getACCompetitorById(stored, unsigned(sheet)));
        QCOMPARE(stored.wbName, QString("Vierer"));
    }

    void onlyOtherClubsAsksAndNoExportsNothing()
    {
        const int sheet = storeSingle("Gast", suedRiders.at(0));
        build();
        check(tab(0), {sheet});
        // Only a Süd sheet is checked. No to the question about there being no starter of the
        // registering club leaves no entry.
        environment().queueAnswer(QMessageBox::No);
        overview->getExport(false);
        QVERIFY(overview->entries().isEmpty());
        QVERIFY(environment().boxTexts().last().contains("keinen Starter des meldenden Vereins"));
    }

    void aFailingSheetIsNamedAndLeftOut()
    {
        const int good = storeSingle("Gut", nordRiders.at(0));
        // A sheet without riders fails its checks; it is named in a box, and the good one is
        // exported alone.
        ACCompetitorData broken = SheetFixture::entry(1, 6, "1001a", {});
        broken.Name("Kaputt");
        const int bad = db().insertACCompetitor(broken);
        build();
        check(tab(0), {good, bad});
        overview->getExport(false);
        QCOMPARE(names(overview->entries()), QStringList({"Gut"}));
        QVERIFY(
            environment().boxTexts().join("\n").contains("Wertungsbogen 'Kaputt' ist fehlerhaft"));
    }

    void theCurrentRowIsOfferedAndNothingSelectedIsTold()
    {
        const int sheet = storeSingle("Aktuell", nordRiders.at(0));
        build();
        auto* tree = tab(0)->findChild<QTreeWidget*>();
        tree->setCurrentItem(tree->topLevelItem(0));
        // With nothing checked, the current row is offered. No gives the box that nothing is
        // selected, Yes exports that row's sheet.
        environment().queueAnswer(QMessageBox::No);
        overview->getExport(false);
        QVERIFY(overview->entries().isEmpty());
        QCOMPARE(environment().boxTexts().last(), QString("Kein Wertungsbogen ausgewählt"));
        environment().queueAnswer(QMessageBox::Yes);
        overview->getExport(false);
        QCOMPARE(overview->entries().first().id, sheet);
    }

    // Another program deletes the checked sheet or team of the highest id
    // and stores another in one transaction, which SQLite gives that id: the
    // export, the printout and "Teams melden" take only what the user chose,
    // and tell what is gone.
    void whatTheUserChoseIsTakenNotARecordUnderAFreedId_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("export") << "export";
        QTest::newRow("printout") << "print";
        QTest::newRow("team sheets") << "team sheets";
        QTest::newRow("Teams melden") << "teams";
    }

    void whatTheUserChoseIsTakenNotARecordUnderAFreedId()
    {
        QFETCH(QString, action);
        // A contact person and licences let the export formats accept the entries.
        completeClub();
        ACTeamData stored = TeamTestData::team(4, nordRiders, {}, "RV Nord 1");
        const int team = db().insertTeam(stored);
        ACTeamData second = TeamTestData::team(4, nordRiders, {}, "RV Nord 2");
        const int highestTeam = db().insertTeam(second);
        const QList<int> sheets = action == "team sheets"
                                      ? QList<int>{storeTeamSheet("Vierer Eins", nordRiders, team),
                                                   storeTeamSheet("Vierer Zwei", nordRiders, team)}
                                      : QList<int>{storeSingle("Kür Eins", nordRiders.at(0)),
                                                   storeSingle("Kür Zwei", nordRiders.at(1))};
        build();
        if (action == "teams")
            check(tab(1), {team, highestTeam});
        else if (action == "team sheets")
            check(tab(1), {-sheets.at(0), -sheets.at(1)});
        else
            check(tab(0), sheets);
        {
            MeldeListeDB other;
            QVERIFY(other.open(db().getFileName(), false));
            OrvoTransaction writing(other, "other_program");
            QVERIFY(writing.begin());
            if (action == "teams") {
                QVERIFY(other.deleteTeam(unsigned(highestTeam)));
                ACTeamData foreign = TeamTestData::team(4, suedRiders, {}, "Fremdes Team");
                // The comparison confirms that the new record took the freed highest id; the
                // deletion and the insertion commit together.
                QCOMPARE(other.insertTeam(foreign), highestTeam);
            } else {
                QVERIFY(other.deleteStarter(unsigned(sheets.at(1))));
                ACCompetitorData entry =
                    SheetFixture::entry(1, 6, "1001a 1002a", {nordRiders.at(2)});
                entry.Name("Fremde Kür");
                entry.team.id = action == "team sheets" ? team : 0;
                QCOMPARE(other.insertACCompetitor(entry), sheets.at(1));
            }
            QVERIFY(writing.commit());
        }
        // Boxes from before the foreign write are dropped, so only the report of the gone record
        // is counted.
        environment().clearBoxes();
        QList<int> teams;
        QString exported;
        if (action == "teams") {
            QVERIFY(overview->selectedTeams(teams));
            QCOMPARE(teams, QList<int>{team});
        } else if (action == "export") {
            exported = exportedText();
            // The export names a single sheet by its rider.
            QVERIFY2(exported.contains("Norda"), qPrintable(exported));
            // Jan Nordc is the rider of the foreign sheet, which must not appear.
            QVERIFY(!exported.contains("Nordc"));
        } else if (action == "print") {
            // The print preview opens modally; the timer rejects it so previewAll returns.
            QTimer::singleShot(0, [] {
                if (auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    preview->reject();
            });
            overview->previewAll();
        } else {
            overview->getExport(false);
        }
        if (action != "teams") {
            QCOMPARE(overview->entries().size(), 1);
            QCOMPARE(overview->entries().first().id, sheets.at(0));
        }
        // Exactly one box says that another program changed the file, and it ends with the name of
        // the record that is gone.
        const QStringList told =
            environment().boxReadings().filter("Ein anderes Programm hat die Datei inzwischen");
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().endsWith(action == "teams"         ? "RV Nord 2"
                                      : action == "team sheets" ? "Vierer Zwei"
                                                                : "Kür Zwei"));
    }

    void theFormOfAPastCompetitionIsNotPrinted()
    {
        const int sheet = storeSingle("Kür", nordRiders.at(0));
        build();
        setCompetition(QDate(2017, 5, 1), "Vorbei", "Halle");
        check(tab(0), {sheet});
        // The form output, OUTPUT_MELDUNG, refuses a past competition, while the score sheets
        // output still exports the same sheet.
        setOutput(OrvoMainWindow::OUTPUT_MELDUNG);
        overview->previewAll();
        QVERIFY(overview->entries().isEmpty());
        QCOMPARE(environment().boxTexts().last(),
                 QString("Das Wettkampfdatum liegt in der Vergangenheit!"));
        setOutput(OrvoMainWindow::OUTPUT_WERTUNGSBOGEN);
        overview->getExport(false);
        QCOMPARE(overview->entries().size(), 1);
    }

    void thePreviewFollowsTheOutputType_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("pages");
        // Score sheets print portrait with a page per sheet, training sheets landscape, and the
        // form on one portrait page for both sheets.
        QTest::newRow("score sheets") << 1 << false << 2;
        QTest::newRow("training sheets") << 2 << true << 2;
        QTest::newRow("form") << 4 << false << 1;
    }

    void thePreviewFollowsTheOutputType()
    {
        QFETCH(int, typ);
        QFETCH(bool, landscape);
        QFETCH(int, pages);
        check_two_sheets();
        setOutput(typ);
        overview->getExport(false);
        QCOMPARE(overview->entries().size(), 2);
        const QString file = folder.filePath(QString("preview%1.pdf").arg(typ));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // printPreview sets the printer's orientation and writes the PDF whose pages are counted.
        overview->printPreview(&printer);
        QCOMPARE(printer.pageLayout().orientation() == QPageLayout::Landscape, landscape);
        QCOMPARE(PdfFile(file).pageCount(), pages);
    }

    void exportsWriteTheirFiles_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("native") << int(DataExchange::FormatXml) << "m.xml" << QByteArray("<?xml");
        QTest::newRow("compressed")
            << int(DataExchange::FormatCompressedXml) << "m.xqz" << QByteArray();
        QTest::newRow("federation")
            << int(DataExchange::FormatKurasXml) << "k.xml" << QByteArray("<?xml");
        QTest::newRow("pdf") << int(DataExchange::FormatPdf) << "m.pdf" << QByteArray("%PDF");
    }

    void exportsWriteTheirFiles()
    {
        QFETCH(int, format);
        QFETCH(QString, file);
        QFETCH(QByteArray, start);
        // Without completeClub the federation format refuses, as aRefusedEntryKeepsAnExistingFile
        // shows.
        completeClub();
        check_two_sheets();
        const QString path = folder.filePath(file);
        answerFileDialog(DataExchange::EXTERNAL_FORMAT(format), path);
        overview->slotExport();
        // exportFile equals the path only after a successful export; on failure the boxes are
        // printed.
        QVERIFY2(overview->exportFile() == path, qPrintable(environment().boxTexts().join("\n")));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.size() > 0);
        QVERIFY(written.readAll().startsWith(start));
        if (format == DataExchange::FormatPdf) {
            const PdfFile pdf(path);
            // Three pages: the form first and, on the third, a score sheet.
            QCOMPARE(pdf.pageCount(), 3);
            if (PdfFile::hasTextTool())
                QCOMPARE(pdf.pageWith("Meldebogen"), 1);
            // "10012345601" is the licence completeClub gives the second rider (i = 1).
            QCOMPARE(pdf.pageWith("10012345601"), 1);
            QVERIFY(pdf.pageTexts().at(2).contains("WERTUNGSBOGEN"));
        }
    }

    void aRefusedEntryKeepsAnExistingFile()
    {
        check_two_sheets();
        const QString path = folder.filePath("alt.xml");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alt");
        old.close();
        // Without a contact person the federation format refuses the entries.
        answerFileDialog(DataExchange::FormatKurasXml, path);
        overview->slotExport();
        QVERIFY(overview->exportFile().isEmpty());
        QVERIFY(environment().boxTexts().join("\n").contains("Der Export ist fehlgeschlagen!"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The refused export left the old content "alt" untouched.
        QCOMPARE(old.readAll(), QByteArray("alt"));
    }

    void theMailCarriesTheExportedFile()
    {
        LinkCapture capture;
        const QString path = mailTwoSheets();
        QCOMPARE(capture.links().size(), 1);
        const QByteArray link = capture.links().first().toEncoded();
        // The subject is built from "email Meldung", the competition Pokal and the club RV Nord,
        // and the body follows.
        QVERIFY(link.startsWith("mailto:?subject=email%20MeldungPokalRV%20Nord&body=Sehr"));
        // The attachment's path is percent-encoded with "/" and ":" left as they are.
        QVERIFY(link.endsWith("&attachment=" + QUrl::toPercentEncoding(path, "/:")));
        QCOMPARE(environment().boxes().last().title, QString("email Anhang"));
    }

    void aMailProgramThatDoesNotStartIsToldWithTheFile()
    {
        LinkCapture capture;
        // The capture refuses to open the link, as a mail program that does not start would.
        capture.refuse();
        const QString path = mailTwoSheets();
        QVERIFY(QFileInfo::exists(path));
        const OrvoMessageBox::Shown told = environment().boxes().last();
        QCOMPARE(told.icon, QMessageBox::Warning);
        QVERIFY(told.text.startsWith("Das email-Programm konnte nicht gestartet werden."));
        // The path appears HTML-escaped in bold, and the exported file stays on disk.
        QVERIFY(told.text.contains("<b>" + path.toHtmlEscaped() + "</b>"));
    }

    void aPdfThatCannotBeWrittenIsToldAndSendsNoMail()
    {
        check_two_sheets();
        // The folder "fehlt" is never created, so the PDF cannot be written.
        const QString path = folder.filePath("fehlt/m.pdf");
        LinkCapture capture;
        answerFileDialog(DataExchange::FormatPdf, path);
        overview->slotEmail();
        QVERIFY(overview->exportFile().isEmpty());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(environment().boxTexts().last().startsWith("Die PDF Datei"));
        QVERIFY(capture.links().isEmpty());
    }

    void aCancelledExportSendsNoMail()
    {
        check_two_sheets();
        LinkCapture capture;
        // FormatUnknown makes the file dialog reject, and cancelling shows no box.
        answerFileDialog(DataExchange::FormatUnknown, QString());
        environment().clearBoxes();
        overview->slotEmail();
        QVERIFY(capture.links().isEmpty());
        QVERIFY(environment().boxes().isEmpty());
    }

private:
    // Mails the registration of two sheets as an XML file to the link
    // capture of the caller; returns the file's path.
    QString mailTwoSheets()
    {
        check_two_sheets();
        const QString path = folder.filePath("mail.xml");
        // The separator and the attachment prefix used in the mail link are set here.
        QSettings().setValue("MailSeparator", ",");
        QSettings().setValue("MailAttach", "attachment=");
        answerFileDialog(DataExchange::FormatXml, path);
        overview->slotEmail();
        return path;
    }

    // This also calls build, so a function using it must not build the overview itself.
    void check_two_sheets()
    {
        const int one = storeSingle("Kür Eins", nordRiders.at(0));
        const int two = storeSingle("Kür Zwei", nordRiders.at(1));
        build();
        check(tab(0), {one, two});
    }
    // The club with its contact person and the competition, by the id.
    int storeLongNames()
    {
        Club club;
        db().getClubById(club, unsigned(nord));
        club.Name("Radsportverein Musterstadt Kunstradabteilung 1905 e.V. Oberwiesenfeld-Süd");
        club.contact.setName("Erika Beispielfrau");
        club.contact.setEmail("erika.beispielfrau@example.org");
        club.contact.setStreet("Lange Straße 12");
        club.contact.setCode("12345");
        club.contact.setCity("Musterstadt");
        db().updateClub(club);
        Competition competition;
        competition.date = QDate(2017, 6, 10);
        competition.name = "Offene Bezirksmeisterschaften im Kunstradsport und Einradfahren der "
                           "Schüler und Junioren in Baden";
        return db().insertWettkampf(competition);
    }
    // Gives the club the nation GER and the contact name, then writes it back.
    void setContact(int clubId, const QString& name)
    {
        Club club;
        QVERIFY(db().getClubById(club, unsigned(clubId)));
        club.nation = "GER";
        club.contact.setName(name);
        QVERIFY(db().updateClub(club));
    }
    void completeClub()
    {
        Club club;
        QVERIFY(db().getClubById(club, unsigned(nord)));
        club.nation = "GER";
        club.contact.setName("Karl Kontakt");
        club.contact.setEmail("karl@nord.de");
        QVERIFY(db().updateClub(club));
        for (int i = 0; i < nordRiders.size(); ++i) {
            Athlete rider;
            QVERIFY(db().getAthleteById(rider, unsigned(nordRiders.at(i))));
            // arg(i, 2, 10, '0') pads to two digits: the riders get the licences 10012345600 to
            // 10012345603.
            rider.licence().setLicence(QString("100123456%1").arg(i, 2, 10, QChar('0')));
            QVERIFY(db().updateAthlete(rider));
        }
    }
};

QTEST_MAIN(TestOrvoMainWindow)
#include "tst_OrvoMainWindow.moc"
