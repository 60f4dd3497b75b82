/*
 * Collects every exported sheet into one XML document held in memory and saves it when the
 * exporter is destroyed. The constructor creates the root with its schema attributes, version and
 * date. The first ExportCompetitorSheet call adds the club, competition and contact header through
 * addHeader, and each call appends one Starter. Any refusal clears the document, after which later
 * calls return false at once and nothing is written.
 */
#include "federation/KurasXmlExporter.h"

#include "exchange/ZipCodec.h"
#include "federation/FederationXml.h"
#include "federation/KurasDiscipline.h"
#include "records/UciLicence.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"

#include <QRegularExpression>

// Read in the constructor from the program settings, falling back to defaultSchemaLocation; the
// result becomes the root's schema location attribute.
const char* const KurasXmlExporter::schemaLocationKey = "KURAS_XML_SCHEMA";
const char* const KurasXmlExporter::defaultSchemaLocation =
    "https://www.tarv-software.org/xml/bdr/kunstradmeldung.xsd";

namespace {
const QString xsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

QString dateText(const QDate& date)
{
    // An invalid or null date gives an empty text, so addText leaves the element empty; the
    // importer's yyyy-MM-dd parse of such an element then fails.
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The federation reads points with a decimal point only, whatever separator
// the user chose for the program's own texts.
QString pointsText(const QString& text)
{
    // Copied first because replace changes the string it is called on; "12,50" becomes "12.50".
    QString points = text;
    return points.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString genderText(GESCHLECHT gender)
{
    // Only 1 gives "m" and every other value gives "w", so callers refuse gender 0 before calling
    // this.
    return gender == 1 ? QStringLiteral("m") : QStringLiteral("w");
}
} // namespace

KurasXmlExporter::KurasXmlExporter(const QString& fileName, int sheetCount, int clubId,
                                   QObject* parent)
    : MeldeExporter(fileName, sheetCount, clubId, parent)
{
    // The root is appended before any child, so every later add lands below it.
    root = document.createElement(QStringLiteral("Kunstradmeldung"));
    document.appendChild(root);
    const QString schema = OrvoProps::instance()->getText(QString::fromLatin1(schemaLocationKey),
                                                          defaultSchemaLocation);
    // Uses the same two attribute names as FederationXml, built as start-tag text and parsed back
    // by setRootAttributes.
    setRootAttributes(QStringLiteral("xsi:noNamespaceSchemaLocation=\"%1\" xmlns:xsi=\"%2\" ")
                          .arg(schema, xsiNamespace));
    // The importer's versionToYear maps any main version above 16, this 17 included, to the
    // highest year in its table.
    addText(root, QStringLiteral("Hauptversion"), QStringLiteral("17"));
    addText(root, QStringLiteral("Nebenversion"), QStringLiteral("0"));
    addText(root, QStringLiteral("Meldedatum"), dateText(OrvoClock::today()));
}

KurasXmlExporter::~KurasXmlExporter()
{
    // Saving happens here, so the file appears only when the exporter goes away; a refused
    // document is null and writeFile returns without touching the file.
    writeFile();
}

// The attributes come as in a start tag: pairs of name and quoted value
// separated by white space; anything else is skipped.
void KurasXmlExporter::setRootAttributes(const QString& attributes)
{
    // The constructor's string ends in a blank, which leaves an empty last piece with no '=' that
    // is skipped. A value that itself contains '=' or white space splits into other pieces and is
    // skipped in the same way.
    for (const QString& piece : attributes.split(QRegularExpression(QStringLiteral("\\s+")))) {
        const QStringList parts = piece.split(QLatin1Char('='));
        if (parts.size() == 2)
            root.setAttribute(parts.at(0), QString(parts.at(1)).remove(QLatin1Char('"')));
    }
}

QDomElement KurasXmlExporter::add(QDomElement& parent, const QString& name)
{
    return FederationXml::add(parent, name);
}

QDomElement KurasXmlExporter::addText(QDomElement& parent, const QString& name, const QString& text,
                                      int limit)
{
    return FederationXml::addText(parent, name, text, limit);
}

// A refused sheet drops the whole document: the caller gives up the export,
// and nothing half-done may replace an existing file.
bool KurasXmlExporter::refuse(const QString& text)
{
    message += text;
    // clear() makes the document a null node, which ExportCompetitorSheet and writeFile test; root
    // is cleared too, so no element of the old tree is used afterwards.
    document.clear();
    root.clear();
    return false;
}

bool KurasXmlExporter::ExportWertungsbogen(Wertungsbogen& form)
{
    return exportLegacySheet(form, headerPending);
}

bool KurasXmlExporter::ExportCompetitorSheet(const ACCompetitorSheet& sheet)
{
    // After a refusal every later sheet is turned away here without adding to the message.
    if (document.isNull())
        return false;
    // Only the first sheet's competition and club make the header, which comes once before all
    // Starter elements.
    if (headerPending) {
        if (!addHeader(sheet))
            return refuse(QString());
        headerPending = false;
    }
    if (sheet.data().gender() == 0)
        return refuse(genderMissing(sheet));
    QDomElement starter = add(root, QStringLiteral("Starter"));
    addHead(starter, sheet);
    // addAthletes refuses on its own, so its false is only passed on.
    if (!addAthletes(starter, sheet))
        return false;
    if (!addRoutine(starter, sheet))
        return refuse(tr("Das <b>BDR/Kuras XML</b> Meldungsformat verlangt die <b>mindestens ein "
                         "Übung</b> (%1).<br>")
                          .arg(asRichText(sheet.data().wbName)));
    return true;
}

void KurasXmlExporter::addHead(QDomElement& starter, const ACCompetitorSheet& sheet)
{
    const ACCompetitorData& entry = sheet.data();
    ACSheetHeader header;
    sheet.getSheetHeader(header, 0);
    QDomElement head = add(starter, QStringLiteral("Kopf"));
    addText(head, QStringLiteral("Disziplin"),
            KurasDiscipline::categoryName(entry.ageClass(), entry.disci(), entry.gender()), 45);
    add(head, QStringLiteral("DisziplinEnglisch"));
    addText(head, QStringLiteral("Startername"), entry.wbName, 70);
    addText(head, QStringLiteral("VereinStarter"), header.clubs, 40);
    // Only "Ja" makes the importer's isCombinedTeam take the clubs from the athletes instead of
    // from the head.
    addText(head, QStringLiteral("Istsportgemeinschaft"),
            sheet.team().isSG() ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    addText(head, QStringLiteral("Verband"), header.federations, 30);
    QDomElement best = add(head, QStringLiteral("Bestleistung"));
    addText(best, QStringLiteral("PunkteBestleistung"), pointsText(header.bestPoints));
    addText(best, QStringLiteral("DatumBestleistung"), dateText(entry.team.bestDate));
    addText(best, QStringLiteral("OrtBestleistung"), header.bestPlace, 30);
    addText(head, QStringLiteral("Emailwertungsbericht"), emailReport(sheet), 60);
    addText(head, QStringLiteral("Aufgestellt"), pointsText(header.givenPoints));
    addText(head, QStringLiteral("GeschlechtStarter"), genderText(entry.gender()));
}

// The federation's field holds 60 characters: a longer list is left out
// entirely rather than cut inside an address.
QString KurasXmlExporter::emailReport(const ACCompetitorSheet& sheet) const
{
    const QString addresses = sheet.getEmails().join(QLatin1Char(';'));
    // Addresses are joined with ';'; for example, three addresses of 25 characters give 77, over
    // 60, so the user is told and the element stays empty.
    if (addresses.size() <= 60)
        return addresses;
    OrvoMessageBox::ask(nullptr, QMessageBox::Information, QStringLiteral("BDR export"),
                        tr("Die email Adresse(n) sind zu lang für ") + QStringLiteral("<p>") +
                            asRichText(sheet.data().wbName) + QStringLiteral("<br>") +
                            asRichText(addresses),
                        QMessageBox::Ok, QMessageBox::Ok);
    return QString();
}

// Guessing a gender would register an athlete in the wrong category.
QString KurasXmlExporter::genderMissing(const ACCompetitorSheet& sheet)
{
    return tr("Das <b>BDR/Kuras XML</b> Meldungsformat verlangt das <b>Geschlecht</b> (%1).<br>")
        .arg(asRichText(sheet.data().wbName));
}

bool KurasXmlExporter::addAthletes(QDomElement& starter, const ACCompetitorSheet& sheet)
{
    OrvoDBList<ExpandedAthlete> athletes;
    // Only the regular athletes are written. The first athlete without a valid UCI licence or a
    // gender refuses the whole document, so the athletes already appended do not matter.
    sheet.getAthletes(athletes, TeamBase::REGULAR_ATHLETES, false);
    for (const ExpandedAthlete& athlete : qAsConst(athletes)) {
        if (!UciLicence::checkUCI(athlete, false))
            return refuse(UciLicence::checkUCIText(athlete) + QStringLiteral("<br>"));
        if (athlete.getGender() == 0)
            return refuse(genderMissing(sheet));
        addAthlete(starter, athlete);
    }
    return true;
}

void KurasXmlExporter::addAthlete(QDomElement& starter, const ExpandedAthlete& athlete)
{
    QDomElement element = add(starter, QStringLiteral("Sportler"));
    addText(element, QStringLiteral("Vorname"), athlete.getFirstname(), 30);
    addText(element, QStringLiteral("Nachname"), athlete.getFamilyname(), 30);
    addText(element, QStringLiteral("UCIId"), athlete.licence().text());
    addText(element, QStringLiteral("Gebdat"), dateText(athlete.getBirthday()));
    addText(element, QStringLiteral("Nation"), athlete.getNation(), 3);
    // Nation and LKZ both carry the nation cut to 3 characters; the importer reads Nation first
    // and uses LKZ only when Nation is empty.
    addText(element, QStringLiteral("LKZ"), athlete.getNation(), 3);
    for (const char* empty : {"PLZ", "Ort", "Strasse", "Telefon", "Fax", "Email"})
        add(element, QString::fromLatin1(empty));
    addText(element, QStringLiteral("Geschlecht"), genderText(athlete.getGender()));
    addText(element, QStringLiteral("Verein"), athlete.clubName, 40);
}

bool KurasXmlExporter::addRoutine(QDomElement& starter, const ACCompetitorSheet& sheet)
{
    // A checksum of 0 is taken as a sheet without figures, and the caller then refuses the sheet.
    if (sheet.data().figures.checksum() == 0)
        return false;
    QDomElement routine = add(starter, QStringLiteral("Uebungen"));
    QList<ACFigure> figures;
    sheet.figures(figures);
    int number = 0;
    for (const ACFigure& figure : qAsConst(figures)) {
        // Invalid figures are skipped without using a number, so Reihenfolge stays consecutive.
        // For example, valid, invalid, valid gives 1 and 2, which the importer stores in slots 0
        // and 1.
        if (!figure.isValid())
            continue;
        QDomElement element = add(routine, QStringLiteral("Uebung"));
        addText(element, QStringLiteral("Reihenfolge"), QString::number(++number));
        addText(element, QStringLiteral("Nr"), figure.number.toString());
        addText(element, QStringLiteral("Deutsch"), figure.text, 120);
        for (const char* empty :
             {"Englisch", "Franzoesisch", "Ungarisch", "Tschechisch", "Slovakisch"})
            add(element, QString::fromLatin1(empty));
        // 'g' with 6 significant digits prints 2.5 as "2.5" and 12.3456789 as "12.3457", always
        // with a decimal point.
        addText(element, QStringLiteral("Punkte"), QString::number(figure.points, 'g', 6));
    }
    return true;
}

bool KurasXmlExporter::addHeader(const ACCompetitorSheet& sheet)
{
    bool complete = true;
    // The club is loaded here so that checkContact and addContact can read its contact person
    // afterwards.
    if (clubId != 0) {
        sheet.database().getClubById(club, unsigned(clubId));
        addText(root, QStringLiteral("VereinMeldung"), club.name(), 40);
    }
    // The competition element is added even when its data are incomplete; the refusal that follows
    // drops it along with the document.
    addCompetition(sheet);
    const Competition& competition = sheet.competition();
    if (competition.name.isEmpty() || competition.ort.isEmpty()) {
        message += tr("Das <b>BDR/Kuras XML</b> Meldungsformat verlangt die "
                      "<b>Wettbewerbdaten</b> (Wettbewerb, Ort, ggf. Veranstalter).<br>");
        complete = false;
    }
    // Without a registering club there is no contact person to check, so the method stops here.
    if (clubId == 0) {
        message += tr("Das <b>BDR/Kuras XML</b> Meldungsformat verlangt einen "
                      "<b>Ansprechpartners</b> des meldenden Vereins.<br>");
        return false;
    }
    // checkContact runs before the && so that its messages are added even when the competition
    // check has already failed.
    complete = checkContact() && complete;
    addContact();
    return complete;
}

void KurasXmlExporter::addCompetition(const ACCompetitorSheet& sheet)
{
    const Competition& competition = sheet.competition();
    QDomElement event = add(root, QStringLiteral("Wettbewerb"));
    addText(event, QStringLiteral("Wettbewerbsname"), competition.name, 40);
    addText(event, QStringLiteral("Wettbewerbsdatum"), dateText(competition.date));
    addText(event, QStringLiteral("Wettbewerbsort"), competition.ort, 40);
    // An empty organiser is written as two blanks, so the element gets a text instead of none.
    addText(event, QStringLiteral("Veranstalter"),
            competition.veranstalter.isEmpty() ? QStringLiteral("  ") : competition.veranstalter,
            40);
}

bool KurasXmlExporter::checkContact()
{
    const Athlete& contact = club.contact;
    bool complete = true;
    // Both checks always run, so a contact lacking both a name and an email gets both lines in the
    // message.
    if (contact.getFirstname().isEmpty() || contact.getFamilyname().isEmpty()) {
        message += tr("Das <b>BDR/Kuras XML</b> Meldungsformat verlangt <b>Vor- und Nachname</b> "
                      "des <b>Ansprechpartners</b>.<br>");
        complete = false;
    }
    if (contact.getEmail().isEmpty()) {
        message += tr("Das <b>BDR/Kuras XML</b> Meldungsformat verlangt die <b>email Adresse</b> "
                      "des <b>Ansprechpartners</b>.<br>");
        complete = false;
    }
    return complete;
}

void KurasXmlExporter::addContact()
{
    FederationXml::addContact(root, club.contact);
}

QString KurasXmlExporter::text() const
{
    // FederationXml::text serialises the root, so the output is the Kunstradmeldung tree behind
    // the declaration.
    return document.isNull() ? QString() : FederationXml::text(root);
}

void KurasXmlExporter::writeFile()
{
    if (document.isNull())
        return;
    QString error;
    // The text is encoded as UTF-8, the encoding its declaration names; a failed save is reported
    // in a dialog.
    if (!saveFile(fileName, text().toUtf8(), &error))
        OrvoMessageBox::ask(nullptr, QMessageBox::Critical, QStringLiteral("KurasXmlExporter"),
                            tr("Die Datei kann nicht angelegt werden: ") + asRichText(error),
                            QMessageBox::Ok, QMessageBox::Ok);
    // Clearing makes any further call return at the null test above.
    document.clear();
}
