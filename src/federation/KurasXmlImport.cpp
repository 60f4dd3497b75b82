/*
 * Reads a federation registration file into the program's clubs, athletes and entries, in steps
 * that build on each other. The constructor opens and parses the file and sets a message for each
 * kind of unusable file. importClubs merges the registering club with its contact person and the
 * clubs named by heads and athletes. importAthletes needs those clubs to assign each athlete's
 * club. importCompetitors builds one entry per Starter, looking up the club and athlete ids stored
 * by the earlier steps.
 */
#include "federation/KurasXmlImport.h"

#include "exchange/XmlDocumentReader.h"
#include "records/UciLicence.h"
#include "storage/ACFigureNumberList.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/WorkerRun.h"

#include <QtDebug>

#include <functional>

namespace {
const QString starterTag = QStringLiteral("Starter");

// An element of a person and the setter that takes its text.
using PersonField = QPair<QString, std::function<void(Person&, const QString&)>>;

// There are two overloads because some Person setters return void and others bool; the lambda
// drops the bool, so both fit the one function type.
PersonField field(const QString& tag, void (Person::*setter)(const QString&))
{
    return {tag, [setter](Person& person, const QString& text) { (person.*setter)(text); }};
}

PersonField field(const QString& tag, bool (Person::*setter)(const QString&))
{
    return {tag, [setter](Person& person, const QString& text) { (person.*setter)(text); }};
}

QDate birthday(const QString& text)
{
    // Three non-empty parts separated by '-' are taken as year, month and day; any other count of
    // parts gives a null date, and out-of-range numbers give an invalid QDate.
    const QStringList parts = text.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return QDate();
    return QDate(atoi(parts.at(0)), atoi(parts.at(1)), atoi(parts.at(2)));
}
} // namespace

KurasXmlImport::KurasXmlImport(const QString& fileName, QObject* parent)
    : MeldeImporter(fileName, parent), file(fileName)
{
    // A file that cannot be opened is not parsed, and its document stays empty.
    if (!file.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("file couldn't be opened");
        document.clear();
        return;
    }
    parse();
    // The reasons are tested in order, and the first that applies sets the message, replacing any
    // syntax error report that parse has written.
    if (refusal.reason() == XmlRefusal::ProgramEnding)
        message = XmlDocumentReader::endedUnread();
    else if (refusal.reason() == XmlRefusal::TooLarge)
        message = XmlDocumentReader::tooLarge(file.size(), false);
    else if (refusal.root() == QLatin1String("Kunstradmeldung"))
        message = refusal.below(tr("Die Datei ist eine <b>BDR/Kuras XML</b> Meldung, die das "
                                   "Programm so nicht liest. Bitten Sie den Absender, die "
                                   "Meldung neu zu exportieren."));
    else if (getNode(QStringLiteral("Kunstradmeldung")).isNull()) {
        // A document without a Kunstradmeldung element is cleared, so no later step reads data of
        // another format.
        message =
            refusal.below(tr("Die Datei enthält nicht das erwartete Datenformat.<br>Wahrscheinlich "
                             "handelt es sich um eine <b>Tarv XML</b> Meldung."));
        document.clear();
    }
}

KurasXmlImport::~KurasXmlImport()
{
    file.close();
}

// The parse runs in a worker while the window repaints; a damaged file's
// warning is shown once it has ended.
void KurasXmlImport::parse()
{
    XmlDocumentReader::SyntaxError error;
    bool parsed = true;
    // error and parsed are captured by reference and read after waitFor returns, once the load has
    // ended.
    WorkerRun::waitFor(tr("Import"), tr("Die Meldung wird gelesen."), [this, &error, &parsed] {
        parsed = XmlDocumentReader::load(file, document, &error, &refusal);
    });
    if (!parsed)
        message = XmlDocumentReader::reportSyntaxError(error, "KurasXmlImport");
}

QDomElement KurasXmlImport::getNode(const QString& name, const QDomNode& start) const
{
    // A null start searches from the document itself.
    return XmlDocumentReader::getNode(name, start.isNull() ? QDomNode(document) : start);
}

QList<QDomElement> KurasXmlImport::starters() const
{
    QList<QDomElement> list;
    // Only direct children of the root named Starter are taken, in file order; importCompetitors
    // numbers its entries in this order.
    for (QDomElement child = document.documentElement().firstChildElement(starterTag);
         !child.isNull(); child = child.nextSiblingElement(starterTag))
        list << child;
    return list;
}

int KurasXmlImport::versionToYear(int version)
{
    // Version 8 reads years[0] and version 16 reads years[8]; below 8 gives 2006 and above 16
    // gives 2022, so the exporter's 17 gives 2022.
    static const int years[] = {2008, 2011, 2012, 2012, 2014, 2016, 2017, 2020, 2021};
    if (version < 8)
        return 2006;
    if (version > 16)
        return 2022;
    return years[version - 8];
}

int KurasXmlImport::getReglementVersion()
{
    const QDomElement version = getNode(QStringLiteral("Hauptversion"));
    // A file without Hauptversion gives 2017.
    const int year = version.isNull() ? 2017 : versionToYear(atoi(version.text()));
    qDebug() << "Reglement-Version: " + version.text() + " --> " << year;
    return year;
}

bool KurasXmlImport::ImportWettbewerb(Competition& competition)
{
    const QDomElement event = getNode(QStringLiteral("Wettbewerb"));
    if (event.isNull())
        return false;
    const QList<QPair<QString, QString*>> texts = {
        {QStringLiteral("Wettbewerbsname"), &competition.name},
        {QStringLiteral("Wettbewerbsort"), &competition.ort},
        {QStringLiteral("Veranstalter"), &competition.veranstalter}};
    // Each of these elements is required; the first missing one returns false, leaving the earlier
    // fields already written into competition.
    for (const auto& field : texts) {
        const QDomElement element = getNode(field.first, event);
        if (element.isNull())
            return false;
        *field.second = element.text();
    }
    const QDomElement date = getNode(QStringLiteral("Wettbewerbsdatum"), event);
    if (date.isNull())
        return false;
    // Only yyyy-MM-dd is accepted; an empty or differently formatted text gives an invalid date
    // and false.
    competition.date = QDate::fromString(date.text(), QStringLiteral("yyyy-MM-dd"));
    return competition.date.isValid();
}

void KurasXmlImport::readContact(Club& club)
{
    // Built once. Each child of Verantwortlich is matched against these tags, and children not
    // listed, such as UCIIdVerantwortlich and LKZVerantwortlich, are ignored.
    static const QList<PersonField> fields = {
        field(QStringLiteral("VornameVerantwortlich"), &Person::setFirstname),
        field(QStringLiteral("NachnameVerantwortlich"), &Person::setFamilyname),
        field(QStringLiteral("StrasseVerantwortlich"), &Person::setStreet),
        field(QStringLiteral("PLZVerantwortlich"), &Person::setCode),
        field(QStringLiteral("OrtVerantwortlich"), &Person::setCity),
        field(QStringLiteral("TelefonVerantwortlich"), &Person::setPhone),
        field(QStringLiteral("FaxVerantwortlich"), &Person::setFax),
        field(QStringLiteral("EmailVerantwortlich"), &Person::setEmail)};
    // The first two tags hold names, whose texts go through checkedName before being set.
    static const QStringList names{fields.at(0).first, fields.at(1).first};
    const QDomElement responsible = getNode(QStringLiteral("Verantwortlich"));
    // A missing Verantwortlich gives a null element with no children, so the loop does nothing and
    // the contact stays as it was.
    for (QDomElement child = responsible.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        for (const PersonField& known : fields) {
            if (child.tagName() != known.first)
                continue;
            const QString text = child.text();
            known.second(club.contact, names.contains(known.first) ? checkedName(text) : text);
        }
    }
}

bool KurasXmlImport::decodeVerein(const QDomNode& node, Club& club)
{
    // Name and federation are reset first, so a reused club keeps nothing from the previous node.
    club.Name(QString());
    club.verband.clear();
    bool named = false;
    const QString starterClub =
        checkedName(XmlDocumentReader::text(QStringLiteral("VereinStarter"), node));
    if (!starterClub.isEmpty()) {
        club.Name(starterClub);
        const QString federation = XmlDocumentReader::text(QStringLiteral("Verband"), node);
        if (!federation.isEmpty())
            club.verband = federation;
        named = true;
    }
    const QString athleteClub =
        checkedName(XmlDocumentReader::text(QStringLiteral("Verein"), node));
    // Verein is read after VereinStarter, so when a node has both, Verein wins; Verband is taken
    // only together with VereinStarter.
    if (!athleteClub.isEmpty()) {
        club.Name(athleteClub);
        named = true;
    }
    // The result is true only when one of the two texts was non-empty and refusedName() is false.
    return named && !refusedName();
}

bool KurasXmlImport::importClubs()
{
    if (!hasDocument())
        return false;
    Club club;
    // The contact is read into the club that is merged as the registering club; the clear() in the
    // loop below empties it before heads and athletes are decoded.
    readContact(club);
    const QString registering = checkedName(getNode(QStringLiteral("VereinMeldung")).text());
    bool merged = true;
    if (!registering.isEmpty()) {
        club.Name(registering);
        merged = mergeClub(club);
    }
    for (const QDomElement& starter : starters()) {
        // The merged test in the loop condition stops the scan at the first failed merge.
        for (QDomElement child = starter.firstChildElement(); merged && !child.isNull();
             child = child.nextSiblingElement()) {
            club.clear();
            const QString tag = child.tagName();
            // A combined team's head names no club of its own, so only its athletes' clubs are
            // merged.
            if ((tag == QLatin1String("Sportler") ||
                 (tag == QLatin1String("Kopf") && !isCombinedTeam(child))) &&
                decodeVerein(child, club))
                merged = mergeClub(club);
        }
    }
    if (!merged || refusedName()) {
        message = clubFailure();
        return false;
    }
    // Success needs at least one collected club.
    return !clubs.isEmpty();
}

// A file may name several clubs (a combined team, athletes of other clubs):
// an athlete without a listed club of its own belongs to the first club of
// the list, the registering club when the file names one, in both the
// athletes and the entries step, so that the entries find their athletes.
int KurasXmlImport::defaultClubId() const
{
    // The result is 0 when no club has been collected.
    return clubs.isEmpty() ? 0 : clubs.first().id;
}

// The head of a combined team names the clubs of its athletes joined in one
// text, which is no club of its own; its athletes name their clubs.
bool KurasXmlImport::isCombinedTeam(const QDomNode& head)
{
    // Only the exact text "Ja" counts; the exporter writes either "Ja" or "Nein".
    return XmlDocumentReader::text(QStringLiteral("Istsportgemeinschaft"), head) ==
           QLatin1String("Ja");
}

bool KurasXmlImport::headClub(const QDomNode& head, int& clubId)
{
    Club club;
    // A combined team, or a head without a usable club, leaves clubId unchanged and is not an
    // error.
    if (isCombinedTeam(head) || !decodeVerein(head, club))
        return true;
    const int id = getClubID(club);
    // A club named in the head but not found by getClubID stops the step with a message.
    if (id == 0) {
        qWarning() << "unknown Verein: " + club.name();
        message = tr("unbekannter Verein");
        return false;
    }
    clubId = id;
    return true;
}

int KurasXmlImport::listedClub(const QDomNode& node)
{
    Club club;
    // The result is 0 when the node names no club or the named club is not found.
    return decodeVerein(node, club) ? getClubID(club) : 0;
}

int KurasXmlImport::athleteClub(const QDomNode& node)
{
    const int id = listedClub(node);
    // Falls back to the first collected club; for example, a Sportler without a Verein in a file
    // that has a registering club gets that club's id.
    return id != 0 ? id : defaultClubId();
}

bool KurasXmlImport::decodeSportler(const QDomNode& node, Athlete& athlete)
{
    athlete.clear();
    const QDomElement first = XmlDocumentReader::getNode(QStringLiteral("Vorname"), node);
    const QDomElement family = XmlDocumentReader::getNode(QStringLiteral("Nachname"), node);
    // The names are set only when both Vorname and Nachname exist; a node with a UCIId but no
    // names still passes the final test.
    const bool named = !first.isNull() && !family.isNull();
    if (named) {
        athlete.setFirstname(checkedName(first.text()));
        athlete.setFamilyname(checkedName(family.text()));
    }
    const QDomElement licence = XmlDocumentReader::getNode(QStringLiteral("UCIId"), node);
    if (!licence.isNull())
        athlete.licence().setLicence(licence.text());
    QString nation = XmlDocumentReader::text(QStringLiteral("Nation"), node);
    // LKZ is used only when Nation is empty or missing.
    if (nation.isEmpty())
        nation = XmlDocumentReader::text(QStringLiteral("LKZ"), node);
    if (!nation.isEmpty())
        athlete.setNation(nation);
    const QDomElement born = XmlDocumentReader::getNode(QStringLiteral("Gebdat"), node);
    if (!born.isNull())
        athlete.setBirthday(birthday(born.text()));
    const QDomElement gender = XmlDocumentReader::getNode(QStringLiteral("Geschlecht"), node);
    if (!gender.isNull())
        athlete.setGender(string2gender(gender.text()));
    // Built once; Fax is not among these tags, so an athlete's fax is not read.
    static const QList<PersonField> address = {field(QStringLiteral("PLZ"), &Person::setCode),
                                               field(QStringLiteral("Ort"), &Person::setCity),
                                               field(QStringLiteral("Strasse"), &Person::setStreet),
                                               field(QStringLiteral("Telefon"), &Person::setPhone),
                                               field(QStringLiteral("Email"), &Person::setEmail)};
    for (const PersonField& known : address) {
        const QDomElement element = XmlDocumentReader::getNode(known.first, node);
        if (!element.isNull())
            known.second(athlete, element.text());
    }
    // A node is accepted only with both names or a licence element, and never when refusedName()
    // reports true.
    return !refusedName() && (named || !licence.isNull());
}

bool KurasXmlImport::importAthletes()
{
    if (!hasDocument())
        return false;
    // importClubs must have run first, because athletes are assigned to its clubs.
    if (clubs.isEmpty()) {
        message = tr("kein Verein gefunden");
        return false;
    }
    // One Athlete is reused for all nodes; decodeSportler clears it before each decode.
    Athlete athlete;
    for (const QDomElement& starter : starters()) {
        for (QDomElement child = starter.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            int headClubId = 0;
            // The head's club is checked here only to stop on an unknown club; headClubId itself
            // is not used.
            if (child.tagName() == QLatin1String("Kopf") && !headClub(child, headClubId))
                return false;
            // A Sportler that does not decode is skipped here, whereas addAthlete in the entries
            // step fails on it.
            if (child.tagName() != QLatin1String("Sportler") || !decodeSportler(child, athlete))
                continue;
            athlete.setClub(athleteClub(child));
            if (!mergeAthlete(athlete)) {
                message = tr("Zuordnung der Sportler fehlgeschlagen.");
                return false;
            }
        }
    }
    return !athletes.isEmpty();
}

bool KurasXmlImport::importCompetitors()
{
    if (!hasDocument())
        return false;
    ACCompetitorData entry;
    int number = 1;
    for (const QDomElement& starter : starters()) {
        entry.clear();
        // The default club holds unless the head names a known club or addAthlete finds athletes
        // of different clubs.
        entry.clubId = defaultClubId();
        // Entries are numbered from 1 in Starter order.
        entry.id = number++;
        int slot = 0;
        for (QDomElement child = starter.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            const QString tag = child.tagName();
            // addAthlete compares each athlete's club with entry.clubId, so Kopf must come before
            // the Sportler elements, as the exporter writes them.
            if (tag == QLatin1String("Kopf") &&
                (!headClub(child, entry.clubId) || !decodeHeaderData(child, entry)))
                return false;
            if (tag == QLatin1String("Sportler") && !addAthlete(child, entry, slot))
                return false;
        }
        // Figures and declared points are read after all children, and the first failing entry
        // stops the whole step.
        if (!decodeFigures(starter, entry) || !mergeCompetitor(entry))
            return false;
    }
    return true;
}

bool KurasXmlImport::addAthlete(const QDomNode& node, ACCompetitorData& entry, int& slot)
{
    Athlete athlete;
    if (!decodeSportler(node, athlete)) {
        qWarning("inv. sportler");
        message = tr("nicht decodierbare Sporter data");
        return false;
    }
    const int ownClub = listedClub(node);
    // One athlete whose own club differs from the entry's club sets clubId to 0; any later athlete
    // with a club then also differs from 0, so the entry stays at 0.
    if (ownClub != 0 && ownClub != entry.clubId) {
        qDebug("------------ STARTGEMEINSCHAFT...........");
        entry.clubId = 0;
    }
    athlete.setClub(athleteClub(node));
    // The athlete must already exist from importAthletes; an id of 0 means no match.
    const int id = getAthleteID(athlete);
    if (id == 0) {
        qWarning() << "inv. sportler '" + athlete.Name() + "' Id=" << athlete.getId()
                   << "VereinID=" << athlete.getClub();
        message = tr("invalid Sporter reference");
        return false;
    }
    // Athletes beyond the slots are logged and ignored, but the entry is still accepted.
    if (slot >= ACCompetitorData::athleteSlots) {
        qWarning() << "Warning: to many Sportler for " + entry.wbName;
        return true;
    }
    entry.setAthleteID(slot++, id);
    return true;
}

bool KurasXmlImport::decodeHeaderData(const QDomNode& head, ACCompetitorData& entry)
{
    const QDomElement category = XmlDocumentReader::getNode(QStringLiteral("Disziplin"), head);
    if (category.isNull())
        return false;
    decodeDisciplin(entry, category.text());
    // The values are reset first, so each of the three stays empty when its element is missing.
    entry.team.bestDate = QDate();
    entry.team.bestPoints = 0;
    entry.setPbPlace(QString());
    const QDomElement best = XmlDocumentReader::getNode(QStringLiteral("Bestleistung"), head);
    if (!best.isNull()) {
        const QDomElement points =
            XmlDocumentReader::getNode(QStringLiteral("PunkteBestleistung"), best);
        if (!points.isNull())
            entry.team.bestPoints = quint16(stringToPunkte(points.text()));
        const QDomElement date =
            XmlDocumentReader::getNode(QStringLiteral("DatumBestleistung"), best);
        // The date text is cut to 63 bytes of UTF-8 before stringToDate reads it.
        if (!date.isNull())
            entry.team.bestDate = stringToDate(toUtf8Cut(date.text(), 63).constData());
        const QDomElement place =
            XmlDocumentReader::getNode(QStringLiteral("OrtBestleistung"), best);
        if (!place.isNull())
            entry.setPbPlace(place.text());
    }
    entry.Name(XmlDocumentReader::text(QStringLiteral("Startername"), head));
    return true;
}

bool KurasXmlImport::decodeFigures(const QDomNode& starter, ACCompetitorData& entry)
{
    // A Starter without Uebungen gives a null routine, so no figure is read and only the declared
    // points are required.
    const QDomElement routine = getNode(QStringLiteral("Uebungen"), starter);
    for (QDomElement figure = routine.firstChildElement(QStringLiteral("Uebung")); !figure.isNull();
         figure = figure.nextSiblingElement(QStringLiteral("Uebung"))) {
        const QDomElement order = getNode(QStringLiteral("Reihenfolge"), figure);
        if (order.isNull()) {
            message = tr("keine laufende Nummer");
            return false;
        }
        // The range is checked before the slot is computed, so that no number
        // in a file can overflow it.
        const int running = atoi(order.text());
        if (running < 1 || running > ACFigureNumberList::slotCount) {
            message = tr("ungültige Übungsanzahl");
            return false;
        }
        // Reihenfolge 3 gives slot 2; the order of the Uebung elements in the file does not
        // matter, only their numbers.
        const int slot = running - 1;
        // A filled slot means two figures with the same Reihenfolge.
        if (!entry.figure(slot).isEmpty()) {
            message = tr("Übung doppelt definiert");
            return false;
        }
        const QDomElement number = getNode(QStringLiteral("Nr"), figure);
        if (number.isNull()) {
            message = tr("keine Übungs Nummer");
            return false;
        }
        // Only Nr is stored; the figure's texts and Punkte in the file are not read.
        if (!entry.setFigure(slot, number.text())) {
            message = tr("ungültige Ügungsnummer");
            return false;
        }
    }
    const QDomElement declared = getNode(QStringLiteral("Aufgestellt"), starter);
    if (declared.isNull()) {
        message = tr("keine aufgestellten Punkte");
        return false;
    }
    // The declared points go through stringToPunkte, as the best points do.
    entry.setGivenPoints(stringToPunkte(declared.text()));
    return true;
}
