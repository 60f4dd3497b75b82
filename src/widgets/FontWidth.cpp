/*
 * Each helper is a child of its widget and filters that widget's events, applying the measure at
 * creation and again on every font change, as a fixed or a maximum width.
 */
#include "widgets/FontWidth.h"

#include <QEvent>
#include <QWidget>

FontWidth::FontWidth(QWidget* widget, const Measure& measure, bool fixed)
    : QObject(widget), measure(measure), fixed(fixed)
{
    widget->installEventFilter(this);
    apply(widget);
}

void FontWidth::fix(QWidget* widget, const Measure& measure)
{
    // The widget owns the helper as its parent; nothing else keeps the pointer.
    new FontWidth(widget, measure, true);
}

void FontWidth::limit(QWidget* widget, const Measure& measure)
{
    new FontWidth(widget, measure, false);
}

void FontWidth::apply(QWidget* widget) const
{
    const int width = measure(widget->fontMetrics());
    if (fixed)
        widget->setFixedWidth(width);
    else
        widget->setMaximumWidth(width);
}

bool FontWidth::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FontChange && watched == parent())
        apply(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}
