#pragma once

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
    void updateItem(ID id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    bool showLogo(QTreeWidgetItem* row, const QSize& size);

    bool logosAsked = false;
};
