#pragma once

#include "storage/ACFigure.h"
#include "storage/ACFigureNumber.h"
#include "storage/ACFigureQuery.h"
#include "storage/OrvoDB.h"
#include "storage/OrvoDBString.h"
#include "storage/OrvoTypes.h"
#include "storage/Passages.h"
#include "storage/QPtrList.h"
#include "storage/ReglementRecords.h"

#include <QList>
#include <QString>

#include <functional>

// The ruleset of the sport: a read-only database ("Reglement.ldb" in each
// language folder) with the discipline kinds, age classes, routine limits,
// figures and the rule lists the score-sheet checks need. Where the file
// cannot answer, the lookups fall back to built-in values.
class ReglementDB : public OrvoDB
{
    Q_OBJECT

public:
    // Lets up to count athletes aged minAge to maxAge into an age class whose
    // own bounds exclude them.
    struct AgeClassQuota
    {
        int count = 0;
        int minAge = 0;
        int maxAge = 0;
    };

    // One age class of a discipline. Ages are inclusive, in years.
    struct AgeClassValues
    {
        AK ak = 0;
        int minAge = 0;
        int maxAge = 0;
        QList<AgeClassQuota> quotas;
        QString maleLabel;
        QString femaleLabel;
    };

    explicit ReglementDB(QObject* parent = nullptr);
    ~ReglementDB() override;

    bool checkDB() override;

    // Ruleset questions.
    const QList<OrvoDBString>& getDisciplineKinds();
    QString getDisciplineKind(DISZIPLINART d);
    void getAgeClasses(QList<AgeClassValues>& out, DISZIPLINART d, AK ak);
    void getAllDisciplines(QList<OrvoDBString>& out);
    QString getDisciName(int id);
    QString getDisciName(DISZIPLINART d, GESCHLECHT g, AK ak);
    void getAltersKlassen(QPtrList<AltersKlassen_t*>& list, DISZIPLINART d, AK ak);
    static int getAnzahlSportler(DISZIPLINART d);
    int getMaxUbungen(DISZIPLINART d, AK ak, int* maxOnOneWheel, int* minOnOneWheel);
    bool is2008();
    int validYears();
    QString extendedVersion();
    static int Grundpunktzahl(ReglementDB* db);

    // Figures and rule lists.
    bool getUebungen(QList<ACFigure>& out, const ACFigureQuery* q);
    bool getRestrictedPassagesList(QList<Passages>& out, DISZIPLINART d);
    int getTurnsOnSpotList(QList<int>& out, DISZIPLINART d);
    int getSeparateList(QList<ACFigureNumber>& out, DISZIPLINART d);
    bool getUebergange(QPtrList<Uebergang_t*>& list, DISZIPLINART d);
    int getStanddrehungen(QPtrList<Drehungen_t*>& list, DISZIPLINART d);
    int getEinzeln(QPtrList<Drehungen_t*>& list, DISZIPLINART d);
    bool getTaktisch(QPtrList<Taktisch_t*>& list, char (&nr)[8]);

    // Whether the team disciplines (4 to 7) may use the youth age classes 1 to 4.
    bool allowYouthTeams = true;

private:
    bool queryAgeClasses(DISZIPLINART d, AK ak, resultList& result);
    bool isDroppedAgeClass(DISZIPLINART d, AK ak) const;
    int rulesetYear();
    bool queryOfDiscipline(const char* table, DISZIPLINART d, resultList& result);
    // Reads a rule list whose rows are items (Nr from 1000 on) or the limit
    // row (the limit is the last digit); -1 when the table cannot be read.
    int readLimitedList(const char* table, DISZIPLINART d, const char* failure,
                        const std::function<bool(const QString& nr)>& addItem);

    QList<OrvoDBString> disciplineKinds;
    bool reloadKinds = true;
    int year = -1;
};
