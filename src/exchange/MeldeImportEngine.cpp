/*
 * Imports a registration file in stages. ImportMeldung first lets the address engine store clubs
 * and athletes. It then maps the file's temporary club, athlete and team ids onto stored ones,
 * storing new teams and better results of known teams. Next it checks the file's ruleset year
 * against the one in use, and last it stores each entry as a score sheet. Every write goes through
 * an ImportWriteBatch, which commits in batches and runs each question outside the file's lock. A
 * stop keeps what was committed, and stopped builds the message naming the file, the reasons and
 * the counts taken over.
 */
#include "exchange/MeldeImportEngine.h"

#include "records/ACTeamData.h"
#include "records/Athlete.h"
#include "records/Club.h"
#include "registration/StarterTable.h"
#include "registration/TeamIndex.h"
#include "storage/BusyState.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/ProgramEnd.h"

#include <QFileInfo>
#include <QHash>
#include <QTextDocumentFragment>
#include <QtDebug>

#include <memory>

namespace {
const QString importerTitle = QStringLiteral("Tarv-Qt Importer");
// How the report begins.
const QString htmlStart = QStringLiteral("<html>");
// How many lines naming what was left out of the file a box shows; the
// details show all.
const int shownLeftOut = 2;

// The tables an import writes into, with the words for one and for several
// of their rows.
struct StoredKind
{
    const char* table;
    const char* one;
    const char* several;
};
// The order of this table sets the order of the counts in takenOver's sentence.
const StoredKind storedKinds[] = {
    {Club::tableName, QT_TRANSLATE_NOOP("MeldeImportEngine", "Verein"),
     QT_TRANSLATE_NOOP("MeldeImportEngine", "Vereine")},
    {Athlete::tableName, QT_TRANSLATE_NOOP("MeldeImportEngine", "Sportler"),
     QT_TRANSLATE_NOOP("MeldeImportEngine", "Sportler")},
    {ACTeamData::tableName, QT_TRANSLATE_NOOP("MeldeImportEngine", "Team"),
     QT_TRANSLATE_NOOP("MeldeImportEngine", "Teams")},
    {ACCompetitorData::tableName, QT_TRANSLATE_NOOP("MeldeImportEngine", "Wertungsbogen"),
     QT_TRANSLATE_NOOP("MeldeImportEngine", "Wertungsbögen")},
};

// Replaces every id found in the pairs; ids without a pair stay.
void mapIds(QList<int>& ids, const QHash<int, int>& pairs)
{
    for (int& id : ids)
        id = pairs.value(id, id);
}
} // namespace

MeldeImportEngine::MeldeImportEngine(QObject* parent) : AddressImportEngine(parent) {}

bool MeldeImportEngine::ImportMeldung(MeldeImporter* source, MeldeListeDB& db, ReglementDB* ruleset,
                                      bool keepNames, bool askStartNumbers, bool batch)
{
    // Cleared each run, so the report and the caller see only the sheets of this run.
    newSheetIds.clear();
    // When the address stage fails, errorText already holds its reason; it is wrapped into the
    // stop message only when there is a source to name.
    if (!ImportAddress(source, db, batch)) {
        if (source)
            errorText = stopped(*source, errorText);
        return false;
    }
    QString failure;
    if (!getMapCompetitors(source, db, &failure)) {
        errorText = stopped(*source, failure);
        return false;
    }
    // The message joins the missing-starter reason, the importer's own message and its left-out
    // lines; stopped drops whichever of them is empty.
    if (competitors.isEmpty()) {
        errorText =
            stopped(*source, QStringList{tr("keinen 'Starter' gefunden."), source->message} +
                                 source->leftOut);
        qDebug() << errorText;
        return false;
    }
    // A ruleset question answered Yes sends this run's sheets to the hook;
    // the next run starts as the caller set it.
    const bool callersInteractive = interactive;
    // checkReglement may switch interactive on when the user accepts a differing ruleset, so the
    // caller's setting is saved first and restored after the sheets.
    const int year = source->getReglementVersion();
    const bool accepted = checkReglement(ruleset, year);
    // A refusal that came from a termination signal reports the ending rather than a ruleset
    // reason.
    if (!accepted && ProgramEnd::isAsked()) {
        errorText = stopped(*source, ImportWriteBatch::endedText());
        return false;
    }
    // A refused ruleset skips the sheets but does not end the run here: the report and the
    // left-out lines are still shown, and the function then returns false with the ruleset reason.
    const bool stored =
        !accepted || importSheets(db, ruleset, keepNames, askStartNumbers, &failure);
    interactive = callersInteractive;
    if (!stored) {
        errorText = stopped(*source, failure);
        return false;
    }
    // The report is cut by as many characters as htmlStart holds, because showWithLeftOut puts
    // htmlStart in front again. Quiet or batch runs skip the report but still warn about anything
    // left out.
    if (!source->quiet && !batch)
        showWithLeftOut(QMessageBox::Information, report.mid(htmlStart.size()));
    else if (!leftOut.isEmpty())
        showWithLeftOut(QMessageBox::Warning, leftOutHeading(*source));
    // Nothing failed at this point, yet errorText is set so that the caller learns why no sheets
    // were taken. A year at or below oldRulesetYear gets the outdated-ruleset text.
    if (!accepted)
        errorText = stopped(
            *source,
            QStringList{year <= oldRulesetYear
                            ? tr("Die Meldung beruht auf dem veralteten Reglement oder nennt "
                                 "keines; ihre Wertungsbögen können nicht übernommen werden.")
                            : tr("Die Wertungsbögen wurden nicht übernommen, da die Meldung "
                                 "auf einem anderen Reglement beruht.")});
    return accepted;
}

// An import that shows no report still names what it left out of the file,
// and why: nothing is dropped without a word.
QString MeldeImportEngine::leftOutHeading(const MeldeImporter& source)
{
    // Only the file's name is shown, without its path, escaped as rich text.
    return tr("<b>Aus der Datei „%1“ wurde nicht alles übernommen:</b>")
               .arg(asRichText(QFileInfo(source.fileName).fileName())) +
           QStringLiteral("<br>");
}

// The lines naming what the run left out, which may wrap, follow the
// heading (the report's counts), each apart from it and from the others.
// Beyond the first few they are counted, so that the box stays small; the
// details name all of them.
void MeldeImportEngine::showWithLeftOut(QMessageBox::Icon icon, const QString& heading)
{
    // Example: with five left-out lines, the box shows two of them plus "… und 3 weitere", and the
    // details list all five as plain text with blank lines between them.
    QStringList shown = leftOut.mid(0, shownLeftOut);
    OrvoMessageBox::Options options;
    if (leftOut.size() > shownLeftOut) {
        shown
            << tr("… und %1 weitere; die Details nennen alle.").arg(leftOut.size() - shownLeftOut);
        QStringList lines;
        for (const QString& line : qAsConst(leftOut))
            lines << QTextDocumentFragment::fromHtml(line).toPlainText();
        options.detailedText = lines.join(QStringLiteral("\n\n"));
    }
    // With nothing left out, the box shows the heading alone.
    const QString block = shown.isEmpty()
                              ? QString()
                              : QStringLiteral("<br>") + shown.join(QStringLiteral("<br><br>"));
    OrvoMessageBox::askWithOptions(BusyState::windowOfTheUser(), icon, QStringLiteral("Tarv - Qt"),
                                   htmlStart + heading + block, options);
}

// What an import took over before it stopped stays stored: the user learns
// which file stopped, why, and how much of it is stored. Reasons left empty
// leave no blank lines.
QString MeldeImportEngine::stopped(const MeldeImporter& source, const QStringList& reasons) const
{
    // The parts are the heading, each non-empty reason and then the summary of what was taken
    // over, each separated by a blank line.
    QStringList parts(tr("<b>Der Import der Datei „%1“ wurde abgebrochen.</b>")
                          .arg(asRichText(QFileInfo(source.fileName).fileName())));
    for (const QString& reason : reasons) {
        if (!reason.isEmpty())
            parts << reason;
    }
    parts << takenOver();
    return parts.join(QStringLiteral("<br><br>"));
}

QString MeldeImportEngine::stopped(const MeldeImporter& source, const QString& reason) const
{
    // The file's left-out lines follow the single reason.
    return stopped(source, QStringList(reason) + source.leftOut);
}

// What another program stored meanwhile is not the import's: the records
// are those the import counted as it wrote them, also changes of stored
// ones, and only those committed.
QString MeldeImportEngine::takenOver() const
{
    // Each kind with a positive count adds one part. The last part joins the others with "und" and
    // the rest with commas, and a total of exactly one picks the singular verb.
    QStringList taken;
    int total = 0;
    for (const StoredKind& kind : storedKinds) {
        const int count = recordsStored.value(QLatin1String(kind.table));
        if (count <= 0)
            continue;
        total += count;
        taken << MeldeImporter::counted(count, tr(kind.one), tr(kind.several));
    }
    if (taken.isEmpty())
        return tr("Es wurde nichts übernommen.");
    const QString last = taken.takeLast();
    const QString listed =
        taken.isEmpty() ? last : tr("%1 und %2").arg(taken.join(QStringLiteral(", ")), last);
    return total == 1 ? tr("%1 wurde übernommen.").arg(listed)
                      : tr("%1 wurden übernommen.").arg(listed);
}

bool MeldeImportEngine::importSheets(MeldeListeDB& db, ReglementDB* ruleset, bool keepNames,
                                     bool askStartNumbers, QString* failure)
{
    // One sheet object is reused for every entry; setData replaces its contents each time.
    ACCompetitorSheet sheet(db, ruleset, Competition());
    ImportWriteBatch batchedWrites(db);
    // If the first batch could not begin, nothing is attempted and the batch's failure text
    // becomes the reason.
    if (batchedWrites.failed()) {
        *failure = batchedWrites.failure();
        return false;
    }
    // Indexes the stored sheets so that duplicates can be looked up without searching the whole
    // table for each entry.
    storedSheets.read(db);
    // Every entry stored while the run lasts, by the engine or by a hook,
    // joins the index.
    const QMetaObject::Connection following =
        connect(&db, &MeldeListeDB::signalStarterChanged, this,
                [this, &db](int id) { storedSheets.note(db, id); });
    int identical = 0;
    int position = 0;
    for (const ACCompetitorData& entry : qAsConst(competitors)) {
        // Called before every entry, including those later found stored, so the window can still
        // repaint during long runs of duplicates.
        if (!batchedWrites.nextRecord())
            break;
        keepAthletesAhead(db, position++);
        sheet.setData(entry);
        // A false result without a failure means the user gave no start number; that entry is
        // counted with the identical ones and skipped.
        const bool prepared = prepareSheet(sheet, keepNames, askStartNumbers, batchedWrites);
        if (batchedWrites.failed())
            break;
        if (!prepared) {
            ++identical;
            continue;
        }
        // Rereads the index if another program wrote since the last look, before this entry is
        // checked against it.
        followOthers(db, batchedWrites);
        // A sheet that fails its checks is shown to the user outside the lock; whether it counts
        // as stored depends on whether the hook left it with an id.
        if (!sheet.testAll(false)) {
            batchedWrites.askUser([&] { SheetError(sheet); });
            hookAccepted(sheet.data().id > 0, sheetRecord(sheet), ACCompetitorData::tableName,
                         batchedWrites);
        } else if (!askStartNumbers && mayBeStored(sheet) &&
                   findSheetInDB(sheet, batchedWrites) != 0) {
            ++identical;
            continue;
        } else if (batchedWrites.failed() || !storeSheet(sheet, batchedWrites)) {
            break;
        }
        if (sheet.data().id > 0)
            newSheetIds << sheet.data().id;
        // Counts the entry and may commit the batch or let the window repaint; false stops the
        // import.
        if (!batchedWrites.written())
            break;
    }
    disconnect(following);
    storedSheets.clear();
    if (!finished(batchedWrites)) {
        *failure = batchedWrites.failure();
        return false;
    }
    // New sheets are those that ended with an id. Identical ones include entries skipped for a
    // missing start number.
    report += tr("<br><b>%1 neue</b> Wertungsbögen übernommen<br><b>%2 identische</b> "
                 "Wertungsbögen ignoriert<br>")
                  .arg(newSheetIds.size())
                  .arg(identical);
    return true;
}

// The rule check of every sheet reads its athletes: those of the next
// entries are read together, which spares a statement per athlete, and a
// few hundred at a time, so that no read holds the window long.
void MeldeImportEngine::keepAthletesAhead(MeldeListeDB& db, int position) const
{
    // Example: at position 0, at entriesPerAthleteRead and at each later multiple, the athletes of
    // the next entriesPerAthleteRead entries are read, fewer at the end of the list.
    if (position % entriesPerAthleteRead != 0)
        return;
    OrvoDBList<ACCompetitorData> ahead;
    for (int next = position; next < competitors.size() && next < position + entriesPerAthleteRead;
         ++next)
        ahead.append(competitors.at(next));
    db.keepAthletesOf(ahead);
}

bool MeldeImportEngine::storeSheet(ACCompetitorSheet& sheet, ImportWriteBatch& batchedWrites)
{
    // In interactive runs an editor stores the sheet itself outside the lock, and success is
    // judged by the id the sheet has afterwards.
    if (interactive) {
        batchedWrites.askUser([&] { SheetInteractiv(sheet); });
        return hookAccepted(sheet.data().id > 0, sheetRecord(sheet), ACCompetitorData::tableName,
                            batchedWrites);
    }
    // save's result is judged right after the write, and the record is counted only when it went
    // through.
    const bool accepted = batchedWrites.accepted(sheet.save(), sheetRecord(sheet));
    if (accepted)
        batchedWrites.counted(ACCompetitorData::tableName);
    return accepted;
}

QString MeldeImportEngine::sheetRecord(const ACCompetitorSheet& sheet)
{
    return tr("Der Wertungsbogen <b>%1</b> ist nicht gespeichert:")
        .arg(asRichText(sheet.data().wbName));
}

void MeldeImportEngine::findStored(MeldeListeDB& db, const ACCompetitorData& filter,
                                   OrvoDBList<ACCompetitorData>& found) const
{
    QList<int> candidates;
    // Without candidates from the index the whole table is searched in no particular order.
    if (!storedSheets.candidates(filter, candidates)) {
        db.getACCompetitors(found, &filter, UNORDERED);
        return;
    }
    // A search of the whole table meets the rows in the order of their ids.
    db.getACCompetitors(found, &filter, ORDER_BY_ID, &candidates);
}

bool MeldeImportEngine::mayBeStored(const ACCompetitorSheet& sheet) const
{
    // Only sheets whose figures' checksum the index may hold go on to the database search.
    return storedSheets.mayHold(sheet.data().figures.checksum());
}

void MeldeImportEngine::followOthers(MeldeListeDB& db, ImportWriteBatch& batchedWrites)
{
    if (batchedWrites.othersWrote())
        storedSheets.read(db);
}

int MeldeImportEngine::storedMeanwhile(const ACCompetitorSheet& sheet,
                                       ImportWriteBatch& batchedWrites)
{
    // Returns 0, so the caller stores the sheet, unless another program stored an equal sheet
    // while the user was being asked. In that case the index is reread and the id of that sheet is
    // returned instead.
    if (batchedWrites.failed() || !batchedWrites.othersWrote())
        return 0;
    MeldeListeDB& db = sheet.database();
    storedSheets.read(db);
    ACCompetitorData filter = sheet.data();
    filter.team.id = 0;
    OrvoDBList<ACCompetitorData> found;
    findStored(db, filter, found);
    return found.isEmpty() ? 0 : found.first().id;
}

bool MeldeImportEngine::getMapCompetitors(MeldeImporter* source, MeldeListeDB& db, QString* failure)
{
    // Works on a copy of the file's entries, whose club, athlete and team ids are then rewritten
    // in place.
    competitors = source->competitors;
    mapClubs(source);
    mapAthletes(source);
    return mapTeams(db, failure);
}

// An entry whose club was not stored gets no club rather than the file's
// temporary id; the line-up check sets the club from its athletes.
void MeldeImportEngine::mapClubs(MeldeImporter* source)
{
    QHash<int, int> pairs;
    // The i-th stored club is paired with the i-th club of the file. The first pair wins for a
    // repeated file id, and qMax turns a negative stored id into 0. Example: file id 7 stored as
    // -1 gives its entries club 0.
    for (int i = 0; i < source->clubs.size() && i < clubs.size(); ++i) {
        if (!pairs.contains(source->clubs.at(i).id))
            pairs.insert(source->clubs.at(i).id, qMax(clubs.at(i).id, 0));
    }
    for (ACCompetitorData& entry : competitors)
        entry.clubId = pairs.value(entry.clubId, entry.clubId);
}

void MeldeImportEngine::mapAthletes(MeldeImporter* source)
{
    QHash<int, int> pairs;
    // Athletes are paired by position as the clubs are, but without clamping, so every stored id
    // is passed through as it is.
    for (int i = 0; i < source->athletes.size() && i < athletes.size(); ++i) {
        if (!pairs.contains(source->athletes.at(i).getId()))
            pairs.insert(source->athletes.at(i).getId(), athletes.at(i).getId());
    }
    for (ACCompetitorData& entry : competitors) {
        mapIds(entry.team.regulars, pairs);
        mapIds(entry.team.substitutes, pairs);
    }
}

bool MeldeImportEngine::mapTeams(MeldeListeDB& db, QString* failure)
{
    // If the first batch could not begin, written returns false at once and finished reports the
    // failure.
    ImportWriteBatch batchedWrites(db);
    // The stored teams, read again when another program wrote; those the
    // import stored itself among them, so that a later entry of the same
    // new team finds it.
    OrvoDBList<ACTeamData> stored;
    std::unique_ptr<TeamIndex> index;
    // Builds the team index on first use and rebuilds it, after rereading the stored teams,
    // whenever another program wrote meanwhile.
    const auto current = [&]() -> TeamIndex& {
        if (!index || batchedWrites.othersWrote()) {
            index.reset();
            db.getTeams(stored, nullptr);
            index = std::make_unique<TeamIndex>(stored);
        }
        return *index;
    };
    int added = 0;
    int updated = 0;
    int identical = 0;
    for (ACCompetitorData& entry : competitors) {
        // Called at the head of the loop, so every entry counts once toward the batch whether or
        // not its team was written.
        if (!batchedWrites.written())
            break;
        // The file's own sheet id is dropped, so every sheet is later stored as a new row.
        entry.id = 0;
        ACTeamData team = entry.team;
        // A nameless team is matched under the sheet's name.
        if (team.name().isEmpty())
            team.setName(entry.wbName);
        // Teams are asked about in batch mode too.
        ACTeamData* match = storedMatch(team, current, batchedWrites, true);
        if (batchedWrites.failed())
            break;
        if (match) {
            entry.team.id = match->id;
            entry.team.setName(match->name());
            // Example: a stored best date in one year and a later date in the file replace the
            // date, place and points and update the team. An undated or older result counts the
            // team as identical.
            if (team.bestDate.isValid() &&
                (!match->bestDate.isValid() || team.bestDate > match->bestDate)) {
                match->bestDate = team.bestDate;
                match->bestPlace = team.bestPlace;
                match->bestPoints = team.bestPoints;
                if (!batchedWrites.accepted(db.updateTeam(*match),
                                            tr("Die Bestleistung des Teams <b>%1</b> ist nicht "
                                               "gespeichert:")
                                                .arg(asRichText(match->name()))))
                    break;
                batchedWrites.counted(ACTeamData::tableName);
                ++updated;
            } else {
                ++identical;
            }
        } else if (!team.email.isEmpty() || !team.substitutes.isEmpty()) {
            team.id = 0;
            const int rowId = db.insertTeam(team);
            if (!batchedWrites.accepted(
                    rowId > 0,
                    tr("Das Team <b>%1</b> ist nicht gespeichert:").arg(asRichText(team.name()))))
                break;
            batchedWrites.counted(ACTeamData::tableName);
            team.id = rowId;
            entry.team.id = rowId;
            index->append(team);
            ++added;
        }
    }
    if (!finished(batchedWrites)) {
        *failure = batchedWrites.failure();
        return false;
    }
    report += tr("<br><b>%1 neue</b> Teams übernommen<br><b>%2</b> Teams "
                 "<b>aktualisiert</b><br><b>%3 identische</b> Teams ignoriert<br>")
                  .arg(added)
                  .arg(updated)
                  .arg(identical);
    return true;
}

// Example: for a file of 2015 the lines up to 2015, 2019 and 2020 apply, giving the 2016, 2020 and
// 2021 changes plus the 2022 line. A year before 2010 gets only the 2022 line.
QString MeldeImportEngine::changeLines(int year)
{
    // Each line is known to the files of every year up to its own.
    struct Change
    {
        int upToYear;
        QString line;
    };
    const QList<Change> changes = {
        {2010, tr("<li>2011: neue Einradübungen</li>")},
        {2011, tr("<li>2012: <b>neues Reglement Einrad</b><br>neue Übungen im 1er und 2er "
                  "Kunstfahren</li>")},
        {2013, tr("<li>2014: überarbeitetes Reglement Einrad</li>")},
        {2015, tr("<li>2016: überarbeitetes Reglement Kunst- und Einrad</li>")},
        {2019, tr("<li><b>2020:</b> neue Übungen im 1er und 2er Kunstfahren<br><b>stark "
                  "überarbeitetes Reglement Mannschaften und Einrad</b></li>")},
        {2020, tr("<li><b>2021:</b> Punktwerte im 1er Kunstfahren<br>Drehsprung, Handstände")},
    };
    QString lines;
    if (year >= 2010) {
        for (const Change& change : changes) {
            if (year <= change.upToYear)
                lines += change.line;
        }
    }
    return lines + tr("<li><b>2022:</b> Punktwerte im 4er/6er Kunstfahren<br>taktische Übungen");
}

bool MeldeImportEngine::checkReglement(ReglementDB* ruleset, int year)
{
    // Files of the old ruleset are refused outright, after an error box and without any question.
    if (year <= oldRulesetYear) {
        OrvoMessageBox::ask(nullptr, QMessageBox::Critical, importerTitle,
                            tr("Die Meldung basiert auf dem <b>veralteten Reglement</b> (1998 - "
                               "2006).") +
                                tr("<br><br>Die Wertungsbogen können nicht import werden.<br>"),
                            QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    const QString version = ruleset ? ruleset->getVersion() : QString();
    // Without a ruleset the version is empty, and the year is whatever stringToDate makes of an
    // empty string.
    const int rulesetYear = stringToDate(version.toUtf8().constData()).year();
    if (rulesetYear == year)
        return true;
    QString text = tr("Sie verwenden das Reglement Stand: <b>%1</b><br>Die Meldung beruht auf dem "
                      "Reglement von: <b>%2</b>.<br>")
                       .arg(version)
                       .arg(year) +
                   tr("<br>Folgende Änderungen sind bekannt: <ul>") + changeLines(year) +
                   QStringLiteral("</ul>");
    // Only when the file's year is newer than the ruleset in use is the user asked to update.
    if (rulesetYear < year)
        text += QStringLiteral("<b>") + tr("Bitte aktualisieren Sie ihre Software!<br>");
    text += tr("<br><b>Prüfen Sie die Wertungsbögen bitte sorgfältig!</b>") +
            QStringLiteral("<p>") + tr("Wollen Sie die Wertungsbogen importieren?");
    // After a termination signal no question is asked, and the sheets are refused.
    if (ProgramEnd::isAsked() || !OrvoMessageBox::question(nullptr, importerTitle, text, true))
        return false;
    // Accepting a differing ruleset routes every sheet of this run through the interactive editor;
    // ImportMeldung restores the previous setting afterwards.
    interactive = true;
    return true;
}

bool MeldeImportEngine::prepareSheet(ACCompetitorSheet& sheet, bool keepNames, bool askStartNumbers,
                                     ImportWriteBatch& batchedWrites)
{
    ACCompetitorData entry = sheet.data();
    // The name is recomputed unless the caller keeps names and the entry already has one.
    if (!keepNames || entry.wbName.isEmpty()) {
        const QString oldName = entry.wbName;
        entry.Name(sheet.defaultName(entry, false, nullptr));
        sheet.setData(entry);
        // The user is told only for disci() of 3 or more, and only when the name really changed.
        if (entry.disci() >= 3 && entry.wbName != oldName) {
            ACSheetHeader header;
            sheet.getSheetHeader(header, 0);
            const QString told =
                tr("Der Name der Mannschaft: <br><b>%1<br>%2</b><br><br>wurde automatisch "
                   "angepaßt:<br>von: <b>%3</b><br>nach: <b>%4</b>")
                    .arg(asRichText(header.discipline), asRichText(header.clubs),
                         asRichText(oldName), asRichText(entry.wbName));
            // A question the batch could not ask stops the import; the caller sees the failure on
            // the batch.
            if (!batchedWrites.askUser([&] {
                    OrvoMessageBox::ask(nullptr, QMessageBox::Information, importerTitle, told,
                                        QMessageBox::Ok, QMessageBox::Ok);
                }))
                return false;
        }
    }
    qDebug() << "MeldeImportEngine::prepareSheet" << keepNames << askStartNumbers
             << entry.startNumber;
    // Example: 50 is asked about, 250 is kept, and 999 is kept as it is.
    if (askStartNumbers && entry.startNumber != 999 &&
        (entry.startNumber < 100 || entry.startNumber > 399)) {
        bool ok = false;
        // askInteger limits the answer to 100 through 399; a dismissed dialog leaves ok false.
        batchedWrites.askUser([&] { entry.startNumber = askStartNumber(sheet, &ok); });
        if (!ok || batchedWrites.failed())
            return false;
        sheet.setData(entry);
    }
    return true;
}

int MeldeImportEngine::askStartNumber(const ACCompetitorSheet& sheet, bool* ok)
{
    ACSheetHeader header;
    sheet.getSheetHeader(header, 0);
    return OrvoMessageBox::askInteger(
        nullptr, QStringLiteral("Tolme-Qt"),
        tr("Bitte geben Sie die Startnummer ein:<br><br>%1 &nbsp; %2 &nbsp; %3")
            .arg(asRichText(sheet.data().wbName), asRichText(header.discipline),
                 asRichText(header.givenPoints)),
        100, 399, 1, ok);
}

QString MeldeImportEngine::sheetNames(const OrvoDBList<ACCompetitorData>& list, int count)
{
    QStringList names;
    // Takes at most count names, escaped and joined so that they fill the list items around them.
    for (int i = 0; i < count && i < list.size(); ++i)
        names << asRichText(list.at(i).wbName);
    return names.join(QStringLiteral("</li><li>"));
}

// A question the batch could not ask imports nothing: the import stops.
int MeldeImportEngine::findSheetInDB(const ACCompetitorSheet& sheet,
                                     ImportWriteBatch& batchedWrites)
{
    const ACCompetitorData& entry = sheet.data();
    // Clearing the name and the team id finds sheets of the same content stored under any name or
    // team.
    ACCompetitorData filter = entry;
    filter.wbName.clear();
    filter.team.id = 0;
    OrvoDBList<ACCompetitorData> found;
    findStored(sheet.database(), filter, found);
    const QString name = asRichText(entry.wbName);
    if (!found.isEmpty()) {
        for (const ACCompetitorData& stored : qAsConst(found)) {
            // A stored sheet with the same name counts as identical, and its id is returned
            // without a question.
            if (stored.wbName == entry.wbName)
                return stored.id;
        }
        const QString question =
            tr("Der Wertungsbogen <b>%1</b> exisitiert bereits unter folgenden Namen:<ul><li>%2"
               "</li></ul><p>Wollen Sie trotzdem importieren?")
                .arg(name, sheetNames(found, found.size()));
        bool wanted = false;
        batchedWrites.askUser([&] {
            wanted = answeredOnce(question, [&] {
                return OrvoMessageBox::question(nullptr, importerTitle, question);
            });
        });
        // Declining returns the first found id, so the entry is skipped. Accepting returns 0, so
        // the sheet is stored, unless storedMeanwhile finds it was stored meanwhile.
        return wanted && !batchedWrites.failed() ? storedMeanwhile(sheet, batchedWrites)
                                                 : found.first().id;
    }
    // Without a team there is nothing more to compare, and the sheet is stored.
    if (entry.team.id == 0)
        return 0;
    filter.team.id = entry.team.id;
    findStored(sheet.database(), filter, found);
    if (found.isEmpty())
        return 0;
    int sameName = 0;
    // Example: three found, the same name at index 1: two names are listed and index 1's id is the
    // answer. With no same name, all are listed and the first is the answer.
    while (sameName < found.size() && found.at(sameName).wbName != entry.wbName)
        ++sameName;
    const ACCompetitorData& answer = sameName < found.size() ? found.at(sameName) : found.first();
    const QString question =
        tr("Der Wertungsbogen <b>%1</b> exisitiert für das <b>Team %2 </b>bereits unter "
           "folgenden Namen:<ul><li>%3</li></ul><p><b><font color=\"red\">Aber mit "
           "unterschiedlicher Besetzung!</font></b><p>Wollen Sie importieren?")
            .arg(name, asRichText(entry.team.name()), sheetNames(found, sameName + 1));
    bool wanted = false;
    batchedWrites.askUser([&] {
        wanted = answeredOnce(question, [&] {
            return OrvoMessageBox::question(nullptr, importerTitle, question, true);
        });
    });
    // As above: declining or a failed question gives an existing id, so the entry is skipped.
    return wanted && !batchedWrites.failed() ? storedMeanwhile(sheet, batchedWrites) : answer.id;
}

void MeldeImportEngine::dumpCompetitors()
{
    // Writes each mapped entry to the debug output.
    for (const ACCompetitorData& entry : qAsConst(competitors))
        entry.dump();
}

void MeldeImportEngine::SheetError(ACCompetitorSheet& sheet)
{
    // The sheet's own report text follows its escaped name.
    displayError(tr("Import Error<br>WbName='%1'<br><br>%2")
                     .arg(asRichText(sheet.data().wbName), sheet.reportText()));
}

// Stores nothing, so the sheet keeps the id it had, and hookAccepted judges by that.
void MeldeImportEngine::SheetInteractiv(ACCompetitorSheet&) {}
