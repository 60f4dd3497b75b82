#pragma once

#include "exchange/MeldeImporter.h"
#include "exchange/XmlDocumentReader.h"
#include "exchange/XmlRefusal.h"
#include "records/LogoAction.h"
#include "storage/OrvoPicture.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QList>
#include <QTemporaryFile>

// Reads the program's own registration file ("Meldung", plain or compressed)
// into the lists of the import source. Elements are found by name wherever
// they lie below where a lookup starts; a syntax error only warns, and what
// was parsed before it is read.
class XmlImport : public MeldeImporter
{
    Q_OBJECT

public:
    explicit XmlImport(const QString& fileName, QObject* parent = nullptr);
    ~XmlImport() override;

    bool importClubs() override;
    bool importAthletes() override;
    bool ImportWettbewerb(Competition& competition) override;
    int getReglementVersion() override;
    bool getWertungen(QPtrList<Wertung_t*>& list) override;
    bool importCompetitors() override;

    // The first element of the name below start, or below the whole document.
    QDomElement getNode(const QString& name) const;
    static QDomElement getNode(const QString& name, const QDomNode& start);
    // Name and federation of the first club named below the node; false
    // also for a name too long for one (checkedName).
    bool decodeVerein(const QDomNode& node, Club& club);
    // Gives each listed club the last logo that names it, decoded once in
    // one action on logos (the same bytes once for all clubs that bring
    // them), which the file's bytes and logos let take more; a logo that
    // is refused (for its size, the decoder's work, damage or its
    // coding), fails to decode, or finds the logos' budget spent is noted
    // in leftOut with the reason. The logos are made on all cores while
    // the program waits in its busy state (ImportLogoDecoding); a user who
    // cancels that refuses the file, saying so in message.
    void decodeLogos();
    // How many logos the reader decoded or failed on.
    int logosDecoded() const { return decodedLogos; }
    // The steps of work the logos were charged.
    qint64 logoWorkCharged() const { return logoWork; }
    // True when the athlete can be identified: a name, a licence or a nation.
    bool decodeSportler(const QDomNode& node, Athlete& athlete);
    static bool decodeHeaderData(const QDomNode& head, ACCompetitorData& entry);
    bool decodeFigures(const QDomNode& starter, ACCompetitorData& entry);
    static bool decodeKampfrichterWertung(Wertung_t* record, const QDomNode& node);

private:
    void open(const QString& fileName);
    // Runs in a worker: no database, no box.
    void read(const QString& fileName, XmlDocumentReader::SyntaxError& error);
    void parse(QIODevice& device, XmlDocumentReader::SyntaxError& error);
    bool hasDocument() const { return !document.documentElement().isNull(); }
    QList<QDomElement> starters() const;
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
    QString takeLogo(Club& club, const LogoAction::Made& made);
    void cancelLogos();
    void shareLogo(Club& club, const Club& first, const QString& why);
    void leaveOutLogo(const Club& club, const QString& why);
    static bool isEmptyLogo(const QDomElement& logo);
    static QString whyLeftOut(OrvoPicture::Refusal refusal);

    QDomDocument document;
    // The first element of each name in the whole document, as getNode finds it.
    QHash<QString, QDomElement> firstElements;
    QFile source;
    QTemporaryFile unpacked;
    bool readsUnpacked = false;
    // A packed file that would unpack to more than a file may hold.
    bool unpacksTooLarge = false;
    bool hadSyntaxError = false;
    int decodedLogos = 0;
    qint64 logoWork = 0;
    // Why the file was refused unread, told below the format message.
    XmlRefusal refusal;
};
