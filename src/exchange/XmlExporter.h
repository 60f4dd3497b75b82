#pragma once

#include "exchange/MeldeExporter.h"
#include "records/AddressDB.h"
#include "records/ExpandedAthlete.h"
#include "records/LogoAction.h"
#include "registration/ACJudgementData.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

// Writes the program's own registration file ("Meldung"), plain or
// compressed: the head from the first sheet, then one "Starter" per sheet.
// The whole tree is kept in memory and written when the exporter is
// destroyed; the old file stays until the new one is complete.
class XmlExporter : public MeldeExporter
{
public:
    static const char* const formatVersion;
    static const char* const programName;
    static const char* const programRelease;
    // The setting that names the stylesheet a browser renders the file with.
    static const char* const stylesheetKey;
    static const char* const defaultStylesheet;

    XmlExporter(const QString& fileName, int sheetCount, int clubId, bool compressed,
                QObject* parent = nullptr);
    ~XmlExporter() override;

    // Never called by the program: it constructs no older form.
    bool ExportWertungsbogen(Wertungsbogen& form) override;
    bool ExportCompetitorSheet(const ACCompetitorSheet& sheet) override;

    void addHeader(const ACCompetitorSheet& sheet);
    void exportAthleData(QDomElement& element, const ExpandedAthlete& athlete, bool severalClubs);
    // Appends the sheet's judgement sheets after its routine.
    void exportJudgement(QDomElement& starter, const ACCompetitorSheet& sheet);
    static QString ak2xml(AK ageClass);
    // Gathers a club's logo element once per club, made on a picture worker
    // while the program waits in its busy state; the file does not carry them.
    void addVereinLogo(AddressDB& db, int clubId);

    // The complete text of the file as it stands.
    QString text() const;
    // For tests: the files' texts written in the window's thread, where none
    // should be.
    static int windowThreadTextsRun() { return windowThreadTexts; }

    QDomDocument document;
    QDomElement root;
    QDomElement startPositions;
    bool firstSheet = true;
    bool compressed;
    QString logoText;
    QList<int> logoClubs;
    // A line for each club whose logo the file leaves out, and why (HTML);
    // named to the user once the file is written.
    QStringList logosLeftOut;
    // The work the logos of this exporter take together.
    PictureBudget logoWork{LogoAction::maxWork};
    // The steps of a logo's element for each byte of the logo: its bytes in
    // base64, made a string and put into the element, which is appended to
    // the others (4.7 ns a byte, bench_hostile "kinds").
    static constexpr int stepsPerLogoTextByte = 8;

private:
    // The stylesheet the settings name, and the file's lines before the tree.
    static QString stylesheet();
    static QString head(const QString& stylesheet);
    static QByteArray exportedLogo(const Logo& logo, QString& why);
    QDomElement add(QDomElement& parent, const QString& name);
    QDomElement addText(QDomElement& parent, const QString& name, const QString& text);
    void addAthletes(QDomElement& head, const ACCompetitorSheet& sheet, bool severalClubs);
    void addRoutine(QDomElement& starter, const ACCompetitorSheet& sheet,
                    const ACSheetHeader& header);
    QDomElement addJudgementSheet(QDomElement& starter, const ACCompetitorSheet& sheet,
                                  const ACJudgementData& judgement);
    void addJudgement(QDomElement& sheetElement, const ACCompetitorSheet& sheet,
                      const ACJudgementData& judgement);
    void writeFile();

    static int windowThreadTexts;
};
