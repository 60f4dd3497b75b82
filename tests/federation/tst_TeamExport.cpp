/*
 * Checks the TeamExport dialog, which writes a team registration file for chosen stored teams of
 * one club. init builds a new fixture database with two clubs, eight athletes and four teams.
 * Tests construct the dialog with team ids and a club id, fill its fields through fill, and accept
 * it with done(Accepted). The results are read from the written file, the recorded message boxes
 * and the dialog's result. Other tests cover the file chooser, the discipline tables and the
 * printed preview.
 */
#include "federation/TeamExport.h"
#include "support/FederationFixture.h"

#include "exchange/DateiDialog.h"
#include "storage/OrvoBaseText.h"
#include "support/DialogCloser.h"
#include "support/HostileMarkup.h"
#include "support/PdfFile.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTest>

namespace {
// A team export whose file chooser is looked at by the test.
class ScriptedTeamExport : public TeamExport
{
public:
    using TeamExport::TeamExport;
    // Recorded by runFileChooser for fileChooser to inspect.
    QList<QUrl> places;
    QString suffix;

protected:
    // Replaces running the real chooser: it records the sidebar places and the default suffix,
    // selects teams.xml in the home folder and reports acceptance, so no window appears.
    bool runFileChooser(QFileDialog& chooser) override
    {
        places = chooser.sidebarUrls();
        suffix = chooser.defaultSuffix();
        chooser.selectFile(QDir::homePath() + "/teams.xml");
        return true;
    }
};
} // namespace

class tst_TeamExport : public QObject
{
    Q_OBJECT

private:
    // Fills the dialog's fields as the user would.
    static void fill(TeamExport& dialog, const QString& path, const QString& federation = "Bayern",
                     const QString& district = "Mittelfranken", int yearIndex = 0)
    {
        // Relies on the order of the dialog's children: the first combo is the federation and the
        // second the year; the first line edit is the district and the second the target path.
        const auto lines = dialog.findChildren<QLineEdit*>();
        const auto combos = dialog.findChildren<QComboBox*>();
        combos.at(0)->setCurrentText(federation);
        // With the environment date of 1 March 2026, index 1 is the following year:
        // previewIsPrinted finds "Team Anmeldung 2027" in the printout.
        combos.at(1)->setCurrentIndex(yearIndex);
        lines.at(0)->setText(district);
        lines.at(1)->setText(path);
    }

    // Stores an athlete born on 7 June of birthYear with nation GER in the given club; init uses
    // it for the athletes of RSV Süd.
    int athleteOf(int club, const QString& name, int birthYear, const QString& licence,
                  GESCHLECHT gender = 2)
    {
        Athlete athlete;
        athlete.setName(name);
        athlete.setClub(club);
        athlete.setBirthday(QDate(birthYear, 6, 7));
        athlete.setGender(gender);
        athlete.setNation("GER");
        athlete.licence().setLicence(licence);
        return fixture->db.insertAthlete(athlete);
    }

    // Every stored team gets age class 7, and the returned id is what the dialog is later given.
    int storeTeam(DISZIPLINART kind, GESCHLECHT gender, const QList<int>& regulars,
                  const QList<int>& substitutes, const QString& name)
    {
        ACTeamData team;
        team.discipline = kind;
        team.gender = gender;
        team.ageClass = 7;
        team.regulars = regulars;
        team.substitutes = substitutes;
        team.setName(name);
        return fixture->db.insertTeam(team);
    }

    // The fixed date makes ages and the year choices the same on every run.
    TestEnvironment environment{QDate(2026, 3, 1)};
    std::unique_ptr<FederationFixture> fixture;
    // Team ids stored by init, new for every test.
    int pair = 0;
    int four = 0;
    int single = 0;
    int youngPair = 0;

private slots:
    // The club contact is changed so that the golden file holds these exact values: an e-mail of
    // 51 x characters before the domain and an empty phone.
    void init()
    {
        environment.clearBoxes();
        fixture = std::make_unique<FederationFixture>();
        QVERIFY(fixture->isReady());
        Club club;
        QVERIFY(fixture->db.getClubById(club, fixture->clubId));
        club.contact.setCode("1234567");
        club.contact.setPhone(QString());
        club.contact.setEmail(QString(51, 'x') + "@nordst.de");
        QVERIFY(fixture->db.updateClub(club));
        Club sued;
        sued.Name("RSV Süd");
        const int suedId = fixture->db.insertClub(sued);
        const int anna = fixture->addAthlete("Anna Alt", 2000, "10011111111", 2);
        const int berta = fixture->addAthlete("Berta Bauer", 2001, "10022222222", 2);
        const int clara = fixture->addAthlete("Clara Christ", 2002, "10033333333", 2);
        const int dora = athleteOf(suedId, "Dora Dach", 1999, "10044444444");
        const int emma = athleteOf(suedId, "Emma Eck", 1998, "10055555555");
        const int fritz = fixture->addAthlete("Fritz Frei", 2000, "10066666666", 1);
        const int gina = fixture->addAthlete("Gina Jung", 2008, "10077777777", 2);
        const int hanna = fixture->addAthlete("Hanna Jung", 2008, "10088888888", 2);
        // The pair's name runs to 75 characters. The four is a combined team, with two athletes
        // from each club and Clara as substitute. youngPair's name contains markup characters.
        pair = storeTeam(2, 2, {anna, berta}, {}, "Paar " + QString(70, 'N'));
        four = storeTeam(4, 2, {anna, berta, dora, emma}, {clara}, "Vierer SG");
        single = storeTeam(1, 1, {fritz}, {}, "Fritz");
        youngPair = storeTeam(2, 2, {gina, hanna}, {}, "Junge <Paar>");
        QVERIFY(youngPair > 0);
    }
    // Dropping the fixture after each test means every test starts from a new database.
    void cleanup() { fixture.reset(); }

    // The written file must match the golden file character for character, with teams given in the
    // order pair, single, four.
    void goldenFile()
    {
        QList<int> ids{pair, single, four};
        TeamExport dialog(nullptr, fixture->db, &fixture->ruleset, ids, fixture->clubId);
        const QString target = fixture->filePath("teams.xml");
        fill(dialog, target);
        dialog.done(QDialog::Accepted);
        QCOMPARE(environment.lastBoxText(), QString());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QFile golden(QStringLiteral(TEST_DATA_DIR "/teammeldung_golden.xml"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(TestFolder::readFile(target)),
                 QString::fromUtf8(golden.readAll()));
    }

    // A selection of single starters still writes the responsible contact but no Team element.
    void singlesOnlyGiveNoTeam()
    {
        QList<int> ids{single};
        TeamExport dialog(nullptr, fixture->db, &fixture->ruleset, ids, fixture->clubId);
        const QString target = fixture->filePath("singles.xml");
        fill(dialog, target);
        dialog.done(QDialog::Accepted);
        const QString written = QString::fromUtf8(TestFolder::readFile(target));
        QVERIFY(written.contains("<Verantwortlich>"));
        QVERIFY(!written.contains("<Team>"));
    }

    // With no teams the dialog offers only Cancel and no fields, and accepting it shows no box.
    void emptySelectionOnlyCancels()
    {
        QList<int> none;
        TeamExport dialog(nullptr, fixture->db, &fixture->ruleset, none, fixture->clubId);
        const auto buttons = dialog.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), OrvoBaseText::text(OrvoBaseText::Cancel));
        QVERIFY(dialog.findChildren<QLineEdit*>().isEmpty());
        dialog.done(QDialog::Accepted);
        QVERIFY(environment.boxes().isEmpty());
    }

    // With nothing filled in, both missing values are listed in one box titled Teamexport, and the
    // dialog is not accepted.
    void missingFileAndFederation()
    {
        QList<int> ids{pair};
        TeamExport dialog(nullptr, fixture->db, &fixture->ruleset, ids, fixture->clubId);
        dialog.done(QDialog::Accepted);
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(environment.lastBoxText(),
                 QString("keine Datei ausgewählt<br>kein Landesverband "
                         "ausgewählt<br><br>Bitte tragen Sie die Werte noch ein!"));
        QCOMPARE(environment.boxes().last().title, QString("Teamexport"));
    }

    // refusal names the setup that refusalsKeepTheTarget applies; message is a part of the box
    // text. The "young" row's empty message is contained in any text, so it checks only that a
    // critical box appears and the target is kept. In the "next year" row the team name appears
    // escaped.
    void refusalsKeepTheTarget_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("message");
        QTest::newRow("combined team without district")
            << "district"
            << "Für Startgemeinschaften ist der <b>Bezirk</b> erforderlich!";
        QTest::newRow("contact without e-mail") << "email"
                                                << "<b>email Adresse</b>";
        QTest::newRow("team of no gender") << "gender"
                                           << "Dem Team <b>Vierer SG</b> ist noch keine "
                                              "Altersklasse zugiewesen!";
        QTest::newRow("team not stored")
            << "team"
            << "Das Team konnte nicht in der Datenbank gefunden werden!";
        QTest::newRow("club not stored") << "club"
                                         << "failed to get verein";
        QTest::newRow("too young this year") << "young"
                                             << "";
        QTest::newRow("no age class today") << "next year"
                                            << "Dem Team <b>Junge &lt;Paar&gt;</b>";
    }
    // The target gets "old content" before the export, so the last check shows that a refused
    // export leaves an existing file untouched. The id 9999 names no stored team or club.
    void refusalsKeepTheTarget()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, message);
        QList<int> ids{pair, four};
        int clubId = fixture->clubId;
        QString district = "Mittelfranken";
        int yearIndex = 0;
        if (refusal == "district")
            district.clear();
        if (refusal == "email") {
            Club club;
            fixture->db.getClubById(club, clubId);
            club.contact.setEmail(QString());
            fixture->db.updateClub(club);
        }
        if (refusal == "gender") {
            ACTeamData team;
            ACTeamData::getTeamById(fixture->db, team, four);
            team.gender = 3;
            QVERIFY(fixture->db.updateTeam(team));
        }
        if (refusal == "team")
            ids << 9999;
        if (refusal == "club")
            clubId = 9999;
        if (refusal == "young" || refusal == "next year")
            ids = {youngPair};
        if (refusal == "next year")
            yearIndex = 1;
        const QString target = fixture->filePath("kept.xml");
        QVERIFY(TestFolder::writeFile(target, "old content\n"));
        TeamExport dialog(nullptr, fixture->db, &fixture->ruleset, ids, clubId);
        fill(dialog, target, "Bayern", district, yearIndex);
        dialog.done(QDialog::Accepted);
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(environment.boxes().size(), 1);
        QCOMPARE(environment.boxes().last().icon, QMessageBox::Critical);
        QVERIFY2(environment.lastBoxText().contains(message),
                 qPrintable(environment.lastBoxText()));
        QCOMPARE(TestFolder::readFile(target), QByteArray("old content\n"));
    }

    // The missing folder makes the file impossible to create, and the box must give a reason after
    // the fixed prefix.
    void unwritableTarget()
    {
        QList<int> ids{pair};
        TeamExport dialog(nullptr, fixture->db, &fixture->ruleset, ids, fixture->clubId);
        fill(dialog, fixture->filePath("missing/teams.xml"));
        dialog.done(QDialog::Accepted);
        QCOMPARE(dialog.result(), 0);
        QVERIFY(environment.lastBoxText().startsWith("Die Datei kann nicht angelegt werden: "));
        QVERIFY(environment.lastBoxText().size() >
                QString("Die Datei kann nicht angelegt werden: ").size());
    }

    // The refusal reads as Qt's own message, whatever the target's name holds.
    void unwritableTargetReadsAsQtTellsIt_data() { HostileMarkup::addNameRows(); }

    // HostileMarkup supplies folder names. The probe confirms the target cannot be opened and
    // provides Qt's error text, which the box must show unchanged; the box must not load a
    // picture.
    void unwritableTargetReadsAsQtTellsIt()
    {
        QFETCH(QString, name);
        const HostileMarkup hostile;
        const QString target = fixture->filePath(name + "/teams.xml");
        QSaveFile probe(target);
        QVERIFY(!probe.open(QIODevice::WriteOnly));
        QList<int> ids{pair};
        TeamExport dialog(nullptr, fixture->db, &fixture->ruleset, ids, fixture->clubId);
        fill(dialog, target);
        dialog.done(QDialog::Accepted);
        const OrvoMessageBox::Shown box = environment.boxes().value(0);
        QCOMPARE(box.reading(), "Die Datei kann nicht angelegt werden: " + probe.errorString());
        QVERIFY(!HostileMarkup::labelLoadsPicture(box.text, box.format));
    }

    // The team table has the same count and numbers as kurasDisciplines, but 14 of its names
    // differ; there are 19 federation names.
    void disciplineNames()
    {
        const QList<KurasDiscipline>& rows = TeamExport::teamDisciplines();
        QCOMPARE(rows.size(), kurasDisciplineCount);
        int own = 0;
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i).number, kurasDisciplines[i].number);
            if (rows.at(i).nameText() != kurasDisciplines[i].nameText())
                ++own;
        }
        QCOMPARE(own, 14);
        QCOMPARE(rows.at(20).nameText(), QString("4er Einradsport Juniorinnen"));
        QCOMPARE(rows.at(7).nameText(), QString("6er Kunstradsport Elite offen"));
        QCOMPARE(TeamExport::landesverbandNames.size(), 19);
    }

    // BrowseFile puts the chosen file into the path field; the chooser offers xml as suffix and
    // the default data folder among its places.
    void fileChooser()
    {
        QList<int> ids{pair};
        ScriptedTeamExport dialog(nullptr, fixture->db, &fixture->ruleset, ids, fixture->clubId);
        dialog.BrowseFile();
        QCOMPARE(dialog.findChildren<QLineEdit*>().at(1)->text(), QDir::homePath() + "/teams.xml");
        QCOMPARE(dialog.suffix, QString("xml"));
        QVERIFY(dialog.places.contains(
            QUrl::fromLocalFile(QDir::cleanPath(DateiDialog::defaultPath()))));
    }

    // DialogCloser closes the preview and the look callback reads its page count first. One close
    // shows that the preview ran once as a dialog.
    void previewRunsModally()
    {
        QList<int> ids{pair};
        TeamExport dialog(nullptr, fixture->db, &fixture->ruleset, ids, fixture->clubId);
        DialogCloser closer(false);
        int pages = 0;
        closer.setLook([&pages](QDialog& preview) {
            pages = preview.findChild<QPrintPreviewWidget*>()->pageCount();
        });
        dialog.preview();
        QCOMPARE(closer.closedCount(), 1);
        QVERIFY(pages > 0);
        QVERIFY(environment.boxes().isEmpty());
    }

    // Prints the preview to a PDF. The club name has markup characters, and year index 1 gives the
    // title year 2027. The page count is checked before the skip because it needs no external
    // tool.
    void previewIsPrinted()
    {
        Club club;
        fixture->db.getClubById(club, fixture->clubId);
        club.Name("Rad <Nord>");
        fixture->db.updateClub(club);
        QList<int> ids{four, single, youngPair};
        TeamExport dialog(nullptr, fixture->db, &fixture->ruleset, ids, fixture->clubId);
        fill(dialog, QString(), "Bayern", "Mittelfranken", 1);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = fixture->filePath("preview.pdf");
        printer.setOutputFileName(pdf);
        dialog.printPreview(&printer);
        QVERIFY(environment.boxes().isEmpty());
        QCOMPARE(PdfFile(pdf).pageCount(), 1);
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        const QString text = PdfFile(pdf).pageTexts().value(0);
        QVERIFY2(text.contains("Team Anmeldung 2027"), qPrintable(text));
        QVERIFY(text.contains("Rad <Nord>"));
        QVERIFY(text.contains("Junge <Paar>"));
        // A substitute is printed in parentheses, and a combined team is marked as
        // Startgemeinschaft.
        QVERIFY(text.contains("(Clara Christ)"));
        QVERIFY(text.contains("4er Kunstradsport Elite Frauen"));
        QVERIFY(text.contains("(Startgemeinschaft)"));
        QVERIFY(text.contains("unbekannt"));
    }
};

QTEST_MAIN(tst_TeamExport)
#include "tst_TeamExport.moc"
