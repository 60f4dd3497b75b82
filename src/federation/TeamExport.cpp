/*
 * Builds the dialog that writes a club's selected teams into the federation's team registration
 * XML, or previews the same registration for printing. The constructor shows a hint or a form,
 * depending on whether team ids were given. done() checks the form and calls doExport. doExport
 * writes the header (schema, version, registering club and contact), then one Team element per
 * team through addTeam and addAthletes, and saves the file only after every team succeeded.
 * printPreview walks the same teams through loadValid and renders them as HTML with teamHtml and
 * athleteRow. Both paths skip teams of discipline 1 and find a team's category in teamDisciplines.
 */
#include "federation/TeamExport.h"

#include "exchange/DateiDialog.h"
#include "exchange/ZipCodec.h"
#include "federation/FederationXml.h"
#include "printing/OrvoDocPrinter.h"
#include "printing/PrintPreview.h"
#include "registration/ACTeam.h"
#include "registration/MeldeListeDB.h"
#include "storage/Icon.h"
#include "storage/OrvoBaseText.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "widgets/MenuBarText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>

const char* const TeamExport::schemaLocationKey = "TEAMMELDUNG_SCHEMA";
const char* const TeamExport::defaultSchemaLocation =
    "https://www.tarv-software.org/xml/bdr/teammeldung.xsd";

// The empty first entry is the combo box's initial choice, so done() refuses to export until the
// user picks a real federation.
const QStringList TeamExport::landesverbandNames{QString(),
                                                 QStringLiteral("Baden"),
                                                 QStringLiteral("Bayern"),
                                                 QStringLiteral("Berlin"),
                                                 QStringLiteral("Brandenburg"),
                                                 QStringLiteral("Bremen"),
                                                 QStringLiteral("Hamburg"),
                                                 QStringLiteral("Hessen"),
                                                 QStringLiteral("Mecklenburg-Vorpommern"),
                                                 QStringLiteral("Niedersachsen"),
                                                 QStringLiteral("Nordrhein-Westfalen"),
                                                 QStringLiteral("Rheinland-Pfalz"),
                                                 QStringLiteral("Saarland"),
                                                 QStringLiteral("Sachsen"),
                                                 QStringLiteral("Sachsen-Anhalt"),
                                                 QStringLiteral("Schleswig-Holstein"),
                                                 QStringLiteral("Thüringen"),
                                                 QStringLiteral("Württemberg"),
                                                 QStringLiteral("Sonstige")};

namespace {
// Where the team registration names a category otherwise than the
// registration file, by the federation's number.
struct OwnName
{
    int number;
    const char* name;
};
// Several numbers may share one name, as 37, 39 and 41 do; a number not listed here keeps its name
// from kurasDisciplines.
const OwnName ownNames[] = {
    {7, "6er Kunstradsport Elite offen"},    {9, "4er Einradsport Elite offen"},
    {12, "6er Einradsport Elite offen"},     {20, "6er Kunstradsport Junioren offen"},
    {21, "4er Einradsport Juniorinnen"},     {23, "6er Einradsport Junioren offen"},
    {37, "2er Kunstradsport Schüler offen"}, {38, "2er Kunstradsport Schülerinnen"},
    {39, "2er Kunstradsport Schüler offen"}, {40, "2er Kunstradsport Schülerinnen"},
    {41, "2er Kunstradsport Schüler offen"}, {42, "2er Kunstradsport Schülerinnen"},
    {46, "6er Kunstradsport Schüler offen"}, {50, "6er Einradsport Schüler offen"}};

// Used as the window title and as the caption of every warning and refusal box.
const QString title = QStringLiteral("Teamexport");

QString dateText(const QDate& date)
{
    // An invalid date yields an empty string; a valid one such as 3 March 2008 gives "2008-03-03".
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
} // namespace

const QList<KurasDiscipline>& TeamExport::teamDisciplines()
{
    // The lambda runs once, on the first call; later calls return the same list, so pointers into
    // it, as discipline() returns them, stay valid for the program's run.
    static const QList<KurasDiscipline> table = [] {
        QList<KurasDiscipline> rows;
        // row is a copy, so renaming it leaves kurasDisciplines unchanged; every row is kept in
        // its order, renamed or not.
        for (KurasDiscipline row : kurasDisciplines) {
            for (const OwnName& own : ownNames) {
                // Should a number appear twice in ownNames, the later name wins, since the inner
                // loop does not stop at a match.
                if (own.number == row.number)
                    row.name = own.name;
            }
            rows << row;
        }
        return rows;
    }();
    return table;
}

TeamExport::TeamExport(QWidget* parent, MeldeListeDB& db, ReglementDB* ruleset, QList<int>& teamIds,
                       int clubId)
    : QDialog(parent), db(db), ruleset(ruleset), teamIds(teamIds), clubId(clubId)
{
    setWindowTitle(title);
    // Built with this as parent, the layout becomes the dialog's own, which buildHint and
    // buildForm reach through layout().
    new QVBoxLayout(this);
    // With no teams only the hint is built and every form widget stays null; done(), kindText,
    // year and printPreview check for that.
    if (teamIds.isEmpty())
        buildHint();
    else
        buildForm();
}

void TeamExport::buildHint()
{
    layout()->addWidget(
        new QLabel(tr("<html>Bitte wählen Sie vorher die zu exportierenden Teams aus!"), this));
    // Equal stretches on both sides centre the single Cancel button.
    auto* row = new QHBoxLayout;
    row->addStretch(10);
    auto* cancel = new QPushButton(OrvoBaseText::text(OrvoBaseText::Cancel), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
    row->addStretch(10);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void TeamExport::buildForm()
{
    auto* main = static_cast<QVBoxLayout*>(layout());
    main->addWidget(new QLabel(tr("<html>Bitte wählen Sie noch die nötigen Informationen aus<br>"
                                  "und führen dann den Export durch.<br>"),
                               this));
    auto* form = new QFormLayout;
    main->addLayout(form);

    kind = new QButtonGroup(this);
    auto* kindRow = new QHBoxLayout;
    for (const QString& text : {QStringLiteral("Anmeldung"), QStringLiteral("Abmeldung")}) {
        auto* button = new QRadioButton(text, this);
        kind->addButton(button);
        kindRow->addWidget(button);
    }
    // Anmeldung starts checked and the group is exclusive, so kindText never meets a null
    // checkedButton once the form exists.
    kind->buttons().first()->setChecked(true);
    form->addRow(new QLabel(this), kindRow);

    federation = new QComboBox(this);
    federation->addItems(landesverbandNames);
    form->addRow(tr("Landesverband:"), federation);

    district = new QLineEdit(this);
    district->setToolTip(tr("Der Bezirk ist bei Startgemeinschaften erforderlich"));
    form->addRow(tr("Bezirk:"), district);

    yearChoice = new QComboBox(this);
    const int thisYear = OrvoClock::today().year();
    // The current year is the first item and so the preselected one; the next year is the only
    // other choice.
    yearChoice->addItems({QString::number(thisYear), QString::number(thisYear + 1)});
    form->addRow(tr("Wettkampfjahr:"), yearChoice);

    auto* fileRow = new QHBoxLayout;
    fileRow->setContentsMargins(0, 0, 0, 0);
    file = new QLineEdit(this);
    fileRow->addWidget(file);
    auto* browse = new QPushButton(OrvoBaseText::text(OrvoBaseText::Browse), this);
    connect(browse, &QPushButton::clicked, this, &TeamExport::BrowseFile);
    fileRow->addWidget(browse);
    form->addRow(MenuBarText::text(0) + QLatin1Char(':'), fileRow);

    main->addSpacing(10);
    main->addWidget(new QLabel(QStringLiteral(" "), this));
    auto* buttons = new QHBoxLayout;
    auto* previewButton = new QPushButton(Icon::createIcon(Icon::DocumentPrintPreview),
                                          OrvoBaseText::text(OrvoBaseText::PrintPreview), this);
    connect(previewButton, &QPushButton::clicked, this, &TeamExport::preview);
    buttons->addWidget(previewButton);
    buttons->addStretch(10);
    auto* ok = new QPushButton(OrvoBaseText::text(OrvoBaseText::Ok), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    auto* cancel = new QPushButton(OrvoBaseText::text(OrvoBaseText::Cancel), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    main->addLayout(buttons);
}

QString TeamExport::kindText() const
{
    // Without the form there is no group, and an empty kind goes into the preview heading.
    return kind ? kind->checkedButton()->text() : QString();
}

int TeamExport::year() const
{
    // Without the form the clock's year is used, so loadValid and the heading still get a year.
    return yearChoice ? yearChoice->currentText().toInt() : OrvoClock::today().year();
}

void TeamExport::BrowseFile()
{
    // A relative name typed into the field is resolved against the working directory to give the
    // chooser its start.
    const QString start = QDir::current().absoluteFilePath(file->text());
    QFileDialog chooser(this, tr("Auswahl der Exportdatei"), start,
                        QStringLiteral("BDR Teammeldung (*.XML *.xml);;Alle Dateien (*)"));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setViewMode(QFileDialog::List);
    chooser.setDefaultSuffix(QStringLiteral("xml"));
    // The sidebar offers the start file's folder, DateiDialog's default path, a file-scheme entry
    // and /media.
    chooser.setSidebarUrls({QUrl::fromLocalFile(QFileInfo(start).absolutePath()),
                            QUrl::fromLocalFile(DateiDialog::defaultPath()),
                            QUrl(QStringLiteral("file:")), QUrl::fromLocalFile("/media")});
    // The field changes only when the user accepted a file; a cancelled chooser keeps the earlier
    // text.
    if (runFileChooser(chooser) && !chooser.selectedFiles().isEmpty())
        file->setText(chooser.selectedFiles().first());
}

// Being virtual, this can be overridden to decide the outcome without running the chooser's event
// loop.
bool TeamExport::runFileChooser(QFileDialog& chooser)
{
    return chooser.exec() == QDialog::Accepted;
}

void TeamExport::done(int r)
{
    // Without teams the dialog holds only its hint and closes either way.
    if (r != QDialog::Accepted || !file) {
        QDialog::done(r);
        return;
    }
    // Both checks run before any return, so one warning lists every missing value; no file and no
    // federation give two lines.
    QString message;
    if (file->text().isEmpty())
        message += tr("keine Datei ausgewählt") + QStringLiteral("<br>");
    if (federation->currentText().isEmpty())
        message += tr("kein Landesverband ausgewählt") + QStringLiteral("<br>");
    if (!message.isEmpty()) {
        OrvoMessageBox::ask(this, QMessageBox::Warning, title,
                            message + QStringLiteral("<br>") +
                                tr("Bitte tragen Sie die Werte noch ein!"),
                            QMessageBox::Ok);
        // Returning without QDialog::done keeps the dialog open with the user's entries, ready for
        // correction.
        return;
    }
    // doExport has already told the user why it failed, so the dialog simply stays open.
    if (!doExport())
        return;
    qDebug("QDialog::done(r)");
    QDialog::done(r);
    qDebug("QDialog::done(r)");
}

// Returning false lets a caller report and fail in one statement, as in return refuse(...).
bool TeamExport::refuse(const QString& text)
{
    OrvoMessageBox::ask(this, QMessageBox::Critical, title, text, QMessageBox::Ok);
    return false;
}

bool TeamExport::loadValid(ACTeam& team, int id)
{
    if (!team.setData(id))
        return refuse(tr("Das Team konnte nicht in der Datenbank gefunden werden!"));
    // Validity is judged on 1 January of the chosen year across all athletes; the errors are
    // escaped into rich text for the box.
    if (!team.isValid(QDate(year(), 1, 1), TeamBase::ALL_ATHLETES))
        return refuse(asRichText(team.getErrors()));
    return true;
}

const KurasDiscipline* TeamExport::discipline(const ACTeam& team)
{
    // Unlike loadValid, the age class is taken at today's date, not in the chosen year.
    const AK ageClass = team.ageClass(OrvoClock::today(), TeamBase::ALL_ATHLETES);
    // The first row matching age class, discipline kind and gender wins; the pointer refers into
    // the static table of teamDisciplines.
    for (const KurasDiscipline& row : teamDisciplines()) {
        if (row.ageClass == ageClass && row.kind == team.teamData().discipline &&
            row.gender == team.teamData().gender)
            return &row;
    }
    return nullptr;
}

bool TeamExport::doExport()
{
    qDebug("doExport");
    const QString federationText = federation->currentText();
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Teammeldung"));
    document.appendChild(root);
    // The schema address comes from the setting named by schemaLocationKey, with
    // defaultSchemaLocation when that setting is not set.
    FederationXml::setSchema(root,
                             OrvoProps::instance()->getText(QString::fromLatin1(schemaLocationKey),
                                                            defaultSchemaLocation));
    FederationXml::addText(root, QStringLiteral("Hauptversion"), QStringLiteral("1"));
    FederationXml::addText(root, QStringLiteral("Nebenversion"), QStringLiteral("1"));

    Club club;
    // The registering club must exist; its name and the chosen federation head the file.
    if (!db.getClubById(club, unsigned(clubId)))
        return refuse(QStringLiteral("failed to get verein"));
    FederationXml::addText(root, QStringLiteral("VereinMeldung"), club.name(), 40);
    FederationXml::addText(root, QStringLiteral("LandesverbandMeldung"), federationText, 40);
    const Athlete& contact = club.contact;
    // The contact person needs both names and an email; each missing part aborts the export before
    // any team is read.
    if (contact.getFirstname().isEmpty() || contact.getFamilyname().isEmpty())
        return refuse(tr("Das <b>BDR/Kuras XML</b> Meldungsformat verlangt <b>Vor- und "
                         "Nachname</b> des <b>Ansprechpartners</b>.<br>"));
    if (contact.getEmail().isEmpty())
        return refuse(tr("Das <b>BDR/Kuras XML</b> Meldungsformat verlangt die <b>email "
                         "Adresse</b> des <b>Ansprechpartners</b>.<br>"));
    FederationXml::addContact(root, contact);

    // One ACTeam is reused, reloaded through setData for each id.
    ACTeam team(db, ruleset, 0);
    for (int id : qAsConst(teamIds)) {
        if (!loadValid(team, id))
            return false;
        // Teams of discipline 1 are left out of the file, as they are of the preview.
        if (team.teamData().discipline == 1)
            continue;
        // The first team that fails, at loading, validation or in addTeam, aborts everything; the
        // file is saved only after the loop, so this call leaves no partial file.
        if (!addTeam(root, team))
            return false;
    }
    QString error;
    // The whole document is serialised by FederationXml::text and written as UTF-8; the save error
    // is escaped into the message.
    if (!saveFile(file->text(), FederationXml::text(root).toUtf8(), &error))
        return refuse(tr("Die Datei kann nicht angelegt werden: ") + asRichText(error));
    return true;
}

bool TeamExport::addTeam(QDomElement& root, const ACTeam& team)
{
    // The Team element is appended before the checks below; if one refuses, doExport gives up and
    // the document is dropped unsaved.
    QDomElement element = FederationXml::add(root, QStringLiteral("Team"));
    // The same kind, Anmeldung or Abmeldung, is written for every team of one export.
    FederationXml::addText(element, QStringLiteral("Art"), kindText());
    FederationXml::addText(element, QStringLiteral("Sportgemeinschaft"),
                           team.isSG() ? QStringLiteral("ja") : QStringLiteral("nein"));
    // The district is required only for a combined team, and the export stops at the first such
    // team while the field is empty.
    if (team.isSG()) {
        if (district->text().isEmpty())
            return refuse(tr("Für Startgemeinschaften ist der <b>Bezirk</b> erforderlich!<br><br>"
                             "Bitte tragen Sie diesen noch ein.<br>"));
        FederationXml::addText(element, QStringLiteral("Bezirk"), district->text());
    }
    const KurasDiscipline* category = discipline(team);
    if (!category)
        return refuse(tr("Dem Team <b>%1</b> ist noch keine Altersklasse zugiewesen!<br>Bitte "
                         "ergänzen Sie die Daten.")
                          .arg(asRichText(team.teamName(TeamBase::OWN_NAME))));
    FederationXml::addText(element, QStringLiteral("Disziplin"), category->nameText());
    FederationXml::addText(element, QStringLiteral("TeamName"), team.teamName(TeamBase::OWN_NAME),
                           70);
    // The clubs of all athletes are joined with a slash; athletes from clubs A and B give "A/B".
    FederationXml::addText(element, QStringLiteral("VereinTeam"),
                           team.getClubs(TeamBase::ALL_ATHLETES).join(QLatin1Char('/')), 40);
    // Calendar year and regional federation repeat the form's choices in each team.
    FederationXml::addText(element, QStringLiteral("Kalenderjahr"), QString::number(year()));
    FederationXml::addText(element, QStringLiteral("Landesverband"), federation->currentText(), 40);
    addAthletes(element, team);
    return true;
}

void TeamExport::addAthletes(QDomElement& element, const ACTeam& team)
{
    // A single list holds all athletes; its first regulars.size() entries are marked as regulars
    // and the rest are not.
    OrvoDBList<ExpandedAthlete> athletes;
    team.getExpandedAthletes(athletes, TeamBase::ALL_ATHLETES, false);
    const int regulars = team.teamData().regulars.size();
    for (int i = 0; i < athletes.size(); ++i) {
        const ExpandedAthlete& athlete = athletes.at(i);
        QDomElement person = FederationXml::add(element, QStringLiteral("Sportler"));
        // With four regulars and six athletes, indices 0 to 3 get "ja" and 4 and 5 get "nein".
        FederationXml::addText(person, QStringLiteral("Stammsportler"),
                               i < regulars ? QStringLiteral("ja") : QStringLiteral("nein"));
        FederationXml::addText(person, QStringLiteral("Vorname"), athlete.getFirstname(), 30);
        FederationXml::addText(person, QStringLiteral("Nachname"), athlete.getFamilyname(), 30);
        FederationXml::addText(person, QStringLiteral("UCIId"), athlete.licence().text());
        // An invalid birthday is written as an empty Gebdat.
        FederationXml::addText(person, QStringLiteral("Gebdat"), dateText(athlete.getBirthday()));
        FederationXml::addText(person, QStringLiteral("Nation"), athlete.getNation());
        FederationXml::addText(person, QStringLiteral("Verein"), athlete.clubName, 40);
    }
}

void TeamExport::preview()
{
    // The preview dialog has no parent and runs modally; each paint request rebuilds the page
    // through printPreview.
    PrintPreview dialog(nullptr, Qt::WindowFlags());
    connect(&dialog, &PrintPreview::paintRequested, this, &TeamExport::printPreview);
    dialog.exec();
}

// Every text that comes from the database or the user is escaped: a name
// like "Rad & Roll <Nord>" must print as written.
void TeamExport::printPreview(QPrinter* printer)
{
    Club club;
    // The club's name and contact fill the heading; kind, federation and district come from the
    // form and are empty when the dialog shows only its hint.
    db.getClubById(club, unsigned(clubId));
    QString html =
        QStringLiteral("<p align=\"center\"><H1>Team %1   %2</h1><h2>%3<br>%4<br>%5</h2></p><br>")
            .arg(asRichText(kindText()), QString::number(year()), asRichText(club.name()),
                 federation ? asRichText(federation->currentText()) : QString(),
                 district ? asRichText(district->text()) : QString());
    html += QStringLiteral("<table border=\"0\"><tr> <td>Ansprechpartner:&nbsp;&nbsp;</td>"
                           "<td>%1</td></tr>\n<tr><td></td><td>%2</td></tr></table>\n")
                .arg(asRichText(club.contact.Name()), asRichText(club.contact.getEmail()));
    ACTeam team(db, ruleset, 0);
    for (int id : qAsConst(teamIds)) {
        // A team that fails loadValid ends this paint request after its message, before anything
        // is printed.
        if (!loadValid(team, id))
            return;
        // Discipline 1 teams are omitted here just as doExport omits them.
        if (team.teamData().discipline != 1)
            html += teamHtml(team);
    }
    // The HTML is laid out by QTextDocument and handed to OrvoDocPrinter for the printer the
    // preview supplies.
    QTextDocument document;
    document.setHtml(html);
    OrvoDocPrinter().print(printer, &document, nullptr, QString());
}

QString TeamExport::teamHtml(const ACTeam& team) const
{
    // A team without a category still prints, marked "unbekannt", where the export would refuse
    // it.
    const KurasDiscipline* category = discipline(team);
    QString html = QStringLiteral("<br><p><b>%1 &nbsp;&nbsp; %2</b><br>%3\n")
                       .arg(asRichText(team.teamName(TeamBase::OWN_NAME)),
                            team.isSG() ? QStringLiteral("(Startgemeinschaft)") : QString(),
                            category ? category->nameText() : QStringLiteral("unbekannt"));
    html += QStringLiteral("<table border=\"0\" width=\"100%\">");
    OrvoDBList<ExpandedAthlete> athletes;
    // Regulars are listed first, then substitutes, whose names athleteRow puts in parentheses.
    team.getExpandedAthletes(athletes, TeamBase::REGULAR_ATHLETES, false);
    for (const ExpandedAthlete& athlete : qAsConst(athletes))
        html += athleteRow(athlete, true);
    team.getExpandedAthletes(athletes, TeamBase::SUBSTITUTE_ATHLETES, false);
    for (const ExpandedAthlete& athlete : qAsConst(athletes))
        html += athleteRow(athlete, false);
    return html + QStringLiteral("</table></p>\n");
}

// The licence column is wide enough for the eleven digits of a UCI ID: a
// wrapped licence number would read as two numbers.
QString TeamExport::athleteRow(const ExpandedAthlete& athlete, bool regular)
{
    // Only regular rows set column widths; substitute rows carry none of their own.
    const QString row =
        regular ? QStringLiteral("\n<tr><td width=\"5%\"></td><td width=\"30%\">%1</td><td>%2</td>"
                                 "<td width=\"20%\">%3</td><td width=\"10%\">%4</td>"
                                 "</tr>\n")
                : QStringLiteral("\n<tr><td></td><td>(%1)</td><td>%2</td><td>%3</td>"
                                 "<td>%4</td></tr>\n");
    // Only the birth year is shown; an invalid birthday leaves the cell empty.
    return row.arg(asRichText(athlete.Name()), asRichText(athlete.clubName),
                   asRichText(athlete.licence().text()),
                   athlete.getBirthday().toString(QStringLiteral("yyyy")));
}
