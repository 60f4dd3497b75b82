#pragma once

#include "registration/WertungsbogenLabels.h"

#include <QPen>
#include <QString>

class QPainter;

// The drawing conventions of the legacy sheet's blocks on one painter:
// lengths in millimetres of the device, cells given by their first and
// past-the-end pixel, texts clipped at their cell, a thin pen and a thick
// one of twice its width.
class WbDraw
{
public:
    // Places of a text in its cell.
    static constexpr int centre = Qt::AlignCenter;
    static constexpr int left = Qt::AlignLeft | Qt::AlignVCenter;
    static constexpr int right = Qt::AlignRight | Qt::AlignVCenter;
    static constexpr int rightTop = Qt::AlignRight | Qt::AlignTop;
    static constexpr int leftTop = Qt::AlignLeft | Qt::AlignTop;
    static constexpr int leftBottom = Qt::AlignLeft | Qt::AlignBottom;

    // The pen in force is the thin one.
    explicit WbDraw(QPainter& painter);

    // The page's thin pen: 0.2 mm of the horizontal resolution, at least a
    // pixel.
    static void setPagePen(QPainter& painter);

    QPainter& painter() const { return p; }
    // Millimetres in pixels of the vertical, or the horizontal, resolution.
    int mm(double millimetres) const;
    int mmX(double millimetres) const;

    void thin();
    void thick();
    void line(int x1, int y1, int x2, int y2);
    void font(int points, bool bold = false);
    // The text in the cell [left, right) x [top, bottom), up to maxShrink
    // points smaller when it does not fit.
    void text(int left, int right, int top, int bottom, int flags, const QString& text);
    // A name that must not be cut off: drawn up to maxShrink points smaller
    // as any text; when it still does not fit, its first shortenable characters are shortened
    // with an ellipsis, and the rest (the whole name, or a mark that tells
    // it from its neighbours) is never shortened but drawn smaller still, as
    // far as it stays legible.
    void fittedText(int left, int right, int top, int bottom, int flags, const QString& text,
                    int shortenable);
    bool fits(const QString& text, int width) const;
    // The text's width in the painter's font.
    int width(const QString& text) const;

    // The number with a fixed count of decimals and the decimal separator of
    // the settings.
    static QString fixed(double value, int decimals);
    // A form label, and the same with the blank that sets it off the line.
    static QString label(formularEnum_t index);
    static QString blankLabel(formularEnum_t index);

private:
    static const int maxShrink = 3;
    static const int smallestPoints = 4;

    // The font stepped down a point at a time, not below the smallest size,
    // until the text fits its cell.
    QFont shrunk(QFont font, const QRect& cell, int flags, const QString& text, int smallest) const;
    QFont usualShrink(const QRect& cell, int flags, const QString& text) const;
    void drawClipped(const QRect& cell, int flags, const QString& text, const QFont& font);
    bool fits(const QFont& font, const QRect& cell, int flags, const QString& text) const;
    QString elided(const QFont& font, const QString& text, int shortenable, int width) const;

    QPainter& p;
    QPen thinPen;
    QPen thickPen;
};
