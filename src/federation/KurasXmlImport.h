#pragma once

#include "exchange/MeldeImporter.h"
#include "exchange/XmlRefusal.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QFile>

// Reads the federation's registration file ("Kunstradmeldung") into the
// lists of the import source: the clubs with the registering club's contact
// person, the athletes, and one entry per "Starter". Elements are found by
// name wherever they lie below where a lookup starts; a syntax error only
// warns, and what was parsed before it is read.
class KurasXmlImport : public MeldeImporter
{
    Q_OBJECT

public:
    explicit KurasXmlImport(const QString& fileName, QObject* parent = nullptr);
    ~KurasXmlImport() override;

    bool importClubs() override;
    bool importAthletes() override;
    bool ImportWettbewerb(Competition& competition) override;
    // The ruleset year the file's main version was written for.
    int getReglementVersion() override;
    bool importCompetitors() override;

    // The first element of the name below start; a null start means the
    // whole document.
    QDomElement getNode(const QString& name, const QDomNode& start = QDomNode()) const;
    // Name and federation of the club named below the node; false also for
    // a name too long for one (checkedName).
    bool decodeVerein(const QDomNode& node, Club& club);
    // True when the athlete can be identified by both names or a licence.
    bool decodeSportler(const QDomNode& node, Athlete& athlete);
    static bool decodeHeaderData(const QDomNode& head, ACCompetitorData& entry);
    bool decodeFigures(const QDomNode& starter, ACCompetitorData& entry);

    // The ruleset year of a main version of the federation's software.
    static int versionToYear(int version);

private:
    void parse();
    bool hasDocument() const { return !document.documentElement().isNull(); }
    QList<QDomElement> starters() const;
    void readContact(Club& club);
    // The club every athlete without a club of its own belongs to.
    int defaultClubId() const;
    static bool isCombinedTeam(const QDomNode& head);
    // The club of a "Kopf" becomes clubId when the head names one; false,
    // with the message set, when the named club is not listed.
    bool headClub(const QDomNode& head, int& clubId);
    // The id of the listed club named below the node, or 0.
    int listedClub(const QDomNode& node);
    // The listed club named below an athlete, or the default club.
    int athleteClub(const QDomNode& node);
    bool addAthlete(const QDomNode& node, ACCompetitorData& entry, int& slot);

    QDomDocument document;
    // Why the file was refused unread, told below the format message.
    XmlRefusal refusal;
    QFile file;
};
