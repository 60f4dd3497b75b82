#pragma once

#include "printing/OrvoPrint.h"
#include "printing/OrvoTableBorder.h"
#include "records/Club.h"
#include "records/Competition.h"
#include "records/ExpandedAthlete.h"
#include "records/OrvoDBList.h"
#include "registration/ACCompetitorData.h"
#include "registration/ACCompetitorSheet.h"

#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>

class MeldeListeDB;
class OrvoFittingTable;
class ReglementDB;

// The registration form of one club for one competition: title, club and
// competition block, a ruled table with one block of rows per score sheet
// (repeated with its head on every page it runs over), and at the foot of
// the last page the person responsible with a signature line. It shares the
// caller's painter and page counter with the score sheets printed after it.
class MeldePrint : public OrvoPrint
{
    Q_OBJECT

public:
    // The competition and the entries stay the caller's and must outlive
    // the printout.
    MeldePrint(MeldeListeDB* db, ReglementDB* rules, const Competition& competition,
               OrvoDBList<ACCompetitorData>& entries, const Club& club);
    ~MeldePrint() override;

    using OrvoPrint::print;
    // Draws the whole form; nothing for an empty list of entries.
    void print(QPainter& painter, int& page) override;

    void setupPage();
    void printWettkampf(QRect& rect);
    void printTableHead(QRect& rect);
    // False, without drawing, when the loaded entry's block does not fit.
    bool printStarter(QRect& rect);
    // False, without drawing, when the closing block does not fit.
    bool printVerantwortlich(QRect& rect);

private:
    // Begins a page with its title and competition block; false when no
    // page could be begun (a print dialog that was cancelled).
    bool beginPage(int& page, QRect& rect);
    // Prints the entries from the running number on as long as they fit;
    // false when not even the first one fits on the page.
    bool printEntries(QRect& rect);

    // A table on the form's grid over the rest of the page.
    OrvoFittingTable contentTable(const QRect& rect, const OrvoTableBorder& border) const;
    int remainingHeight(const QRect& rect) const;
    void setWeight(int weight);
    void drawCompetitionRow(OrvoFittingTable& table, const QString& label, const QString& value);
    void drawAthleteCells(OrvoFittingTable& table, const ExpandedAthlete& athlete,
                          const OrvoTableBorder& border);
    void drawContactRow(OrvoFittingTable& table, const QString& text, int columns = 5);

    const Competition* competition;
    OrvoDBList<ACCompetitorData>& entries;
    ACCompetitorSheet sheet;
    Club club;
    int lineHeight = 0;
    // Pen width of the rules, 0.2 mm on the page's device.
    int lineWidth = 1;
    int runningNumber = 1;
};
