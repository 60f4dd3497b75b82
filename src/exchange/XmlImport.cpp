#include "exchange/XmlImport.h"

#include "exchange/ImportLogoDecoding.h"
#include "exchange/XmlDocumentReader.h"
#include "exchange/ZipCodec.h"
#include "records/LogoAction.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoPicture.h"
#include "storage/ProgramEnd.h"
#include "storage/WorkerRun.h"

#include <QDir>
#include <QHash>
#include <QtDebug>

#include <malloc.h>

namespace {
XmlImport::TreeLooks treeLooks;
} // namespace

XmlImport::XmlImport(const QString& fileName, QObject* parent) : MeldeImporter(fileName, parent)
{
    open(fileName);
}

XmlImport::~XmlImport()
{
    if (readsUnpacked)
        qDebug() << "cleaning up" << unpacked.fileName();
}

// Unpacking and parsing a large file and making its records take a while:
// they run in a worker, which touches only this reader's files, tree and
// records, while the window repaints. A damaged file's warning is shown
// once the worker has ended.
void XmlImport::open(const QString& fileName)
{
    XmlDocumentReader::SyntaxError error;
    WorkerRun::waitFor(tr("Import"), tr("Die Meldung wird gelesen."), [this, &fileName, &error] {
        QDomDocument document;
        read(fileName, document, error);
        if (treeLooks.parsed)
            treeLooks.parsed(document);
        readRecords(document, error);
    });
    if (readsUnpacked)
        qDebug("opened compressed file");
    if (hadSyntaxError)
        XmlDocumentReader::reportSyntaxError(error, "XmlImport");
}

// A compressed file is unpacked into a temporary file of its own, so that no
// file beside it is ever replaced or removed.
void XmlImport::read(const QString& fileName, QDomDocument& document,
                     XmlDocumentReader::SyntaxError& error)
{
    source.setFileName(fileName);
    if (!source.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("file couldn't be opened");
        return;
    }
    if (fileName.endsWith(QLatin1String("xqz"), Qt::CaseInsensitive)) {
        unpacked.setFileTemplate(QDir::temp().filePath(QStringLiteral("TarvImport-XXXXXX.xml")));
        if (unpacked.open()) {
            unpacked.close();
            UnzipFailure failure = UnzipFailure::NoBlock;
            if (unZip(fileName, unpacked.fileName(), &failure)) {
                source.close();
                readsUnpacked = true;
                if (!unpacked.open())
                    return;
                parse(unpacked, document, error);
                return;
            }
            if (failure == UnzipFailure::TooLarge) {
                refusal = XmlRefusal::TooLarge;
                unpacksTooLarge = true;
                return;
            }
            if (failure == UnzipFailure::Damaged) {
                refusal = XmlRefusal::DamagedPacking;
                return;
            }
        }
    }
    parse(source, document, error);
}

void XmlImport::parse(QIODevice& device, QDomDocument& document,
                      XmlDocumentReader::SyntaxError& error)
{
    hadSyntaxError = !XmlDocumentReader::load(device, document, &error, &refusal);
}

// The records are read as the window's thread would have read them, but for
// the logos, whose texts it decodes. The tree holds many times the records'
// memory: it goes before the import compares and writes them, and what the
// allocator kept of it is given back to the system.
void XmlImport::readRecords(QDomDocument& document, const XmlDocumentReader::SyntaxError& error)
{
    if (hadSyntaxError)
        message = XmlDocumentReader::syntaxErrorText(error);
    XmlTreeRecords records(document, fileName, message, hadSyntaxError);
    // The records' reader holds the tree alone, so that the tree goes with it.
    document.clear();
    if (records.isMeldung()) {
        qDebug() << "XML-Version: " << records.version();
    } else {
        refuse();
        records.dropTree();
        records.message = message;
    }
    take(records);
    if (records.stoppedForEnd()) {
        refusal = XmlRefusal::ProgramEnding;
        refuse();
    }
    records.dropTree();
    if (treeLooks.givingBack)
        treeLooks.givingBack();
    malloc_trim(0);
}

void XmlImport::setTreeLooks(const TreeLooks& looks)
{
    treeLooks = looks;
}

void XmlImport::take(XmlTreeRecords& records)
{
    taken.read = records.import();
    taken.clubsFound = records.clubsFound();
    taken.clubsMessage = records.clubsMessage();
    taken.clubs = records.clubs;
    taken.athletes = records.athletes;
    taken.competitors = records.competitors;
    taken.leftOut = records.leftOut;
    taken.message = records.message;
    taken.logosGathered = records.logosGathered();
    taken.logos = records.logos();
    taken.logoLinesAt = records.logoLinesAt();
    taken.hasCompetition = records.ImportWettbewerb(taken.competition);
    taken.rulesetYear = records.getReglementVersion();
    QPtrList<Wertung_t*> judgements;
    records.getWertungen(judgements);
    for (const Wertung_t* judgement : qAsConst(judgements))
        taken.judgements << *judgement;
}

void XmlImport::refuse()
{
    if (refusal.reason() == XmlRefusal::ProgramEnding) {
        message = XmlDocumentReader::endedUnread();
        refuseAsCancelled();
        return;
    }
    if (refusal.reason() == XmlRefusal::DamagedPacking)
        message = refusal.below(tr("Die Datei kann nicht entpackt werden."));
    else if (refusal.reason() == XmlRefusal::TooLarge)
        message = XmlDocumentReader::tooLarge(source.size(), unpacksTooLarge);
    else if (refusal.root() == QLatin1String("Meldung"))
        message = refusal.below(tr("Die Datei ist eine <b>Tarv XML</b> Meldung, die das "
                                   "Programm so nicht liest. Exportieren Sie die Meldung "
                                   "neu, oder bitten Sie den Absender darum."));
    else if (source.isOpen() || readsUnpacked)
        message =
            refusal.below(tr("Die Datei enthält nicht das erwartete Datenformat.<br>Wahrscheinlich "
                             "handelt es sich um eine <b>BDR/Kuras XML</b> Meldung."));
}

// The lists as the worker read them; a user who cancels the logos refuses
// the file, as reading it would have.
bool XmlImport::import()
{
    // A file whose reading the program's end stopped brings nothing.
    if (isRefused())
        return false;
    importClubs();
    athletes.clear();
    competitors.clear();
    if (isRefused())
        return false;
    message = taken.message;
    leftOut += taken.leftOut.mid(taken.logoLinesAt);
    importAthletes();
    importCompetitors();
    return taken.read;
}

bool XmlImport::importClubs()
{
    clubs = taken.clubs;
    leftOut = taken.leftOut.mid(0, taken.logoLinesAt);
    message = taken.clubsMessage;
    if (taken.logosGathered)
        decodeLogos();
    return taken.clubsFound && !isRefused();
}

bool XmlImport::importAthletes()
{
    athletes = taken.athletes;
    return !athletes.isEmpty();
}

bool XmlImport::importCompetitors()
{
    competitors = taken.competitors;
    return !competitors.isEmpty();
}

// What the file names of the competition, also where it names too little.
bool XmlImport::ImportWettbewerb(Competition& competition)
{
    competition = taken.competition;
    return taken.hasCompetition;
}

int XmlImport::getReglementVersion()
{
    return taken.rulesetYear;
}

bool XmlImport::getWertungen(QPtrList<Wertung_t*>& list)
{
    list.clear();
    list.setAutoDelete(true);
    for (const Wertung_t& judgement : qAsConst(taken.judgements))
        list.append(new Wertung_t(judgement));
    return !list.isEmpty();
}

// Only the last logo of a club stands (each replaces the one before), so it
// alone is decoded: decoding a picture may take the decoder long. The logos
// of one file share the budget of one action on logos (with the comparisons
// of an import that reads the file), which the file's bytes let take more
// (as read: a packed file's unpacked, so that the same content gives the
// same logos in either packing), and each club's logo lets them take
// besides what a picture of a logo's own size asks (LogoAction::
// bringLogos). Each is charged before it is decoded, so that a small file of
// many clubs, each with a picture that asks as much work as one logo may, or
// one that fails after all that work, cannot add up their work. The logos
// are at most one a club, and the clubs at most maxClubs, so the work stays
// within the fixed part, 1,430 steps a byte of the file (LogoAction::
// maxWork, stepsPerBroughtByte) and 64 M steps a logo (stepsPerLogo): at
// 0.62 ns a step, 1.4 s, 0.93 s a MB and 0.04 s a logo.
void XmlImport::decodeLogos()
{
    const LogoAction action;
    LogoAction::bring(readsUnpacked ? unpacked.size() : source.size());
    LogoAction::bringLogos(taken.logos.size());
    logoWork = 0;
    // Each picture once, in the order of the clubs that bring it first.
    QVector<QByteArray> pictures;
    QHash<QByteArray, int> pictureOfBytes;
    QVector<int> pictureOfLogo;
    // The logos' texts are most of a file of many: they are decoded on the
    // picture workers, the window repainting meanwhile.
    QVector<QString> texts;
    for (const XmlTreeRecords::BroughtLogo& logo : qAsConst(taken.logos))
        texts << logo.text;
    QVector<QByteArray> decoded;
    if (!ImportLogoDecoding::decodeTexts(texts, decoded)) {
        cancelLogos();
        return;
    }
    for (const QByteArray& bytes : decoded) {
        const auto known = pictureOfBytes.constFind(bytes);
        if (known != pictureOfBytes.cend()) {
            pictureOfLogo << known.value();
            continue;
        }
        pictureOfBytes.insert(bytes, pictures.size());
        pictureOfLogo << pictures.size();
        pictures << bytes;
    }
    ImportLogoDecoding decoding(pictures, Club::maxLogoSize());
    if (!decoding.run()) {
        cancelLogos();
        return;
    }
    // The club that took a picture first, and why it has no logo.
    QHash<int, QPair<int, QString>> firstOfPicture;
    for (int logoIndex = 0; logoIndex < taken.logos.size(); ++logoIndex) {
        const int clubIndex = taken.logos.at(logoIndex).club;
        Club& club = clubs[clubIndex];
        const int picture = pictureOfLogo.at(logoIndex);
        const auto first = firstOfPicture.constFind(picture);
        if (first == firstOfPicture.cend())
            firstOfPicture.insert(picture,
                                  qMakePair(clubIndex, takeLogo(club, decoding.made(picture))));
        else
            shareLogo(club, clubs.at(first.value().first), first.value().second);
    }
}

// The club's logo as made; why it has none, empty when it has one.
QString XmlImport::takeLogo(Club& club, const LogoAction::Made& made)
{
    club.logo = made.logo;
    logoWork += made.charged;
    if (made.refusal != OrvoPicture::Refusal::BudgetSpent)
        ++decodedLogos;
    if (made.decoded) {
        qDebug() << "Logo impoted" << club.name();
        return QString();
    }
    const QString why = whyLeftOut(made.refusal);
    leaveOutLogo(club, why);
    return why;
}

// The user, or a termination signal, cancelled while the logos were made:
// the file is refused as a whole, so nothing of it is stored.
void XmlImport::cancelLogos()
{
    message = ProgramEnd::isAsked()
                  ? tr("Das Programm wird beendet: Der Import wurde abgebrochen, während die "
                       "Logos der Datei gelesen wurden. Nichts aus der Datei wurde gespeichert.")
                  : tr("Sie haben den Import abgebrochen, während die Logos der Datei gelesen "
                       "wurden. Nichts aus der Datei wurde gespeichert.");
    refuseAsCancelled();
}

// A logo of the same bytes as another club's is that club's logo, or left
// out for the same reason, neither decoded nor made again.
void XmlImport::shareLogo(Club& club, const Club& first, const QString& why)
{
    club.logo = first.logo;
    if (!why.isEmpty())
        leaveOutLogo(club, why);
}

QString XmlImport::whyLeftOut(OrvoPicture::Refusal refusal)
{
    if (refusal == OrvoPicture::Refusal::BudgetSpent)
        return tr("Die Logos der Datei verlangen zusammen zu viel Arbeit.");
    if (refusal == OrvoPicture::Refusal::None)
        return tr("Die Daten sind kein lesbares Bild.");
    return OrvoPicture::reason(refusal);
}

void XmlImport::leaveOutLogo(const Club& club, const QString& why)
{
    leftOut << logoLeftOut(club.name(), why);
}
