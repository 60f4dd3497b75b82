#pragma once

#include "exchange/MeldeImporter.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QVector>

// Makes the records of the program's own registration file ("Meldung") from
// its parsed tree. It runs in the worker that parsed the file (XmlImport):
// plain records only, no database, no box and no picture; the logos' texts
// are only gathered, for the window's thread to decode. Elements are found by
// name wherever they lie below where a lookup starts.
class XmlTreeRecords : public MeldeImporter
{
    Q_OBJECT

public:
    // The logo text of a listed club, as the file brings it.
    struct BroughtLogo
    {
        int club;
        QString text;
    };

    // Shares the tree (let the other holders go, so that dropTree frees
    // it); message is what the reader says of the file so far (a syntax
    // error's line), kept unless reading says more.
    XmlTreeRecords(const QDomDocument& document, const QString& fileName, const QString& message,
                   bool hadSyntaxError);

    bool importClubs() override;
    bool importAthletes() override;
    bool ImportWettbewerb(Competition& competition) override;
    int getReglementVersion() override;
    bool getWertungen(QPtrList<Wertung_t*>& list) override;
    bool importCompetitors() override;

    // Whether importClubs found clubs and the file is not refused, and the
    // message as it left it.
    bool clubsFound() const { return foundClubs; }
    const QString& clubsMessage() const { return messageOfClubs; }
    // Whether the file is refused as a whole.
    bool refused() const { return isRefused(); }
    // Whether the reading stopped because the program was asked to end: the
    // file is refused, nothing of it read.
    bool stoppedForEnd() const { return endStopped; }
    // Whether importClubs read every club and gathered their logos.
    bool logosGathered() const { return gatheredLogos; }
    // The last logo of each listed club that brings one, in club order,
    // gathered by importClubs.
    const QVector<BroughtLogo>& logos() const { return broughtLogos; }
    // Where in leftOut the lines of logos left out belong: after the lines
    // of the clubs, before those of the athletes and entries.
    int logoLinesAt() const { return logoLines; }

    // For tests: the records made in the window's thread, where none should be.
    static int windowThreadRecordsRun() { return windowThreadRecords; }

    // Whether the tree holds a "Meldung"; the version it names.
    bool isMeldung() const { return !getNode(QStringLiteral("Meldung")).isNull(); }
    QString version() const;
    // Lets the tree go: what is read after reads a file without any element.
    void dropTree();

    static QDomElement getNode(const QString& name, const QDomNode& start);
    // Name and federation of the first club named below the node; false
    // also for a name too long for one (checkedName).
    bool decodeVerein(const QDomNode& node, Club& club);
    // True when the athlete can be identified: a name, a licence or a nation.
    bool decodeSportler(const QDomNode& node, Athlete& athlete);
    static bool decodeHeaderData(const QDomNode& head, ACCompetitorData& entry);
    bool decodeFigures(const QDomNode& starter, ACCompetitorData& entry);
    static bool decodeKampfrichterWertung(Wertung_t* record, const QDomNode& node);

private:
    // The first element of the name below the whole document.
    QDomElement getNode(const QString& name) const;
    bool hasDocument() const { return !document.documentElement().isNull(); }
    QList<QDomElement> starters() const;
    bool readClubs();
    void gatherLogos();
    // After a syntax error, a line for the report when fewer entries were
    // read than the file announces.
    void noteMissingEntries();
    // Reads the entry of that running number; false with the reason in
    // message.
    bool readEntry(const QDomElement& starter, int number);
    // The reason an entry was not read, below the entry's number and name.
    QString entryFailure(const QDomElement& starter, int number, const QString& reason) const;
    void readContact(Club& club);
    // The id of the listed club named below the node, or 0.
    int listedClubId(const QDomNode& node, QString* name = nullptr);
    // The starter's club id, or 0 with the message set.
    int starterClubId(const QDomElement& starter);
    bool addAthlete(const QDomElement& element, int starterClub, ACCompetitorData& entry);
    void takeStartNumberFromFileName();
    static Wertung_t readSheetHead(const QDomElement& sheet);
    static bool isEmptyLogo(const QDomElement& logo);
    static void countRecord();
    // Whether the program was asked to end, which refuses the file; asked
    // before each entry's records are made.
    bool endAsked();

    QDomDocument document;
    // The first element of each name in the whole document, as getNode finds it.
    QHash<QString, QDomElement> firstElements;
    bool hadSyntaxError;
    bool foundClubs = false;
    QString messageOfClubs;
    bool gatheredLogos = false;
    QVector<BroughtLogo> broughtLogos;
    int logoLines = 0;
    bool endStopped = false;
    static int windowThreadRecords;
};
