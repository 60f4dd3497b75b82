#pragma once

#include "exchange/DataExchange.h"
#include "exchange/str2enum.h"
#include "storage/OrvoDBString.h"
#include "storage/QPtrList.h"

#include <QDialog>
#include <QList>
#include <QUrl>

class OrvoDBSelector;
class QFileDialog;
class QLineEdit;
class QRadioButton;

// The small modal dialog in which the user chooses the exchange format and
// the file of an import or an export. Before it accepts it checks the name:
// an import file must exist and be readable; an export name gets the format's
// suffix, and an existing file is replaced only after the user agreed and
// only when it can be replaced. The callers read back the chosen format and
// name; the writer replaces the file once its new content is complete.
class DateiDialog : public QDialog
{
    Q_OBJECT

public:
    // A null table offers the import or the export formats; a null
    // interactive flag leaves out the interactive button.
    DateiDialog(QWidget* parent, bool import, const str2enum* table,
                DataExchange::EXTERNAL_FORMAT format, bool* interactive);

    // With onlyIfAccepted, 0 unless the dialog was accepted.
    DataExchange::EXTERNAL_FORMAT getFormat(bool onlyIfAccepted);
    // Empty unless the dialog was accepted.
    QString getFilename() const;
    // An import dialog also selects the format the file has, when offered.
    void setFilename(const QString& name);
    void setPath(QString folder);
    void setInteractive(bool on);
    const char* getExtention();

    // The default exchange folder in the home folder, created when missing;
    // it ends with "/".
    static QString defaultPath();
    // The name without blanks, folder separators and characters that some
    // file systems refuse; with ask, a changed name is offered to the user
    // first (an empty text when refused).
    static QString usableFileName(const QString& name, bool ask);

public slots:
    void done(int r) override;
    void BrowseFile();
    void toggleInteractiv(bool checked);

protected:
    // Runs the file chooser; true when the user accepted it.
    virtual bool runFileChooser(QFileDialog& chooser);

private:
    void fillChooser(const str2enum* table, DataExchange::EXTERNAL_FORMAT format);
    bool offers(DataExchange::EXTERNAL_FORMAT format) const;
    QString suffix();
    // The side bar: the start's folder, the start folder, the default and
    // download folders, the computer and the removable media.
    QList<QUrl> places(const QString& start) const;
    void checkImport(QString name);
    void checkExport(QString name);
    void acceptName(const QString& name);
    void warn(const QString& text);
    static bool canReplace(const QString& name);

    bool import;
    bool* interactive;
    QRadioButton* interactiveButton = nullptr;
    OrvoDBSelector* chooser;
    QPtrList<OrvoDBString*> entries;
    QLineEdit* nameLine;
    QString startFolder;
};
