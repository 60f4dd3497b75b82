/*
 * Draws the calculation block of the legacy score sheet into a rectangle of the given size, split
 * into eight rows and three columns: signatures left of L, the totals between L and M, and the
 * deductions with the mark legend from M to the right edge. The constructor takes the form's first
 * judgement as J and, when it is jury 1's, sums its result with those of the matching jury 2 and 3
 * judgements. printTotals and printAverage read that sum and count. All drawing goes through
 * WbDraw on one painter, so the pen and font one step leaves are in force for the next.
 */
#include "legacy/WbCalculation.h"

#include "legacy/WbDraw.h"
#include "legacy/Wertungsbogen.h"
#include "storage/OrvoHelpers.h"
#include "storage/ReglementDB.h"

#include <QFont>
#include <QPainter>

namespace {

// Row height is the block height divided by this; the last row also takes the remainder of the
// division (see rowBottom).
const int rows = 8;
const int margin = 5;

// The painter keeps the changed font, so every later text is underlined until this is called again
// with false.
void setUnderline(QPainter& painter, bool on)
{
    QFont font = painter.font();
    font.setUnderline(on);
    painter.setFont(font);
}

} // namespace

// With width 1000 and height 160: r = 20, L = 340, M = 780, valueLeft = 920. T holds tactical
// points only under the 2008 rules and is 0 otherwise.
WbCalculation::WbCalculation(Wertungsbogen& form, WbDraw& draw, int width, int height)
    : form(form), draw(draw), w(width), h(height), r(height / rows), L(width * 34 / 100),
      M(L + width * 44 / 100), valueLeft(int(0.92 * width)),
      J(form.wertungen().isEmpty() ? nullptr : form.wertungen().first()),
      T(J && form.is2008() ? Wertungsbogen::taktischePunkte(*J) : 0)
{
    // Only a jury-1 judgement opens a combination; otherwise juries stays 1, and neither sum nor
    // average is printed.
    if (!J || J->Gericht != 1)
        return;
    // Jury 1's own result, the same figure row 4 shows: declared 1250, T 0 and deductions 50 and
    // 30 give 1170.
    juryTotal = form.starter().aufgestellt + T - J->AbzugSchw - J->AbzugAusf;
    // Jury 2 must stand at list position 1 and jury 3 at position 2. A jury-2 result of 1180 makes
    // juryTotal 2350 and juries 2.
    for (int jury = 2; jury <= 3; ++jury) {
        if (const Wertung_t* other = combinedJury(jury - 1, jury)) {
            juryTotal += form.ergebnis(*other);
            ++juries;
        }
    }
}

const Wertung_t* WbCalculation::combinedJury(int position, int jury) const
{
    const QPtrList<Wertung_t*>& list = form.wertungen();
    // A list too short yields null. J must not be null here; both callers check it first.
    if (position >= list.size())
        return nullptr;
    const Wertung_t* w = list.at(position);
    // A judgement of another sheet or competition at that position is never combined.
    return w->Gericht == jury && w->WbID == J->WbID && w->WettID == J->WettID ? w : nullptr;
}

void WbCalculation::print()
{
    draw.thin();
    draw.line(L, 0, L, h);
    draw.line(M, 0, M, h);
    printSignatures();
    printTotals();
    printDeductions();
}

void WbCalculation::printSignatures()
{
    QPainter& painter = draw.painter();
    draw.font(8);
    setUnderline(painter, true);
    draw.text(0, L, 0, r, WbDraw::centre, WbDraw::label(WB_GEPRUEFT_VON));
    draw.thick();
    // The thick rule under row 2 closes the top box, and the signature line sits inside it at 93 %
    // of its height.
    draw.line(0, 3 * r, L, 3 * r);
    draw.thin();
    const int signature = int(0.93 * 3 * r);
    draw.line(int(0.05 * L), signature, int(0.95 * L), signature);
    setUnderline(painter, false);
    const formularEnum_t roles[] = {WB_ANSAGER, WB_SCHREIBER, WB_CHIEF};
    const char* const names[] = {J ? J->Ansager : nullptr, J ? J->Schreiber : nullptr,
                                 J ? J->Obmann : nullptr};
    const int nameLeft = int(0.3 * L);
    // Rows 4 to 6 each hold a role label and a fill-in line from nameLeft. The names come from J,
    // read at most Wertung_t::nameSize bytes.
    for (int i = 0; i < 3; ++i) {
        const int row = 4 + i;
        draw.text(0, L, rowTop(row), rowBottom(row), WbDraw::leftBottom,
                  WbDraw::blankLabel(roles[i]));
        draw.line(nameLeft, rowBottom(row), int(0.95 * L), rowBottom(row));
        // The name stays in its column, clear of the totals.
        if (names[i])
            draw.text(nameLeft, L, rowTop(row), rowBottom(row), WbDraw::leftBottom,
                      fromCString(names[i], Wertung_t::nameSize));
    }
    setUnderline(painter, true);
    draw.text(nameLeft, int(0.95 * L), rowTop(3), rowBottom(3), WbDraw::centre,
              WbDraw::label(WB_UNTERSCHRIFT));
    setUnderline(painter, false);
}

void WbCalculation::columnLabel(int left, int right, int row, const QString& text, bool bold)
{
    draw.font(8, bold);
    draw.text(left, right, rowTop(row), rowBottom(row), WbDraw::left, text);
}

void WbCalculation::columnValue(int row, const QString& text, int points, bool bold, int flags)
{
    draw.font(points, bold);
    draw.text(L, M - margin, rowTop(row), rowBottom(row), flags, text);
}

// Older rulesets add the base points to the figures' points; from 2008 the
// tactical points take their place.
void WbCalculation::printTotals()
{
    WbKopfdaten head;
    form.getKopfdaten(head, nullptr);
    const int declared = form.starter().aufgestellt;
    const bool older = !form.is2008();
    columnLabel(L, M - margin, 0, WbDraw::blankLabel(WB_SCHWIERIGKEITSPUNKTE), true);
    // The header's declared points in hundredths; row 0 stays empty unless they read as a positive
    // number.
    const int read = stringToPunkte(head.aufgestellt);
    if (read > 0)
        columnValue(0,
                    WbDraw::fixed(read / 100.0 - ReglementDB::Grundpunktzahl(form.reglement()), 2),
                    10, true, WbDraw::right);
    columnLabel(L, M - margin, 1,
                older ? QStringLiteral(" + Grundpunktzahl:")
                      : WbDraw::blankLabel(WB_TAKTISCHE_PUNKTE),
                false);
    if (older)
        columnValue(1, WbDraw::fixed(200, 2), 10, false, WbDraw::right);
    else if (J)
        columnValue(1, punkteToString(T), 10, false, WbDraw::right);
    columnLabel(L, M - margin, 2, WbDraw::blankLabel(WB_GESAMTPUNKTE), true);
    // Under older rules the total is the header's text unchanged; from 2008 it is the starter's
    // declared points plus T.
    if (older)
        columnValue(2, head.aufgestellt, 10, true, WbDraw::right);
    else if (J)
        columnValue(2, punkteToString(declared + T), 10, true, WbDraw::right);
    columnLabel(L, M - margin, 3, QStringLiteral("  - ") + WbDraw::label(WB_GESAMTABZUG), false);
    columnLabel(L, M - margin, 4, WbDraw::blankLabel(WB_ERGEBNIS), true);
    if (J) {
        columnValue(3, punkteToString(J->AbzugAusf + J->AbzugSchw), 10, false, WbDraw::right);
        columnValue(4, punkteToString(declared + T - J->AbzugSchw - J->AbzugAusf), 10, true,
                    WbDraw::right);
    }
    columnLabel(L, M - margin, 5, WbDraw::blankLabel(WB_ERGEBNIS_JURY2), false);
    columnLabel(L, M - margin, 6, WbDraw::blankLabel(WB_ERGEBNIS_JURY3), false);
    // The jury 2 and 3 results go to rows 5 and 6, and only when J is jury 1's.
    for (int jury = 2; J && J->Gericht == 1 && jury <= 3; ++jury) {
        if (const Wertung_t* other = combinedJury(jury - 1, jury))
            columnValue(jury + 3, punkteToString(form.ergebnis(*other)), 8, false, WbDraw::right);
    }
    columnLabel(L, M - margin, 7, WbDraw::blankLabel(WB_JURY_SUMME), true);
    // The sum stays one row high rather than filling the stretched last row.
    if (juries > 1) {
        draw.font(8);
        draw.text(L, M - margin, rowTop(7), rowTop(7) + r, WbDraw::right,
                  punkteToString(juryTotal));
    }
    // Thick rules fall above row 3, before the deduction, and above row 5, before the other
    // juries.
    for (int row = 1; row < rows; ++row) {
        if (row == 3 || row == 5)
            draw.thick();
        else
            draw.thin();
        draw.line(L, row * r, M, row * r);
    }
    draw.thin();
}

void WbCalculation::printDeductions()
{
    columnLabel(M, w, 0, WbDraw::blankLabel(WB_ABZUG_SCHWIERIGKEIT), false);
    if (J) {
        draw.text(valueLeft, w - margin, rowTop(0), rowBottom(0), WbDraw::right,
                  punkteToString(J->AbzugSchw));
    } else {
        draw.thick();
        draw.line(valueLeft, r, w, r);
        draw.thin();
    }
    printLegend();
    columnLabel(M, w, 5, WbDraw::blankLabel(WB_ABZUG_AUSFUEHRUNG), false);
    if (J) {
        draw.text(valueLeft, w - margin, rowTop(5), rowBottom(5), WbDraw::right,
                  punkteToString(J->AbzugAusf));
    } else {
        // Without a judgement the lines below are drawn thick, as fill-in lines.
        draw.thick();
        draw.line(valueLeft, 6 * r, w, 6 * r);
    }
    columnLabel(M, w, 6, WbDraw::blankLabel(WB_GESAMTABZUG), true);
    if (J)
        draw.text(valueLeft, w - margin, rowTop(6), rowBottom(6), WbDraw::right,
                  punkteToString(J->AbzugSchw + J->AbzugAusf));
    // This is drawn in whichever pen is current: thin with a judgement, thick without.
    draw.line(M, 7 * r, w, 7 * r);
    draw.thin();
    printAverage();
}

void WbCalculation::printLegend()
{
    // The texts, the mark fields and the factors in hundredths are matched by index, so 20 to 200
    // stand for the legend's 0,2 to 2,0.
    static const char* const legend[] = {"X x 0,2 =", "~ x 0,5 =", "| x 1,0 =", "O x 2,0 ="};
    static quint8 UebungsWertung::*const marks[] = {&UebungsWertung::X, &UebungsWertung::W,
                                                    &UebungsWertung::S, &UebungsWertung::O};
    static const int factors[] = {20, 50, 100, 200};
    // With width 1000 and M 780: s = 73, the count cell runs from 794 to 838, and the points cell
    // from 936 to the edge.
    const int s = (w - M) / 3;
    const int countLeft = M + int(0.2 * s);
    const int countRight = M + int(0.8 * s);
    const int pointsLeft = w - int(0.8 * (w - 0.92 * w));
    draw.font(8);
    for (int i = 0; i < 4; ++i) {
        const int row = 1 + i;
        draw.text(M, w, rowTop(row), rowBottom(row), WbDraw::centre, QLatin1String(legend[i]));
        if (!J) {
            draw.line(countLeft, rowBottom(row), countRight, rowBottom(row));
            draw.line(pointsLeft, rowBottom(row), w, rowBottom(row));
            continue;
        }
        // Three marks of the first kind show 3 and 60 hundredths.
        const int total = Wertungsbogen::fehlerSumme(*J, marks[i]);
        draw.text(countLeft, countRight, rowTop(row), rowBottom(row), WbDraw::centre,
                  QString::number(total));
        draw.text(pointsLeft, w, rowTop(row), rowBottom(row), WbDraw::centre,
                  punkteToString(total * factors[i]));
    }
}

// The average rounds to the nearest hundredth, a half up for two juries. It
// is centred in the room between its label and "Punkte", a blank off each,
// and drawn smaller when it does not fit, so that neither covers it.
void WbCalculation::printAverage()
{
    const QString divisor = WbDraw::blankLabel(WB_TEILER);
    const QString unit = WbDraw::label(WB_PUNKTE) + QLatin1Char(' ');
    columnLabel(M, w, 7, divisor, true);
    const int gap = draw.mmX(0.5);
    // Both widths are taken while columnLabel's 8-point bold font is set, the font the label and
    // unit are drawn in, so this must come before the switch to 10 points.
    const int roomLeft = M + draw.width(divisor) + gap;
    const int roomRight = w - draw.width(unit) - gap;
    if (juries > 1) {
        draw.font(10, true);
        draw.text(roomLeft, roomRight, rowTop(7), rowBottom(7), WbDraw::centre,
                  punkteToString((juryTotal + 1) / juries));
    }
    draw.font(8, true);
    draw.text(M, w, rowTop(7), rowBottom(7), WbDraw::right, unit);
}
