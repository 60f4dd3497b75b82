/*
 * Builds the registration file's DOM tree in memory as sheets arrive, and writes it once when the
 * exporter is destroyed. The constructor creates the root with Version and Datum. The first
 * ExportCompetitorSheet adds the Software, Wettkampf and Verantwortlich elements, and each call
 * appends one Starter under Startpositionen, whose Anzahl writeFile fills in at the end. Logos go
 * through a budgeted LogoAction into logoText, a string kept apart from the tree. writeFile hands
 * serialising, packing and saving to a worker, then reports a failed write or logos that were left
 * out.
 */
#include "exchange/XmlExporter.h"

#include "exchange/XmlDocumentWriter.h"
#include "exchange/ZipCodec.h"
#include "records/Club.h"
#include "records/LogoAction.h"
#include "records/LogoActionWork.h"
#include "records/LogoStore.h"
#include "records/StoredPng.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoPicture.h"
#include "storage/OrvoProps.h"
#include "storage/ProgramVersion.h"
#include "storage/WorkerRun.h"

#include <QCoreApplication>
#include <QThread>

const char* const XmlExporter::formatVersion = "20030602";
const char* const XmlExporter::programName = "Tarv2008-Qt";
const char* const XmlExporter::programRelease = programVersion;
// Passed to the settings lookup in stylesheet(), with defaultStylesheet as the fallback.
const char* const XmlExporter::stylesheetKey = "XML_STYLESHEET";
const char* const XmlExporter::defaultStylesheet =
    "https://www.tarv-software.org/xml/2005/TarvExport.xsl";

// Static, so it counts across all exporters.
int XmlExporter::windowThreadTexts = 0;

namespace {
// An invalid date gives empty text, which addText turns into an element without a text node.
QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString genderText(GESCHLECHT gender)
{
    return QString(QLatin1Char(m_w2char(gender)));
}

// Only the states listed here get a word; any other state leaves Status empty.
QString judgementState(int state)
{
    switch (state) {
    case 2:
        return QStringLiteral("Abgebrochen");
    case 4:
        return QStringLiteral("Abgeschlossen");
    case 5:
        return QStringLiteral("Attest");
    case 6:
        return QStringLiteral("Fehlt");
    default:
        return QString();
    }
}
} // namespace

XmlExporter::XmlExporter(const QString& fileName, int sheetCount, int clubId, bool compressed,
                         QObject* parent)
    : MeldeExporter(fileName, sheetCount, clubId, parent), compressed(compressed)
{
    root = document.createElement(QStringLiteral("Meldung"));
    document.appendChild(root);
    addText(root, QStringLiteral("Version"), QString::fromLatin1(formatVersion));
    // The date is taken at construction, not when the file is written.
    addText(root, QStringLiteral("Datum"), dateText(OrvoClock::today()));
}

XmlExporter::~XmlExporter()
{
    // writeFile returns at once if the document was already cleared.
    writeFile();
}

QDomElement XmlExporter::add(QDomElement& parent, const QString& name)
{
    // Every element belongs to this exporter's document. The returned QDomElement shares the node,
    // so attributes set on it land in the tree.
    QDomElement element = document.createElement(name);
    parent.appendChild(element);
    return element;
}

QDomElement XmlExporter::addText(QDomElement& parent, const QString& name, const QString& text)
{
    QDomElement element = add(parent, name);
    // Empty text adds no text node, so the writer renders an empty-element tag.
    if (!text.isEmpty())
        element.appendChild(document.createTextNode(text));
    return element;
}

bool XmlExporter::ExportWertungsbogen(Wertungsbogen& form)
{
    return exportLegacySheet(form, firstSheet);
}

bool XmlExporter::ExportCompetitorSheet(const ACCompetitorSheet& sheet)
{
    // Once writeFile has cleared the document, further sheets are refused.
    if (document.isNull())
        return false;
    // The head elements come from the first sheet only, so they precede Startpositionen in the
    // root.
    if (firstSheet) {
        addHeader(sheet);
        firstSheet = false;
    }
    if (startPositions.isNull()) {
        startPositions = add(root, QStringLiteral("Startpositionen"));
        add(startPositions, QStringLiteral("Anzahl"));
        // The count given to the constructor is dropped; from here on sheetCount counts only the
        // Starter elements actually appended.
        sheetCount = 0;
    }
    ACSheetHeader header;
    sheet.getSheetHeader(header, 0);
    const ACCompetitorData& entry = sheet.data();
    // For such a team, club and federation move out of the head and into each athlete's element
    // (see exportAthleData).
    const bool severalClubs = sheet.team().isSG();
    QDomElement starter = add(startPositions, QStringLiteral("Starter"));
    QDomElement head = add(starter, QStringLiteral("Kopfdaten"));
    addText(head, QStringLiteral("Disziplin"), header.discipline);
    addText(head, QStringLiteral("AK"), ak2xml(entry.ageClass()));
    addText(head, QStringLiteral("Geschlecht"), genderText(entry.gender()));
    addText(head, QStringLiteral("WBName"), header.sheetName);
    // Startnummer is left out entirely when empty, whereas most fields appear as empty elements.
    if (!header.startNumber.isEmpty())
        addText(head, QStringLiteral("Startnummer"), header.startNumber);
    if (!severalClubs) {
        addText(head, QStringLiteral("Verein"), header.clubs);
        addText(head, QStringLiteral("Verband"), header.federations);
    }
    QDomElement best = add(head, QStringLiteral("Bestleistung"));
    addText(best, QStringLiteral("Punkte"), header.bestPoints);
    addText(best, QStringLiteral("Datum"), header.bestDate);
    addText(best, QStringLiteral("Ort"), header.bestPlace);
    // Team fields are written only for a nonzero team id, and TeamMail only when there is an
    // address.
    if (entry.team.id != 0) {
        addText(head, QStringLiteral("TeamName"), entry.team.name());
        if (!entry.team.email.isEmpty())
            addText(head, QStringLiteral("TeamMail"), entry.team.email);
    }
    // The Starter's order is Kopfdaten (athletes included), then Wertungsbogen, then the judgement
    // sheets.
    addAthletes(head, sheet, severalClubs);
    addRoutine(starter, sheet, header);
    exportJudgement(starter, sheet);
    ++sheetCount;
    return true;
}

void XmlExporter::addAthletes(QDomElement& head, const ACCompetitorSheet& sheet, bool severalClubs)
{
    // Regular athletes come before substitutes, each as an element named after its kind.
    const QList<QPair<TeamBase::AhtleteType, QString>> kinds = {
        {TeamBase::REGULAR_ATHLETES, QStringLiteral("Sportler")},
        {TeamBase::SUBSTITUTE_ATHLETES, QStringLiteral("Substitute")}};
    for (const auto& kind : kinds) {
        OrvoDBList<ExpandedAthlete> athletes;
        sheet.getAthletes(athletes, kind.first, false);
        for (const ExpandedAthlete& athlete : qAsConst(athletes)) {
            QDomElement element = add(head, kind.second);
            exportAthleData(element, athlete, severalClubs);
        }
    }
}

void XmlExporter::addRoutine(QDomElement& starter, const ACCompetitorSheet& sheet,
                             const ACSheetHeader& header)
{
    QDomElement routine = add(starter, QStringLiteral("Wertungsbogen"));
    QList<ACFigure> figures;
    sheet.figures(figures);
    // Slots without a valid number are skipped, but LaufendeNummer keeps the slot's 1-based
    // position: figures valid at slots 0 and 2 are numbered 1 and 3.
    for (int slot = 0; slot < figures.size(); ++slot) {
        if (!figures.at(slot).number.isValid())
            continue;
        QDomElement figure = add(routine, QStringLiteral("Uebung"));
        addText(figure, QStringLiteral("LaufendeNummer"), QString::number(slot + 1));
        addText(figure, QStringLiteral("Uebungsnummer"), figures.at(slot).number.toString());
    }
    addText(routine, QStringLiteral("Aufgestellt"), header.givenPoints);
    addText(routine, QStringLiteral("Pruefsumme"), header.checksum);
}

void XmlExporter::addHeader(const ACCompetitorSheet& sheet)
{
    QDomElement software = add(root, QStringLiteral("Software"));
    addText(software, QStringLiteral("Programm"), QString::fromLatin1(programName));
    addText(software, QStringLiteral("Release"), QString::fromLatin1(programRelease));
    // Reglement appears only when the sheet has a regulation.
    if (sheet.regulation())
        addText(software, QStringLiteral("Reglement"), sheet.regulation()->getVersion());
    const Competition& competition = sheet.competition();
    QDomElement event = add(root, QStringLiteral("Wettkampf"));
    addText(event, QStringLiteral("Name"), cleanString(competition.name));
    addText(event, QStringLiteral("Ort"), cleanString(competition.ort));
    addText(event, QStringLiteral("Ausrichter"), cleanString(competition.veranstalter));
    addText(event, QStringLiteral("Datum"), dateText(competition.date));
    // With clubId 0 the Verantwortlich element is omitted.
    if (clubId == 0)
        return;
    Club club;
    sheet.database().getClubById(club, unsigned(clubId));
    const Athlete& contact = club.contact;
    QDomElement responsible = add(root, QStringLiteral("Verantwortlich"));
    addText(responsible, QStringLiteral("Name"), contact.Name());
    addText(responsible, QStringLiteral("Strasse"), contact.getStreet());
    // The postal code and city are joined with a slash, so an empty code and city still give "/".
    addText(responsible, QStringLiteral("Ort"),
            contact.getCode() + QLatin1Char('/') + contact.getCity());
    addText(responsible, QStringLiteral("Telefon"), contact.getPhone());
    addText(responsible, QStringLiteral("Fax"), contact.getFax());
    addText(responsible, QStringLiteral("Email"), contact.getEmail());
}

void XmlExporter::exportAthleData(QDomElement& element, const ExpandedAthlete& athlete,
                                  bool severalClubs)
{
    const QDate& birthday = athlete.getBirthday();
    const bool known = birthday.isValid();
    addText(element, QStringLiteral("Lizenznummer"), athlete.licence().text());
    addText(element, QStringLiteral("Nation"), athlete.getNation());
    // An unknown birthday is written as year 0, and day and month attributes of 0, rather than
    // being left out.
    addText(element, QStringLiteral("Jahrgang"), QString::number(known ? birthday.year() : 0));
    addText(element, QStringLiteral("Name"), athlete.Name());
    addText(element, QStringLiteral("Vorname"), athlete.getFirstname());
    addText(element, QStringLiteral("Nachname"), athlete.getFamilyname());
    addText(element, QStringLiteral("Geschlecht"), genderText(athlete.getGender()));
    QDomElement born = add(element, QStringLiteral("Geb"));
    born.setAttribute(QStringLiteral("Tag"), known ? birthday.day() : 0);
    born.setAttribute(QStringLiteral("Monat"), known ? birthday.month() : 0);
    if (severalClubs) {
        addText(element, QStringLiteral("Verein"), athlete.clubName);
        addText(element, QStringLiteral("Verband"), athlete.clubVerband);
    }
}

QString XmlExporter::ak2xml(AK ageClass)
{
    // An index of 1 through 7 picks the letter at that position, e.g. 3 gives 'B'; anything else
    // gives '?'.
    static const char letters[] = "?DCBASJE";
    return QString(QLatin1Char(ageClass >= 1 && ageClass <= 7 ? letters[ageClass] : '?'));
}

// The logo is made on a picture worker while the program waits in its busy
// state; the cell is read here, in the export's action, which pays for it
// and which each stored logo exported lets take more.
void XmlExporter::addVereinLogo(AddressDB& db, int clubId)
{
    // The id is recorded before any lookup, so each club is tried once per exporter even when its
    // logo fails.
    if (logoClubs.contains(clubId))
        return;
    logoClubs << clubId;
    // The action built on logoWork lasts until the method returns; exportedLogo takes its budget
    // from LogoAction::current().
    const LogoAction action(logoWork);
    Club club;
    // A club that cannot be read or has no logo is skipped without a message, unlike a logo that
    // fails below.
    if (!db.getClubById(club, unsigned(clubId), Club::WITH_LOGO) || club.logo.isEmpty())
        return;
    LogoAction::bringStored(club.logo);
    struct Exported
    {
        QByteArray bytes;
        QString why;
    };
    const Exported exported = LogoActionWork::run<Exported>(
        [logo = club.logo] {
            Exported made;
            made.bytes = exportedLogo(logo, made.why);
            return made;
        },
        QStringLiteral("Export"),
        QCoreApplication::translate("XmlExporter", "Die Logos der Vereine werden geschrieben …"));
    // The club's name and the reason are kept for the warning that writeFile shows after a
    // successful write.
    if (exported.bytes.isEmpty()) {
        logosLeftOut << QCoreApplication::translate(
                            "XmlExporter", "Das Logo des Vereins <b>%1</b> fehlt in der Datei: %2")
                            .arg(asRichText(club.name()), exported.why);
        return;
    }
    // The element text is charged to the budget per logo byte, e.g. 1000 bytes cost 8000 steps.
    logoWork.charge(stepsPerLogoTextByte * exported.bytes.size());
    logoText += QStringLiteral("<Logo Verein=\"%1\">%2</Logo>\n")
                    .arg(XmlDocumentWriter::escapeAttribute(club.name()),
                         QString::fromLatin1(exported.bytes.toBase64()));
}

// A logo goes out as the program writes logos, so that what the file
// carries is bounded by the logos it exports, not by what stored bytes
// unpack to: stored bytes of that form as they are, others as the logo made
// of the picture they hold, none when they hold none; within the action
// running. Bytes not of that form are decoded from the bytes unpacked for
// the check.
QByteArray XmlExporter::exportedLogo(const Logo& logo, QString& why)
{
    // It is dereferenced without a check, so this must run inside a LogoAction.
    PictureBudget& budget = *LogoAction::current();
    LogoStore::Outcome outcome = LogoStore::Outcome::NoPicture;
    const QByteArray stored = LogoStore::bytes(logo, &outcome);
    // Stored bytes that StoredPng::isWhole accepts for the logo's maximum size go out unchanged;
    // only the others are decoded.
    if (!stored.isEmpty() && StoredPng::isWhole(stored, logo.getMaxSize(), budget))
        return stored;
    // A Deferred outcome starts out as a spent budget. When nothing can be made, the reason is
    // then the budget rather than an unreadable picture, even with no stored bytes.
    OrvoPicture::Refusal refusal = outcome == LogoStore::Outcome::Deferred
                                       ? OrvoPicture::Refusal::BudgetSpent
                                       : OrvoPicture::Refusal::None;
    Logo made(logo.getMaxSize());
    // The decoded picture is encoded again through a Logo of the same maximum size.
    if (!stored.isEmpty() && made.setLogo(OrvoPicture::decode(stored, budget, refusal)))
        return made.getData();
    why = refusal == OrvoPicture::Refusal::None
              ? QCoreApplication::translate("XmlExporter",
                                            "Das gespeicherte Logo ist kein lesbares Bild.")
              : OrvoPicture::reason(refusal);
    // Every empty result comes with why set.
    return QByteArray();
}

// A new judgement sheet begins with the first judgement, with every change
// of competition and with every judgement of jury 0.
void XmlExporter::exportJudgement(QDomElement& starter, const ACCompetitorSheet& sheet)
{
    // current starts null, so the first judgement always opens a sheet.
    QDomElement current;
    int previousCompetition = 0;
    for (const ACJudgementData& judgement : sheet.judgementList()) {
        // E.g. jury-1 judgements in competitions 5, 5 and 7 give two sheets, and each jury-0
        // judgement opens its own sheet.
        if (current.isNull() || judgement.jury == 0 || judgement.WettID != previousCompetition)
            current = addJudgementSheet(starter, sheet, judgement);
        previousCompetition = judgement.WettID;
        addJudgement(current, sheet, judgement);
    }
}

QDomElement XmlExporter::addJudgementSheet(QDomElement& starter, const ACCompetitorSheet& sheet,
                                           const ACJudgementData& judgement)
{
    QDomElement sheetElement = add(starter, QStringLiteral("Wertungsblatt"));
    QDomElement event = add(sheetElement, QStringLiteral("Wettkampf"));
    // Only the older judgement database knows the competitions of its
    // judgements; it is recognised by its class so that this library does
    // not depend on it.
    Competition competition;
    MeldeListeDB& db = sheet.database();
    // The lookup is tried only for that database and a nonzero jury. Otherwise, or when the lookup
    // fails, the sheet is labelled Training with the judgement's own date and time.
    if (db.inherits("WertungListeDB") && judgement.jury != 0 &&
        db.getWettkampfById(competition, unsigned(judgement.WettID))) {
        event.setAttribute(QStringLiteral("Name"), competition.name);
        // Dates here use yyyy-MM-dd, unlike the dd.MM.yyyy of the Datum elements in the head.
        event.setAttribute(QStringLiteral("Datum"),
                           competition.date.toString(QStringLiteral("yyyy-MM-dd")));
    } else {
        event.setAttribute(QStringLiteral("Name"), QStringLiteral("Training"));
        event.setAttribute(QStringLiteral("Datum"),
                           judgement.timeStamp.date().toString(QStringLiteral("yyyy-MM-dd")));
        event.setAttribute(QStringLiteral("Zeit"),
                           judgement.timeStamp.time().toString(QStringLiteral("hh:mm")));
    }
    addText(sheetElement, QStringLiteral("Status"), judgementState(judgement.state));
    add(sheetElement, QStringLiteral("Obmann"))
        .setAttribute(QStringLiteral("Name"), judgement.chief);
    const ACJudgementTimestamps& times = judgement.times;
    // Zeiten is written only for valid timestamps. Marks of 0 are omitted and the rest keep their
    // 1-based index, e.g. {30, 0, 45} gives m1 and m3.
    if (times.isValid()) {
        QDomElement timeElement = add(sheetElement, QStringLiteral("Zeiten"));
        timeElement.setAttribute(QStringLiteral("total"), timeToString(times.total));
        for (int i = 0; i < ACJudgementTimestamps::markCount; ++i) {
            if (times.times[i] != 0)
                timeElement.setAttribute(QStringLiteral("m%1").arg(i + 1), int(times.times[i]));
        }
    }
    return sheetElement;
}

void XmlExporter::addJudgement(QDomElement& sheetElement, const ACCompetitorSheet& sheet,
                               const ACJudgementData& judgement)
{
    // Each count becomes an attribute only when nonzero, in this list's order.
    static const QList<QPair<ACFigureJudgement::valueType, QString>> marks = {
        {ACFigureJudgement::X_COUNT, QStringLiteral("X")},
        {ACFigureJudgement::W_COUNT, QStringLiteral("W")},
        {ACFigureJudgement::S_COUNT, QStringLiteral("S")},
        {ACFigureJudgement::O_COUNT, QStringLiteral("O")},
        {ACFigureJudgement::PERCENT, QStringLiteral("P")}};
    QDomElement element = add(sheetElement, QStringLiteral("Wertung"));
    element.setAttribute(QStringLiteral("Kampfgericht"), judgement.jury);
    add(element, QStringLiteral("Ansager"))
        .setAttribute(QStringLiteral("Name"), judgement.announcer);
    add(element, QStringLiteral("Schreiber"))
        .setAttribute(QStringLiteral("Name"), judgement.writer);
    bool tactical = false;
    for (int row = 0; row < judgement.entries.size(); ++row) {
        const ACFigureJudgement& marked = judgement.entries.at(row);
        if (marked.isEmpty())
            continue;
        QDomElement figure = add(element, QStringLiteral("Uebung"));
        // LfdNr is the 0-based row and skipped rows are not renumbered, whereas the routine's
        // LaufendeNummer counts from 1.
        figure.setAttribute(QStringLiteral("LfdNr"), row);
        for (const auto& mark : marks) {
            if (marked.value(mark.first) != 0)
                figure.setAttribute(mark.second, marked.value(mark.first));
        }
        // Any figure with a tactical count adds a Taktisch attribute to the deduction element
        // below.
        if (marked.tacticalCount != 0) {
            tactical = true;
            figure.setAttribute(QStringLiteral("T"),
                                marked.toString(ACFigureJudgement::TACTICAL_COUNT, false));
            figure.setAttribute(QStringLiteral("TP"),
                                marked.toString(ACFigureJudgement::TACTICAL_POINTS, true));
        }
    }
    QDomElement deductions = add(element, QStringLiteral("Abzug"));
    deductions.setAttribute(QStringLiteral("Ausf"), punkteToString(judgement.executionDeduction));
    deductions.setAttribute(QStringLiteral("Schw"), punkteToString(judgement.difficultyDeduction));
    if (tactical)
        deductions.setAttribute(QStringLiteral("Taktisch"),
                                punkteToString(judgement.totalTactical()));
    // The given points plus the tactical points minus both deductions, e.g. 100 + 5 − 3 − 2 gives
    // 100.
    addText(element, QStringLiteral("Ausgefahren"),
            punkteToString(sheet.givenPoints() + judgement.totalTactical() -
                           judgement.executionDeduction - judgement.difficultyDeduction));
}

QString XmlExporter::text() const
{
    // Uses the same head and writer as writeFile, but Anzahl stays empty until writeFile fills it
    // in.
    return head(stylesheet()) + XmlDocumentWriter().write(root);
}

QString XmlExporter::stylesheet()
{
    return OrvoProps::instance()->getText(QString::fromLatin1(stylesheetKey), defaultStylesheet);
}

QString XmlExporter::head(const QString& stylesheet)
{
    // The declaration always names UTF-8, which matches the toUtf8 conversion in writeFile. The
    // stylesheet is escaped because it sits inside quotes.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n"
                          "<?xml-stylesheet type=\"text/xsl\" href=\"%2\" ?>\n")
        .arg(QStringLiteral("UTF-8"), XmlDocumentWriter::escapeAttribute(stylesheet));
}

// The text of a large file takes a while to write, pack and save: a worker
// does it, and lets the tree go, while the window repaints. Only it touches
// the tree meanwhile; the setting is read before, the boxes come after.
void XmlExporter::writeFile()
{
    if (document.isNull())
        return;
    // The count goes in only now, once every sheet has been appended.
    if (!startPositions.isNull())
        startPositions.firstChildElement(QStringLiteral("Anzahl"))
            .appendChild(document.createTextNode(QString::number(sheetCount)));
    // The setting is read on the calling thread, before the worker starts.
    const QString fileHead = head(stylesheet());
    QString error;
    bool written = false;
    // The lambda sets error and written through references to these locals, which are read once
    // waitFor returns.
    WorkerRun::waitFor(
        QStringLiteral("Export"),
        QCoreApplication::translate("XmlExporter", "Die Datei wird geschrieben …"),
        [this, &fileHead, &error, &written] {
            // Only a run on the application's main thread is counted.
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                ++windowThreadTexts;
            const QByteArray bytes = (fileHead + XmlDocumentWriter().write(root)).toUtf8();
            written = compressed ? zip(bytes, fileName, &error) : saveFile(fileName, bytes, &error);
            // Clearing the tree in the worker also makes later ExportCompetitorSheet calls, and a
            // second writeFile from the destructor, return early through document.isNull().
            startPositions.clear();
            root.clear();
            document.clear();
        });
    // A failed write gets an error box. The logo warnings are shown only when the file was
    // written.
    if (!written)
        OrvoMessageBox::ask(
            nullptr, QMessageBox::Critical, QStringLiteral("XmlExporter"),
            QCoreApplication::translate("XmlExporter", "Die Datei kann nicht angelegt werden: ") +
                asRichText(error),
            QMessageBox::Ok, QMessageBox::Ok);
    else if (!logosLeftOut.isEmpty())
        OrvoMessageBox::ask(nullptr, QMessageBox::Warning, QStringLiteral("XmlExporter"),
                            logosLeftOut.join(QStringLiteral("<br><br>")), QMessageBox::Ok,
                            QMessageBox::Ok);
}
