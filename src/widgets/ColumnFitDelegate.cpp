/*
 * Caches text sizes between beginMeasuring and endMeasuring, which also empties the cache, and
 * otherwise passes every size request to the styled delegate.
 */
#include "widgets/ColumnFitDelegate.h"

ColumnFitDelegate::ColumnFitDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void ColumnFitDelegate::beginMeasuring()
{
    measuring = true;
}

void ColumnFitDelegate::endMeasuring()
{
    measuring = false;
    checkableSizes.clear();
    plainSizes.clear();
}

// The size of a text that does not wrap depends only on the text, the font
// and whether a check box stands beside it.
bool ColumnFitDelegate::isPlainText(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    return !option.features.testFlag(QStyleOptionViewItem::WrapText) &&
           !index.data(Qt::DecorationRole).isValid() && !index.data(Qt::FontRole).isValid() &&
           !index.data(Qt::SizeHintRole).isValid();
}

QSize ColumnFitDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    if (!measuring || !isPlainText(option, index))
        return QStyledItemDelegate::sizeHint(option, index);
    // Sizes measured in another font would be wrong, so a font change empties both caches.
    if (option.font != measuredFont) {
        checkableSizes.clear();
        plainSizes.clear();
        measuredFont = option.font;
    }
    // A check box adds width, so the same text is kept apart with and without one.
    QHash<QString, QSize>& sizes =
        index.data(Qt::CheckStateRole).isValid() ? checkableSizes : plainSizes;
    const QString text = index.data(Qt::DisplayRole).toString();
    // Example: 500 rows holding three club names lay out three texts, not 500.
    auto known = sizes.constFind(text);
    if (known != sizes.constEnd())
        return *known;
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    sizes.insert(text, size);
    return size;
}
