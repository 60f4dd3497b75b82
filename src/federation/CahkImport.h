#pragma once

#include "exchange/MeldeImporter.h"

#include <QHash>
#include <QPoint>
#include <QVariant>

#include <memory>

class ExcelReader;

// Reads the registration workbooks of the Hong Kong federation (CAHK), ".xls"
// or ".xlsx": one sheet per entry (a rider, pair or team with its head data,
// athletes and routine) and one sheet named "figure". Two forms exist: the
// older one and the form of 2020b and later, which moved the head cells.
class CahkImport : public MeldeImporter
{
    Q_OBJECT

public:
    explicit CahkImport(const QString& file, QObject* parent = nullptr);
    ~CahkImport() override;

    bool importClubs() override;
    bool importAthletes() override;
    // The competition named in the head of the first entry sheet.
    bool ImportWettbewerb(Competition& competition) override;
    int getReglementVersion() override;
    bool importCompetitors() override;

    // The reading of the current sheet.
    bool decodeVerein(Club& club);
    // True when the row (0-based) holds an athlete's name.
    bool decodeSportler(Athlete& athlete, int row);
    bool decodeHeaderData(ACCompetitorData& entry);
    bool decodeFigures(ACCompetitorData& entry);

    bool hasNewLayout() const { return newLayout; }

private:
    // Where the head holds one item: the cells of each form, tried in order
    // until one has a text, and the label searched for when the text found
    // has at most labelBelow characters (none without a label).
    struct HeadItem
    {
        QList<QPoint> olderCells;
        QList<QPoint> newCells;
        QString label;
        int labelBelow = 0;
    };

    static const HeadItem category;
    static const HeadItem bestPoints;
    static const HeadItem federation;
    static const HeadItem clubName;
    static const HeadItem competitionDate;
    static const HeadItem organiser;
    static const HeadItem competitionName;

    QVariant headValue(const HeadItem& item) const;
    QString headText(const HeadItem& item) const;
    QString cellText(int row, int col) const;
    QString firstSheetVersion();
    bool isEntrySheet() const;
    // Selects the sheet; the listed id of its club when it is an entry sheet
    // whose club was read, else 0.
    int selectClubSheet(int index);
    void readName(Athlete& athlete, const QString& text) const;
    QDate readBirthday(int row) const;
    bool readAthletes(ACCompetitorData& entry, int clubId);

    std::unique_ptr<ExcelReader> reader;
    bool newLayout = false;
    bool firstPass = true;
    // The listed club id of each club name the sheets brought, since the
    // clubs were read: every entry sheet may name the same club, which is
    // then compared with the list once.
    QHash<QString, int> listedClubIds;
};

// The value beside a label in the head of the reader's current sheet: the
// first cell with a text right of the first cell (columns F to Y of rows 1 to
// 11) whose text starts with the label; invalid when there is none.
QVariant findLabeledValue(const ExcelReader& reader, const QString& label);
