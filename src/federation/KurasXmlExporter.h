#pragma once

#include "exchange/MeldeExporter.h"
#include "records/Club.h"
#include "records/ExpandedAthlete.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// Writes the score sheets selected for export into one federation
// registration file ("Kunstradmeldung"): the registering club with its
// contact person and the competition from the first sheet, then one
// "Starter" per sheet. It refuses what the federation's software cannot
// take (missing competition or contact data, an athlete without UCI ID or
// gender, a sheet without figures); after a refusal it writes nothing, so
// that an existing file of that name stays as it was. Otherwise the file
// is written, whole or not at all, when the exporter is destroyed.
class KurasXmlExporter : public MeldeExporter
{
    Q_OBJECT

public:
    // The setting naming where the federation publishes the file's schema.
    static const char* const schemaLocationKey;
    static const char* const defaultSchemaLocation;

    KurasXmlExporter(const QString& fileName, int sheetCount, int clubId,
                     QObject* parent = nullptr);
    ~KurasXmlExporter() override;

    // Never called by the program: it constructs no older form.
    bool ExportWertungsbogen(Wertungsbogen& form) override;
    bool ExportCompetitorSheet(const ACCompetitorSheet& sheet) override;
    // Appends the registering club, the competition and the contact person;
    // false, with every missing item named in the message, when data the
    // federation requires are missing.
    bool addHeader(const ACCompetitorSheet& sheet);

    // The complete text of the file as it stands; empty after a refusal.
    QString text() const;

private:
    QDomElement add(QDomElement& parent, const QString& name);
    QDomElement addText(QDomElement& parent, const QString& name, const QString& text,
                        int limit = -1);
    void setRootAttributes(const QString& attributes);
    void addCompetition(const ACCompetitorSheet& sheet);
    bool checkContact();
    void addContact();
    void addHead(QDomElement& starter, const ACCompetitorSheet& sheet);
    QString emailReport(const ACCompetitorSheet& sheet) const;
    bool addAthletes(QDomElement& starter, const ACCompetitorSheet& sheet);
    void addAthlete(QDomElement& starter, const ExpandedAthlete& athlete);
    bool addRoutine(QDomElement& starter, const ACCompetitorSheet& sheet);
    bool refuse(const QString& text);
    static QString genderMissing(const ACCompetitorSheet& sheet);
    void writeFile();

    QDomDocument document;
    QDomElement root;
    Club club;
    bool headerPending = true;
};
