/*
 * Draws the athlete block and the head block of the legacy score sheet into a rectangle of the
 * given width and height through WbDraw. Both blocks use the row height r, a seventh of the
 * height, and give the remainder of that division to their first row; the columns c1, c2, c3 and
 * the edge B of the start-number box are fixed shares of the width. printKopf reads the head data
 * once and hands it to printHeadRow for each row, which leaves the personal-best row to
 * printBestleistung. The start-number box is drawn last, with its thick frame over the rows beside
 * it.
 */
#include "legacy/WbHead.h"

#include "legacy/WbDraw.h"
#include "legacy/Wertungsbogen.h"
#include "records/AddressFormLabels.h"

#include <QLocale>

namespace {

const int athleteRows = 6;
const int headRows = 7;

} // namespace

// For width 1000: c1 = 190, c2 = 180, c3 = 130 and B = 500 + 250 = 750, leaving the right quarter
// to the start-number box.
WbHead::WbHead(Wertungsbogen& form, WbDraw& draw, int width, int height)
    : form(form), draw(draw), w(width), h(height), r(height / headRows), c1(width * 19 / 100),
      c2(width * 18 / 100), c3(width * 13 / 100), B(c1 + c2 + c3 + width / 4)
{
}

void WbHead::printSportler()
{
    // The column heads take the remainder above six athlete rows: h = 703 gives r = 100 and a head
    // strip m of 103.
    const int m = h - athleteRows * r;
    // Licence up to 29 % of the width, name up to 82 %, year of birth in the last 18 %.
    const int u = w * 29 / 100;
    const int z = w - w * 18 / 100;
    draw.font(8);
    draw.text(0, u, 0, m, WbDraw::centre, WbDraw::label(WB_UCI_ID));
    draw.text(u, z, 0, m, WbDraw::centre, WbDraw::label(WB_WETTBEWERBER));
    draw.text(z, w, 0, m, WbDraw::centre, AddressFormLabels::text(ADR_JAHRGANG));
    draw.font(10);
    QList<ExpandedAthlete> athletes;
    form.getSportler(athletes, false, false);
    const int nameLeft = u + draw.mm(1.5);
    for (int i = 0; i < athleteRows; ++i) {
        const int top = m + i * r;
        if (i < athletes.size()) {
            const ExpandedAthlete& athlete = athletes.at(i);
            draw.text(0, u, top, top + r, WbDraw::centre, athlete.licence().text());
            // The name stops at the year column, so that a long one does not
            // run into the year.
            draw.text(nameLeft, z, top, top + r, WbDraw::left, athlete.Name());
            draw.text(z, w, top, top + r, WbDraw::centre,
                      athlete.getBirthday().toString(QStringLiteral("yyyy")));
        }
        // Each of the six rows gets its top line, also those without an athlete.
        draw.line(0, top, w, top);
    }
    draw.line(u, 0, u, h);
    draw.line(z, 0, z, h);
}

int WbHead::rowTop(int row) const
{
    // Row 0 starts at the top and takes the remainder of the division; each further row starts
    // where the one before ends: with h = 703 and r = 100, row 0 spans 0 to 103 and row 1 spans
    // 103 to 203.
    return row == 0 ? 0 : h - headRows * r + row * r;
}

int WbHead::rowBottom(int row) const
{
    return h - (headRows - 1) * r + row * r;
}

// Older rulesets put the discipline last and larger.
void WbHead::printKopf()
{
    WbKopfdaten head;
    const Wertung_t* first = form.wertungen().isEmpty() ? nullptr : form.wertungen().first();
    form.getKopfdaten(head, first);
    static const HeadRow current[] = {DISZIPLIN,  BESTLEISTUNG, VERBAND,     VEREIN,
                                      WETTBEWERB, DATUM_ORT,    VERANSTALTER};
    static const HeadRow older[] = {BESTLEISTUNG, VERBAND,      VEREIN,   WETTBEWERB,
                                    DATUM_ORT,    VERANSTALTER, DISZIPLIN};
    // On the 2008 sheet the discipline heads the list; each row's label follows its kind, not its
    // position.
    const HeadRow* order = form.is2008() ? current : older;
    for (int row = 0; row < headRows; ++row)
        printHeadRow(order[row], row, head);
    draw.thin();
    // The lines under rows 0 and 1 stop at the start-number box; the one under row 2 runs to the
    // right edge, where the box's thick bottom line covers it.
    for (int row = 0; row < headRows - 1; ++row)
        draw.line(0, rowBottom(row), row < 2 ? B : w, rowBottom(row));
    printStartnummer(head);
}

void WbHead::printHeadRow(HeadRow kind, int row, const WbKopfdaten& head)
{
    static const formularEnum_t labels[] = {WB_DISZIPLIN,   WB_BESTLEISTUNG, WB_VERBAND,
                                            WB_VEREIN,      WB_WETTBEWERB,   WB_DATUM_ORT,
                                            WB_VERANSTALTER};
    const int top = rowTop(row);
    const int bottom = rowBottom(row);
    draw.font(8);
    // The labels array is indexed by the row's kind, in the order of HeadRow.
    draw.text(0, c1, top, bottom, WbDraw::right, WbDraw::label(labels[kind]));
    const int left = c1 + draw.mm(1.5);
    // Rows 0 to 2 lie beside the start-number box, so their values end at B.
    const int right = row <= 2 ? B : w;
    const Competition& competition = head.Wettkampf;
    QString value;
    // Club and competition are names that must not be cut off; of the
    // competition's text only the name may be shortened, never the jury
    // mark after it.
    bool name = false;
    int shortenable = 0;
    switch (kind) {
    case DISZIPLIN:
        draw.font(form.is2008() ? 8 : 10);
        // The discipline is printed only when the starter's AK is not zero.
        if (form.starter().AK != 0)
            value = head.Disziplin;
        break;
    case BESTLEISTUNG:
        printBestleistung(top, bottom, head);
        return;
    case VERBAND:
        value = head.Verband;
        break;
    case VEREIN:
        value = head.Verein;
        name = true;
        break;
    case WETTBEWERB:
        value = competition.name;
        name = true;
        // With the name "Cup Kr=2" and the jury mark " Kr=2", only the first three characters may
        // be shortened.
        shortenable = value.size() - head.Gericht.size();
        break;
    case DATUM_ORT:
        // Date and place, separated by " / ", appear when either is known, the date in the
        // system's short format.
        if (competition.date.isValid() || !competition.ort.isEmpty())
            value = QLocale::system().toString(competition.date, QLocale::ShortFormat) +
                    QStringLiteral(" / ") + competition.ort;
        break;
    case VERANSTALTER:
        value = competition.veranstalter;
        break;
    }
    // Every row but the discipline prints its value in 10 points.
    if (kind != DISZIPLIN)
        draw.font(10);
    if (name)
        draw.fittedText(left, right, top, bottom, WbDraw::left, value, shortenable);
    else
        draw.text(left, right, top, bottom, WbDraw::left, value);
}

// The place of the personal best is not printed.
void WbHead::printBestleistung(int top, int bottom, const WbKopfdaten& head)
{
    draw.font(10);
    draw.text(c1, c1 + c2, top, bottom, WbDraw::centre, head.Bestleistung);
    draw.font(8);
    // The label joins the short points label and the label that precedes the date.
    draw.text(c1 + c2, c1 + c2 + c3, top, bottom, WbDraw::right,
              WbDraw::label(WB_PUNKTE_KURZ) + QLatin1Char(' ') + WbDraw::label(WB_AM));
    draw.font(10);
    draw.text(c1 + c2 + c3 + draw.mm(1.5), B, top, bottom, WbDraw::left, head.PbDatum);
}

void WbHead::printStartnummer(const WbKopfdaten& head)
{
    // The box covers rows 0 to 2: h − 4r is the bottom of row 2.
    const int boxBottom = h - 4 * r;
    draw.font(8);
    draw.text(B, w, 0, r, WbDraw::centre, WbDraw::label(WB_STARTNUMMER));
    draw.font(18);
    // The number is centred over the whole box, the label's row included.
    draw.text(B, w, 0, boxBottom, WbDraw::centre, head.Startnummer);
    draw.thick();
    draw.line(B, 0, B, boxBottom);
    draw.line(B, boxBottom, w, boxBottom);
    draw.thin();
}
