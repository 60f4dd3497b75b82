#pragma once

#include "records/Competition.h"
#include "records/ExpandedAthlete.h"
#include "records/OrvoDBList.h"
#include "registration/ACCompetitorData.h"
#include "registration/ACJudgementData.h"
#include "registration/ACRulesetCache.h"
#include "registration/ACSheetHeader.h"
#include "registration/ACTeam.h"
#include "registration/TeamBase.h"
#include "storage/ACFigure.h"
#include "storage/OrvoDBString.h"
#include "storage/OrvoTypes.h"
#include "storage/ReglementDB.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class MeldeListeDB;

// The working object around one competitor entry: binds the entry to the
// registration database, the ruleset and a competition, keeps its line-up,
// and answers what printing, exporting, listing and editing need. Its rule
// checks tell whether the entry keeps to the ruleset and bring the sheet's
// copy of the entry up to date (club, age class, gender, declared points);
// only save() or a caller that stores the copy changes the database row.
class ACCompetitorSheet : public QObject
{
    Q_OBJECT

public:
    // One bit per check, in errorBits() and testedBits().
    enum CheckBit
    {
        CHECK_LINE_UP = 0x01,
        CHECK_AGE_CLASS = 0x02,
        CHECK_FIGURES = 0x04,
        CHECK_PASSAGES = 0x08,
        CHECK_TURNS_ON_SPOT = 0x10,
        CHECK_SEPARATE = 0x20
    };

    // A date that counts as no date in the sheet head.
    static const QDate nullDate;
    // The groups of the figures that end a routine.
    static const QList<int> finalFigureGroups;

    ACCompetitorSheet(MeldeListeDB& db, ReglementDB* reglement, const Competition& c);
    ACCompetitorSheet(MeldeListeDB& db, const ACCompetitorData& e, ReglementDB* reglement,
                      const Competition& c);
    ACCompetitorSheet(MeldeListeDB& db, int id, ReglementDB* reglement, const Competition& c);

    // Loads the entry and resets every check state. Always true.
    bool setData(const ACCompetitorData& e);
    // Loads the stored entry of that row (a cleared entry when it cannot be
    // read); the result of the load.
    bool setData(int id);
    void setCompetition(const Competition& c);
    // The sheet's competition, or the process-wide one while the sheet's has
    // no valid date.
    const Competition& competition() const;
    void setRegulation(ReglementDB* r);
    static void setGlobalCompetition(const Competition& c);
    static void setGlobalOpen(bool open);

    // 2 lets a line-up of women enter the men's age classes; 0 and 1 do not.
    int supportedMixedType() const;
    static int supportedMixedType(DISZIPLINART d);

    void getAthletes(OrvoDBList<ExpandedAthlete>& list, TeamBase::AhtleteType type,
                     bool upper) const;
    void getAthletes(QList<int>& ids, TeamBase::AhtleteType type) const;
    QStringList getEmails() const;
    QString defaultName(const ACCompetitorData& e, bool pairFirstNames, bool* hasNumber) const;
    bool getSheetHeader(ACSheetHeader& header, int) const;
    // The header's discipline text: the discipline and the line-up's age
    // class at the competition's date.
    QString disciplineText() const;
    // The header's start number; empty while the entry has none.
    QString startNumberText() const;
    // Hundredths: the sum of the routine's figures without any base points,
    // or the stored points of an entry without figures.
    int givenPoints() const;
    // The ruleset figures of the 30 slots, empty ones where the slot is
    // empty or the ruleset lacks the number.
    void figures(QList<ACFigure>& list) const;
    // -1 when the ruleset sets no limit for the entry's discipline.
    int maxFigures() const;
    // Runs the routine check for a pair (0 for every other discipline) and
    // gives the number of empty slots between its two blocks.
    int pairGap();
    // The ruleset's figures of the entry's discipline, read once per
    // discipline while the ruleset stays open.
    const QList<ACFigure>& figuresForDisci() const;
    void possibleAgeClasses(QList<ReglementDB::AgeClassValues>& list) const;
    // Each id holds the age class in its low byte and the gender (1 male,
    // 2 female) in its second byte.
    void possibleAgeClassNames(QList<OrvoDBString>& list) const;

    // Runs the checks and joins their report lines; with announcementOnly
    // only the line-up and age-class check. True when no check found an error.
    bool testAll(bool announcementOnly);
    // Stores the entry when every check passes.
    bool save();
    bool testAthletesAndAge();
    bool testFigures();
    bool testRestrictedPassages();
    bool testTurnOnSpot();
    bool testSeparate();

    int errorBits() const { return m_errorBits; }
    int testedBits() const { return m_testedBits; }
    // The numbered report lines of the last checks, each a line of HTML.
    const QString& message() const { return m_message; }
    // The same report as rich text for a box: its lines broken with <br>.
    QString reportText() const;
    // The regular athletes are of both genders (as the last check found).
    bool isMixed() const { return mixed; }

    // What the printouts, listings and editors read.
    const ACCompetitorData& data() const { return entry; }
    const ACTeam& team() const { return lineUp; }
    ReglementDB* regulation() const { return reglement; }
    MeldeListeDB& database() const { return db; }
    // The judgements to print with the sheet, one page each; printing
    // consumes them.
    OrvoDBList<ACJudgementData>& judgementList() { return judgements; }
    const OrvoDBList<ACJudgementData>& judgementList() const { return judgements; }

signals:
    void ageClassChanged(AK ak);
    void clubChanged(ID club);

private:
    // A routine walk's view of the 30 slots.
    struct RoutineCount
    {
        int twoWheels = 0;
        int oneWheel = 0;
    };

    void report(int check, const QString& text);
    void reportLines(int check, const QString& text);
    void setError(int bits) { m_errorBits |= bits; }
    // Clears the check's error bits and the message and marks it as tested.
    void startCheck(int bits);
    void markUntested(int bits) { m_testedBits &= ~bits; }
    bool passed(int bits) const { return (m_errorBits & bits) == 0; }
    void watchRegulation();
    QDate checkDate() const;
    const ACFigure* findFigure(const ACFigureNumber& number) const;
    QList<int> figureGroups() const;

    void checkCombinedTeam();
    void updateAgeClass(const QDate& date);
    void updateGender();
    RoutineCount walkRoutine(const QList<int>& groups);
    void checkRoutineLimits(const RoutineCount& count);
    void checkPoints();
    // The shared part of the turns-on-the-spot and separate-figure checks.
    bool testLimitedFigures(int check, int bit, const QString& notTested, const QString& tooMany,
                            const std::function<int(int& count)>& readList);

    int m_errorBits = 0;
    int m_testedBits = 0;
    QString m_message;
    MeldeListeDB& db;
    ReglementDB* reglement;
    Competition sheetCompetition;
    ACCompetitorData entry;
    mutable ACRulesetCache rulesetCache;
    ACTeam lineUp;
    OrvoDBList<ACJudgementData> judgements;
    bool mixed = false;
    int gap = 0;

    static Competition m_globalCompetition;
    static bool m_globalOpen;
};
