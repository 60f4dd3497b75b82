#include "editors/VereinListing.h"

#include "editors/ListingRows.h"
#include "editors/VereinEdit.h"
#include "records/AddressDB.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/BusyState.h"
#include "storage/Icon.h"
#include "storage/ProgramEnd.h"

#include <QEvent>
#include <QHeaderView>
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
// The action that decodes a row's logo.
constexpr int logoActionRole = Qt::UserRole + 2;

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
    tree->header()->setSortIndicator(NameColumn, Qt::AscendingOrder);
    ListingRows::arrangeColumns(tree, NameColumn);
    languageChanged();
    connect(&db, &AddressDB::signalVereinChanged, this, &VereinListing::updateItem);
    connect(&db, &AddressDB::signalVereinRemoved, this, &VereinListing::removed);
    QScrollBar* scrolling = tree->verticalScrollBar();
    connect(scrolling, &QScrollBar::valueChanged, this, &VereinListing::logosComeIntoView);
    connect(scrolling, &QScrollBar::rangeChanged, this, &VereinListing::logosComeIntoView);
    tree->viewport()->installEventFilter(this);
    connect(&decoding, &LogoDecoding::finished, this, &VereinListing::logosDecoded);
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
        for (auto club = clubs.cbegin(); club != clubs.cend() && fillGoesOn(); ++club)
            createItem(*club);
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
// once the events waiting have run, so that no row in view waits for the
// user to scroll. The window's thread reads the cells; worker threads
// decode them (LogoDecoding), so the window repaints meanwhile, and the
// next action begins once they are done. The rows are an action of their
// own also when they come into view while another action waits for the
// user (an import's question), whose budget is not theirs to spend. An
// action that filled no row asks for no further one. Once the program is
// asked to end, nobody will see a logo: none is read until it is
// withdrawn.
void VereinListing::showLogosInView()
{
    logosAsked = false;
    if (ProgramEnd::isAsked()) {
        resumeWhenWithdrawn();
        return;
    }
    if (!tree->isVisible())
        return;
    if (decodingLogos) {
        viewChanged = true;
        return;
    }
    QList<QTreeWidgetItem*> blank;
    const int bottom = tree->viewport()->height();
    for (QTreeWidgetItem* row = tree->itemAt(0, 0); row && tree->visualItemRect(row).top() < bottom;
         row = tree->itemBelow(row)) {
        if (!row->data(LogoColumn, logoLookedForRole).toBool())
            blank.append(row);
    }
    if (blank.isEmpty())
        return;
    LogoAction action(LogoAction::Begun::OnItsOwn);
    const PictureBudget unspent = action.budget();
    ++actionsBegun;
    QVector<LogoDecoding::Read> logos;
    rowsLeftUnread = false;
    for (QTreeWidgetItem* row : blank) {
        if (action.budget().isSpent()) {
            rowsLeftUnread = true;
            break;
        }
        readLogo(row, logos);
    }
    decodingLogos = true;
    decoding.start(unspent, logos, iconSize());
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

// The row's logo cell, with what reading it was charged to the action
// running; a row whose club the file does not hold as one row is looked
// for. A read the file refused (another program's lock, a statement refused
// during a wait of the program's own) says nothing about the club: the row
// is looked for again, once that wait has ended, else as the view changes.
void VereinListing::readLogo(QTreeWidgetItem* row, QVector<LogoDecoding::Read>& logos)
{
    PictureBudget& action = *LogoAction::current();
    const qint64 charged = action.charged();
    const int id = row->data(0, Qt::UserRole).toInt();
    Club club;
    if (!db.getClubById(club, unsigned(id), Club::WITH_LOGO)) {
        if (db.getErrorTextValue() == OrvoDB::getErrorText(OrvoDB::MSG_OK))
            row->setData(LogoColumn, logoLookedForRole, true);
        else if (BusyState::isBusy())
            BusyState::whenIdle(this, [this] { logosComeIntoView(); });
        return;
    }
    row->setData(LogoColumn, logoActionRole, actionsBegun);
    logos.append({id, club.logo, action.charged() - charged});
}

void VereinListing::logosDecoded()
{
    decodingLogos = false;
    bool filled = false;
    bool blankLeft = rowsLeftUnread;
    for (const LogoDecoding::Shown& shown : decoding.result()) {
        const bool lookedFor = showLogo(shown);
        filled |= lookedFor;
        blankLeft |= !lookedFor;
    }
    if ((filled && blankLeft) || viewChanged) {
        viewChanged = false;
        logosComeIntoView();
    }
}

// False for a row whose logo the action's budget could not pay for: the
// next action looks at it again. A row filled anew since it was read takes
// nothing.
bool VereinListing::showLogo(const LogoDecoding::Shown& shown)
{
    // The rows asked for wait for their batch, which fills a row anew.
    QTreeWidgetItem* row = indexedRow(shown.id);
    if (!row || row->data(LogoColumn, logoActionRole).toInt() != actionsBegun)
        return false;
    if (shown.outcome == LogoStore::Outcome::Deferred)
        return false;
    row->setData(LogoColumn, logoLookedForRole, true);
    if (shown.picture.isNull())
        return true;
    QImage icon = shown.picture;
    icon.setDevicePixelRatio(tree->devicePixelRatioF());
    row->setIcon(LogoColumn, QPixmap::fromImage(icon));
    row->setText(LogoColumn, QString());
    return true;
}

void VereinListing::resumeAfterEnd()
{
    OrvoDBListing::resumeAfterEnd();
    logosComeIntoView();
}

void VereinListing::updateItem(ID id)
{
    askRow(id);
}

QTreeWidgetItem* VereinListing::readRow(int id)
{
    Club club;
    return db.getClubById(club, unsigned(id)) ? createItem(club) : nullptr;
}

void VereinListing::afterBatch()
{
    logosComeIntoView();
}

// A removal of all clubs at once comes as id 0.
void VereinListing::removed(ID id)
{
    if (id != 0)
        askRowGone(id);
    else
        allRowsGone();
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
