/*
 * Imports registration files. import asks for a file in a DateiDialog, picks a reader by format
 * (the detected format wins over the chosen one unless it is unknown or uses the same reader), can
 * show a summary and ask first, then hands the reader to ImportMeldung and reports a failure.
 * importRequest and joinArguments rebuild file paths from program arguments whose blanks split
 * them, through FileCollector and resolveWildcardPath. The hooks run an editor modally and pass
 * the reason of a refused save to hookRefused.
 */
#include "editors/MeldeImportDialog.h"

#include "editors/ACSheetEdit.h"
#include "editors/SportlerEdit.h"
#include "editors/VereinEdit.h"
#include "exchange/DateiDialog.h"
#include "exchange/XmlImport.h"
#include "federation/CahkImport.h"
#include "federation/KurasFbImport.h"
#include "federation/KurasXmlImport.h"
#include "storage/BusyState.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>

#include <functional>

namespace {

// The key under which OrvoProps keeps the folder of the last import.
const QString importPathKey = QStringLiteral("MELDE_IMPORT_PATH");
// Stands for the blank at which the program's arguments were split.
const QString lostBlank = QStringLiteral("*?");

// Resolves the first folder entry of the path that holds a lost blank: the
// entry whose name has any white space there and otherwise exactly the
// characters given. A path without one, or without such an entry, stays.
QString resolveWildcardPath(const QString& path)
{
    // Only the folder entry holding the first '*' is resolved here; later ones are handled by the
    // recursion below.
    const int star = path.indexOf(QLatin1Char('*'));
    if (star < 0)
        return path;
    // Start of that entry's name: one past the slash before it, or 0 when the path has no slash
    // before it.
    const int start = path.lastIndexOf(QLatin1Char('/'), star) + 1;
    const int end = path.indexOf(QLatin1Char('/'), star);
    const QString segment = path.mid(start, end < 0 ? -1 : end - start);
    const QString folder = path.left(start);
    // Example: the entry "My*?Files" splits into "My" and "Files", escaped and joined into a
    // pattern that matches the whole name "My Files", or "My" and "Files" around a tab.
    QStringList parts = segment.split(lostBlank);
    for (QString& part : parts)
        part = QRegularExpression::escape(part);
    const QRegularExpression name(QRegularExpression::anchoredPattern(parts.join("\\s")));
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // The entry itself also serves as a name filter, where '*' and '?' are QDir wildcards, so only
    // names with at least one character in each gap are listed; hidden and system entries are
    // included so that they can be found too.
    const QStringList listed = dir.entryList(
        QStringList{segment}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDir::Unsorted);
    for (const QString& entry : listed) {
        if (!name.match(entry).hasMatch())
            continue;
        // In the last entry of the path the match is the result; otherwise the rest of the path is
        // resolved under the matched folder, and only the first matching entry is ever tried.
        if (end < 0)
            return dir.absoluteFilePath(entry);
        return resolveWildcardPath(dir.absoluteFilePath(entry) + path.mid(end));
    }
    return path;
}

// The file that the arguments name, joined with lost blanks, the first taken
// against the folder; empty when they name none.
QString fileOf(const QStringList& arguments, const QDir& folder)
{
    // Example: "My", "Files", "a.xml" become "My*?Files*?a.xml" against the folder; an absolute
    // first argument stays as it is.
    const QString resolved =
        resolveWildcardPath(folder.absoluteFilePath(arguments.join(lostBlank)));
    // Only a regular file counts; a folder or nothing found gives empty.
    return QFileInfo(resolved).isFile() ? resolved : QString();
}

// Collects the arguments into paths: each argument with those before it that
// name no file yet, joined with lost blanks, the longest such run first.
// Every path that names a file goes to the receiver, and every argument left
// over, taken against the folder, to missing.
struct FileCollector
{
    const QDir& folder;
    std::function<void(const QString&)> receive;
    std::function<void(const QString&)> missing;

    void collect(const QStringList& arguments) const
    {
        // The arguments read so far that are not yet part of any found file.
        QStringList pending;
        for (const QString& argument : arguments) {
            // Empty arguments before a run starts are dropped; within a run they are kept, so "a",
            // "", "b" becomes "a*?*?b", a name with two white space characters.
            if (pending.isEmpty() && argument.isEmpty())
                continue;
            pending << argument;
            // first = 0 tries the whole run, the longest path, before shorter runs ending at the
            // newest argument.
            for (int first = 0; first < pending.size(); ++first) {
                const QString file = fileOf(pending.mid(first), folder);
                if (file.isEmpty())
                    continue;
                // The arguments before the start of the found file name no file and are reported
                // as missing.
                leftOver(pending.mid(0, first));
                receive(file);
                pending.clear();
                break;
            }
        }
        // Whatever is still pending at the end named no file and is reported too, one path per
        // argument.
        leftOver(pending);
    }

    void leftOver(const QStringList& arguments) const
    {
        for (const QString& argument : arguments) {
            if (!argument.isEmpty())
                missing(folder.absoluteFilePath(argument));
        }
    }
};

// The three XML formats share XmlImport (see createReader), so a difference among them is not
// treated as a different format.
bool sameReader(DataExchange::EXTERNAL_FORMAT a, DataExchange::EXTERNAL_FORMAT b)
{
    const auto native = [](DataExchange::EXTERNAL_FORMAT format) {
        return format == DataExchange::FormatXml || format == DataExchange::FormatCompressedXml ||
               format == DataExchange::FormatAnyXml;
    };
    return a == b || (native(a) && native(b));
}

QString encoded(const QString& text)
{
    // Percent-encoded so that blanks, angle brackets and ampersands in names survive inside the
    // mailto link; the result is ASCII, so Latin-1 reads it unchanged.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The registering club's contact person with a link that writes to it.
QString contactLines(const Club& club, const QString& competitionName)
{
    const Athlete& contact = club.contact;
    const QString email = contact.getEmail();
    // A contact with neither a name nor an e-mail address gives no contact lines.
    if (contact.Name().isEmpty() && email.isEmpty())
        return QString();
    const QString link = QStringLiteral("mailto:") +
                         encoded(club.name() + QStringLiteral(" <") + email + QLatin1Char('>')) +
                         QStringLiteral("?subject=") +
                         encoded(QStringLiteral("Meldung ") + competitionName);
    return QStringLiteral("Kontakt:<br>") + asRichText(contact.Name()) +
           QStringLiteral("<br>Tel. ") + asRichText(contact.getPhone()) +
           QStringLiteral("<br><a href=\"") + link + QStringLiteral("\">") + asRichText(email) +
           QStringLiteral("</a><br><br>");
}

// Runs the editor of a hook until it closes and deletes it then; why the
// file refused its last save, or empty.
QString refusalOfRun(OrvoDialog* editor)
{
    // Not deleted on close, so the editor still exists after its run for refusal() to be read; the
    // unique_ptr deletes it when this function returns.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    editor->markAsQuestion();
    const std::unique_ptr<OrvoDialog> owned(editor);
    owned->execModally();
    return owned->refusal();
}

} // namespace

MeldeImportDialog::MeldeImportDialog(bool interactive)
{
    this->interactive = interactive;
}

MeldeImportDialog::~MeldeImportDialog() = default;

bool MeldeImportDialog::import(MeldeListeDB& db, ReglementDB* ruleset, bool keepNames,
                               bool askStartNumbers, bool batch)
{
    // Created on the first import and kept for later ones, which only pass the current interactive
    // setting.
    if (!dialog)
        dialog = std::make_unique<DateiDialog>(nullptr, true, nullptr, DataExchange::FormatAnyXml,
                                               &interactive);
    else
        dialog->setInteractive(interactive);
    // Starts in the folder of the last import; a file set by setImportFile, as importRequest does,
    // is preselected.
    dialog->setPath(getImportPath());
    if (!importFile.isEmpty())
        dialog->setFilename(importFile);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    // From the OK on the import shows one box, whatever it waits for.
    const BusyState::Span span;
    const QString file = dialog->getFilename();
    const DataExchange::EXTERNAL_FORMAT format = readFormat(dialog->getFormat(true), file);
    // Stored with the import's first write: a lock of the file is waited
    // for once, by the import.
    storeWithFirstWrite(importPathKey, QFileInfo(file).absolutePath(),
                        tr("Ordner der Importdateien"));
    // settleSetting runs on every return from here on, including the one after a declined summary.
    const auto settle = qScopeGuard([this] { settleSetting(); });

    // Null for a format without a reader; then no summary is asked for.
    std::unique_ptr<MeldeImporter> reader(createReader(format, file));
    if (reader && interactive && !askToImport(format, file))
        return false;
    const bool imported =
        ImportMeldung(reader.get(), db, ruleset, keepNames, askStartNumbers, batch);
    // The text in errorText when there is one, otherwise the plain message that the import was
    // stopped.
    if (!imported)
        displayError(QStringLiteral("<html>") +
                         (errorText.isEmpty() ? tr("Der Import wurde abgebrochen") : errorText) +
                         QStringLiteral("</html>"),
                     QMessageBox::Critical);
    return imported;
}

DataExchange::EXTERNAL_FORMAT MeldeImportDialog::readFormat(DataExchange::EXTERNAL_FORMAT chosen,
                                                            const QString& file)
{
    const DataExchange::EXTERNAL_FORMAT found = DataExchange::detectFormat(QFileInfo(file));
    // Example: chosen XML with a file detected as compressed XML keeps the choice; a file detected
    // as KURAS XML is read as KURAS XML.
    return found == DataExchange::FormatUnknown || sameReader(found, chosen) ? chosen : found;
}

MeldeImporter* MeldeImportDialog::createReader(DataExchange::EXTERNAL_FORMAT format,
                                               const QString& file)
{
    switch (format) {
    case DataExchange::FormatKurasMe5:
        return new KurasFbImport(file);
    case DataExchange::FormatKurasXml:
        return new KurasXmlImport(file);
    case DataExchange::FormatXml:
    case DataExchange::FormatCompressedXml:
    case DataExchange::FormatAnyXml:
        return new XmlImport(file);
    case DataExchange::FormatHKG:
        return new CahkImport(file);
    default:
        // Formats outside these groups give no reader.
        return nullptr;
    }
}

// The summary reads the file with a reader of its own, so that the import
// starts from a reader that has read nothing yet. Nobody answering (the
// program ends) begins no import.
bool MeldeImportDialog::askToImport(DataExchange::EXTERNAL_FORMAT format, const QString& file)
{
    // A reader of its own for the summary, so the reader used for the import starts fresh.
    std::unique_ptr<MeldeImporter> reader(createReader(format, file));
    return OrvoMessageBox::ask(nullptr, QMessageBox::Information, QStringLiteral("MeldungsImport"),
                               summary(*reader), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes, QMessageBox::No) == QMessageBox::Yes;
}

QString MeldeImportDialog::summary(MeldeImporter& reader)
{
    QString text = QStringLiteral("<html><b>");
    if (reader.import()) {
        for (const Club& club : qAsConst(reader.clubs))
            text += asRichText(club.name()) + QStringLiteral("<br>");
    } else {
        text += QStringLiteral("???");
    }
    text += QStringLiteral(" </b> ") + tr("meldet");
    Competition competition;
    if (reader.ImportWettbewerb(competition))
        text += tr(" für:<b> %1</b><br>am <b>%2</b>")
                    .arg(asRichText(competition.name),
                         QLocale().toString(competition.date, QStringLiteral("dd MMMM yyyy")));
    text +=
        QStringLiteral(".<br><br>") +
        tr("%1 Sportler<br>%2 Starter").arg(reader.athletes.size()).arg(reader.competitors.size()) +
        QStringLiteral("<br><br>");
    // Only the first club's contact person is shown.
    if (!reader.clubs.isEmpty())
        text += contactLines(reader.clubs.first(), competition.name);
    return text + tr("Wollen Sie die Meldung importieren?");
}

QStringList MeldeImportDialog::importRequest(const QStringList& arguments, MeldeListeDB& db,
                                             ReglementDB* ruleset,
                                             const std::function<bool()>& goOn)
{
    QStringList files;
    QStringList missing;
    const QDir folder = QDir::current();
    FileCollector{folder, [&files](const QString& file) { files << file; },
                  [&missing](const QString& path) { missing << path; }}
        .collect(arguments);
    // Duplicates are removed from the missing paths only; a file named twice is imported twice.
    missing.removeDuplicates();
    if (!missing.isEmpty())
        displayError(tr("Diese Dateien gibt es nicht; sie wurden nicht importiert:") +
                         QStringLiteral("<br><br>") + namedFiles(missing),
                     QMessageBox::Warning);
    // goOn is asked before each file; false returns the files not yet imported, starting with this
    // one. Without a goOn every file is imported.
    for (int i = 0; i < files.size(); ++i) {
        if (goOn && !goOn())
            return files.mid(i);
        setImportFile(files.at(i));
        import(db, ruleset, true, false, false);
    }
    return QStringList();
}

QStringList MeldeImportDialog::joinArguments(const QStringList& arguments, const QDir& startFolder)
{
    QStringList paths;
    const auto take = [&paths](const QString& path) { paths << path; };
    // Found files and left-over arguments both go into paths, in the order they are found;
    // left-overs become paths against the start folder.
    FileCollector{startFolder, take, take}.collect(arguments);
    return paths;
}

QString MeldeImportDialog::namedFiles(const QStringList& files)
{
    QStringList lines;
    for (const QString& file : files)
        lines << asRichText(QDir::toNativeSeparators(file));
    return lines.join(QStringLiteral("<br>"));
}

void MeldeImportDialog::setImportFile(const QString& name)
{
    importFile = name;
}

QString MeldeImportDialog::getImportPath()
{
    return OrvoProps::instance()->getText(importPathKey);
}

void MeldeImportDialog::VereinInteractiv(AddressDB& db, Club& club)
{
    hookRefused(refusalOfRun(VereinEdit::create(db, &club)));
}

// An error in an athlete opens the same editor as the interactive hook.
void MeldeImportDialog::SportlerError(AddressDB& db, Athlete& athlete)
{
    SportlerInteractiv(db, athlete);
}

void MeldeImportDialog::SportlerInteractiv(AddressDB& db, Athlete& athlete)
{
    hookRefused(refusalOfRun(SportlerEdit::create(db, &athlete)));
}

// An error in a sheet opens the same sheet editor as the interactive hook.
void MeldeImportDialog::SheetError(ACCompetitorSheet& sheet)
{
    SheetInteractiv(sheet);
}

void MeldeImportDialog::SheetInteractiv(ACCompetitorSheet& sheet)
{
    // The sheet editor has no parent and gets its title here; refusalOfRun runs it and deletes it.
    auto* editor = new ACSheetEdit(nullptr, sheet);
    editor->setWindowTitle(QStringLiteral("Tarv-Qt Starter Import"));
    hookRefused(refusalOfRun(editor));
}
