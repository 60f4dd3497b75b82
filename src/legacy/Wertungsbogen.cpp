/*
 * Checks a starter's entry against the registration and ruleset databases: its athletes, age
 * class, figure routine, transitions and limited figure lists. It also prints the entry as a score
 * sheet or training sheet. The tests edit the starter record in place: they write an error word
 * and a tested word into its reserved bytes, fix gender, club, age class, checksum and declared
 * points, and signal club or class changes. testAll runs the tests in a fixed order; each test
 * clears m_text and adds numbered lines, which testAll gathers into one report. Judgements given
 * to setWertung feed the header, correlation and result methods, and print uses them up page by
 * page while helper classes draw the sheet's blocks.
 */
#include "legacy/Wertungsbogen.h"

#include "legacy/WbCalculation.h"
#include "legacy/WbDraw.h"
#include "legacy/WbFigureTable.h"
#include "legacy/WbHead.h"
#include "records/Athlete.h"
#include "records/Club.h"
#include "registration/MeldeListeDB.h"
#include "storage/ACFigureNumberList.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoProps.h"
#include "storage/ProgramVersion.h"
#include "storage/ReglementDB.h"

#include <QDateTime>
#include <QDebug>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// Indexes of the two 32-bit words kept in the starter's reserved bytes: one holds error bits, the
// other the bits of tests that were actually run.
const int errorWord = 0;
const int testedWord = 1;
// Figure groups up to this value count as figures on two wheels in every wheel check below.
const int lastTwoWheelGroup = 2260;

bool isFinalFigure(int group)
{
    // Figures of these groups close a wheel section; checkFigureSlot reports any figure that
    // follows one within the same section.
    return group == 2250 || group == 1301;
}

// The figure group: the leading digits of the code.
int groupOf(const QString& code)
{
    return atoi(code);
}

quint32 word(const Starter_t& s, int index)
{
    quint32 value = 0;
    // Copies byte by byte, so the word needs no alignment inside the reserved bytes; word 1 starts
    // four bytes in.
    std::memcpy(&value, s.reserved + index * sizeof(value), sizeof(value));
    return value;
}

} // namespace

// Defaults for new sheets: m_offen is copied at construction, so later setGlobalOffen calls leave
// existing sheets unchanged, and the global competition serves only while its date is valid.
bool Wertungsbogen::m_globalOffen = true;
Competition Wertungsbogen::m_globalWettkampf;

Wertungsbogen::Wertungsbogen(MeldeListeDB* db, Starter_t& starter, ReglementDB* reglement,
                             const Competition* wettkampf)
    : m_meldeDB(db), m_starter(&starter), m_reglement(reglement), m_wettkampf(wettkampf),
      m_offen(m_globalOffen)
{
    // The list owns the age-class copies that testAlter appends and deletes them on clear.
    m_altersKlassen.setAutoDelete(true);
    if (m_reglement)
        m_is2008 = m_reglement->is2008();
    // A competition passed in explicitly takes precedence over the global one.
    if (!m_wettkampf && m_globalWettkampf.date.isValid())
        m_wettkampf = &m_globalWettkampf;
}

Wertungsbogen::~Wertungsbogen() = default;

QString Wertungsbogen::getFormularText(formularEnum_t index)
{
    return WertungsbogenLabels::text(index);
}

void Wertungsbogen::setReglement(ReglementDB* reglement)
{
    m_reglement = reglement;
    if (m_reglement)
        m_is2008 = m_reglement->is2008();
}

void Wertungsbogen::setGlobalWettkampf(const Competition* c)
{
    if (c)
        m_globalWettkampf = *c;
    else
        m_globalWettkampf.date = QDate();
}

void Wertungsbogen::setGlobalOffen(bool offen)
{
    m_globalOffen = offen;
}

void Wertungsbogen::setWertung(QPtrList<Wertung_t*>& list)
{
    // The sheet only borrows the caller's judgements: with auto-delete off, clear and the removals
    // in print never delete them.
    if (m_wertungen.autoDelete()) {
        qDebug() << "deep copy mapped to simple copy!!";
        m_wertungen.setAutoDelete(false);
    }
    m_wertungen.clear();
    m_wertungen.append(list);
}

bool Wertungsbogen::useFullBirthday()
{
    return true;
}

quint32 Wertungsbogen::errorBits(const Starter_t& s)
{
    return word(s, errorWord);
}

quint32 Wertungsbogen::testedBits(const Starter_t& s)
{
    return word(s, testedWord);
}

void Wertungsbogen::setBit(int index, quint32 bit, bool on)
{
    // Read-modify-write of one word, so the other bits of that word keep their values.
    quint32 value = word(*m_starter, index);
    value = on ? value | bit : value & ~bit;
    std::memcpy(m_starter->reserved + index * sizeof(value), &value, sizeof(value));
}

QString Wertungsbogen::figureCode(int slot) const
{
    // Each figure slot is a fixed-size C string; fromCString reads at most figureSize bytes of it.
    return fromCString(m_starter->u[slot], Starter_t::figureSize);
}

// Pairs may leave slots free where the routine changes from two wheels to
// one, and from 2008 on also back.
bool Wertungsbogen::wheelChangeAllowed(bool fromTwoWheels, bool toTwoWheels) const
{
    // Equal wheel kinds are no change, so no gap is allowed there; a change from two wheels to one
    // is always allowed, from one to two only under the 2008 rules.
    if (fromTwoWheels == toTwoWheels)
        return false;
    return fromTwoWheels || m_is2008;
}

bool Wertungsbogen::getSportler(QList<ExpandedAthlete>& list, bool, bool upperCaseFamilyName)
{
    list.clear();
    if (!m_meldeDB) {
        m_text = QStringLiteral("no Melde-Database");
        return false;
    }
    // Trailing empty athlete slots are dropped, while an empty slot before the last filled one
    // gives a default athlete, so list positions match slot positions.
    int last = Starter_t::athleteSlots - 1;
    while (last >= 0 && m_starter->s[last] == 0)
        --last;
    for (int slot = 0; slot <= last; ++slot) {
        ExpandedAthlete athlete;
        const int id = m_starter->s[slot];
        // A failed lookup ends the whole list and leaves the reason in m_text.
        if (id != 0 && !m_meldeDB->getExpandedAthleteById(athlete, unsigned(id))) {
            m_text = QString::asprintf("Sportler ID=%d not found in Melde-Database", id);
            return false;
        }
        if (upperCaseFamilyName)
            athlete.setFamilyname(athlete.getFamilyname().toUpper());
        list << athlete;
    }
    return true;
}

bool Wertungsbogen::getKopfdaten(WbKopfdaten& k, const Wertung_t* judgement)
{
    const Starter_t& s = *m_starter;
    const bool hasBest = s.Bestleistung != 0;
    // Place and date of the personal best appear only with a non-zero best; the date is stored as
    // seconds since the epoch and read as UTC.
    k.Bestleistung = hasBest ? punkteToString(int(s.Bestleistung)) : QString();
    k.PbOrt = hasBest ? fromCString(s.PbOrt, Starter_t::placeSize) : QString();
    k.PbDatum = hasBest && s.PbDatum != 0
                    ? QDateTime::fromSecsSinceEpoch(s.PbDatum, Qt::UTC).toString("dd.MM.yyyy")
                    : QString();
    // Refreshes the stored checksum before formatting it as eight upper-case hex digits.
    Prufsumme();
    k.Prufsumme = QString::asprintf("%08X", s.Prufsumme);
    k.Disziplin = m_reglement ? m_reglement->getDisciName(s.Diszi, s.m_w, s.AK) : QString();
    k.aufgestellt = punkteToString(int(s.aufgestellt));
    k.WbName = fromCString(s.WbName, Starter_t::nameSize);
    // The start number comes from the first judgement when that one is set, otherwise from the
    // starter if it is at least 100; getStartnummer follows the same rule.
    if (!m_wertungen.isEmpty()) {
        if (m_wertungen.first()->Startnummer != 0)
            k.Startnummer = QString::number(m_wertungen.first()->Startnummer);
    } else if (s.Startnummer >= 100) {
        k.Startnummer = QString::number(s.Startnummer);
    }
    setWettkampf(k, judgement);
    return readClubs(k);
}

// A judgement of a competition of the judgement list names that competition
// and its jury; any other judgement stems from a training.
void Wertungsbogen::setWettkampf(WbKopfdaten& k, const Wertung_t* judgement)
{
    k.Gericht.clear();
    if (!judgement) {
        if (m_wettkampf) {
            k.Wettkampf = *m_wettkampf;
        } else {
            k.Wettkampf.name.clear();
            k.Wettkampf.ort.clear();
            k.Wettkampf.veranstalter.clear();
            k.Wettkampf.date = QDate();
        }
        return;
    }
    Competition competition;
    // Only a database of the judgement-list kind knows competitions; a negative competition id is
    // looked up as 0.
    if (m_meldeDB && m_meldeDB->inherits("WertungListeDB") &&
        m_meldeDB->getWettkampfById(competition, unsigned(qMax(judgement->WettID, 0)))) {
        // A jury number is appended to the competition name; jury 3 gives the suffix " Kr=3".
        if (judgement->Gericht != 0)
            k.Gericht = QString::asprintf(" Kr=%d", judgement->Gericht);
        competition.name += k.Gericht;
        k.Wettkampf = competition;
        return;
    }
    // Otherwise the judgement's time stamp, read in local time, gives the date and, in the place
    // field, the time of day.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(judgement->timeStamp, Qt::LocalTime);
    k.Wettkampf.name = tr("Training");
    k.Wettkampf.date = time.date();
    k.Wettkampf.ort = time.toString("hh:mm");
}

// A combined team (club id below 1) names every club of its athletes once,
// in the order of the athletes, and the federation of the first.
bool Wertungsbogen::readClubs(WbKopfdaten& k)
{
    if (!m_meldeDB) {
        m_text = QStringLiteral("no Melde-Database");
        return false;
    }
    QList<int> clubIds;
    // A positive club id is used as it is; testSportler makes it negative when athletes of several
    // clubs form one team.
    if (m_starter->Verein >= 1) {
        clubIds << m_starter->Verein;
    } else {
        for (int id : m_starter->s) {
            Athlete athlete;
            // Athletes missing from the database are skipped here; only a missing club makes the
            // method fail.
            if (id != 0 && m_meldeDB->getAthleteById(athlete, unsigned(id)) &&
                !clubIds.contains(athlete.getClub()))
                clubIds << athlete.getClub();
        }
    }
    k.Verein.clear();
    k.Verband.clear();
    for (int clubId : qAsConst(clubIds)) {
        Club club;
        if (!m_meldeDB->getClubById(club, unsigned(qMax(clubId, 0)))) {
            m_text = QString::asprintf("Verein ID=%d not found in Melde-Database", clubId);
            return false;
        }
        // The first club also supplies the federation; each later name follows a " / " separator.
        if (!k.Verein.isEmpty())
            k.Verein += QStringLiteral(" / ");
        else
            k.Verband = club.verband;
        k.Verein += club.name();
    }
    return true;
}

// A routine that never held a figure keeps its checksum 0.
void Wertungsbogen::Prufsumme()
{
    QVector<ACFigureNumber> figures;
    for (int slot = 0; slot < Starter_t::figureSlots; ++slot)
        figures << ACFigureNumber(figureCode(slot));
    // An empty first slot together with checksum 0 means the routine never held a figure, so the
    // checksum stays 0; once a checksum is set, it is recomputed even after the figures are
    // removed.
    if (m_starter->u[0][0] == '\0' && m_starter->Prufsumme == 0)
        return;
    m_starter->Prufsumme = quint32(ACFigureNumberList::checksum(figures));
}

int Wertungsbogen::getStartnummer()
{
    if (!m_wertungen.isEmpty())
        return m_wertungen.first()->Startnummer;
    return m_starter->Startnummer >= 100 ? m_starter->Startnummer : 0;
}

QList<ACFigure>& Wertungsbogen::UbungenForDiszi()
{
    if (!m_reglement) {
        m_uebungen.clear();
    } else if (m_uebungen.isEmpty() || ubung2diszi(m_uebungen.first().number) != m_starter->Diszi) {
        ACFigureQuery query;
        query.disci = m_starter->Diszi;
        m_reglement->getUebungen(m_uebungen, &query);
    }
    return m_uebungen;
}

bool Wertungsbogen::getUebungen(QList<ACFigure>& list)
{
    list.clear();
    int last = Starter_t::figureSlots - 1;
    // Trailing empty slots are dropped; inner empty slots give default figures.
    while (last >= 0 && figureCode(last).isEmpty())
        --last;
    for (int slot = 0; slot <= last; ++slot) {
        const QString code = figureCode(slot);
        ACFigure figure;
        if (!code.isEmpty()) {
            figure.number = code;
            const QList<ACFigure>& known = UbungenForDiszi();
            // A known figure is replaced by its ruleset entry with all its data; an unknown one
            // keeps only its number.
            const int index = known.indexOf(figure);
            if (index >= 0)
                figure = known.at(index);
        }
        list << figure;
    }
    return true;
}

int Wertungsbogen::maxUebungen()
{
    if (!m_reglement)
        return Starter_t::figureSlots;
    const int maximum =
        m_reglement->getMaxUbungen(m_starter->Diszi, m_starter->AK, nullptr, nullptr);
    // Outside discipline 2, the ruleset maximum applies as it stands.
    if (m_starter->Diszi != 2)
        return maximum;
    int previous = -1;
    for (int slot = 0; slot < Starter_t::figureSlots; ++slot) {
        const QString code = figureCode(slot);
        if (code.isEmpty())
            continue;
        // At the first allowed wheel change between two defined figures, the empty slots between
        // them add to the limit: with maximum 10, the previous figure in slot 4 and the next in
        // slot 7, the limit is 7 + 10 − 4 − 1 = 12, capped at the slot count.
        if (previous >= 0 && wheelChangeAllowed(groupOf(figureCode(previous)) <= lastTwoWheelGroup,
                                                groupOf(code) <= lastTwoWheelGroup))
            return qMin(slot + maximum - previous - 1, int(Starter_t::figureSlots));
        previous = slot;
    }
    return maximum;
}

int Wertungsbogen::mixedType()
{
    const int d = m_starter->Diszi;
    // With m_offen set, discipline 1 gives type 0 and every other discipline gives 2; otherwise
    // the table maps disciplines 2 to 7 (3 to 0 and 6 to 2, for example) and any other discipline
    // to 0.
    if (m_offen)
        return d == 1 ? 0 : 2;
    static const int types[] = {1, 0, 1, 1, 2, 2};
    return d >= 2 && d <= 7 ? types[d - 2] : 0;
}

void Wertungsbogen::addLine(int test, const QString& line)
{
    // Each line starts with the two-digit test number; test 2 gives a line beginning "02: ".
    m_text += QString::asprintf("%02d: ", test) + line + QLatin1Char('\n');
}

void Wertungsbogen::addError(int test, quint32 bit, const QString& line)
{
    // The error bit is set before the text is added, so the error word and the report stay in
    // step.
    setBit(errorWord, bit, true);
    addLine(test, line);
}

bool Wertungsbogen::testAll(bool handwertung)
{
    qDebug() << "Wertungsbogen::testAll( bool Handwertung )";
    // Clears both the error word and the tested word, so every run starts without results.
    std::memset(m_starter->reserved, 0, 2 * sizeof(quint32));
    // Without a discipline the tests could not pick their rules, so it is taken from the first
    // defined figure.
    if (m_starter->Diszi == 0)
        setDisziFromFigures();
    QString report;
    const QList<bool (Wertungsbogen::*)()> tests = {
        &Wertungsbogen::testSportler,       &Wertungsbogen::testAlter,
        &Wertungsbogen::testUbungen,        &Wertungsbogen::testUebergaenge,
        &Wertungsbogen::testStanddrehungen, &Wertungsbogen::testEinzeln};
    // Hand judging runs only the first two entries, the athlete test and the age test.
    const int count = handwertung ? 2 : tests.size();
    // The order matters: testSportler fixes gender and club before testAlter reads the gender for
    // the class label, and testUbungen stores the declared points and the checksum.
    for (int i = 0; i < count; ++i) {
        (this->*tests.at(i))();
        // Each test clears m_text on entry, so appending it here collects every test's lines
        // exactly once.
        report += m_text;
    }
    m_text = report;
    qDebug().noquote() << m_text;
    // The result depends only on the error word, so untested parts do not make it fail.
    return errorBits(*m_starter) == 0;
}

void Wertungsbogen::setDisziFromFigures()
{
    for (int slot = 0; slot < Starter_t::figureSlots; ++slot) {
        const QString code = figureCode(slot);
        std::printf("%s\n", qPrintable(code));
        if (!code.isEmpty()) {
            // Only the first defined slot decides the discipline.
            m_starter->Diszi = ubung2diszi(code);
            break;
        }
    }
    std::printf("Wertungsbogen::testAll Diszi set to=%d\n", m_starter->Diszi);
}

// The athlete tests cannot run without the registration database.
bool Wertungsbogen::beginAthleteTest(quint32 bit)
{
    m_text.clear();
    setBit(errorWord, bit, false);
    // The tested bit is set only when the database exists, so a skipped test shows as untested
    // rather than as passed.
    setBit(testedWord, bit, m_meldeDB != nullptr);
    if (!m_meldeDB)
        m_text = QStringLiteral("no Melde-Database");
    return m_meldeDB != nullptr;
}

bool Wertungsbogen::testSportler()
{
    const int test = 0;
    if (!beginAthleteTest(TEST_SPORTLER))
        return false;
    Starter_t& s = *m_starter;
    // Kept so that a club change can be detected for the signal at the end.
    const int clubBefore = s.Verein;
    int counted = 0;
    int lastClub = 0;
    for (int slot = 0; slot < Starter_t::athleteSlots; ++slot) {
        const int id = s.s[slot];
        if (id == 0)
            continue;
        ++counted;
        Athlete athlete;
        if (!m_meldeDB->getAthleteById(athlete, unsigned(id))) {
            addError(test, TEST_SPORTLER,
                     tr("Sportler Nummer %1 nicht in der Datenbank!").arg(slot));
            break;
        }
        lastClub = athlete.getClub();
        // A repeated athlete is reported once from its first occurrence; a third copy is reported
        // again from the second.
        for (int later = slot + 1; later < Starter_t::athleteSlots; ++later) {
            if (s.s[later] == id) {
                addError(test, TEST_SPORTLER,
                         athlete.Name() + QStringLiteral("   --- ") + tr("mehrfach enthalten"));
                break;
            }
        }
        // The first athlete sets gender and club; the gender already stored is kept only when
        // mixedType is 2 and it is 1.
        if (counted == 1) {
            if (!(mixedType() == 2 && s.m_w == 1))
                s.m_w = athlete.getGender();
            s.Verein = athlete.getClub();
            continue;
        }
        // Under mixed type 0 a differing gender is an error; under any other type the sheet's
        // gender becomes 1.
        if (athlete.getGender() != s.m_w) {
            if (mixedType() == 0)
                addError(test, TEST_SPORTLER,
                         athlete.Name() + QStringLiteral(" --- ") + tr("hat falsches Geschlecht"));
            else
                s.m_w = 1;
        }
        // Once the club has been negated for a combined team, this condition fails and the clubs
        // of later athletes are not compared.
        if (s.Verein > 0 && s.Verein != athlete.getClub()) {
            if (OrvoProps::isStartgeneimschaftAllowed(s.Diszi))
                s.Verein = -s.Verein;
            else
                addError(test, TEST_SPORTLER,
                         athlete.Name() + QStringLiteral(" --- ") + tr("ist von anderem Verein"));
        }
    }
    // Too few and too many athletes both set the error bit.
    const int needed = ReglementDB::getAnzahlSportler(s.Diszi);
    if (counted < needed)
        addError(test, TEST_SPORTLER, tr("zu wenig Sportler"));
    else if (counted > needed)
        addError(test, TEST_SPORTLER, tr("zu viele Sportler"));
    // The signal carries the club of the last athlete read, which need not be the new Verein
    // value.
    if (s.Verein != clubBefore)
        emit VereinChanged(lastClub);
    return (errorBits(s) & TEST_SPORTLER) == 0;
}

// Quota rows (a positive count) let a limited number of athletes into a
// class their age would not fit; each athlete let in uses one place.
bool Wertungsbogen::testAlter()
{
    const int test = 1;
    m_ausnahme = false;
    if (!beginAthleteTest(TEST_ALTER))
        return false;
    Starter_t& s = *m_starter;
    // Age is counted against the competition date when it is valid, otherwise against today.
    const QDate reference =
        m_wettkampf && m_wettkampf->date.isValid() ? m_wettkampf->date : OrvoClock::today();
    QPtrList<AltersKlassen_t*> rows;
    if (m_reglement)
        m_reglement->getAltersKlassen(rows, s.Diszi, 0);
    QSet<int> common;
    // Only as many slots as the discipline needs are checked.
    const int athletes =
        qMin(ReglementDB::getAnzahlSportler(s.Diszi), int(Starter_t::athleteSlots));
    for (int slot = 0; slot < athletes; ++slot) {
        const int id = s.s[slot];
        if (id == 0)
            continue;
        Athlete athlete;
        if (!m_meldeDB->getAthleteById(athlete, unsigned(id))) {
            addError(test, TEST_ALTER, tr("Sportler Nummer %1 nicht in der Datenbank!").arg(slot));
            break;
        }
        // Age is the difference of years only, so month and day are ignored: a birth year 12 years
        // before the reference year gives 12.
        const int age = reference.year() - athlete.getBirthday().year();
        if (age < 3 || age > 70) {
            addError(test, TEST_ALTER,
                     athlete.Name() + QStringLiteral("  --- ") +
                         tr("kein/falscher Jahrgang (Alter=%1)").arg(age));
            continue;
        }
        QSet<int> classes;
        for (AltersKlassen_t* row : qAsConst(rows)) {
            // Rows with a negative count are used-up quotas and are skipped.
            if (row->anzahl < 0 || age < row->minAlter || age > row->maxAlter)
                continue;
            classes.insert(row->ak);
            if (row->anzahl > 0) {
                m_ausnahme = true;
                // A quota that reaches zero is set to −1, so it takes no more athletes and is not
                // mistaken below for an ordinary row with count 0.
                if (--row->anzahl == 0)
                    row->anzahl = -1;
            }
        }
        // The shared classes are the intersection over all checked slots, seeded by slot 0.
        if (slot == 0)
            common = classes;
        else
            common &= classes;
    }
    m_altersKlassen.clear();
    // Any athlete error leaves no candidate classes and drops the quota flag.
    if (errorBits(s) & TEST_ALTER) {
        m_ausnahme = false;
        return false;
    }
    if (!m_reglement) {
        setBit(testedWord, TEST_ALTER, false);
        addLine(test, tr("Altersklasse nicht getestet --- no Reglement-Database"));
        return true;
    }
    for (const AltersKlassen_t* row : qAsConst(rows)) {
        // Only ordinary rows (count 0) in the shared set become candidates.
        if (row->anzahl == 0 && common.contains(row->ak))
            m_altersKlassen.append(new AltersKlassen_t(*row));
    }
    if (m_altersKlassen.isEmpty()) {
        addError(test, TEST_ALTER, tr("Keine gemeinsame Altersklasse"));
        return false;
    }
    // A class outside the shared set is replaced by the first candidate, labelled from its field m
    // when the gender is 1, else from w.
    if (!common.contains(s.AK)) {
        const AltersKlassen_t& first = *m_altersKlassen.first();
        s.AK = first.ak;
        const char* label = s.m_w == 1 ? first.m : first.w;
        addLine(test, tr("Altersklasse korrigiert auf '%1'").arg(fromCString(label, 32)));
        emit AkChanged(s.AK);
    }
    return true;
}

// The wheel order of a routine: pairs start on two wheels before 2008; the
// first figure decides otherwise.
struct Wertungsbogen::FigureScan
{
    // UNDECIDED until the first figure, or the pre-2008 rule for discipline 2, fixes the order.
    enum Order
    {
        UNDECIDED,
        TWO_WHEELS_FIRST,
        ONE_WHEEL_FIRST
    };

    Order order = UNDECIDED;
    // Whether a figure of each wheel kind has been met so far.
    bool seenTwoWheels = false;
    bool seenOneWheel = false;
    // Set by a closing figure; reset when the first figure of the other wheel kind starts its own
    // section.
    bool afterFinal = false;
    // Slot of the last defined figure, −1 before the first; used to find gaps.
    int previous = -1;
    // Counts that checkFigureCounts compares with the ruleset limits.
    int figures = 0;
    int onOneWheel = 0;
    int onTwoWheels = 0;
};

bool Wertungsbogen::testUbungen()
{
    m_text.clear();
    setBit(errorWord, TEST_UEBUNGEN, false);
    setBit(testedWord, TEST_UEBUNGEN, true);
    // Fills m_uebungen, which checkDeclaredPoints later reads directly.
    UbungenForDiszi();
    FigureScan scan;
    // Before 2008, discipline 2 must start on two wheels, so the order is fixed in advance.
    if (!m_is2008 && m_starter->Diszi == 2)
        scan.order = FigureScan::TWO_WHEELS_FIRST;
    for (int slot = 0; slot < Starter_t::figureSlots; ++slot) {
        if (!figureCode(slot).isEmpty())
            checkFigureSlot(slot, scan);
    }
    // The checksum is refreshed even when no ruleset is present.
    Prufsumme();
    if (!m_reglement) {
        // The tested bit is cleared only when the slot checks found no error.
        if ((errorBits(*m_starter) & TEST_UEBUNGEN) == 0)
            setBit(testedWord, TEST_UEBUNGEN, false);
        addLine(2, tr("Übungen nicht getestet --- no Reglement-Database"));
        return (errorBits(*m_starter) & TEST_UEBUNGEN) == 0;
    }
    checkFigureCounts(scan);
    checkDeclaredPoints();
    return (errorBits(*m_starter) & TEST_UEBUNGEN) == 0;
}

void Wertungsbogen::checkFigureSlot(int slot, FigureScan& scan)
{
    const int test = 2;
    const QString code = figureCode(slot);
    const int group = groupOf(code);
    const bool twoWheels = group <= lastTwoWheelGroup;
    const int number = slot + 1;
    // A gap of empty slots is an error unless, in discipline 2, it lies at an allowed wheel
    // change; with the previous figure in slot 2 and this one in slot 5 the message reads "Übung 4
    // bis 5". A first figure placed after slot 0 also counts as a gap.
    if (slot - scan.previous > 1) {
        const bool atWheelChange =
            m_starter->Diszi == 2 && scan.previous >= 0 &&
            wheelChangeAllowed(groupOf(figureCode(scan.previous)) <= lastTwoWheelGroup, twoWheels);
        if (!atWheelChange)
            addError(test, TEST_UEBUNGEN,
                     tr("Übung %1 bis %2 nicht definiert").arg(scan.previous + 2).arg(slot));
    }
    if (ubung2diszi(code) != m_starter->Diszi)
        addError(test, TEST_UEBUNGEN, tr("Übung '%1' von anderer Disziplin").arg(code));
    if (twoWheels) {
        // The first figure decides the order when nothing fixed it earlier.
        if (scan.order == FigureScan::UNDECIDED && !scan.seenOneWheel)
            scan.order = FigureScan::TWO_WHEELS_FIRST;
        if (scan.order == FigureScan::TWO_WHEELS_FIRST && scan.seenOneWheel)
            addError(test, TEST_UEBUNGEN,
                     tr("Übung %1 auf zwei Rädern '%2' nach Übung auf einem Rad.")
                         .arg(number)
                         .arg(group));
        // Starting the two-wheel section clears a closing figure of the one-wheel section, so each
        // section may end with its own closing figure.
        if (!scan.seenTwoWheels)
            scan.afterFinal = false;
        scan.seenTwoWheels = true;
        ++scan.onTwoWheels;
    } else {
        if (scan.order == FigureScan::UNDECIDED && !scan.seenTwoWheels)
            scan.order = FigureScan::ONE_WHEEL_FIRST;
        if (scan.order == FigureScan::ONE_WHEEL_FIRST && scan.seenTwoWheels)
            addError(test, TEST_UEBUNGEN,
                     tr("Übung %1 auf einem Rad '%2' nach Übung auf zwei Rädern.")
                         .arg(number)
                         .arg(group));
        else if (scan.order == FigureScan::TWO_WHEELS_FIRST && !scan.seenTwoWheels)
            addError(test, TEST_UEBUNGEN,
                     tr("Übung %1 auf einem Rad '%2' vor Übung auf zwei Rädern.")
                         .arg(number)
                         .arg(group));
        if (!scan.seenOneWheel)
            scan.afterFinal = false;
        scan.seenOneWheel = true;
        ++scan.onOneWheel;
    }
    // Only the first later figure of the same group is reported for this slot.
    for (int later = slot + 1; later < Starter_t::figureSlots; ++later) {
        if (!figureCode(later).isEmpty() && groupOf(figureCode(later)) == group) {
            addError(test, TEST_UEBUNGEN,
                     tr("Übungsgruppe '%1' mehrfach enthalten (%2 + %3)")
                         .arg(group)
                         .arg(number)
                         .arg(later + 1));
            break;
        }
    }
    // Checked before this figure can set the flag itself, so a closing figure flags only the
    // figures that follow it.
    if (scan.afterFinal)
        addError(test, TEST_UEBUNGEN, tr("Übung %1 nach der Schlußübung!").arg(number));
    ++scan.figures;
    if (isFinalFigure(group))
        scan.afterFinal = true;
    scan.previous = slot;
}

void Wertungsbogen::checkFigureCounts(const FigureScan& scan)
{
    const int test = 2;
    int maxOnOneWheel = 0;
    int minOnOneWheel = 0;
    // The ruleset also returns limits for figures on one wheel, where 0 means no limit.
    const int maximum =
        m_reglement->getMaxUbungen(m_starter->Diszi, m_starter->AK, &maxOnOneWheel, &minOnOneWheel);
    if (scan.figures > maximum)
        addError(test, TEST_UEBUNGEN,
                 tr("mehr als die erlaubten %1 Übungen definiert").arg(maximum));
    // The one-wheel limits and the two-wheel requirement apply only under the 2008 rules.
    if (!m_is2008)
        return;
    if (maxOnOneWheel != 0 && scan.onOneWheel > maxOnOneWheel)
        addError(test, TEST_UEBUNGEN,
                 tr("mehr als die erlaubten %1 Übungen auf einem Rad").arg(maxOnOneWheel));
    if (minOnOneWheel != 0 && scan.onOneWheel < minOnOneWheel)
        addError(test, TEST_UEBUNGEN,
                 tr("weniger als die erforderlichen %1 Übungen auf einem Rad").arg(minOnOneWheel));
    if (m_starter->Diszi == 2 && scan.onTwoWheels == 0)
        addError(test, TEST_UEBUNGEN, tr("keine Übung auf zwei Rädern"));
}

void Wertungsbogen::checkDeclaredPoints()
{
    // Starts from the ruleset's base points and adds the points of each defined figure; a figure
    // missing from the ruleset adds nothing and sets an error.
    double points = ReglementDB::Grundpunktzahl(m_reglement);
    for (int slot = 0; slot < Starter_t::figureSlots; ++slot) {
        const QString code = figureCode(slot);
        if (code.isEmpty())
            continue;
        ACFigure figure;
        figure.number = code;
        const int index = m_uebungen.indexOf(figure);
        if (index >= 0)
            points += m_uebungen.at(index).points;
        else
            addError(2, TEST_UEBUNGEN,
                     tr("Nr %1: Übung '%2' nicht im Reglement").arg(slot + 1).arg(code));
    }
    // Stored in hundredths, rounded half up: 12.345 points give 1234.5 + 0.5, truncated to 1235.
    m_starter->aufgestellt = quint16(int(points * 100 + 0.5));
}

bool Wertungsbogen::testUebergaenge()
{
    const int test = 3;
    m_text.clear();
    setBit(errorWord, TEST_UEBERGAENGE, false);
    setBit(testedWord, TEST_UEBERGAENGE, true);
    if (!m_reglement) {
        setBit(testedWord, TEST_UEBERGAENGE, false);
        addLine(test, tr("Übergänge nicht getestet --- no Reglement-Database"));
        return true;
    }
    QPtrList<Uebergang_t*> rows;
    // A failed read is an error, while an empty list means the discipline has no transition rules
    // and stays untested.
    if (!m_reglement->getUebergange(rows, m_starter->Diszi)) {
        addError(test, TEST_UEBERGAENGE, tr("Reglement-Database Fehler"));
        return false;
    }
    if (rows.isEmpty()) {
        setBit(testedWord, TEST_UEBERGAENGE, false);
        return true;
    }
    for (int slot = 0; slot < Starter_t::figureSlots; ++slot) {
        const QString code = figureCode(slot);
        if (code.isEmpty())
            continue;
        // The next figure is compared by its group; the last slot gives 0, which no rule accepts.
        const int next = slot + 1 < Starter_t::figureSlots ? groupOf(figureCode(slot + 1)) : 0;
        for (const Uebergang_t* row : qAsConst(rows)) {
            // The current figure must match a rule's number exactly; every matching row is
            // checked.
            if (code != fromCString(row->Nr, int(sizeof(row->Nr))))
                continue;
            const bool allowed = next > 0 && std::find(std::begin(row->folge), std::end(row->folge),
                                                       next) != std::end(row->folge);
            if (!allowed)
                addError(test, TEST_UEBERGAENGE,
                         tr("Übung %1 '%2' --- keine/falsche Folgeübung").arg(slot + 1).arg(code));
        }
    }
    return (errorBits(*m_starter) & TEST_UEBERGAENGE) == 0;
}

bool Wertungsbogen::testStanddrehungen()
{
    m_text.clear();
    return testLimitedList(
        4, TEST_STANDDREHUNGEN, tr("Standdrehungen nicht getestet --- no Reglement-Database"),
        tr("mehr als die erlaubten %1 Standdrehungen"), [this](QPtrList<Drehungen_t*>& list) {
            return m_reglement->getStanddrehungen(list, m_starter->Diszi);
        });
}

bool Wertungsbogen::testEinzeln()
{
    m_text.clear();
    // Before 2008 this test does not exist, so it stays untested without an error.
    if (m_reglement && !m_is2008) {
        setBit(errorWord, TEST_EINZELN, false);
        setBit(testedWord, TEST_EINZELN, false);
        addLine(5, tr("'Einzeln' gibt es erst ab 2008"));
        return true;
    }
    return testLimitedList(5, TEST_EINZELN, tr("Einzeln nicht getestet --- no Reglement-Database"),
                           tr("mehr als die erlaubten %1 Einzel Übungen"),
                           [this](QPtrList<Drehungen_t*>& list) {
                               return m_reglement->getEinzeln(list, m_starter->Diszi);
                           });
}

// A rule list of the ruleset: figures of the list (a listed number begins
// the figure's code) may stand in the routine up to the list's limit; a
// limit of 0 leaves the test unrun.
bool Wertungsbogen::testLimitedList(int test, quint32 bit, const QString& noRuleset,
                                    const QString& tooMany,
                                    const std::function<int(QPtrList<Drehungen_t*>&)>& readList)
{
    // Both bits start cleared; the tested bit is set only when the list was read with a limit or
    // the read failed.
    setBit(errorWord, bit, false);
    setBit(testedWord, bit, false);
    if (!m_reglement) {
        addLine(test, noRuleset);
        return true;
    }
    QPtrList<Drehungen_t*> listed;
    const int allowed = readList(listed);
    if (allowed == -1) {
        setBit(testedWord, bit, true);
        addError(test, bit, tr("Reglement-Database Fehler"));
        return false;
    }
    if (allowed == 0)
        return true;
    setBit(testedWord, bit, true);
    int count = 0;
    for (int slot = 0; slot < Starter_t::figureSlots; ++slot) {
        const QString code = figureCode(slot);
        if (code.isEmpty())
            continue;
        for (const Drehungen_t* entry : qAsConst(listed)) {
            // A figure counts once for every listed entry whose number starts its code.
            if (code.startsWith(fromCString(entry->Nr, int(sizeof(entry->Nr)))))
                ++count;
        }
    }
    // With limit 2, three matching figures set the error bit.
    if (count > allowed)
        addError(test, bit, tooMany.arg(allowed));
    return (errorBits(*m_starter) & bit) == 0;
}

namespace {

const double nearlyZero = 0.00001;

// The absolute Pearson value; two lists of which one hardly varies agree by
// how close their means are.
double agreement(const QList<double>& a, const QList<double>& b)
{
    // Both lists must have the same length; markCounts ensures this by taking the same slots for
    // both judgements.
    const int m = a.size();
    double meanA = 0;
    double meanB = 0;
    for (int i = 0; i < m; ++i) {
        meanA += a.at(i);
        meanB += b.at(i);
    }
    meanA /= m;
    meanB /= m;
    double saa = 0;
    double sbb = 0;
    double sab = 0;
    for (int i = 0; i < m; ++i) {
        saa += (a.at(i) - meanA) * (a.at(i) - meanA);
        sbb += (b.at(i) - meanB) * (b.at(i) - meanB);
        sab += (a.at(i) - meanA) * (b.at(i) - meanB);
    }
    // d is near zero when either list hardly varies, where the Pearson value is undefined.
    const double d = std::sqrt(saa) * std::sqrt(sbb);
    if (d >= nearlyZero)
        return std::fabs(sab / d);
    const double distance = std::fabs(meanA - meanB);
    if (distance <= nearlyZero)
        return 1;
    // Constant lists with means 3 and 3.4 give 1 − 0.4 = 0.6; a distance of 1 or more gives 0.
    return distance < 1 ? 1 - distance : 0;
}

} // namespace

// The marks of the start and end rows count with the first figure; they
// carry no percentage.
QList<double> Wertungsbogen::markCounts(const Wertung_t& w, quint8 UebungsWertung::*mark,
                                        bool withStartAndEnd) const
{
    QList<double> counts;
    for (int slot = 0; slot < Starter_t::figureSlots; ++slot) {
        // Only slots holding a figure are counted, so both judgements of a pair give lists of
        // equal length.
        if (m_starter->u[slot][0] != '\0')
            counts << double(w.figures[slot].*mark);
    }
    if (withStartAndEnd && !counts.isEmpty())
        counts.first() += double(w.A.*mark) + double(w.E.*mark);
    return counts;
}

void Wertungsbogen::getKorrelation(QList<correlation_t>& result)
{
    result.clear();
    // Every pair of judgements is compared once, so 3 judgements give 3 results, in the order
    // (0,1), (0,2), (1,2).
    const int n = m_wertungen.size();
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const Wertung_t& a = *m_wertungen.at(i);
            const Wertung_t& b = *m_wertungen.at(j);
            // The lists depend only on the starter's figures, so an empty list on the first pair
            // means no pair can be compared and the result stays empty.
            if (markCounts(a, &UebungsWertung::X, true).isEmpty()) {
                qDebug() << "keine Uebungen --> keine Korrelation";
                return;
            }
            auto of = [&](quint8 UebungsWertung::*mark, bool withStartAndEnd) {
                return agreement(markCounts(a, mark, withStartAndEnd),
                                 markCounts(b, mark, withStartAndEnd));
            };
            const correlation_t c{of(&UebungsWertung::X, true), of(&UebungsWertung::W, true),
                                  of(&UebungsWertung::S, true), of(&UebungsWertung::O, true),
                                  of(&UebungsWertung::P, false)};
            qDebug("Korrelation (%d): X=%.5f  W=%.5f S=%.5f O=%.5f P=%.5f", m_starter->Startnummer,
                   c.X, c.W, c.S, c.O, c.P);
            result << c;
        }
    }
}

int Wertungsbogen::taktischePunkte(const Wertung_t& w)
{
    int sum = 0;
    for (const Wertung_t::Tactical& entry : w.tactical)
        sum += entry.points;
    return sum;
}

int Wertungsbogen::fehlerSumme(const Wertung_t& w, quint8 UebungsWertung::*mark)
{
    // Sums the mark over the start row, the end row and every figure slot, whether or not the slot
    // holds a figure.
    int total = w.A.*mark + w.E.*mark;
    for (const UebungsWertung& row : w.figures)
        total += row.*mark;
    return total;
}

int Wertungsbogen::ergebnis(const Wertung_t& w) const
{
    // Declared points plus tactical points, minus both deductions, each taken as its stored
    // integer.
    return int(m_starter->aufgestellt) + taktischePunkte(w) - w.AbzugSchw - w.AbzugAusf;
}

// A wide page shows four judgements side by side, so it also takes four off
// the list, whether it lies on a printer or on another device.
void Wertungsbogen::print(QPainter& painter, int& page)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    QPaintDevice* device = painter.device();
    auto* printer = device && device->devType() == QInternal::Printer
                        ? static_cast<QPrinter*>(device)
                        : nullptr;
    // A do-while loop, so even an empty judgement list prints one page.
    do {
        OrvoPrint::print(painter, page);
        // Without a printer, the orientation seen by the last printContents call decides.
        const bool wide = printer ? printer->pageLayout().orientation() == QPageLayout::Landscape
                                  : m_lastPageWide;
        // The judgements are used up: after print the list is empty.
        for (int taken = 0; taken < (wide ? 4 : 1) && !m_wertungen.isEmpty(); ++taken)
            m_wertungen.removeFirst();
    } while (!m_wertungen.isEmpty());
}

void Wertungsbogen::printContents(QRect rect)
{
    if (!pagePainter)
        return;
    QPainter& painter = *pagePainter;
    painter.save();
    WbDraw::setPagePen(painter);
    // 3.2 mm at the bottom are left for the footer.
    const int contentHeight = rect.height() - WbDraw(painter).mmX(3.2);
    // A wide area gets the training sheet and a tall one the score sheet; print reads this flag
    // when no printer is present.
    m_lastPageWide = rect.width() >= rect.height();
    if (m_lastPageWide)
        printTrainingSheet(painter, rect, contentHeight);
    else
        printScoreSheet(painter, rect, contentHeight);
    printFooter(painter, rect, contentHeight);
    painter.restore();
}

void Wertungsbogen::printBlock(QPainter& painter, int x, int y, const std::function<void()>& block)
{
    painter.save();
    // The translation lets each block draw from its own origin, and save and restore undo it for
    // the next block.
    painter.translate(x, y);
    block();
    painter.restore();
}

void Wertungsbogen::printScoreSheet(QPainter& painter, const QRect& rect, int contentHeight)
{
    WbDraw draw(painter);
    const int x1 = rect.left();
    const int y1 = rect.top();
    const int W = rect.width();
    draw.thick();
    painter.drawRect(QRect(QPoint(x1, y1), QPoint(rect.right(), y1 + contentHeight - 1)));
    // The title band is 8 mm and the head area ends 51.5 mm down, split into athlete and header
    // halves; the figure table takes 179 mm and the calculation the rest.
    const int band = draw.mm(8);
    const int head = draw.mm(51.5);
    const int table = draw.mm(179);
    draw.font(18);
    draw.text(x1, x1 + W / 2, y1, y1 + band, WbDraw::right,
              getFormularText(WB_WERTUNGSBOGEN).toUpper() + QStringLiteral("  "));
    draw.font(10);
    draw.text(x1 + W / 2, x1 + 2 * (W / 2), y1, y1 + band, WbDraw::left,
              QStringLiteral("   ") + getFormularText(WB_UNTERTITEL));
    draw.line(x1, y1 + band, rect.right() + 1, y1 + band);
    draw.line(x1 + W / 2, y1 + band, x1 + W / 2, y1 + head);
    draw.line(x1, y1 + head, rect.right() + 1, y1 + head);
    draw.thin();
    printBlock(painter, x1, y1 + band, [&] { printSportler(painter, W / 2, head - band); });
    printBlock(painter, x1 + W / 2, y1 + band, [&] { printKopf(painter, W / 2, head - band); });
    printBlock(painter, x1, y1 + head, [&] { printUbungen(painter, W, table, 0); });
    printBlock(painter, x1, y1 + head + table,
               [&] { printRechnung(painter, W, contentHeight - head - table); });
}

void Wertungsbogen::printTrainingSheet(QPainter& painter, const QRect& rect, int contentHeight)
{
    WbDraw draw(painter);
    const int x1 = rect.left();
    const int y1 = rect.top();
    const int W = rect.width();
    draw.font(18);
    // The title band is one and a half lines of the 18-point font, measured on the painting
    // device.
    const int band = int(1.5 * QFontMetrics(painter.font(), painter.device()).height());
    draw.text(x1, x1 + W / 2, y1, y1 + band, WbDraw::left,
              getFormularText(WB_TRAININGSBOGEN).toUpper());
    WbKopfdaten head;
    // With no judgement, the header uses the sheet's competition; this call also refreshes the
    // checksum.
    getKopfdaten(head, nullptr);
    draw.font(10);
    draw.text(x1 + W / 2, x1 + 2 * (W / 2), y1, y1 + band, WbDraw::left, head.WbName);
    draw.text(x1 + W / 2, x1 + 2 * (W / 2), y1, y1 + band, WbDraw::right, head.aufgestellt);
    const int table = contentHeight - band;
    printBlock(painter, x1, y1 + band, [&] { printUbungen(painter, table, table, W); });
}

void Wertungsbogen::printFooter(QPainter& painter, const QRect& rect, int contentHeight)
{
    WbDraw draw(painter);
    draw.font(8);
    const int top = rect.top() + contentHeight;
    const int bottom = rect.bottom() + 1;
    const int left = rect.left();
    const int right = rect.right() + 1;
    const QString version =
        m_reglement ? m_reglement->getVersion() : QStringLiteral("KEIN Reglement !!!");
    // The three texts share one box and differ only in alignment: ruleset version on the left,
    // program version in the centre, today's date on the right.
    draw.text(left, right, top, bottom, Qt::AlignLeft | Qt::AlignTop, version);
    draw.text(left, right, top, bottom, Qt::AlignHCenter | Qt::AlignTop,
              QStringLiteral("Tarv2008 V") + programVersion);
    draw.text(left, right, top, bottom, Qt::AlignRight | Qt::AlignTop,
              OrvoClock::today().toString(QStringLiteral("dd.MM.yyyy")));
}

void Wertungsbogen::printSportler(QPainter& painter, int width, int height)
{
    WbDraw draw(painter);
    // Each block is drawn by a helper class that is handed this sheet, the drawing helper and the
    // block size.
    WbHead(*this, draw, width, height).printSportler();
}

void Wertungsbogen::printKopf(QPainter& painter, int width, int height)
{
    WbDraw draw(painter);
    WbHead(*this, draw, width, height).printKopf();
}

void Wertungsbogen::printUbungen(QPainter& painter, int width, int height, int pageWidth)
{
    WbDraw draw(painter);
    WbFigureTable(*this, draw, width, height, pageWidth).print();
}

void Wertungsbogen::printRechnung(QPainter& painter, int width, int height)
{
    WbDraw draw(painter);
    WbCalculation(*this, draw, width, height).print();
}
