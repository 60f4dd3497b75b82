#include "editors/VereinListing.h"

#include "editors/ListingRows.h"
#include "editors/VereinEdit.h"
#include "records/AddressDB.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/Icon.h"

#include <QEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

namespace {
// Rows grow to the strut only when it asks for more than a plain row.
constexpr int strutWorthHeight = 10;
// Marks a row whose logo was looked for.
constexpr int logoLookedForRole = Qt::UserRole + 1;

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
    QScrollBar* scrolling = tree->verticalScrollBar();
    connect(scrolling, &QScrollBar::valueChanged, this, &VereinListing::logosComeIntoView);
    connect(scrolling, &QScrollBar::rangeChanged, this, &VereinListing::logosComeIntoView);
    tree->viewport()->installEventFilter(this);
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
    logosComeIntoView();
}

// The logo comes once the row is in view.
QTreeWidgetItem* VereinListing::createItem(const Club& club)
{
    QTreeWidgetItem* row = addRow(club.id, {club.name(), club.nation, club.verband});
    row->setText(LogoColumn, QStringLiteral(" "));
    applyStrut(row, strutWorthHeight);
    return row;
}

// The rows in view and their logos change after scrolling, a new size or
// a new filling; their logos are looked for once those events have run.
void VereinListing::logosComeIntoView()
{
    if (logosAsked)
        return;
    logosAsked = true;
    QTimer::singleShot(0, this, &VereinListing::showLogosInView);
}

bool VereinListing::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        logosComeIntoView();
    return OrvoDBListing::eventFilter(watched, event);
}

// Logos are read for the rows in view only: each may be a large picture,
// and a listing of many clubs shows a few at a time. The rows that come
// into view together are one action on logos, which pays for reading each
// row's logo as for decoding it; rows it could not pay for, and those after
// it spent its budget, are filled by further actions of their own, each
// once the events waiting have run, so that the window stays responsive
// and no row in view waits for the user to scroll. The rows are an action of their own also when
// they come into view while another action waits for the user (an import's
// question), whose budget is not theirs to spend. An action that filled no
// row asks for no further one.
void VereinListing::showLogosInView()
{
    logosAsked = false;
    if (!tree->isVisible())
        return;
    bool filled = false;
    bool blankLeft = false;
    {
        LogoAction action(LogoAction::Begun::OnItsOwn);
        const QSize size = iconSize();
        const int bottom = tree->viewport()->height();
        for (QTreeWidgetItem* row = tree->itemAt(0, 0);
             row && tree->visualItemRect(row).top() < bottom; row = tree->itemBelow(row)) {
            if (row->data(LogoColumn, logoLookedForRole).toBool())
                continue;
            if (action.budget().isSpent()) {
                blankLeft = true;
                break;
            }
            const bool lookedFor = showLogo(row, size);
            filled |= lookedFor;
            blankLeft |= !lookedFor;
        }
    }
    if (filled && blankLeft)
        logosComeIntoView();
}

// The icon in the pixels the screen shows it in, and no larger: a row
// holds its icon as long as it lives.
QSize VereinListing::iconSize() const
{
    QSize size = tree->iconSize();
    if (!size.isValid()) {
        const int side = tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
        size = QSize(side, side);
    }
    return size * tree->devicePixelRatioF();
}

// False for a row whose logo the action's budget could not pay for: the
// next action looks at it again.
bool VereinListing::showLogo(QTreeWidgetItem* row, const QSize& size)
{
    Club club;
    if (!db.getClubById(club, unsigned(row->data(0, Qt::UserRole).toInt()), Club::WITH_LOGO))
        return true;
    LogoStore::Outcome outcome = LogoStore::Outcome::NoPicture;
    QImage icon = LogoStore::icon(club.logo, size, &outcome);
    if (outcome == LogoStore::Outcome::Deferred)
        return false;
    row->setData(LogoColumn, logoLookedForRole, true);
    if (icon.isNull())
        return true;
    icon.setDevicePixelRatio(tree->devicePixelRatioF());
    row->setIcon(LogoColumn, QPixmap::fromImage(icon));
    row->setText(LogoColumn, QString());
    return true;
}

void VereinListing::updateItem(ID id)
{
    Club club;
    const bool loaded = db.getClubById(club, unsigned(id));
    QTreeWidgetItem* oldRow = findItem(id);
    ListingRows::replace(oldRow, loaded ? createItem(club) : nullptr);
    logosComeIntoView();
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
