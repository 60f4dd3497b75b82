#include "exchange/AddressImportEngine.h"

#include "records/ClubIndex.h"
#include "records/Federations.h"
#include "records/LogoAction.h"
#include "records/LogoActionWork.h"
#include "records/LogoStore.h"
#include "records/Nations.h"
#include "records/UciLicence.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"

#include <QHash>
#include <QSet>
#include <QtDebug>

#include <algorithm>
#include <memory>
#include <utility>

int AddressImportEngine::storedPersonsRead = 0;

AddressImportEngine::AddressImportEngine(QObject* parent) : QObject(parent) {}

void AddressImportEngine::storeWithFirstWrite(const QString& key, const QString& value,
                                              const QString& name)
{
    withFirstWrite = Setting{key, value, name};
}

// The batch holds the file's write lock, so the setting's write waits for
// nothing; one the file refuses undoes only itself, and is told after the
// import, as no box may stand while the lock is held.
void AddressImportEngine::storeSetting(AddressDB& db, const ImportWriteBatch& batchedWrites)
{
    OrvoProps* settings = OrvoProps::instance();
    if (withFirstWrite.key.isEmpty() || settings->database() != &db)
        return;
    const Setting setting = std::exchange(withFirstWrite, Setting());
    if (!batchedWrites.failed() && !settings->setText(setting.key, setting.value))
        refusedSetting = settings->notStoredText(setting.name);
}

void AddressImportEngine::settleSetting()
{
    const Setting setting = std::exchange(withFirstWrite, Setting());
    if (!setting.key.isEmpty())
        OrvoProps::toldIfNotStored(OrvoProps::instance()->setText(setting.key, setting.value),
                                   setting.name);
    if (!refusedSetting.isEmpty())
        displayError(std::exchange(refusedSetting, QString()));
}

bool AddressImportEngine::ImportAddress(AddressImport* importer, AddressDB& db, bool batch)
{
    if (!importer) {
        errorText = tr("Das Format wird nicht unterstützt!");
        return false;
    }
    this->batch = batch;
    refusedSetting.clear();
    // The logos of the file and their comparisons with stored ones share
    // the work one action on logos may take.
    const LogoAction logoAction;
    clubs.clear();
    athletes.clear();
    clubsStoredHere.clear();
    athletesStoredHere.clear();
    leftOut.clear();
    recordsStored.clear();
    answers.clear();
    errorText.clear();
    report = QStringLiteral("<html>");
    if (!importer->import()) {
        errorText += importer->message;
        qDebug() << errorText;
        return false;
    }
    clubs = importer->clubs;
    athletes = importer->athletes;
    leftOut = importer->leftOut;
    for (Athlete& athlete : athletes)
        athlete.cleanTexts();
    addNation();
    finalizeClubs();
    ImportWriteBatch batchedWrites(db);
    storeSetting(db, batchedWrites);
    const bool imported = !batchedWrites.failed() && importClubs(db, batchedWrites) &&
                          importAthletes(db, batchedWrites);
    if (finished(batchedWrites))
        return imported;
    errorText +=
        (errorText.isEmpty() ? QString() : QStringLiteral("<br>")) + batchedWrites.failure();
    return false;
}

bool AddressImportEngine::importClubs(AddressDB& db, ImportWriteBatch& batchedWrites)
{
    OrvoDBList<Club> stored;
    std::unique_ptr<ClubIndex> index;
    const auto current = [&]() -> ClubIndex& {
        if (!index || batchedWrites.othersWrote()) {
            index.reset();
            readStoredClubs(db, stored);
            index = std::make_unique<ClubIndex>(stored);
        }
        return *index;
    };
    int added = 0;
    int identical = 0;
    bool failed = false;
    for (Club& club : clubs) {
        if (club.name().isEmpty())
            continue;
        const int importedId = club.id;
        club.id = 0;
        Club* match = storedMatch(club, current, batchedWrites);
        if (batchedWrites.failed()) {
            failed = true;
            break;
        }
        const bool isNew = !match || match->id == 0;
        int rowId = 0;
        if (!isNew) {
            rowId = match->id;
            if (updateClubs &&
                !batchedWrites.accepted(updateVerein(rowId, club, db, batchedWrites),
                                        tr("Die neuen Daten des Vereins <b>%1</b> sind nicht "
                                           "gespeichert:")
                                            .arg(asRichText(club.name())))) {
                failed = true;
                break;
            }
            qDebug("Verein in DB, mapping %d -> %d", importedId, rowId);
        } else {
            rowId = storeClub(db, club, batchedWrites);
            clubsStoredHere << rowId;
            if (!interactive)
                qDebug("map Verein %d -> %d", importedId, rowId);
        }
        if (rowId <= 0) {
            failed = true;
            break;
        }
        ++(isNew ? added : identical);
        club.id = rowId;
        if (!batchedWrites.written()) {
            failed = true;
            break;
        }
        for (Athlete& athlete : athletes) {
            if (athlete.getClub() == importedId)
                athlete.setClub(rowId);
        }
    }
    report += tr("<br><b>%1 neue</b> Vereine übernommen<br><b>%2 identische</b> Vereine "
                 "ignoriert<br>")
                  .arg(added)
                  .arg(identical);
    return !failed;
}

void AddressImportEngine::readStoredClubs(AddressDB& db, OrvoDBList<Club>& stored) const
{
    db.getClubs(stored, nullptr, Club::UNSORTED);
    stored.erase(
        std::remove_if(stored.begin(), stored.end(),
                       [this](const Club& club) { return clubsStoredHere.contains(club.id); }),
        stored.end());
}

// Persons of different clubs are never the same, so only the persons of the
// file's clubs are read, a few clubs at a time as their athletes come: each
// read is short, and the window repaints between them.
void AddressImportEngine::readStoredPersons(AddressDB& db, int club, StoredPersons& stored) const
{
    if (club < 0 || stored.clubsRead.contains(club))
        return;
    QList<int> clubs{club};
    for (; stored.nextClub < stored.fileClubs.size() && clubs.size() < clubsPerRead;
         ++stored.nextClub) {
        const int next = stored.fileClubs.at(stored.nextClub);
        if (next >= 0 && next != club && !stored.clubsRead.contains(next))
            clubs << next;
    }
    OrvoDBList<Athlete> persons;
    Athlete::getPersonsOfClubs(db, persons, clubs);
    storedPersonsRead += persons.size();
    for (int read : qAsConst(clubs))
        stored.clubsRead << read;
    for (const Athlete& person : qAsConst(persons)) {
        if (!athletesStoredHere.contains(person.getId()))
            stored.byClub[person.getClub()].append(person);
    }
}

int AddressImportEngine::storeClub(AddressDB& db, Club& club, ImportWriteBatch& batchedWrites)
{
    if (interactive) {
        batchedWrites.askUser([&] { VereinInteractiv(db, club); });
        hookAccepted(club.id > 0, clubRecord(club), Club::tableName, batchedWrites);
        return club.id;
    }
    const int rowId = db.insertClub(club);
    if (batchedWrites.accepted(rowId > 0, clubRecord(club)))
        batchedWrites.counted(Club::tableName);
    return rowId;
}

QString AddressImportEngine::clubRecord(const Club& club)
{
    return tr("Der Verein <b>%1</b> ist nicht gespeichert:").arg(asRichText(club.name()));
}

QString AddressImportEngine::athleteRecord(const Athlete& athlete)
{
    return tr("<b>%1</b> ist nicht gespeichert:").arg(asRichText(athlete.Name()));
}

// A record the hook's editor left unstored because the file refused it
// stops the import with the editor's reason; one the user declined is the
// caller's to judge.
bool AddressImportEngine::hookAccepted(bool stored, const QString& record, const char* table,
                                       ImportWriteBatch& batchedWrites)
{
    const QString refusal = std::exchange(hookRefusal, QString());
    if (stored)
        batchedWrites.counted(table, ImportWriteBatch::Written::Committed);
    return batchedWrites.accepted(stored || refusal.isEmpty(), record, refusal);
}

bool AddressImportEngine::finished(ImportWriteBatch& batchedWrites)
{
    const bool committed = batchedWrites.finish();
    const QHash<QString, int>& records = batchedWrites.committed();
    for (auto record = records.cbegin(); record != records.cend(); ++record)
        recordsStored[record.key()] += record.value();
    return committed;
}

bool AddressImportEngine::importAthletes(AddressDB& db, ImportWriteBatch& batchedWrites)
{
    // Persons of different clubs are never the same or similar, so each
    // athlete is compared only with the stored persons of its club.
    StoredPersons stored;
    QSet<int> fileClubs;
    for (const Athlete& athlete : qAsConst(athletes)) {
        if (!fileClubs.contains(athlete.getClub())) {
            fileClubs << athlete.getClub();
            stored.fileClubs << athlete.getClub();
        }
    }
    int added = 0;
    int identical = 0;
    int faulty = 0;
    bool failed = false;
    for (Athlete& athlete : athletes) {
        if (!batchedWrites.nextRecord()) {
            failed = true;
            break;
        }
        const int importedId = athlete.getId();
        athlete.setId(0);
        const auto current = [&]() -> OrvoDBList<Athlete>& {
            if (!stored.clubsRead.isEmpty() && batchedWrites.othersWrote()) {
                stored.byClub.clear();
                stored.clubsRead.clear();
                stored.nextClub = 0;
            }
            readStoredPersons(db, athlete.getClub(), stored);
            return stored.byClub[athlete.getClub()];
        };
        Athlete* match = storedMatch(athlete, current, batchedWrites);
        if (batchedWrites.failed()) {
            failed = true;
            break;
        }
        if (match && match->getId() != 0) {
            const int rowId = match->getId();
            if (!batchedWrites.accepted(updateSportler(rowId, athlete, db, batchedWrites),
                                        tr("Die neuen Daten von <b>%1</b> sind nicht "
                                           "gespeichert:")
                                            .arg(asRichText(athlete.Name())))) {
                failed = true;
                break;
            }
            qDebug("Sportler in DB, mapping %d -> %d", importedId, rowId);
            athlete.setId(rowId);
            ++identical;
            continue;
        }
        const int rowId = storeAthlete(db, athlete, batchedWrites);
        athlete.setId(rowId);
        athletesStoredHere << rowId;
        if (!batchedWrites.written()) {
            failed = true;
            break;
        }
        if (rowId > 0) {
            qDebug("map Sportler %d -> %d", importedId, rowId);
            ++added;
        } else if (skipFaultyAthletes) {
            ++faulty;
        } else {
            failed = true;
            break;
        }
    }
    report += tr("<br><b>%1 neue</b> Sportler übernommen<br><b>%2 identische</b> Sportler "
                 "ignoriert<br>")
                  .arg(added)
                  .arg(identical);
    if (faulty > 0)
        report += tr("<b>%1 fehlerhafte</b> Sportler ignoriert<br>").arg(faulty);
    return !failed;
}

// An athlete the file refuses stops the import; only one the hook could not
// complete counts as faulty. The warning about a licence that is no UCI ID
// is asked like any question.
int AddressImportEngine::storeAthlete(AddressDB& db, Athlete& athlete,
                                      ImportWriteBatch& batchedWrites)
{
    if (!batch && !UciLicence::checkUCI(athlete, true) &&
        !batchedWrites.askUser([&] { UciLicence::checkUCI(athlete, false); }))
        return 0;
    if (interactive) {
        batchedWrites.askUser([&] { SportlerInteractiv(db, athlete); });
    } else if (athlete.isValid() || athlete.validityFlags() == Athlete::INVALID_LICENCE) {
        const int rowId = db.insertAthlete(athlete);
        if (batchedWrites.accepted(rowId > 0, athleteRecord(athlete)))
            batchedWrites.counted(Athlete::tableName);
        return rowId;
    } else {
        qDebug() << "!sportler.isValid()" << athlete.validityFlags();
        batchedWrites.askUser([&] { SportlerError(db, athlete); });
    }
    hookAccepted(athlete.getId() > 0, athleteRecord(athlete), Athlete::tableName, batchedWrites);
    return athlete.getId();
}

void AddressImportEngine::addNation()
{
    for (Club& club : clubs) {
        if (!club.nation.isEmpty())
            continue;
        for (const Athlete& athlete : athletes) {
            if (athlete.getClub() == club.id && !athlete.getNation().isEmpty()) {
                club.nation = athlete.getNation();
                break;
            }
        }
    }
}

void AddressImportEngine::finalizeClubs()
{
    QSet<int> used;
    for (const Athlete& athlete : athletes)
        used.insert(athlete.getClub());
    const bool drop = dropUnusedClubs && !used.isEmpty();
    for (Club& club : clubs) {
        if (drop && !used.contains(club.id)) {
            club.Name(QString());
            continue;
        }
        club.verband = club.verband.simplified();
        club.nation = club.nation.simplified();
        club.nummer = club.nummer.simplified();
        club.cleanTexts();
    }
}

namespace {
// A write that went through counts as stored by the import.
bool countedIfWritten(bool written, const char* table, ImportWriteBatch& batchedWrites)
{
    if (written)
        batchedWrites.counted(table);
    return written;
}
} // namespace

// Fills the stored record's empty fields from the imported one; a differing
// stored value changes only when the user agrees, and then all of them do.
// Nothing is written, and nothing asked, where even the agreement would
// store the row as it is (a value that differs only until it is cleaned, a
// licence the file lacks, roles the stored record has already).
// The merge takes the stored record, whether it overwrites, and the report.
// False when the file refused the save, whose text says why, or the batch
// stopped the import around the question.
template <class Record, class Merge, class Save>
bool AddressImportEngine::updateStored(Record& stored, const QString& question, const QString& name,
                                       Merge merge, Save save, ImportWriteBatch& batchedWrites)
{
    QString changes;
    merge(stored, false, &changes);
    Record agreed = stored;
    merge(agreed, true, nullptr);
    if (!agreed.changesRow())
        return true;
    if (changes.isEmpty())
        return save(stored);
    const QString text = question.arg(asRichText(name), changes);
    bool agreedTo = false;
    if (!batchedWrites.askUser([&] {
            agreedTo = answeredOnce(text, [&] {
                return OrvoMessageBox::ask(nullptr, QMessageBox::Question, QStringLiteral("Import"),
                                           text,
                                           QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
            });
        }))
        return false;
    return !agreedTo || save(agreed);
}

bool AddressImportEngine::answeredOnce(const QString& question, const std::function<bool()>& ask)
{
    const auto answer = answers.constFind(question);
    if (answer != answers.cend())
        return answer.value();
    const bool given = ask();
    answers.insert(question, given);
    return given;
}

// A stored logo is read only to be compared with one the file brings; left
// unread, the row keeps it. The logos are compared once, and the question
// and its answer rest on that verdict.
bool AddressImportEngine::updateVerein(int id, const Club& imported, AddressDB& db,
                                       ImportWriteBatch& batchedWrites)
{
    Club stored;
    const auto logo = imported.logo.isEmpty() ? Club::WITHOUT_LOGO : Club::WITH_LOGO;
    if (!db.getClubById(stored, unsigned(id), logo))
        return false;
    const Club::LogoVerdict verdict = judgeLogo(stored, imported);
    return updateStored(
        stored,
        tr("Die aktuelle Meldung enthält <b>Änderungen</b> für den Verein <b>%1</b>:<p>%2<p>Sollen "
           "die neuen Daten übernommen werden?"),
        imported.name(),
        [&](Club& club, bool overwrite, QString* changes) {
            return club.merge(imported, overwrite, changes, verdict);
        },
        [&](Club& club) {
            return countedIfWritten(db.updateClub(club), Club::tableName, batchedWrites);
        },
        batchedWrites);
}

// Logos that both hold bytes are compared here, within the import's action,
// which the stored logo's bytes let take more: told apart by their bytes and
// the sizes their headers name, and where only their pictures tell, on a
// picture worker while the program waits in its busy state. A comparison the action
// cannot pay for keeps the stored logo and is named in the report; the
// cheap cases are left to the merge.
Club::LogoVerdict AddressImportEngine::judgeLogo(const Club& stored, const Club& imported)
{
    if (imported.logo.isEmpty() || !imported.logo.isRead() || stored.logo.isEmpty() ||
        !stored.logo.isRead())
        return Club::LogoVerdict::Compare;
    LogoAction::bringCompared(stored.logo);
    const LogoStore::Told told = LogoStore::tellApart(stored.logo, imported.logo);
    if (told != LogoStore::Told::NotYet)
        return told == LogoStore::Told::Same ? Club::LogoVerdict::Same : Club::LogoVerdict::Differs;
    struct Compared
    {
        bool same = false;
        LogoStore::Outcome outcome = LogoStore::Outcome::Picture;
    };
    const Compared compared = LogoActionWork::run<Compared>(
        [one = stored.logo, other = imported.logo] {
            Compared done;
            done.same = LogoStore::samePictures(one, other, &done.outcome);
            return done;
        },
        QStringLiteral("Import"), tr("Die Logos werden verglichen …"));
    if (compared.same)
        return Club::LogoVerdict::Same;
    if (compared.outcome != LogoStore::Outcome::Deferred)
        return Club::LogoVerdict::Differs;
    leftOut << AddressImport::logoLeftOut(
        imported.name(), tr("Der Vergleich mit dem gespeicherten Logo verlangt zu viel Arbeit; "
                            "das gespeicherte bleibt."));
    return Club::LogoVerdict::Same;
}

bool AddressImportEngine::updateSportler(int id, const Athlete& imported, AddressDB& db,
                                         ImportWriteBatch& batchedWrites)
{
    Athlete stored;
    if (!db.getAthleteById(stored, unsigned(id)))
        return false;
    return updateStored(
        stored,
        tr("Die aktuelle Meldung enthält <b>Änderungen</b> für <b>%1</b>:<p>%2<p>Sollen "
           "die neuen Daten übernommen werden?"),
        imported.Name(),
        [&](Athlete& athlete, bool overwrite, QString* changes) {
            return athlete.merge(imported, overwrite, changes);
        },
        [&](Athlete& athlete) {
            return countedIfWritten(db.updateAthlete(athlete), Athlete::tableName, batchedWrites);
        },
        batchedWrites);
}

// A refused name stops the master data there.
bool AddressImportEngine::ImportMasterData(AddressDB& db, int flags)
{
    return (!(flags & 1) || updateNations(db)) && (!(flags & 2) || updateFederations(db));
}

// Runs outside an import's batch: the first name the file refuses is told
// in a box with the reason and what was stored, and ends the run.
bool AddressImportEngine::addMissingNames(AddressDB& db, const QStringList& names,
                                          const QStringList& known, const char* debugLine,
                                          NameIcon&& kind, const QString& refusedRecord,
                                          const QString& reportLines)
{
    const int identical = int(std::count_if(
        names.cbegin(), names.cend(), [&](const QString& name) { return known.contains(name); }));
    int added = 0;
    QString refusal;
    for (const QString& name : names) {
        if (known.contains(name))
            continue;
        kind.clear();
        kind.setName(name);
        if (db.insertNameIcon(kind) == -1) {
            refusal = ImportWriteBatch::refusal(refusedRecord.arg(asRichText(name)),
                                                db.getErrorTextValue());
            break;
        }
        qDebug() << debugLine << name;
        ++added;
    }
    const QString counted = reportLines.arg(added).arg(identical);
    report += counted;
    if (refusal.isEmpty())
        return true;
    displayError(refusal + counted);
    return false;
}

bool AddressImportEngine::updateNations(AddressDB& db)
{
    QStringList names;
    for (const Club& club : clubs) {
        if (!names.contains(club.nation))
            names << club.nation;
    }
    for (const Athlete& athlete : athletes) {
        if (!names.contains(athlete.getNation()))
            names << athlete.getNation();
    }
    QStringList known;
    Nations::getNations(db, known);
    return addMissingNames(db, names, known, "new Nation:", Nations(),
                           tr("Die Nation <b>%1</b> ist nicht gespeichert:"),
                           tr("<br><b>%1 neue</b> Nationen übernommen<br><b>%2 identische</b> "
                              "Nationen ignoriert<br>"));
}

bool AddressImportEngine::updateFederations(AddressDB& db)
{
    QStringList names;
    for (const Club& club : clubs) {
        if (!names.contains(club.verband))
            names << club.verband;
    }
    QStringList known;
    Federations::getFederations(db, known);
    return addMissingNames(db, names, known, "new Verband:", Federations(),
                           tr("Der Verband <b>%1</b> ist nicht gespeichert:"),
                           tr("<br><b>%1 neue</b> Verbände übernommen<br><b>%2 identische</b> "
                              "Verbände ignoriert<br>"));
}

void AddressImportEngine::VereinInteractiv(AddressDB&, Club&) {}

void AddressImportEngine::SportlerError(AddressDB&, Athlete& athlete)
{
    displayError(tr("Die Sportlerdaten für<br>%1<br>sind nicht vollständig!")
                     .arg(asRichText(athlete.Name())));
    athlete.setId(0);
}

void AddressImportEngine::SportlerInteractiv(AddressDB&, Athlete&) {}
