#pragma once

#include "federation/KurasDiscipline.h"

#include <QDialog>
#include <QDomElement>
#include <QList>
#include <QPrinter>

class ACTeam;
class ExpandedAthlete;
class MeldeListeDB;
class QButtonGroup;
class QComboBox;
class QFileDialog;
class QLineEdit;
class ReglementDB;

// The dialog with which a club registers its teams (pairs, fours and sixes)
// with the federation for one calendar year, or withdraws them: it asks for
// what the registration needs beyond the database, writes the federation's
// team registration file and previews the same registration for printing.
// It changes nothing in the database.
class TeamExport : public QDialog
{
    Q_OBJECT

public:
    // The setting that holds the address of the federation's schema.
    static const char* const schemaLocationKey;
    static const char* const defaultSchemaLocation;
    // The choices of the regional federation, the empty one first.
    static const QStringList landesverbandNames;
    // The federation's categories under the names of its team registration.
    static const QList<KurasDiscipline>& teamDisciplines();

    TeamExport(QWidget* parent, MeldeListeDB& db, ReglementDB* ruleset, QList<int>& teamIds,
               int clubId);

    // Writes the file; false, after telling the user why, when data are
    // missing or the file cannot be written. An existing file is replaced
    // only by a complete new one.
    bool doExport();

public slots:
    void done(int r) override;
    void BrowseFile();
    void preview();
    void printPreview(QPrinter* printer);

protected:
    // Runs the file chooser; true when the user accepted it.
    virtual bool runFileChooser(QFileDialog& chooser);

private:
    void buildHint();
    void buildForm();
    QString kindText() const;
    int year() const;
    // The team of the id, loaded and valid on New Year's Day of the year;
    // false after telling the user.
    bool loadValid(ACTeam& team, int id);
    // The team's category by its age class today; null when it has none.
    static const KurasDiscipline* discipline(const ACTeam& team);
    bool addTeam(QDomElement& root, const ACTeam& team);
    void addAthletes(QDomElement& element, const ACTeam& team);
    QString teamHtml(const ACTeam& team) const;
    static QString athleteRow(const ExpandedAthlete& athlete, bool regular);
    bool refuse(const QString& text);

    MeldeListeDB& db;
    ReglementDB* ruleset;
    QList<int> teamIds;
    int clubId;
    QButtonGroup* kind = nullptr;
    QComboBox* federation = nullptr;
    QComboBox* yearChoice = nullptr;
    QLineEdit* file = nullptr;
    QLineEdit* district = nullptr;
};
