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

    bool fits(const QRect& cell, int flags, const QString& text) const;

    QPainter& p;
    QPen thinPen;
    QPen thickPen;
};
