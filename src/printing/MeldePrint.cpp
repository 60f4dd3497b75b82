/*
 * Prints the entry form for a club's competitors on as many pages as needed: each page gets the
 * title and competition block and the table head, then one block of rows per entry, and the last
 * page ends with the contact block of the person responsible. The methods share the painter,
 * running number, line height and line width set by print and setupPage, and each drawing step
 * moves the top of the page rectangle down by the height it used. One competitor sheet is reloaded
 * with each entry before its athletes and header are read. All tables share one six-column grid so
 * their columns line up.
 */
#include "printing/MeldePrint.h"

#include "printing/OrvoFittingTable.h"
#include "records/AddressDB.h"
#include "registration/ACSheetHeader.h"
#include "registration/MeldeListeDB.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/OrvoClock.h"

#include <QDebug>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextStream>

#include <algorithm>

namespace {

// One grid for every table of the form: running number, discipline, name,
// UCI ID, year of birth, declared points.
const double columnPercents[] = {5, 35, 30, 14, 8, 8};
// Every table takes this count, so the head's six cells and each entry row must together fill six
// columns.
const int columnCount = int(sizeof(columnPercents) / sizeof(columnPercents[0]));

const OrvoTableBorder noLines(0, 0, 0, 0);

const int leftTop = Qt::AlignLeft;
const int leftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
const int centred = Qt::AlignHCenter | Qt::AlignVCenter;

const int textPoints = 10;
const int smallPoints = 7;
const int titlePoints = 18;
// Room kept at the foot of the last page for the person responsible.
const int closingLines = 9;
// Discipline values from this one upward are printed as teams with a head row; lower values put
// the first athlete in the entry's first row.
const DISZIPLINART firstTeamDiscipline = 4;

const QString dateFormat = QStringLiteral("dd.MM.yyyy");
const QString yearFormat = QStringLiteral("yyyy");
const QString blank = QStringLiteral(" ");
const QString twoBlanks = QStringLiteral("  ");

QString formLabel(formularEnum_t index)
{
    return WertungsbogenLabels::text(index);
}

QString withoutColons(const QString& text)
{
    return QString(text).remove(QLatin1Char(':'));
}

QString addressLabel(addressEnum_t field)
{
    return AddressDB::getFormularText(field);
}

} // namespace

MeldePrint::MeldePrint(MeldeListeDB* db, ReglementDB* rules, const Competition& competition,
                       OrvoDBList<ACCompetitorData>& entries, const Club& club)
    : competition(&competition), entries(entries), sheet(*db, rules, competition), club(club)
{
}

MeldePrint::~MeldePrint()
{
    QTextStream(stdout) << "MeldePrint::~MeldePrint ()" << Qt::endl;
}

void MeldePrint::print(QPainter& painter, int& page)
{
    // With no entries no page is begun, so the page counter stays as it was.
    if (entries.isEmpty())
        return;
    activePainter = &painter;
    // The running number is 1-based and doubles as the index of the next entry to print, so it
    // carries over from page to page.
    runningNumber = 1;
    QRect rect;
    // A page that could not be begun leaves nothing to draw on: stop rather
    // than ask for a printer again and again.
    while (runningNumber <= entries.size()) {
        if (!beginPage(page, rect)) {
            endPrint();
            return;
        }
        printTableHead(rect);
        // A false result means not even the first remaining entry fitted on a fresh page; another
        // page would fail the same way without end, so printing stops.
        if (!printEntries(rect)) {
            qWarning("MeldePrint: entry %d fits on no page", runningNumber);
            break;
        }
    }
    // The contact block goes on the last page if it fits below the entries, otherwise on one extra
    // page; if that page cannot be begun it is left out.
    if (!printVerantwortlich(rect) && beginPage(page, rect))
        printVerantwortlich(rect);
    endPrint();
}

bool MeldePrint::beginPage(int& page, QRect& rect)
{
    if (!newPage(page, rect))
        return false;
    // setupPage must run before printWettkampf, which needs the line height it computes.
    setupPage();
    printWettkampf(rect);
    return true;
}

bool MeldePrint::printEntries(QRect& rect)
{
    const int first = runningNumber;
    while (runningNumber <= entries.size()) {
        // The sheet is loaded with the entry before printStarter reads athletes and header from
        // it.
        sheet.setData(entries.at(runningNumber - 1));
        if (!printStarter(rect))
            return runningNumber > first;
        ++runningNumber;
    }
    return true;
}

void MeldePrint::setupPage()
{
    QFont font = activePainter->font();
    font.setPointSize(textPoints);
    activePainter->setFont(font);
    lineHeight = int(activePainter->fontMetrics().height() * 1.2);
    // Line height is 1.2 times the 10-point font height; the pen is 0.2 mm in device dots, at
    // least 1. Example: 600 dpi gives 23.6 dots per mm, so 4.72 becomes a 4-dot pen; at 72 dpi the
    // 0.57 would be 0 and becomes 1.
    const double dotsPerMm = activePainter->device()->logicalDpiX() / 25.4;
    lineWidth = std::max(1, int(dotsPerMm * 0.2));
    QPen pen = activePainter->pen();
    pen.setWidth(lineWidth);
    activePainter->setPen(pen);
}

void MeldePrint::printWettkampf(QRect& rect)
{
    QFont font = activePainter->font();
    font.setPointSize(titlePoints);
    font.setWeight(QFont::Bold);
    activePainter->setFont(font);
    activePainter->drawText(rect, Qt::AlignHCenter | Qt::AlignTop,
                            tr("Meldebogen für Kunstradwettbewerbe"));
    // The title takes 1.1 of its line height; the font stays bold at 10 points until
    // drawCompetitionRow resets its weight.
    rect.setTop(rect.top() + int(activePainter->fontMetrics().height() * 1.1));

    font.setPointSize(textPoints);
    activePainter->setFont(font);
    OrvoFittingTable table = contentTable(rect, noLines);
    const QString date = competition->date.toString(dateFormat);
    drawCompetitionRow(
        table, withoutColons(formLabel(WB_VEREIN)) + QStringLiteral(" / ") + formLabel(WB_VERBAND),
        club.name() + QStringLiteral(" / ") + club.verband);
    drawCompetitionRow(table, formLabel(WB_WETTBEWERB), competition->name);
    drawCompetitionRow(table,
                       withoutColons(formLabel(WB_WETTBEWERB)) + blank + formLabel(WB_DATUM_ORT),
                       date + QStringLiteral(", ") + competition->ort);
    drawCompetitionRow(table, formLabel(WB_VERANSTALTER), competition->veranstalter);
    // Moves past the four rows just drawn; adding a row means raising this count.
    rect.setTop(rect.top() + 4 * lineHeight);
}

void MeldePrint::drawCompetitionRow(OrvoFittingTable& table, const QString& label,
                                    const QString& value)
{
    table.newRow(lineHeight);
    // The empty first cell indents the label to the discipline column, and the value spans the
    // last four columns.
    table.drawText(QString(), leftTop, 1, 1, noLines);
    setWeight(QFont::Bold);
    table.drawText(label, leftTop, 1, 1, noLines);
    setWeight(QFont::Normal);
    table.drawText(value, leftTop, 4, 1, noLines);
}

void MeldePrint::printTableHead(QRect& rect)
{
    const int box = 2 * lineWidth;
    OrvoFittingTable table = contentTable(rect, OrvoTableBorder(box, box, box, box));
    table.newRow(lineHeight);
    const QFont current = activePainter->font();
    QFont bold = current;
    bold.setWeight(QFont::Bold);
    QFont small = bold;
    small.setPointSize(smallPoints);
    // The small bold font goes to the narrow number, year and points columns; each cell refers to
    // one of the two local fonts.
    const struct
    {
        QString text;
        const QFont& font;
    } cells[] = {
        {formLabel(WB_LFD_NR), small},       {formLabel(WB_DISZIPLIN), bold},
        {addressLabel(ADR_STARTER), bold},   {formLabel(WB_UCI_ID), bold},
        {addressLabel(ADR_JAHRGANG), small}, {tr("eingr.\nPunkte"), small},
    };
    for (const auto& cell : cells) {
        activePainter->setFont(cell.font);
        table.drawText(cell.text, centred, 1, 1, OrvoTableBorder());
    }
    activePainter->setFont(current);
    rect.setTop(rect.top() + lineHeight);
}

bool MeldePrint::printStarter(QRect& rect)
{
    OrvoDBList<ExpandedAthlete> athletes;
    sheet.getAthletes(athletes, TeamBase::REGULAR_ATHLETES, false);
    const bool team = sheet.data().disci() >= firstTeamDiscipline;
    const int headRows = team ? 1 : 0;
    // A single or pair entry without athletes still takes its row, with
    // empty athlete cells, so that the next block does not overlap it.
    const int rows = std::max(1, int(athletes.size()) + headRows);
    // The whole block is checked before any of it is drawn, so an entry is never split across
    // pages. Example: a team of four takes five rows.
    if (rows * lineHeight > remainingHeight(rect))
        return false;

    ACSheetHeader header;
    sheet.getSheetHeader(header, 0);
    OrvoFittingTable table = contentTable(rect, noLines);
    const OrvoTableBorder middle(lineWidth, 0, lineWidth, 0);
    const OrvoTableBorder last(lineWidth, 0, lineWidth, lineWidth);
    // Only the block's last row gets a bottom rule, so the rows of one entry read as a single
    // block.
    auto rowBorder = [&](int row) -> const OrvoTableBorder& {
        return row == rows - 1 ? last : middle;
    };

    const OrvoTableBorder& first = rowBorder(0);
    table.newRow(lineHeight);
    table.drawText(QString::number(runningNumber), centred, 1, 1, first);
    table.drawText(blank + header.discipline, leftMiddle, 1, 1, first);
    if (team) {
        QFont font = activePainter->font();
        const QFont upright = font;
        font.setWeight(QFont::Bold);
        font.setItalic(true);
        activePainter->setFont(font);
        table.drawText(blank + header.sheetName, leftMiddle, 3, 1, first);
        activePainter->setFont(upright);
    } else {
        drawAthleteCells(table, athletes.value(0), first);
    }
    table.drawText(header.givenPoints, centred, 1, 1, first);

    // Starts at 0 for teams, whose athletes all follow the head row, and at 1 otherwise, since the
    // first athlete is already in the first row.
    for (int i = 1 - headRows; i < athletes.size(); ++i) {
        const OrvoTableBorder& border = rowBorder(i + headRows);
        table.newRow(lineHeight);
        table.drawText(QString(), centred, 1, 1, border);
        table.drawText(QString(), centred, 1, 1, border);
        drawAthleteCells(table, athletes.at(i), border);
        table.drawText(QString(), centred, 1, 1, border);
    }
    rect.setTop(rect.top() + rows * lineHeight);
    return true;
}

void MeldePrint::drawAthleteCells(OrvoFittingTable& table, const ExpandedAthlete& athlete,
                                  const OrvoTableBorder& border)
{
    table.drawText(blank + athlete.Name(), leftMiddle, 1, 1, border);
    table.drawText(athlete.licence().text(), centred, 1, 1, border);
    table.drawText(athlete.getBirthday().toString(yearFormat), centred, 1, 1, border);
}

bool MeldePrint::printVerantwortlich(QRect& rect)
{
    // Nothing is drawn when the block does not fit, so print can draw it on a new page.
    if (closingLines * lineHeight > remainingHeight(rect))
        return false;
    // Anchors the block to the foot of the page, whatever height the entries took.
    rect.setTop(rect.bottom() - closingLines * lineHeight);
    OrvoFittingTable table = contentTable(rect, noLines);
    const Athlete& contact = club.contact;

    table.newRow(lineHeight);
    table.drawText(tr("Verantwortlich für diese Meldung:"), leftMiddle, columnCount, 1, noLines);
    drawContactRow(table, contact.Name());
    drawContactRow(table, contact.getStreet());
    drawContactRow(table, contact.getCode() + twoBlanks + contact.getCity());
    table.newRow(lineHeight);
    table.drawText(QString(), centred, columnCount, 1, noLines);
    drawContactRow(table, addressLabel(ADR_TEL) + twoBlanks + contact.getPhone());
    // The fax row leaves the last three columns as a cell with only a bottom rule, above the date
    // printed in the email row.
    drawContactRow(table, addressLabel(ADR_FAX) + twoBlanks + contact.getFax(), 2);
    table.drawText(QString(), centred, 3, 1, OrvoTableBorder(0, 0, 0, lineWidth));
    drawContactRow(table, addressLabel(ADR_EMAIL) + twoBlanks + contact.getEmail(), 2);
    table.drawText(OrvoClock::today().toString(dateFormat), centred, 3, 1, noLines);

    rect.setTop(rect.top() + closingLines * lineHeight);
    return true;
}

void MeldePrint::drawContactRow(OrvoFittingTable& table, const QString& text, int columns)
{
    table.newRow(lineHeight);
    table.drawText(QString(), centred, 1, 1, noLines);
    table.drawText(text, leftMiddle, columns, 1, noLines);
}

OrvoFittingTable MeldePrint::contentTable(const QRect& rect, const OrvoTableBorder& border) const
{
    OrvoFittingTable table(*activePainter, QRectF(rect), columnPercents, columnCount, border);
    table.keepClearOfRules(lineWidth);
    return table;
}

int MeldePrint::remainingHeight(const QRect& rect) const
{
    // QRect::bottom is top + height - 1, hence the +1. Example: top 100 and bottom 199 leave 100
    // pixels.
    return rect.bottom() + 1 - rect.top();
}

void MeldePrint::setWeight(int weight)
{
    QFont font = activePainter->font();
    font.setWeight(weight);
    activePainter->setFont(font);
}
