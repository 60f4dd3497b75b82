#pragma once

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

// Measures cells as the styled delegate does. While a column fit runs, it
// measures each plain text only once: a listing repeats the same club, year
// or discipline in many rows, and laying the text out is most of what
// fitting the columns costs. Cells with a picture, a font or a size of their
// own are measured each time.
class ColumnFitDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ColumnFitDelegate(QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // From here until endMeasuring the sizes of plain texts are remembered.
    void beginMeasuring();
    void endMeasuring();

private:
    bool isPlainText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    bool measuring = false;
    // The font the remembered sizes were measured in.
    mutable QFont measuredFont;
    // By text: cells with a check box and cells without one.
    mutable QHash<QString, QSize> checkableSizes;
    mutable QHash<QString, QSize> plainSizes;
};
