/*
 * Makes the import's records from a parsed Meldung tree: clubs with their contact and logos,
 * athletes, entries with their figures, the competition, the ruleset year and the judgement
 * sheets. The constructor builds an index once, which getNode(name) reads, while getNode(name,
 * start) searches below a given node. The athlete and entry passes need getClubID to give a
 * starter's club a nonzero id, and a zero id ends the pass. Every loop over the starters stops
 * once the program is asked to end and refuses the file as cancelled. dropTree clears both the
 * tree and the index.
 */
#include "exchange/XmlTreeRecords.h"

#include "exchange/XmlDocumentReader.h"
#include "storage/OrvoHelpers.h"
#include "storage/ProgramEnd.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMap>
#include <QThread>
#include <QtDebug>

#include <cstring>

namespace {
// An entry's age class is the position of its single AK letter in this string plus one: D gives 1,
// C gives 2, and so on up to E at 7 (decodeHeaderData).
const QString ageClassLetters = QStringLiteral("DCBASJE");

// Takes only direct children, in document order, whose tag is one of names. A null parent has no
// first child element, so it gives an empty list.
QList<QDomElement> childElements(const QDomNode& parent, const QStringList& names)
{
    QList<QDomElement> list;
    for (QDomElement child = parent.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (names.contains(child.tagName()))
            list << child;
    }
    return list;
}

// Every numeric attribute of the sheets, marks and tactical rows is read here, so a change to how
// such a number is parsed applies to all of them.
int attributeNumber(const QDomElement& element, const QString& name)
{
    return atoi(element.attribute(name));
}

// The attribute is cut by toUtf8Cut to 31 bytes before stringToPunkte reads it.
int pointsAttribute(const QDomElement& element, const QString& name)
{
    return stringToPunkte(QString::fromUtf8(toUtf8Cut(element.attribute(name), 31)));
}

// The date text is cut by toUtf8Cut to 63 bytes before stringToDate reads it.
QDate dateFromText(const QString& text)
{
    return stringToDate(toUtf8Cut(text, 63).constData());
}

// "yyyy", "MM.yyyy" or "dd.MM.yyyy"; empty parts between dots are dropped.
QDate bestDate(const QString& text)
{
    // Because empty parts are skipped, "..2019" is read as a year alone and "05..2019" as a month
    // and a year.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    // Parts are read from the right. "2019" gives 1 January 2019, "05.2019" gives 1 May 2019, and
    // "3.5.2019" gives 3 May 2019. No parts, or four or more, give a null date. A part that makes
    // no valid date leaves the QDate invalid.
    switch (parts.size()) {
    case 1:
        return QDate(atoi(parts.at(0)), 1, 1);
    case 2:
        return QDate(atoi(parts.at(1)), atoi(parts.at(0)), 1);
    case 3:
        return QDate(atoi(parts.at(2)), atoi(parts.at(1)), atoi(parts.at(0)));
    default:
        return QDate();
    }
}

void readMarks(const QDomElement& element, UebungsWertung& row)
{
    // Each mark is cut to 8 bits by quint8, so an attribute of 300 keeps 44.
    row.X = quint8(attributeNumber(element, QStringLiteral("X")));
    row.W = quint8(attributeNumber(element, QStringLiteral("W")));
    row.S = quint8(attributeNumber(element, QStringLiteral("S")));
    row.O = quint8(attributeNumber(element, QStringLiteral("O")));
}

void readName(char* target, const QDomElement& element)
{
    // A missing or empty Name leaves target as it was. In readSheetHead that is the zeroed record.
    // Otherwise toCString writes the name with the field size nameSize.
    const QString name = element.attribute(QStringLiteral("Name"));
    if (!name.isEmpty())
        toCString(target, name, Wertung_t::nameSize);
}

void addTactical(Wertung_t& record, const QDomElement& element)
{
    // The first slot whose figure is still 0 counts as free. When every slot holds a figure, the
    // row is only logged.
    for (Wertung_t::Tactical& tactical : record.tactical) {
        if (tactical.figure != 0)
            continue;
        tactical.figure = quint8(attributeNumber(element, QStringLiteral("LfdNr")));
        tactical.count = quint8(attributeNumber(element, QStringLiteral("Anzahl")));
        tactical.points = pointsAttribute(element, QStringLiteral("Pkt"));
        return;
    }
    qDebug("too many taktische Wertungen!");
}
} // namespace

// Shared by all instances and never reset here, so it adds up the records made in the window's
// thread over every import.
int XmlTreeRecords::windowThreadRecords = 0;

// Copies of a QDomDocument share one tree. This copy therefore keeps the tree alive after the
// caller clears its own handle, and dropTree is where it lets go.
XmlTreeRecords::XmlTreeRecords(const QDomDocument& document, const QString& fileName,
                               const QString& message, bool hadSyntaxError)
    : MeldeImporter(fileName), document(document), hadSyntaxError(hadSyntaxError)
{
    this->message = message;
    // The index that getNode(name) reads is built once, from this copy of the tree.
    firstElements = XmlDocumentReader::firstElements(this->document);
}

QString XmlTreeRecords::version() const
{
    return XmlDocumentReader::text(QStringLiteral("Version"), document);
}

void XmlTreeRecords::dropTree()
{
    // The handle and the index both hold nodes of the tree, so both must be cleared before the
    // tree's memory can be freed.
    document.clear();
    firstElements.clear();
}

// A large file holds tens of thousands of records: they are made where the
// file was parsed, never in the window's thread.
void XmlTreeRecords::countRecord()
{
    // The application object's thread is the window's thread. Records counted here were made there
    // rather than in a worker.
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        ++windowThreadRecords;
}
// Making the records of a large file takes a second or more: a program asked
// to end makes no further one, and stores nothing of the file.
bool XmlTreeRecords::endAsked()
{
    // Each pass checks this once per starter. endStopped keeps the stop for the caller, which then
    // refuses the file with ProgramEnding.
    if (!ProgramEnd::isAsked())
        return false;
    endStopped = true;
    refuseAsCancelled();
    return true;
}

QDomElement XmlTreeRecords::getNode(const QString& name) const
{
    // A name that is absent gives a null element, whose text is empty. Callers rely on this when
    // they read text without checking for null.
    return firstElements.value(name);
}

QDomElement XmlTreeRecords::getNode(const QString& name, const QDomNode& start)
{
    return XmlDocumentReader::getNode(name, start);
}

QList<QDomElement> XmlTreeRecords::starters() const
{
    // Only the Starter children of Startpositionen are taken. Without that element the list is
    // empty and every pass finds nothing.
    return childElements(getNode(QStringLiteral("Startpositionen")), {QStringLiteral("Starter")});
}

int XmlTreeRecords::getReglementVersion()
{
    const QDomElement ruleset = getNode(QStringLiteral("Reglement"));
    if (ruleset.isNull())
        return defaultReglementVersion;
    const QString text = ruleset.text();
    // Only the year counts. Text that is no date gives an invalid QDate, whose year is 0.
    int year = dateFromText(text).year();
    const QDomElement program = getNode(QStringLiteral("Programm"));
    const QDomElement release = getNode(QStringLiteral("Release"));
    // That release of the sibling program wrote the 2012 ruleset under
    // whatever date it gave.
    if (!program.isNull() && program.text() == QLatin1String("Tolme") && !release.isNull() &&
        release.text() == QLatin1String("2.0.9.27"))
        year = 2012;
    qDebug() << "Reglement-Version: " + text + " --> " << year;
    return year;
}

bool XmlTreeRecords::ImportWettbewerb(Competition& competition)
{
    qDebug("XmlTreeRecords::ImportWettbewerb");
    const QDomElement event = getNode(QStringLiteral("Wettkampf"));
    if (event.isNull())
        return false;
    // All three texts must be present below Wettkampf. The first missing one returns false, with
    // the texts before it already written into competition.
    const QList<QPair<QString, QString*>> texts = {
        {QStringLiteral("Name"), &competition.name},
        {QStringLiteral("Ort"), &competition.ort},
        {QStringLiteral("Ausrichter"), &competition.veranstalter}};
    for (const auto& field : texts) {
        const QDomElement element = getNode(field.first, event);
        if (element.isNull())
            return false;
        *field.second = element.text();
    }
    qDebug() << "Wettkampf=" << competition.name;
    const QDomElement date = getNode(QStringLiteral("Datum"), event);
    if (date.isNull())
        return false;
    // A Datum that is no date leaves competition.date invalid and the result false, while the
    // texts already read are kept.
    competition.date = dateFromText(date.text());
    return competition.date.isValid();
}

void XmlTreeRecords::readContact(Club& club)
{
    Athlete& contact = club.contact;
    // The contact is read from Verantwortlich into the Club passed in. readClubs then reuses that
    // Club for every starter, so each merged club carries this contact.
    const QDomElement responsible = getNode(QStringLiteral("Verantwortlich"));
    for (QDomElement child = responsible.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        const QString text = child.text();
        if (tag == QLatin1String("Name")) {
            contact.setName(checkedName(text));
        } else if (tag == QLatin1String("Strasse")) {
            contact.setStreet(text);
        } else if (tag == QLatin1String("Ort")) {
            // Ort holds a postcode and a city split at '/'. "12345/Town" sets code 12345 and city
            // Town. Without a slash the whole text is the city, and any further slashes stay in
            // the city.
            QStringList parts = text.split(QLatin1Char('/'));
            if (parts.size() > 1)
                contact.setCode(parts.takeFirst());
            contact.setCity(parts.join(QLatin1Char('/')));
        } else if (tag == QLatin1String("Telefon")) {
            contact.setPhone(text);
        } else if (tag == QLatin1String("Fax")) {
            contact.setFax(text);
        } else if (tag == QLatin1String("Email")) {
            contact.setEmail(text);
        }
    }
}

bool XmlTreeRecords::decodeVerein(const QDomNode& node, Club& club)
{
    // Name and verband are reset first because the same Club is reused for each starter and each
    // head child. A node without Verein leaves them empty and gives false.
    club.Name(QString());
    club.verband.clear();
    const QDomElement name = getNode(QStringLiteral("Verein"), node);
    if (name.isNull())
        return false;
    club.Name(checkedName(name.text()));
    club.verband = getNode(QStringLiteral("Verband"), node).text();
    return !refusedName();
}

bool XmlTreeRecords::importClubs()
{
    foundClubs = readClubs();
    // Keeps the message as the club pass left it; XmlImport shows this with the clubs alone.
    messageOfClubs = message;
    return foundClubs;
}

bool XmlTreeRecords::readClubs()
{
    clubs.clear();
    // Logos and their boundary in leftOut are reset, so a pass that returns early leaves none
    // gathered.
    gatheredLogos = false;
    logoLines = 0;
    if (!hasDocument())
        return false;
    Club club;
    readContact(club);
    for (const QDomElement& starter : starters()) {
        if (endAsked())
            return false;
        // A starter that names no readable club, or whose club fails to merge, ends the whole
        // pass. Among the children of its Kopfdaten, those naming no Verein are skipped, and only
        // those that do must merge.
        if (!decodeVerein(starter, club) || !mergeClub(club)) {
            message = clubFailure();
            return false;
        }
        const QDomElement head = getNode(QStringLiteral("Kopfdaten"), starter);
        for (QDomElement child = head.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            if (decodeVerein(child, club) && !mergeClub(club)) {
                message = clubFailure();
                return false;
            }
        }
    }
    // Logos are matched to clubs by name, so they are gathered only after every club has merged.
    // An early return above leaves gatheredLogos false.
    gatherLogos();
    return !isRefused() && !clubs.isEmpty();
}

// Only the last logo of a club stands (each replaces the one before), so it
// alone is gathered, to be decoded in the window's thread.
void XmlTreeRecords::gatherLogos()
{
    const QString key = QStringLiteral("Verein");
    QHash<QString, int> firstClubOfName;
    // Walking backwards leaves each name mapped to its lowest index, so a logo goes to the first
    // club of that name.
    for (int index = clubs.size() - 1; index >= 0; --index)
        firstClubOfName.insert(clubs.at(index).name(), index);
    QMap<int, QDomElement> lastLogos;
    // Starts at the first Logo element and goes on through its following siblings.
    for (QDomElement logo = getNode(QStringLiteral("Logo")); !logo.isNull();
         logo = logo.nextSiblingElement()) {
        const auto club = firstClubOfName.constFind(logo.attribute(key));
        // A later logo of the same club replaces the earlier one in the map, so the last one
        // stands. QMap keeps them ordered by club index, which is the order in which XmlImport
        // decodes them and reports them left out.
        if (logo.hasAttribute(key) && club != firstClubOfName.cend() && !isEmptyLogo(logo))
            lastLogos.insert(club.value(), logo);
    }
    broughtLogos.clear();
    for (auto logo = lastLogos.cbegin(); logo != lastLogos.cend(); ++logo)
        broughtLogos << BroughtLogo{logo.key(), logo.value().text()};
    // leftOut lines before this count belong to the club pass. XmlImport splits leftOut here and
    // appends the logo lines between the two parts.
    logoLines = leftOut.size();
    gatheredLogos = true;
}

// An element without data gives no logo, and is no logo left out either.
bool XmlTreeRecords::isEmptyLogo(const QDomElement& logo)
{
    // Text of white space only counts as empty.
    return logo.text().trimmed().isEmpty();
}

bool XmlTreeRecords::decodeSportler(const QDomNode& node, Athlete& athlete)
{
    athlete.clear();
    bool named = true;
    const QDomElement first = getNode(QStringLiteral("Vorname"), node);
    const QDomElement family = getNode(QStringLiteral("Nachname"), node);
    // Vorname and Nachname together come first. If only one of them is present, Name is tried;
    // without Name the athlete is unnamed.
    if (!first.isNull() && !family.isNull()) {
        athlete.setFirstname(checkedName(first.text()));
        athlete.setFamilyname(checkedName(family.text()));
    } else if (const QDomElement full = getNode(QStringLiteral("Name"), node); !full.isNull()) {
        athlete.setName(checkedName(full.text()));
    } else {
        named = false;
    }
    const QDomElement licence = getNode(QStringLiteral("Lizenznummer"), node);
    if (!licence.isNull())
        athlete.licence().setLicence(licence.text());
    const QString nation = getNode(QStringLiteral("Nation"), node).text();
    if (!nation.isEmpty())
        athlete.setNation(nation);
    const QDomElement year = getNode(QStringLiteral("Jahrgang"), node);
    // The birthday needs Jahrgang. Month and day come from the attributes of a Geb element and are
    // each 1 when missing, so Jahrgang 2005 with Geb Monat="7" gives 1 July 2005.
    if (!year.isNull()) {
        const QDomElement born = getNode(QStringLiteral("Geb"), node);
        const auto part = [&born](const QString& name) {
            return born.hasAttribute(name) ? atoi(born.attribute(name)) : 1;
        };
        athlete.setBirthday(
            QDate(atoi(year.text()), part(QStringLiteral("Monat")), part(QStringLiteral("Tag"))));
    }
    const QDomElement gender = getNode(QStringLiteral("Geschlecht"), node);
    if (!gender.isNull())
        athlete.setGender(string2gender(gender.text()));
    // An unnamed athlete still counts when it has a Lizenznummer element or a nation. No athlete
    // counts once refusedName is set.
    return !refusedName() && (named || !licence.isNull() || !nation.isEmpty());
}

int XmlTreeRecords::listedClubId(const QDomNode& node, QString* name)
{
    Club club;
    // Returns 0 when the node names no readable club; callers take 0 to mean no known club. name,
    // when given, receives the club name read.
    if (!decodeVerein(node, club))
        return 0;
    if (name)
        *name = club.name();
    return getClubID(club);
}

int XmlTreeRecords::starterClubId(const QDomElement& starter)
{
    QString name;
    const int id = listedClubId(starter, &name);
    // A zero id is logged, and the message set here is the one a failing pass leaves.
    if (id == 0) {
        qWarning() << "unknown Verein:" << name;
        message = tr("unbekannter Verein");
    }
    return id;
}

bool XmlTreeRecords::importAthletes()
{
    if (!hasDocument())
        return false;
    // Both Sportler and Substitute children of a starter's Kopfdaten are athletes.
    const QStringList kinds{QStringLiteral("Sportler"), QStringLiteral("Substitute")};
    for (const QDomElement& starter : starters()) {
        if (endAsked())
            return false;
        const int clubId = starterClubId(starter);
        if (clubId == 0)
            return false;
        const QDomElement head = getNode(QStringLiteral("Kopfdaten"), starter);
        for (const QDomElement& element : childElements(head, kinds)) {
            Athlete athlete;
            countRecord();
            // An element that decodes to no athlete is skipped here. In readEntry, addAthlete
            // fails the whole entry for the same element.
            if (!decodeSportler(element, athlete))
                continue;
            const int ownClub = listedClubId(element);
            // An athlete that names its own club belongs to it; otherwise it belongs to the
            // starter's club.
            athlete.setClub(ownClub != 0 ? ownClub : clubId);
            if (!mergeAthlete(athlete)) {
                message = tr("Zuordnung der Sportler fehlgeschlagen.");
                return false;
            }
        }
    }
    return !athletes.isEmpty();
}

bool XmlTreeRecords::importCompetitors()
{
    if (!hasDocument())
        return false;
    // Only a file with a syntax error is checked for entries it announced but lacks.
    if (hadSyntaxError)
        noteMissingEntries();
    // number counts the starters from 1. It becomes each entry's id and names the entry in a
    // failure message.
    int number = 1;
    for (const QDomElement& starter : starters()) {
        if (endAsked())
            return false;
        if (!readEntry(starter, number)) {
            message = entryFailure(starter, number, message);
            return false;
        }
        ++number;
    }
    takeStartNumberFromFileName();
    return !competitors.isEmpty();
}

// The file announces its number of entries before them, so a file cut short
// still tells how many it lacks.
void XmlTreeRecords::noteMissingEntries()
{
    bool isNumber = false;
    const int announced =
        getNode(QStringLiteral("Anzahl"), getNode(QStringLiteral("Startpositionen")))
            .text()
            .trimmed()
            .toInt(&isNumber);
    const int read = starters().size();
    // Nothing is noted when Anzahl is not a number or is not above the count read. Anzahl 12 with
    // 9 starters read notes that 3 are missing.
    if (!isNumber || announced <= read)
        return;
    const int missing = announced - read;
    const QString line =
        tr("<b>Die Datei ist unvollständig.</b> Sie kündigt %1 an, gelesen wurden nur %2. %3 "
           "Bitte lassen Sie sich die Meldung noch einmal schicken.")
            .arg(counted(announced, tr("Wertungsbogen"), tr("Wertungsbögen")),
                 QString::number(read),
                 missing == 1 ? tr("Es fehlt einer.") : tr("Es fehlen %1.").arg(missing));
    // The same line is never added twice.
    if (!leftOut.contains(line))
        leftOut << line;
}

bool XmlTreeRecords::readEntry(const QDomElement& starter, int number)
{
    const int clubId = starterClubId(starter);
    if (clubId == 0)
        return false;
    // Each entry is counted before it is decoded, so an entry that fails later is counted too.
    countRecord();
    ACCompetitorData entry;
    entry.clear();
    entry.id = number;
    entry.clubId = clubId;
    const QDomElement head = getNode(QStringLiteral("Kopfdaten"), starter);
    if (!decodeHeaderData(head, entry)) {
        message = tr("Altersklasse, Geschlecht oder Disziplin fehlen oder sind ungültig.");
        return false;
    }
    qDebug() << "got HeaderData for:" << entry.wbName;
    // TeamName and TeamMail fill the team. Each Sportler or Substitute must resolve to an athlete
    // id, or the entry fails with addAthlete's message.
    for (QDomElement child = head.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("TeamName")) {
            entry.team.setName(child.text());
            qDebug() << "Teamname:" << child.text();
        } else if (tag == QLatin1String("TeamMail")) {
            entry.team.email = child.text();
            qDebug() << "Team email:" << child.text();
        } else if ((tag == QLatin1String("Sportler") || tag == QLatin1String("Substitute")) &&
                   !addAthlete(child, clubId, entry)) {
            return false;
        }
    }
    // The figures and Aufgestellt are read from the starter itself, not from its Kopfdaten.
    if (!decodeFigures(starter, entry))
        return false;
    if (!mergeCompetitor(entry)) {
        message = tr("Er weicht vom zuvor gelesenen Wertungsbogen gleicher Nummer ab.");
        return false;
    }
    return true;
}

// The name is shown as far as a name of a club or person may go.
QString XmlTreeRecords::entryFailure(const QDomElement& starter, int number,
                                     const QString& reason) const
{
    const QString name = XmlDocumentReader::text(QStringLiteral("WBName"),
                                                 getNode(QStringLiteral("Kopfdaten"), starter))
                             .simplified();
    // The name is cut to maxNameLength by characterCount and leftCharacters, with an ellipsis
    // added after the cut.
    const QString shown = characterCount(name) > maxNameLength
                              ? leftCharacters(name, maxNameLength) + QStringLiteral("…")
                              : name;
    // Without a WBName only the position is told: the third entry reads "Der 3. Wertungsbogen der
    // Datei:", followed by a line break and the reason.
    const QString entry = shown.isEmpty() ? tr("Der %1. Wertungsbogen der Datei:").arg(number)
                                          : tr("Der %1. Wertungsbogen der Datei (<b>%2</b>):")
                                                .arg(QString::number(number), asRichText(shown));
    return entry + QStringLiteral("<br>") + reason;
}

bool XmlTreeRecords::addAthlete(const QDomElement& element, int starterClub,
                                ACCompetitorData& entry)
{
    Athlete athlete;
    if (!decodeSportler(element, athlete)) {
        qWarning("inv. sportler");
        message = tr("nicht decodierbare Sporter data");
        return false;
    }
    const int ownClub = listedClubId(element);
    // An athlete from a club other than the entry's sets the entry's club id to 0, so that entry
    // keeps no club id.
    if (ownClub != 0 && ownClub != entry.clubId)
        entry.clubId = 0;
    const int clubId = ownClub != 0 ? ownClub : starterClub;
    athlete.setClub(clubId);
    const int id = getAthleteID(athlete);
    // An id of 0 fails the whole entry, with the message set here.
    if (id == 0) {
        qWarning() << "inv. sportler '" + athlete.Name() + "' Id=" << athlete.getId()
                   << "VereinID=" << clubId;
        message = tr("invalid Sporter reference");
        return false;
    }
    // Substitutes go through checkAddSubstitute, and every other athlete is added as a regular.
    if (element.tagName() == QLatin1String("Substitute"))
        entry.team.checkAddSubstitute(id);
    else
        entry.team.addRegular(id);
    return true;
}

// A single entry sent as a file named after its start number, such as
// 123.xqz, carries that number.
void XmlTreeRecords::takeStartNumberFromFileName()
{
    if (competitors.size() != 1)
        return;
    // The leading digits of the file name are read, so "123.xqz" gives 123.
    const int number = atoi(QFileInfo(fileName).fileName());
    qDebug("one starter, nr=%d", number);
    // Only a number from 101 to 999 is taken, and only when the entry has no start number of its
    // own.
    if (number >= 101 && number <= 999 && competitors.first().startNumber == 0)
        competitors.first().startNumber = number;
}

bool XmlTreeRecords::decodeHeaderData(const QDomNode& head, ACCompetitorData& entry)
{
    const QDomElement gender = getNode(QStringLiteral("Geschlecht"), head);
    const QDomElement ageClass = getNode(QStringLiteral("AK"), head);
    // When both Geschlecht and AK are present, the age class is read from AK's letter. Otherwise a
    // Disziplin must exist, and decodeDisciplin reads the entry from it.
    if (!gender.isNull() && !ageClass.isNull()) {
        entry.setGender(string2gender(gender.text()));
        const QString letter = ageClass.text().simplified();
        // After simplified, " B " is one letter: index 2 in ageClassLetters, so age class 3. "AB"
        // or an empty text fails.
        if (letter.size() != 1) {
            qDebug("ungültie Altersklasse");
            return false;
        }
        const int index = ageClassLetters.indexOf(letter.at(0));
        // A letter that is not in ageClassLetters fails the entry.
        if (index < 0)
            return false;
        entry.setAgeClass(AK(index + 1));
    } else {
        const QDomElement discipline = getNode(QStringLiteral("Disziplin"), head);
        if (discipline.isNull()) {
            qDebug("getNode( DISZI, failed");
            return false;
        }
        decodeDisciplin(entry, discipline.text());
    }
    // An entry without figures (an announcement, or a discipline the ruleset
    // has no figures for) keeps the discipline its head names; reading the
    // figures of any other sets theirs.
    entry.setDisci(decodeDisciplineKind(getNode(QStringLiteral("Disziplin"), head).text()), false);
    // The best performance is reset before it is read, so an entry without Bestleistung has none.
    entry.team.bestDate = QDate();
    entry.team.bestPoints = 0;
    entry.team.bestPlace.clear();
    const QDomElement best = getNode(QStringLiteral("Bestleistung"), head);
    if (!best.isNull()) {
        entry.team.bestPoints =
            quint16(stringToPunkte(getNode(QStringLiteral("Punkte"), best).text()));
        entry.team.bestDate = bestDate(getNode(QStringLiteral("Datum"), best).text());
        entry.setPbPlace(getNode(QStringLiteral("Ort"), best).text());
    }
    entry.Name(getNode(QStringLiteral("WBName"), head).text());
    const QDomElement startNumber = getNode(QStringLiteral("Startnummer"), head);
    if (!startNumber.isNull()) {
        bool ok = false;
        const int number = startNumber.text().trimmed().toInt(&ok);
        // A Startnummer that is not an integer sets 0, which takeStartNumberFromFileName treats as
        // no number.
        entry.startNumber = ok ? number : 0;
        qDebug("StartNumber=%d ok=%d", entry.startNumber, ok);
    }
    return true;
}

bool XmlTreeRecords::decodeFigures(const QDomNode& starter, ACCompetitorData& entry)
{
    const QDomElement routine = getNode(QStringLiteral("Wertungsbogen"), starter);
    // Each Uebung below the starter's Wertungsbogen fills the slot that its LaufendeNummer names:
    // number 1 fills slot 0.
    for (const QDomElement& figure : childElements(routine, {QStringLiteral("Uebung")})) {
        const QDomElement number = getNode(QStringLiteral("LaufendeNummer"), figure);
        if (number.isNull()) {
            message = tr("keine laufende Nummer");
            return false;
        }
        // The range is checked before the slot is computed, so that no number
        // in a file can overflow it.
        const int running = atoi(number.text());
        if (running < 1 || running > ACFigureNumberList::slotCount) {
            message = tr("ungültige Übungsanzahl");
            return false;
        }
        const int slot = running - 1;
        // A second figure for the same slot fails the entry rather than replacing the first.
        if (!entry.figure(slot).isEmpty()) {
            message = tr("Übung doppelt definiert");
            return false;
        }
        const QDomElement code = getNode(QStringLiteral("Uebungsnummer"), figure);
        if (code.isNull()) {
            message = tr("keine Übungs Nummer");
            return false;
        }
        // An empty Uebungsnummer leaves the slot empty, so a later figure with the same running
        // number can still fill it.
        if (!code.text().isEmpty() && !entry.setFigure(slot, code.text())) {
            message = tr("ungültige Ügungsnummer");
            qDebug() << "decodeFigures failed:" << slot << code.text();
            return false;
        }
    }
    const QDomElement given = getNode(QStringLiteral("Aufgestellt"), starter);
    // Aufgestellt is required for every entry, even one without figures.
    if (given.isNull()) {
        message = tr("keine aufgestellten Punkte");
        return false;
    }
    entry.setGivenPoints(stringToPunkte(given.text()));
    return true;
}

Wertung_t XmlTreeRecords::readSheetHead(const QDomElement& sheet)
{
    Wertung_t record;
    // The record is zeroed byte by byte, so every field not read is 0 and the name fields are
    // empty C strings. Each judgement record starts as a copy of this head.
    std::memset(&record, 0, sizeof(record));
    const QDomElement event = getNode(QStringLiteral("Wettkampf"), sheet);
    if (!event.isNull())
        qDebug() << "Wettkampf=" << event.attribute(QStringLiteral("Name"));
    readName(record.Obmann, getNode(QStringLiteral("Obmann"), sheet));
    // A state is the position of its word in this list. The empty entries at 0 and 3 match no
    // word, because empty text is handled apart. "Abgeschlossen" gives 4, and an unknown or empty
    // word gives 0.
    const QStringList states{QString(),
                             QStringLiteral("Aktiv"),
                             QStringLiteral("Abgebrochen"),
                             QString(),
                             QStringLiteral("Abgeschlossen"),
                             QStringLiteral("Attest"),
                             QStringLiteral("Fehlt")};
    const QDomElement status = getNode(QStringLiteral("Status"), sheet);
    if (!status.isNull()) {
        const QString text = status.text();
        const int state = text.isEmpty() ? -1 : int(states.indexOf(text));
        if (state <= 0)
            qDebug() << "unknown WertungsSate=" << text;
        record.State = qMax(state, 0);
        qDebug() << "WertungsSate=" << text << " => " << record.State;
    }
    return record;
}

// Only the first entry that carries judgement sheets is read.
bool XmlTreeRecords::getWertungen(QPtrList<Wertung_t*>& list)
{
    list.clear();
    // With auto-delete set, the list owns the records it holds and deletes them.
    list.setAutoDelete(true);
    // Reads every sheet from the first Wertungsblatt on, through all of its following siblings.
    for (QDomElement sheet = getNode(QStringLiteral("Wertungsblatt")); !sheet.isNull();
         sheet = sheet.nextSiblingElement()) {
        const Wertung_t head = readSheetHead(sheet);
        int decoded = 0;
        for (const QDomElement& judgement : childElements(sheet, {QStringLiteral("Wertung")})) {
            // Each judgement starts as a copy of the sheet's head, so the Obmann and the state are
            // in every record. A record that fails to decode is deleted here.
            auto* record = new Wertung_t(head);
            if (decodeKampfrichterWertung(record, judgement)) {
                list.append(record);
                ++decoded;
            } else {
                delete record;
            }
        }
        // A sheet with no judgement that decodes still gives one record of its head, so its state
        // is kept.
        if (decoded == 0) {
            list.append(new Wertung_t(head));
            qDebug("no Kampfrichter found, adding at least the State...");
        }
        qDebug("-------------------");
    }
    qDebug("%d Wertungen found!", int(list.size()));
    return !list.isEmpty();
}

bool XmlTreeRecords::decodeKampfrichterWertung(Wertung_t* record, const QDomNode& node)
{
    if (!record)
        return false;
    const QDomElement judgement = node.toElement();
    const int jury = attributeNumber(judgement, QStringLiteral("Kampfgericht"));
    // A Kampfgericht outside 0 to 3 drops the judgement.
    if (jury < 0 || jury > 3)
        return false;
    record->Gericht = jury;
    qDebug("\tKampfgericht=%d", jury);
    for (QDomElement child = judgement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("Ansager")) {
            readName(record->Ansager, child);
        } else if (tag == QLatin1String("Schreiber")) {
            readName(record->Schreiber, child);
        } else if (tag == QLatin1String("Abzug")) {
            record->AbzugSchw = pointsAttribute(child, QStringLiteral("Schw"));
            record->AbzugAusf = pointsAttribute(child, QStringLiteral("Ausf"));
            qDebug("\tAbzug: %d %d %d", record->AbzugAusf,
                   pointsAttribute(child, QStringLiteral("Taktisch")), record->AbzugSchw);
        } else if (tag == QLatin1String("Uebung")) {
            // LfdNr 1 fills figures[0]. A row outside 1 to figureRows is skipped, but the rest of
            // the judgement is still read.
            const int row = attributeNumber(child, QStringLiteral("LfdNr"));
            if (row < 1 || row > Wertung_t::figureRows) {
                qDebug("LfdNr = %d OUT OF RANGE!", row);
                continue;
            }
            readMarks(child, record->figures[row - 1]);
            record->figures[row - 1].P = quint8(attributeNumber(child, QStringLiteral("P")));
        } else if (tag == QLatin1String("VorStart")) {
            readMarks(child, record->A);
        } else if (tag == QLatin1String("NachEnde")) {
            readMarks(child, record->E);
        } else if (tag == QLatin1String("Taktisch")) {
            addTactical(*record, child);
        } else {
            // Any other tag is logged and ignored.
            qDebug("\tTag='%s'", qPrintable(tag));
        }
    }
    return true;
}
