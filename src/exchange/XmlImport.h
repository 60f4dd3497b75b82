#pragma once

#include "exchange/MeldeImporter.h"
#include "exchange/XmlDocumentReader.h"
#include "exchange/XmlRefusal.h"
#include "exchange/XmlTreeRecords.h"
#include "records/LogoAction.h"
#include "storage/OrvoPicture.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryFile>
#include <QVector>

#include <functional>

// Reads the program's own registration file ("Meldung", plain or compressed)
// into the lists of the import source. A worker unpacks and parses the file,
// makes its records from the tree (XmlTreeRecords) and lets the tree go, so
// that the window's thread takes the records only, and decodes the logos.
// A syntax error only warns, and what was parsed before it is read.
class XmlImport : public MeldeImporter
{
    Q_OBJECT

public:
    explicit XmlImport(const QString& fileName, QObject* parent = nullptr);
    ~XmlImport() override;

    bool import() override;
    // The file's clubs, each with its logo (decodeLogos).
    bool importClubs() override;
    bool importAthletes() override;
    bool ImportWettbewerb(Competition& competition) override;
    int getReglementVersion() override;
    bool getWertungen(QPtrList<Wertung_t*>& list) override;
    bool importCompetitors() override;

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

    // For tests of when the tree goes: a look at the tree in the worker
    // right after the parse, and one as the worker gives the memory back.
    struct TreeLooks
    {
        std::function<void(const QDomDocument&)> parsed;
        std::function<void()> givingBack;
    };
    static void setTreeLooks(const TreeLooks& looks);

private:
    // What the worker read of the file; the tree is gone by then.
    struct Read
    {
        bool read = false;
        bool clubsFound = false;
        QString clubsMessage;
        OrvoDBList<Club> clubs;
        OrvoDBList<Athlete> athletes;
        OrvoDBList<ACCompetitorData> competitors;
        QStringList leftOut;
        QString message;
        bool logosGathered = false;
        QVector<XmlTreeRecords::BroughtLogo> logos;
        int logoLinesAt = 0;
        bool hasCompetition = false;
        Competition competition;
        int rulesetYear = defaultReglementVersion;
        QVector<Wertung_t> judgements;
    };

    void open(const QString& fileName);
    // Runs in a worker: no database, no box.
    void read(const QString& fileName, QDomDocument& document,
              XmlDocumentReader::SyntaxError& error);
    void parse(QIODevice& device, QDomDocument& document, XmlDocumentReader::SyntaxError& error);
    // Also in the worker: the records of the tree, which goes with them.
    void readRecords(QDomDocument& document, const XmlDocumentReader::SyntaxError& error);
    // Reads the records and keeps what the window's thread takes of them.
    void take(XmlTreeRecords& records);
    // Why a file that is no readable "Meldung" is refused; one whose reading
    // the program's end stopped is refused as a whole.
    void refuse();
    QString takeLogo(Club& club, const LogoAction::Made& made);
    void cancelLogos();
    void shareLogo(Club& club, const Club& first, const QString& why);
    void leaveOutLogo(const Club& club, const QString& why);
    static QString whyLeftOut(OrvoPicture::Refusal refusal);

    Read taken;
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
