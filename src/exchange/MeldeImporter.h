#pragma once

#include "exchange/AddressImport.h"
#include "records/Competition.h"
#include "records/OrvoDBList.h"
#include "registration/ACCompetitorData.h"
#include "registration/Wertung_t.h"
#include "storage/QPtrList.h"

#include <QHash>
#include <QString>

// The base of every registration reader: besides clubs and athletes it reads
// the competitor entries (score sheets with their team), the competition and
// the year of the ruleset the file was written for.
class MeldeImporter : public AddressImport
{
    Q_OBJECT

public:
    static const int defaultReglementVersion = 2006;

    explicit MeldeImporter(const QString& fileName, QObject* parent = nullptr);

    // Reads clubs and athletes, gives clubs without contact person the first
    // club's, then reads the entries, whose result is the result; a file of
    // more clubs than it may bring, or of a name longer than any real one, is
    // refused before its entries.
    bool import() override;
    // True when the file names a competition, which is written into the argument.
    virtual bool ImportWettbewerb(Competition& competition);
    virtual int getReglementVersion();
    // True when judgement records were found.
    virtual bool getWertungen(QPtrList<Wertung_t*>& list);
    virtual bool importCompetitors();

    // Folds an entry with the id of a listed one into it (false when they
    // differ); appends any other, giving it a temporary id when it has none.
    bool mergeCompetitor(const ACCompetitorData& entry);
    // Gender and age class from the words of a category name.
    static void decodeDisciplin(ACCompetitorData& entry, const QString& category);
    // The discipline kind a category name begins with, such as "4er Einrad
    // Elite offen": the riders' number, and "Einrad" for the unicycle teams;
    // 0 for any other text.
    static DISZIPLINART decodeDisciplineKind(const QString& category);
    // The count followed by the word for one or for several of what it
    // counts: "1 Verein", "3 Vereine".
    static QString counted(int count, const QString& one, const QString& several);

    OrvoDBList<ACCompetitorData> competitors;

private:
    void shareFirstContact();
    static AK decodeAgeClass(const QString& category);
    // The position of the first listed entry of that id, or -1. The index
    // follows the list as it grows and starts afresh when it was emptied.
    int listedCompetitor(ID id) const;

    mutable QHash<ID, int> competitorPositions;
    mutable int indexedCompetitors = 0;
};
