/*
 * Lists the registration database's score sheets, one row per entry, all of them or only those of
 * the club set by setSingleVerein. Rows are filled in batches: beforeBatch reads the row settings
 * and the entries of the ids once, readRow builds each row from them through createRow, and
 * afterBatch drops them. One ACCompetitorSheet serves every row: createRow loads each entry into
 * it before the filter and the row texts read it. Favourite marks and the choice to sort by them
 * are OrvoProps settings kept per id. A double click on the last column toggles a mark, and a
 * click on any header section stores whether the sort follows the marks.
 */
#include "editors/ACSheetListing.h"

#include "editors/ACSheetEdit.h"
#include "editors/ListingRows.h"
#include "registration/ACCompetitorSheet.h"
#include "registration/MeldeListeDB.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoProps.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>

namespace {
constexpr int arrangeDelayMs = 100;
constexpr int pointsWidth = 6;
// Used as it stands, not as a format, so the sort choice lives under this one fixed key.
const char* const sortKey = "Wb_Favorite_%d";

QString favoritePrefix()
{
    return QStringLiteral("Wb_Favorite_");
}

QString favoriteKey(int id)
{
    return favoritePrefix() + QString::number(id);
}

QString favoriteMark(bool favorite)
{
    return favorite ? QStringLiteral("*") : QString();
}
} // namespace

ACSheetListing::ACSheetListing(QWidget* parent, MeldeListeDB& db, ReglementDB* reglement,
                               bool withStartNumber, bool withFavorites, bool fillLater)
    : OrvoDBListing(parent, db, fillLater), meldeDb(db), reglement(reglement),
      withStartNumber(withStartNumber), withFavorites(withFavorites),
      sheet(std::make_unique<ACCompetitorSheet>(db, reglement, Competition()))
{
    // Name, discipline, points and checksum make the four fixed columns; start number and
    // favourites add one each, with favourites always last.
    tree->setColumnCount(4 + (withStartNumber ? 1 : 0) + (withFavorites ? 1 : 0));
    tree->header()->setSortIndicator(0, Qt::AscendingOrder);
    ListingRows::arrangeColumns(tree, -1);
    newRowsChecked = true;
    languageChanged();
    connect(&db, &MeldeListeDB::signalStarterChanged, this, &ACSheetListing::updateItem);
    connect(&db, &MeldeListeDB::signalStarterRemoved, this, &ACSheetListing::removed);
    QHeaderView* header = tree->header();
    if (withStartNumber)
        tree->header()->setSortIndicator(1, Qt::AscendingOrder);
    if (withFavorites) {
        connect(header, &QHeaderView::sectionClicked, this, &ACSheetListing::columSelected);
        // A stored choice to sort by the marks makes the favourite column the sort column,
        // descending, so the "*" rows come before the empty ones.
        if (isSortByFavorite())
            tree->header()->setSortIndicator(favoriteColumn(), Qt::DescendingOrder);
    }
    itemClicked();
    // Arranged after a delay, once the first fill has given the header its sections.
    QTimer::singleShot(arrangeDelayMs, this, &ACSheetListing::arrangeColumns);
}

ACSheetListing::~ACSheetListing() = default;

QString ACSheetListing::getName()
{
    return WertungsbogenLabels::text(WB_WERTUNGSBOGEN);
}

int ACSheetListing::favoriteColumn() const
{
    return tree->columnCount() - 1;
}

void ACSheetListing::setHeader()
{
    QStringList labels{WertungsbogenLabels::text(WB_WB_NAME)};
    if (withStartNumber)
        labels << tr("Startnummer");
    labels << WertungsbogenLabels::text(WB_DISZIPLIN) << WertungsbogenLabels::text(WB_AUFGESTELLT)
           << WertungsbogenLabels::text(WB_PRUEFSUMME);
    if (withFavorites)
        labels << tr("sort");
    tree->setHeaderLabels(labels);
}

void ACSheetListing::languageChanged()
{
    setHeader();
    // Every row reads its athletes: each slice reads the athletes of its
    // entries together (ListingRows::readEntries), sparing a statement per
    // athlete.
    fillRows([this] { addRowsOf(idsIn(ACCompetitorData::tableName)); });
    OrvoDBListing::languageChanged();
}

// A combined team counts for every club that has an athlete in it; a
// sheet of another club does not, whoever rides on it.
bool ACSheetListing::passesFilter(const ACCompetitorData& entry) const
{
    // Zero means no club is chosen, and every entry passes.
    if (singleVerein == 0)
        return true;
    // An entry of another club never passes; an entry of club 0 or of the chosen club passes only
    // through its athletes. Example: with club 7 chosen, a sheet of club 0 passes if any athlete
    // of its team belongs to club 7.
    if (entry.clubID() > 0 && entry.clubID() != singleVerein)
        return false;
    return sheet->team().getClubIDs(TeamBase::ALL_ATHLETES).contains(singleVerein);
}

QTreeWidgetItem* ACSheetListing::createItem(const ACCompetitorData& entry)
{
    return createRow(entry, readRowSettings());
}

// The settings a row shows, read once for all rows of a fill.
ACSheetListing::RowSettings ACSheetListing::readRowSettings() const
{
    RowSettings settings;
    settings.separator = OrvoProps::getDezimalTrenner();
    if (!withFavorites)
        return settings;
    const QHash<QString, QString> marks =
        OrvoProps::instance()->getTextsStartingWith(favoritePrefix());
    for (auto mark = marks.cbegin(); mark != marks.cend(); ++mark) {
        // A mark is a key whose stored value is non-zero; a mark set back to 0 stays in the
        // settings but counts as unmarked.
        if (atoi(mark.value()) != 0)
            settings.favorites.insert(mark.key());
    }
    return settings;
}

QTreeWidgetItem* ACSheetListing::createRow(const ACCompetitorData& entry,
                                           const RowSettings& settings)
{
    // Must come before the filter, since passesFilter reads the team from this sheet.
    sheet->setData(entry);
    if (!passesFilter(entry))
        return nullptr;
    // Only the head texts a row shows: the full head also works out the
    // clubs, federations and best result, which no row shows.
    QStringList texts{entry.wbName};
    if (withStartNumber)
        texts << sheet->startNumberText();
    texts << sheet->disciplineText()
          << QStringLiteral("%1").arg(punkteToString(entry.givenPoints, settings.separator),
                                      pointsWidth)
          << entry.figures.checksumText();
    if (withFavorites)
        texts << favoriteMark(settings.favorites.contains(favoriteKey(entry.id)));
    // Every column after the name is centred except the discipline. Example: with start number and
    // favourites there are six texts, and columns 1, 3, 4 and 5 are centred.
    const int disciplineColumn = withStartNumber ? 2 : 1;
    QList<int> centred;
    for (int column = 1; column < texts.size(); ++column) {
        if (column != disciplineColumn)
            centred << column;
    }
    QTreeWidgetItem* row = addRow(entry.id, texts, centred);
    applyStrut(row);
    return row;
}

void ACSheetListing::updateItem(ID id)
{
    askRow(id);
}

void ACSheetListing::beforeBatch(const QVector<int>& ids)
{
    batchSettings = readRowSettings();
    batchEntries = ListingRows::readEntries(meldeDb, ids);
}

QTreeWidgetItem* ACSheetListing::readRow(int id)
{
    const auto read = batchEntries.find(id);
    // An id the batch read brought no entry for gets no row.
    return read == batchEntries.end() ? nullptr : createRow(*read, batchSettings);
}

void ACSheetListing::afterBatch()
{
    batchEntries.clear();
}

// A removal of all sheets at once comes as id 0.
void ACSheetListing::removed(ID id)
{
    if (id != 0)
        askRowGone(id);
    else
        allRowsGone();
}

void ACSheetListing::setSingleVerein(ID clubId)
{
    singleVerein = clubId;
    // Refills the header and every row, so the new filter applies to all rows.
    languageChanged();
    itemClicked();
}

void ACSheetListing::setHandwertung(bool on)
{
    handwertung = on;
}

void ACSheetListing::itemDoubleClicked(QTreeWidgetItem* item, int column)
{
    // Double clicks anywhere but on a row's favourite column keep the listing's usual behaviour.
    if (!withFavorites || !item || column != favoriteColumn()) {
        OrvoDBListing::itemDoubleClicked(item, column);
        return;
    }
    if (!readFromFileInUse())
        return;
    // An empty mark means the row was not a favourite, so the click marks it; a "*" is cleared.
    // The id comes from the row's user data in column 0.
    const bool favorite = item->text(column).isEmpty();
    item->setText(column, favoriteMark(favorite));
    setFavorite(item->data(0, Qt::UserRole).toInt(), favorite);
}

void ACSheetListing::columSelected(int column)
{
    // Clicking any other section stores false, so the sort by the marks is remembered only while
    // that column was the last one chosen.
    setSortByFavorite(withFavorites && column == favoriteColumn());
}

void ACSheetListing::arrangeColumns()
{
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    // Only the name column takes the spare width; the others keep their arranged widths.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

bool ACSheetListing::isFavorite(int id)
{
    return OrvoProps::instance()->getInt(favoriteKey(id)) != 0;
}

void ACSheetListing::setFavorite(int id, bool favorite)
{
    OrvoProps::toldIfNotStored(OrvoProps::instance()->setInt(favoriteKey(id), favorite ? 1 : 0),
                               tr("Favorit"));
}

bool ACSheetListing::isSortByFavorite()
{
    return OrvoProps::instance()->getInt(QString::fromLatin1(sortKey)) != 0;
}

void ACSheetListing::setSortByFavorite(bool sorted)
{
    OrvoProps::toldIfNotStored(
        OrvoProps::instance()->setInt(QString::fromLatin1(sortKey), sorted ? 1 : 0),
        tr("Favoriten zuerst"));
}

void ACSheetListing::neu()
{
    doOpen(0, false);
}

OrvoDialog* ACSheetListing::doOpen(int id, bool copy)
{
    // In hand scoring the editor opens as an announcement only.
    return ACSheetEdit::create(meldeDb, reglement, id, copy, handwertung);
}

void ACSheetListing::doDel(int id)
{
    // When the database refuses the deletion, its error text is shown.
    if (!meldeDb.deleteStarter(unsigned(id)))
        ListingRows::reportRefusedDelete(this, meldeDb.getErrorTextValue());
}
