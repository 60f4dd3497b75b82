#pragma once

#include <QObject>

#include <functional>

class QFontMetrics;
class QWidget;

// Keeps a widget's width at a measure of its own font, also after the font
// has changed: a width fixed in pixels would cut the texts of a larger font.
class FontWidth : public QObject
{
    Q_OBJECT

public:
    using Measure = std::function<int(const QFontMetrics&)>;

    // The widget is exactly as wide as the measure.
    static void fix(QWidget* widget, const Measure& measure);
    // The widget is at most as wide as the measure.
    static void limit(QWidget* widget, const Measure& measure);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FontWidth(QWidget* widget, const Measure& measure, bool fixed);
    void apply(QWidget* widget) const;

    Measure measure;
    bool fixed;
};
