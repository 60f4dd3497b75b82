#include "editors/VereinListing.h"

#include "editors/ListingRows.h"
#include "editors/VereinEdit.h"
#include "records/AddressDB.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/Icon.h"

#include <QPixmap>
#include <QTreeWidget>

namespace {
// Rows grow to the strut only when it asks for more than a plain row.
constexpr int strutWorthHeight = 10;

QString withoutColon(QString label)
{
    if (label.endsWith(QLatin1Char(':')))
        label.chop(1);
    return label;
}
} // namespace

VereinListing::VereinListing(QWidget* parent, AddressDB& db, bool fillLater)
    : OrvoDBListing(parent, db, fillLater)
{
    tree->setColumnCount(ColumnCount);
    tree->sortByColumn(NameColumn, Qt::AscendingOrder);
    ListingRows::arrangeColumns(tree, NameColumn);
    languageChanged();
    connect(&db, &AddressDB::signalVereinChanged, this, &VereinListing::updateItem);
    connect(&db, &AddressDB::signalVereinRemoved, this, &VereinListing::removed);
}

QString VereinListing::getName()
{
    return tr("Vereine");
}

QIcon VereinListing::getIcon()
{
    return Icon::createIcon(Icon::Clubs);
}

void VereinListing::setHeader()
{
    tree->setHeaderLabels({tr("Vereinsname"), AddressDB::getFormularText(ADR_NATION),
                           withoutColon(WertungsbogenLabels::text(WB_VERBAND)), tr("Logo")});
}

void VereinListing::languageChanged()
{
    setHeader();
    initList();
    OrvoDBListing::languageChanged();
}

void VereinListing::initList()
{
    fillRows([this] {
        OrvoDBList<Club> clubs;
        db.getClubs(clubs, nullptr, Club::UNSORTED);
        for (const Club& club : clubs)
            createItem(club);
    });
}

QTreeWidgetItem* VereinListing::createItem(const Club& club)
{
    QTreeWidgetItem* row = addRow(club.id, {club.name(), club.nation, club.verband});
    const QImage logo = club.logo.image();
    if (!logo.isNull())
        row->setIcon(LogoColumn, QPixmap::fromImage(logo));
    else
        row->setText(LogoColumn, QStringLiteral(" "));
    applyStrut(row, strutWorthHeight);
    return row;
}

void VereinListing::updateItem(ID id)
{
    Club club;
    const bool loaded = db.getClubById(club, unsigned(id));
    QTreeWidgetItem* oldRow = findItem(id);
    ListingRows::replace(oldRow, loaded ? createItem(club) : nullptr);
}

void VereinListing::removed(ID id)
{
    updateItem(id);
    itemClicked();
}

void VereinListing::neu()
{
    doOpen(0, false);
}

OrvoDialog* VereinListing::doOpen(int id, bool copy)
{
    return VereinEdit::create(db, nullptr, id, copy);
}

void VereinListing::doDel(int id)
{
    if (!db.deleteClub(unsigned(id)))
        ListingRows::reportRefusedDelete(this, db.getErrorTextValue());
}
