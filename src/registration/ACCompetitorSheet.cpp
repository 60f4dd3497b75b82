/*
 * Checks one registration entry against the ruleset and keeps it in step with its line-up, then
 * stores it. The sheet holds an ACCompetitorData entry, an ACTeam line-up built from it, and a
 * rulesetCache that the line-up shares. The cache is emptied whenever the ruleset is replaced or
 * opens another file. Each test starts by clearing its own error bits and the whole message, so
 * testAll gathers the message after every test and save stores only an entry that passes them all.
 * Dates come from the sheet's own competition when its date is valid, otherwise from the
 * program-wide competition.
 */
#include "registration/ACCompetitorSheet.h"

#include "records/Club.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoProps.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {
// Figures of these groups and above are ridden on one wheel.
const int firstOneWheelGroup = 2261;

// The number that prefixes each report line, written with two digits, so a line of FIGURES_REPORT
// begins "02: ".
enum CheckNumber
{
    LINE_UP_REPORT = 0,
    AGE_CLASS_REPORT = 1,
    FIGURES_REPORT = 2,
    PASSAGES_REPORT = 3,
    TURNS_ON_SPOT_REPORT = 4,
    SEPARATE_REPORT = 5
};

// Group 2261 counts as one wheel; group 2250 counts as two wheels.
bool isOneWheel(int group)
{
    return group >= firstOneWheelGroup;
}

// Blank lines are dropped, so "a\n\nb\n" gives two lines.
QStringList splitLines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Empty parts are dropped, but parts are not trimmed: "a, b" gives "a" and " b" with its space.
QStringList splitAddresses(const QString& text)
{
    return text.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The signals carry the program's code types; known by name, their values
// also pass queued connections and signal recorders.
void registerSignalTypes()
{
    // A static local is initialised only once, so the types are registered on the first call only.
    static const bool registered = [] {
        qRegisterMetaType<AK>("AK");
        qRegisterMetaType<ID>("ID");
        return true;
    }();
    Q_UNUSED(registered)
}

// The limit of a rule list (below 0 when the list could not be read), and in
// count the number of the routine's figures whose key the list holds.
template <typename T, typename Key>
int countListed(const ACRulesetCache::LimitedList<T>* list, const ACFigureNumberList& figures,
                Key key, int& count)
{
    // count is reset before the early return, so an unreadable list yields a count of 0 and a
    // limit of -1. A key that appears in two slots is counted twice.
    count = 0;
    if (!list)
        return -1;
    for (int slot = 0; slot < ACFigureNumberList::slotCount; ++slot) {
        const ACFigureNumber number = figures.value(slot);
        count += number.isValid() && list->items.contains(key(number));
    }
    return list->limit;
}
} // namespace

// A best date equal to this is shown as empty in the sheet header, just like an invalid date.
const QDate ACCompetitorSheet::nullDate(1970, 1, 1);
// walkRoutine reports any figure that follows a figure of one of these groups.
const QList<int> ACCompetitorSheet::finalFigureGroups{1301, 2250};
// Used by competition() whenever the sheet's own competition has no valid date.
Competition ACCompetitorSheet::m_globalCompetition;
// While open, supportedMixedType ignores its per-discipline table.
bool ACCompetitorSheet::m_globalOpen = true;

// The line-up starts with id 0 and shares this sheet's rulesetCache, so one clear empties the
// lookups of both.
ACCompetitorSheet::ACCompetitorSheet(MeldeListeDB& db, ReglementDB* reglement, const Competition& c)
    : db(db), reglement(reglement), sheetCompetition(c), lineUp(db, reglement, 0)
{
    registerSignalTypes();
    lineUp.setRegulation(reglement, &rulesetCache);
    watchRegulation();
}

// Delegates to the base constructor for ruleset wiring, then loads the given entry.
ACCompetitorSheet::ACCompetitorSheet(MeldeListeDB& db, const ACCompetitorData& e,
                                     ReglementDB* reglement, const Competition& c)
    : ACCompetitorSheet(db, reglement, c)
{
    setData(e);
}

ACCompetitorSheet::ACCompetitorSheet(MeldeListeDB& db, int id, ReglementDB* reglement,
                                     const Competition& c)
    : ACCompetitorSheet(db, reglement, c)
{
    setData(id);
}

// Resets error bits, tested bits, message and judgements, so earlier results never carry over to
// the new entry. Always returns true.
bool ACCompetitorSheet::setData(const ACCompetitorData& e)
{
    entry = e;
    lineUp.setData(entry);
    m_errorBits = 0;
    m_testedBits = 0;
    m_message.clear();
    judgements.clear();
    return true;
}

// When no row has this id, the sheet is still reset, to an empty entry, and false is returned.
bool ACCompetitorSheet::setData(int id)
{
    ACCompetitorData loaded;
    const bool found = db.getACCompetitorById(loaded, id);
    setData(loaded);
    return found;
}

void ACCompetitorSheet::setCompetition(const Competition& c)
{
    sheetCompetition = c;
}

const Competition& ACCompetitorSheet::competition() const
{
    return sheetCompetition.date.isValid() ? sheetCompetition : m_globalCompetition;
}

// Removes every connection from the old ruleset to this sheet before switching, so a newDB signal
// from that ruleset no longer clears the cache.
void ACCompetitorSheet::setRegulation(ReglementDB* r)
{
    if (reglement)
        disconnect(reglement, nullptr, this, nullptr);
    reglement = r;
    rulesetCache.clear();
    lineUp.setRegulation(reglement, &rulesetCache);
    watchRegulation();
}

// A ruleset opened on another file has other figures.
void ACCompetitorSheet::watchRegulation()
{
    // This sheet is the connection's context object, so Qt drops the connection when the sheet is
    // destroyed.
    if (reglement)
        connect(reglement, &OrvoDB::newDB, this, [this] { rulesetCache.clear(); });
}

void ACCompetitorSheet::setGlobalCompetition(const Competition& c)
{
    m_globalCompetition = c;
}

void ACCompetitorSheet::setGlobalOpen(bool open)
{
    m_globalOpen = open;
}

int ACCompetitorSheet::supportedMixedType() const
{
    return supportedMixedType(entry.disci());
}

// While open, discipline 1 gives 0 and every other discipline gives 2. Otherwise the table is
// indexed by discipline, for example 2 gives 1 and 6 gives 2. Index 0 and values outside 1 to 7
// give 0.
int ACCompetitorSheet::supportedMixedType(DISZIPLINART d)
{
    if (m_globalOpen)
        return d == 1 ? 0 : 2;
    static const int mixedTypes[] = {0, 0, 1, 0, 1, 1, 2, 2};
    return d >= 1 && d <= 7 ? mixedTypes[d] : 0;
}

void ACCompetitorSheet::getAthletes(OrvoDBList<ExpandedAthlete>& list, TeamBase::AhtleteType type,
                                    bool upper) const
{
    lineUp.getExpandedAthletes(list, type, upper);
}

void ACCompetitorSheet::getAthletes(QList<int>& ids, TeamBase::AhtleteType type) const
{
    lineUp.getAthletes(ids, type);
}

// A team with a row id gives the team's addresses. Otherwise, for discipline 1 with age class 6 or
// above, the first regular athlete's addresses are used. The contact addresses of every club are
// then appended, and duplicates are kept.
QStringList ACCompetitorSheet::getEmails() const
{
    QStringList emails;
    if (lineUp.teamData().id != 0) {
        emails << splitAddresses(entry.team.email);
    } else if (entry.disci() == 1 && entry.ageClass() >= 6) {
        OrvoDBList<ExpandedAthlete> athletes;
        lineUp.getExpandedAthletes(athletes, TeamBase::REGULAR_ATHLETES, false);
        if (!athletes.isEmpty())
            emails << splitAddresses(athletes.first().getEmail());
    }
    for (int clubId : lineUp.getClubIDs(TeamBase::REGULAR_ATHLETES)) {
        Club club;
        if (db.getClubById(club, clubId))
            emails << splitAddresses(club.contact.getEmail());
    }
    return emails;
}

// An entry equal to the sheet's own uses the existing line-up; any other entry gets a temporary
// ACTeam.
QString ACCompetitorSheet::defaultName(const ACCompetitorData& e, bool pairFirstNames,
                                       bool* hasNumber) const
{
    if (e == entry)
        return lineUp.defaultName(pairFirstNames, hasNumber);
    return ACTeam(db, reglement, e).defaultName(pairFirstNames, hasNumber);
}

// The int argument is ignored and the result is always true. Personal-best points of 0 show as
// empty.
bool ACCompetitorSheet::getSheetHeader(ACSheetHeader& header, int) const
{
    header.clubs = lineUp.teamName(TeamBase::CLUB_NAMES);
    header.federations = lineUp.teamName(TeamBase::FEDERATION_NAMES);
    header.bestPoints =
        entry.team.bestPoints ? punkteToString(int(entry.team.bestPoints)) : QString();
    header.bestPlace = entry.team.bestPlace;
    const QDate& bestDate = entry.team.bestDate;
    header.bestDate = bestDate.isValid() && bestDate != nullDate
                          ? bestDate.toString(QStringLiteral("dd.MM.yyyy"))
                          : QString();
    header.discipline = disciplineText();
    header.givenPoints = punkteToString(givenPoints());
    header.sheetName = entry.wbName;
    header.checksum = entry.figures.checksumText();
    header.startNumber = startNumberText();
    header.competition = competition();
    return true;
}

QString ACCompetitorSheet::disciplineText() const
{
    QString disciplineName;
    lineUp.disciplin(disciplineName);
    return disciplineName + QLatin1Char(' ') +
           lineUp.ageClassName(competition().date, TeamBase::REGULAR_ATHLETES);
}

QString ACCompetitorSheet::startNumberText() const
{
    return entry.startNumber > 0 ? QString::number(entry.startNumber) : QString();
}

// With figures, the declared points are ignored and the points of the looked-up figures are
// summed, then rounded to hundredths: 1.25 plus 2.4 gives 365. Unlike checkPoints, this sum does
// not add the ruleset's base points.
int ACCompetitorSheet::givenPoints() const
{
    if (entry.isAnnouncementOnly())
        return entry.givenPoints;
    QList<ACFigure> routine;
    figures(routine);
    double sum = 0.0;
    for (const ACFigure& figure : routine)
        sum += figure.points;
    return int(std::rint(sum * 100));
}

// Always yields one element per slot. A slot whose figure is not found gets a default ACFigure, so
// list positions match slot numbers.
void ACCompetitorSheet::figures(QList<ACFigure>& list) const
{
    list.clear();
    for (int slot = 0; slot < ACFigureNumberList::slotCount; ++slot) {
        const ACFigure* figure = findFigure(entry.figures.value(slot));
        list.append(figure ? *figure : ACFigure());
    }
}

// Without a ruleset, every slot counts as allowed.
int ACCompetitorSheet::maxFigures() const
{
    if (!reglement)
        return ACFigureNumberList::slotCount;
    return rulesetCache.routineLimits(*reglement, entry.disci(), entry.ageClass()).maxFigures;
}

// Runs the whole figure test to compute gap. That also resets the figure error bit and replaces
// the message.
int ACCompetitorSheet::pairGap()
{
    if (entry.disci() != 2)
        return 0;
    testFigures();
    return gap;
}

// The static empty list keeps the returned reference valid when there is no ruleset.
const QList<ACFigure>& ACCompetitorSheet::figuresForDisci() const
{
    static const QList<ACFigure> none;
    return reglement ? rulesetCache.figures(*reglement, entry.disci()) : none;
}

void ACCompetitorSheet::possibleAgeClasses(QList<ReglementDB::AgeClassValues>& list) const
{
    lineUp.possibleAgeClasses(list, competition().date, TeamBase::REGULAR_ATHLETES);
}

// A mixed line-up (3) is offered men's classes. Labels carry the class value tagged 0x100 for male
// or 0x200 for female, so class 5 male gives 0x105. Women, and line-ups of no gender, also get
// men's labels only when supportedMixedType() is 2; otherwise a line-up of no gender gets none.
void ACCompetitorSheet::possibleAgeClassNames(QList<OrvoDBString>& list) const
{
    list.clear();
    QList<ReglementDB::AgeClassValues> classes;
    possibleAgeClasses(classes);
    GESCHLECHT gender = lineUp.calculatedGender(TeamBase::REGULAR_ATHLETES);
    if (gender == 3)
        gender = 1;
    const bool womenInMensClasses = (gender == 2 || gender == 0) && supportedMixedType() == 2;
    for (const ReglementDB::AgeClassValues& ageClass : classes) {
        if (gender == 1)
            list.append(OrvoDBString(ageClass.maleLabel, ageClass.ak | 0x100));
        if (gender == 2)
            list.append(OrvoDBString(ageClass.femaleLabel, ageClass.ak | 0x200));
        if (womenInMensClasses)
            list.append(OrvoDBString(ageClass.maleLabel, ageClass.ak | 0x100));
    }
}

// Each test's startCheck empties m_message, so the report is collected after every test. True only
// when no test set an error bit. Figure tests are skipped for an entry that only declares points.
bool ACCompetitorSheet::testAll(bool announcementOnly)
{
    m_errorBits = 0;
    m_testedBits = 0;
    testAthletesAndAge();
    QString report = m_message;
    if (!announcementOnly) {
        testFigures();
        report += m_message;
        testRestrictedPassages();
        report += m_message;
        testTurnOnSpot();
        report += m_message;
        testSeparate();
        report += m_message;
    }
    m_message = report;
    return m_errorBits == 0;
}

// Nothing is written unless every check passes. An id below 1 means a new row, and insertion
// succeeds only with a row id above 0.
bool ACCompetitorSheet::save()
{
    if (!testAll(false))
        return false;
    if (entry.id < 1)
        return db.insertACCompetitor(entry) > 0;
    return db.updateACCompetitor(entry);
}

// A line-up error bit is set only when the line-up gives error texts. The age-class bit is set
// when no class fits the check date. Club, age class and gender are updated even after errors.
bool ACCompetitorSheet::testAthletesAndAge()
{
    const int bits = CHECK_LINE_UP | CHECK_AGE_CLASS;
    startCheck(bits);
    const QDate date = checkDate();
    if (!lineUp.isValid(date, TeamBase::REGULAR_ATHLETES)) {
        if (!lineUp.getAthleteErrors().isEmpty())
            setError(CHECK_LINE_UP);
        reportLines(LINE_UP_REPORT, lineUp.getAthleteErrors());
        if (lineUp.ageClass(date, TeamBase::REGULAR_ATHLETES) == 0)
            setError(CHECK_AGE_CLASS);
    }
    checkCombinedTeam();
    updateAgeClass(date);
    updateGender();
    qDebug() << "ACCompetitorSheet::testAthletesAndAge()" << m_message;
    return passed(bits);
}

// A combined team stores club -1; otherwise the first regular athlete's club, or 0 for none.
// clubChanged is emitted only on a real change.
void ACCompetitorSheet::checkCombinedTeam()
{
    int club = 0;
    if (lineUp.isSG()) {
        club = -1;
        if (!OrvoProps::isStartgeneimschaftAllowed(entry.disci())) {
            setError(CHECK_LINE_UP);
            report(LINE_UP_REPORT, tr("Startgemeinschaften sind nicht erlaubt"));
        }
    } else {
        const QList<int> clubs = lineUp.getClubIDs(TeamBase::REGULAR_ATHLETES);
        club = clubs.isEmpty() ? 0 : clubs.first();
    }
    if (club != entry.clubId) {
        entry.clubId = club;
        emit clubChanged(club);
    }
}

// The stored age class follows all athletes on today's date. A substitute who
// fits no class empties that calculation; the line-up still has the class of
// its regular athletes, and the report keeps the warning about the
// substitute. When today's date allows no class, the class of the check date
// is taken; when none can be found at all, the stored class stays, so that a
// known class is never replaced by none and a sheet that passes its checks is
// never stored without one.
void ACCompetitorSheet::updateAgeClass(const QDate& date)
{
    const QDate today = OrvoClock::today();
    AK ak = lineUp.ageClass(today, TeamBase::ALL_ATHLETES);
    if (ak == 0)
        ak = lineUp.ageClass(today, TeamBase::REGULAR_ATHLETES);
    const QString ageErrors = lineUp.getAgeErrors();
    if (ak == 0)
        ak = lineUp.ageClass(date, TeamBase::REGULAR_ATHLETES);
    if (ak != 0 && ak != entry.ageClass()) {
        entry.setAgeClass(ak);
        emit ageClassChanged(entry.ageClass());
    }
    reportLines(AGE_CLASS_REPORT, ageErrors);
}

// A mixed line-up (3) is stored as 1, with the mixed flag recording the difference.
void ACCompetitorSheet::updateGender()
{
    const GESCHLECHT calculated = lineUp.calculatedGender(TeamBase::REGULAR_ATHLETES);
    mixed = calculated == 3;
    const GESCHLECHT gender = mixed ? 1 : calculated;
    if (gender != entry.gender())
        entry.setGender(gender);
}

// gap is reset here, so its value is only meaningful after this test. Limits and points are
// checked only with a ruleset, but the order of the routine is always checked.
bool ACCompetitorSheet::testFigures()
{
    startCheck(CHECK_FIGURES);
    gap = 0;
    const RoutineCount count = walkRoutine(figureGroups());
    if (reglement) {
        checkRoutineLimits(count);
        checkPoints();
    }
    return passed(CHECK_FIGURES);
}

// Walks the slots once, tracking the wheel type of the last figure, the run of empty slots since
// it and whether it was a final figure. For [1101, 0, 1201], the third figure reports "Übung 2 bis
// 2 nicht definiert". Leading empties are reported the same way, while trailing empties are never
// reported.
ACCompetitorSheet::RoutineCount ACCompetitorSheet::walkRoutine(const QList<int>& groups)
{
    enum Wheels
    {
        NONE,
        TWO_WHEELS,
        ONE_WHEEL
    };
    RoutineCount count;
    Wheels last = NONE;
    int emptyRun = 0;
    bool afterFinal = false;
    for (int slot = 0; slot < groups.size(); ++slot) {
        const int group = groups.at(slot);
        const int n = slot + 1;
        if (group == 0) {
            ++emptyRun;
            continue;
        }
        const bool oneWheel = isOneWheel(group);
        // The first change between two-wheel and one-wheel blocks is allowed, and the empty slots
        // before it become gap instead of an error. For [1101, 0, 2270], gap becomes 1. Changing
        // back to a type already used is an error. Resetting afterFinal lets a block's final
        // figure be followed by the other block.
        if (last != NONE && oneWheel != (last == ONE_WHEEL)) {
            if ((oneWheel ? count.oneWheel : count.twoWheels) == 0) {
                gap = emptyRun;
            } else {
                setError(CHECK_FIGURES);
                report(FIGURES_REPORT,
                       oneWheel ? tr("Übung %1 auf einem Rad '%2' nach Übung auf zwei Rädern.")
                                      .arg(n)
                                      .arg(group)
                                : tr("Übung %1 auf zwei Rädern '%2' nach Übung auf einem Rad.")
                                      .arg(n)
                                      .arg(group));
            }
            emptyRun = 0;
            afterFinal = false;
        }
        ++(oneWheel ? count.oneWheel : count.twoWheels);
        last = oneWheel ? ONE_WHEEL : TWO_WHEELS;
        if (afterFinal) {
            setError(CHECK_FIGURES);
            report(FIGURES_REPORT, tr("Übung %1 nach der Schlußübung!").arg(n));
        }
        // Set after the check above, so a final figure only affects the next figure.
        afterFinal = finalFigureGroups.contains(group);
        if (emptyRun != 0) {
            setError(CHECK_FIGURES);
            report(FIGURES_REPORT,
                   tr("Übung %1 bis %2 nicht definiert").arg(n - emptyRun).arg(n - 1));
        }
        emptyRun = 0;
        // Only later slots are searched, so a group used three times in slots 1, 2 and 3 reports
        // the pairs 1 + 2 and 2 + 3.
        const int repeat = groups.indexOf(group, slot + 1);
        if (repeat >= 0) {
            setError(CHECK_FIGURES);
            report(FIGURES_REPORT, tr("Übungsgruppe '%1' mehrfach enthalten (%2 + %3)")
                                       .arg(group)
                                       .arg(n)
                                       .arg(repeat + 1));
        }
    }
    return count;
}

// The figure total is checked for every discipline. The one-wheel minimum and maximum, and the
// need for a two-wheel figure, apply only to discipline 2.
void ACCompetitorSheet::checkRoutineLimits(const RoutineCount& count)
{
    const ACRulesetCache::RoutineLimits& limits =
        rulesetCache.routineLimits(*reglement, entry.disci(), entry.ageClass());
    const int max = limits.maxFigures;
    const int maxOnOneWheel = limits.maxOnOneWheel;
    const int minOnOneWheel = limits.minOnOneWheel;
    // -1: the ruleset sets no limit for this discipline.
    if (max >= 0 && count.twoWheels + count.oneWheel > max) {
        setError(CHECK_FIGURES);
        report(FIGURES_REPORT, tr("mehr als die erlaubten %1 Übungen definiert").arg(max));
    }
    if (entry.disci() != 2)
        return;
    if (count.oneWheel > maxOnOneWheel) {
        setError(CHECK_FIGURES);
        report(FIGURES_REPORT,
               tr("mehr als die erlaubten %1 Übungen auf einem Rad").arg(maxOnOneWheel));
    }
    if (count.oneWheel < minOnOneWheel) {
        setError(CHECK_FIGURES);
        report(FIGURES_REPORT,
               tr("weniger als die erforderlichen %1 Übungen auf einem Rad").arg(minOnOneWheel));
    }
    if (count.twoWheels == 0) {
        setError(CHECK_FIGURES);
        report(FIGURES_REPORT, tr("keine Übungen auf zwei Rädern"));
    }
}

// Starts from the ruleset's base points and adds each figure found. With base 5.0 and figures of
// 1.2 and 0.8, the entry gets 7.0. A figure missing from the ruleset is reported and adds nothing.
void ACCompetitorSheet::checkPoints()
{
    double sum = ReglementDB::Grundpunktzahl(reglement);
    for (int slot = 0; slot < ACFigureNumberList::slotCount; ++slot) {
        const ACFigureNumber number = entry.figures.value(slot);
        if (!number.isValid())
            continue;
        if (const ACFigure* figure = findFigure(number)) {
            sum += figure->points;
        } else {
            setError(CHECK_FIGURES);
            report(FIGURES_REPORT,
                   tr("Nr %1: Übung '%2' nicht im Reglement").arg(slot + 1).arg(number.toString()));
        }
    }
    // An entry without figures keeps its declared points: they are its only content.
    if (!entry.isAnnouncementOnly())
        entry.setGivenPoints(sum);
}

// Without a ruleset, or with no passage rules, the check is marked untested and passes. A list
// that cannot be read is an error.
bool ACCompetitorSheet::testRestrictedPassages()
{
    startCheck(CHECK_PASSAGES);
    if (!reglement) {
        markUntested(CHECK_PASSAGES);
        report(PASSAGES_REPORT, tr("Übergänge nicht getestet --- no Reglement-Database"));
        return true;
    }
    const QList<Passages>* passages = rulesetCache.restrictedPassages(*reglement, entry.disci());
    if (!passages) {
        setError(CHECK_PASSAGES);
        report(PASSAGES_REPORT, tr("Reglement-Database Fehler"));
        return false;
    }
    if (passages->isEmpty()) {
        markUntested(CHECK_PASSAGES);
        return true;
    }
    const QList<int> groups = figureGroups();
    for (int slot = 0; slot < ACFigureNumberList::slotCount; ++slot) {
        const ACFigureNumber number = entry.figures.value(slot);
        const auto restricted =
            std::find_if(passages->cbegin(), passages->cend(),
                         [&number](const Passages& passage) { return passage.figure == number; });
        if (restricted == passages->cend())
            continue;
        // The last slot has no next figure, so a restricted figure there, or one followed by an
        // empty slot, is always reported.
        const int next = slot + 1 < groups.size() ? groups.at(slot + 1) : 0;
        if (next != 0 && restricted->values.contains(next))
            continue;
        setError(CHECK_PASSAGES);
        report(
            PASSAGES_REPORT,
            tr("Übung %1 '%2' --- keine/falsche Folgeübung").arg(slot + 1).arg(number.toString()));
    }
    return passed(CHECK_PASSAGES);
}

// Figures count by their group, so two figures of one group count twice against the limit.
bool ACCompetitorSheet::testTurnOnSpot()
{
    return testLimitedFigures(
        TURNS_ON_SPOT_REPORT, CHECK_TURNS_ON_SPOT,
        tr("Standdrehungen nicht getestet --- no Reglement-Database"),
        tr("mehr als die erlaubten %1 Standdrehungen"), [this](int& count) {
            return countListed(
                rulesetCache.turnsOnSpot(*reglement, entry.disci()), entry.figures,
                [](const ACFigureNumber& number) { return number.figureGroup(); }, count);
        });
}

// Unlike turns on the spot, the key here is the whole figure number, not its group.
bool ACCompetitorSheet::testSeparate()
{
    return testLimitedFigures(
        SEPARATE_REPORT, CHECK_SEPARATE, tr("Einzeln nicht getestet --- no Reglement-Database"),
        tr("mehr als die erlaubten %1 Einzel Übungen"), [this](int& count) {
            return countListed(
                rulesetCache.separateFigures(*reglement, entry.disci()), entry.figures,
                [](const ACFigureNumber& number) { return number; }, count);
        });
}

// The list reader gives the ruleset's limit (0: none, below 0: the list could
// not be read) and counts the routine's figures of the list.
bool ACCompetitorSheet::testLimitedFigures(int check, int bit, const QString& notTested,
                                           const QString& tooMany,
                                           const std::function<int(int& count)>& readList)
{
    // The check is first marked untested and counts as tested again only when the ruleset gives a
    // limit. A limit of 0 therefore leaves it untested and passing.
    startCheck(bit);
    markUntested(bit);
    if (!reglement) {
        report(check, notTested);
        return true;
    }
    int count = 0;
    const int limit = readList(count);
    if (limit != 0)
        m_testedBits |= bit;
    if (limit < 0) {
        setError(bit);
        report(check, tr("Reglement-Database Fehler"));
    } else if (limit > 0 && count > limit) {
        setError(bit);
        report(check, tooMany.arg(limit));
    }
    return passed(bit);
}

// The check number is zero-padded to two digits: check 3 gives "03: " followed by the text and a
// newline.
void ACCompetitorSheet::report(int check, const QString& text)
{
    m_message +=
        QStringLiteral("%1: ").arg(check, 2, 10, QLatin1Char('0')) + text + QLatin1Char('\n');
}

// Empty lines are dropped and the rest are joined with <br> for display.
QString ACCompetitorSheet::reportText() const
{
    return splitLines(m_message).join(QStringLiteral("<br>"));
}

// The lines of the line-up are plain text naming athletes; the report is HTML.
void ACCompetitorSheet::reportLines(int check, const QString& text)
{
    for (const QString& line : splitLines(text))
        report(check, asRichText(line));
}

// Clears only these checks' error bits, so earlier errors of other checks stay. The message is
// emptied, which is why testAll collects it after each test.
void ACCompetitorSheet::startCheck(int bits)
{
    m_errorBits &= ~bits;
    m_testedBits |= bits;
    m_message.clear();
}

// Falls back to today's date when no competition has a valid date.
QDate ACCompetitorSheet::checkDate() const
{
    const QDate date = competition().date;
    return date.isValid() ? date : OrvoClock::today();
}

// Returns null without a ruleset, so figures() and checkPoints then treat every figure as unknown.
const ACFigure* ACCompetitorSheet::findFigure(const ACFigureNumber& number) const
{
    return reglement ? rulesetCache.find(*reglement, entry.disci(), number) : nullptr;
}

// One group per slot. walkRoutine treats a group of 0 as an empty slot.
QList<int> ACCompetitorSheet::figureGroups() const
{
    QList<int> groups;
    for (int slot = 0; slot < ACFigureNumberList::slotCount; ++slot)
        groups.append(entry.figures.value(slot).figureGroup());
    return groups;
}
