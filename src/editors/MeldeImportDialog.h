#pragma once

#include "exchange/DataExchange.h"
#include "exchange/MeldeImportEngine.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DateiDialog;

// The registration import as the user drives it: the file and its format
// are chosen in the import file dialog (in the folder of the last import),
// the file's summary is shown in interactive mode, and the engine's
// questions about new or faulty clubs, athletes and score sheets open the
// editors modally. Files named on the command line or handed over by a
// second start are imported one after the other.
class MeldeImportDialog : public MeldeImportEngine
{
    Q_OBJECT

public:
    explicit MeldeImportDialog(bool interactive);
    ~MeldeImportDialog() override;

    // One import; true when the engine reports success.
    bool import(MeldeListeDB& db, ReglementDB* ruleset, bool keepNames, bool askStartNumbers,
                bool batch);
    // Imports every file the arguments name, one after another as long as
    // goOn holds (given), and returns those it did not begin; the program's
    // arguments may come split at the blanks of a path. Arguments that name
    // no file are told in a box, named.
    QStringList importRequest(const QStringList& arguments, MeldeListeDB& db, ReglementDB* ruleset,
                              const std::function<bool()>& goOn = std::function<bool()>());
    // The files that arguments split at blanks name, as absolute paths
    // against the folder they were given in, in their order; an argument
    // that is part of no file's name stays, as the absolute path it names,
    // so that the import can say which file it did not find. A second start
    // hands these to the running program.
    static QStringList joinArguments(const QStringList& arguments, const QDir& startFolder);
    // The files, one a line, as rich text.
    static QString namedFiles(const QStringList& files);

    void setImportFile(const QString& name);
    static QString getImportPath();

    // The HTML summary of the file a reader reads, ending with the question
    // whether to import it.
    static QString summary(MeldeImporter& reader);

    void VereinInteractiv(AddressDB& db, Club& club) override;
    void SportlerError(AddressDB& db, Athlete& athlete) override;
    void SportlerInteractiv(AddressDB& db, Athlete& athlete) override;
    void SheetError(ACCompetitorSheet& sheet) override;
    void SheetInteractiv(ACCompetitorSheet& sheet) override;

private:
    static MeldeImporter* createReader(DataExchange::EXTERNAL_FORMAT format, const QString& file);
    // The format the file is read in: the chosen one, unless the file's
    // content shows a format of another reader.
    static DataExchange::EXTERNAL_FORMAT readFormat(DataExchange::EXTERNAL_FORMAT chosen,
                                                    const QString& file);
    bool askToImport(DataExchange::EXTERNAL_FORMAT format, const QString& file);

    std::unique_ptr<DateiDialog> dialog;
    QString importFile;
};
