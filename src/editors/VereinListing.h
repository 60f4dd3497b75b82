#pragma once

#include "records/LogoDecoding.h"
#include "storage/OrvoTypes.h"
#include "widgets/OrvoDBListing.h"

class Club;

// All clubs of the address database with nation, federation and logo.
// Follows the database's changes and opens the club editor.
class VereinListing : public OrvoDBListing
{
    Q_OBJECT

public:
    VereinListing(QWidget* parent, AddressDB& db, bool fillLater = false);

    QString getName() override;
    QIcon getIcon() override;
    void languageChanged() override;
    OrvoDialog* doOpen(int id, bool copy) override;
    void doDel(int id) override;

    void initList() override;
    QTreeWidgetItem* createItem(const Club& club);

public slots:
    void neu() override;
    // The club's row is read anew with the next batch.
    void updateItem(ID id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QTreeWidgetItem* readRow(int id) override;
    void afterBatch() override;
    // The logos the end of the program left unread come as well.
    void resumeAfterEnd() override;

private:
    enum Column
    {
        NameColumn = 0,
        NationColumn = 1,
        FederationColumn = 2,
        LogoColumn = 3,
        ColumnCount = 4
    };

    void setHeader();
    void removed(ID id);
    void logosComeIntoView();
    void showLogosInView();
    QSize iconSize() const;
    void readLogo(QTreeWidgetItem* row, QVector<LogoDecoding::Read>& logos);
    void logosDecoded();
    bool showLogo(const LogoDecoding::Shown& shown);

    bool logosAsked = false;
    // The logos of the rows in view, decoded in worker threads; one action
    // at a time.
    LogoDecoding decoding;
    bool decodingLogos = false;
    // Whether rows in view were left unread by the action decoding, or came
    // into view while it did.
    bool rowsLeftUnread = false;
    bool viewChanged = false;
    // Marks the rows whose logos that action decodes, so that a row filled
    // anew (a change, another file) takes no logo of its old cell.
    int actionsBegun = 0;
};
