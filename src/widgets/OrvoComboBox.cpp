/*
 * Combo box with predictive text switched off, whose minimum width grows to fit its longest entry
 * as measured in characters.
 */
#include "widgets/OrvoComboBox.h"

#include <QFontMetrics>

namespace {
// Room for the drop-down arrow and the frame beside the text.
constexpr int arrowRoom = 18;
} // namespace

OrvoComboBox::OrvoComboBox(QWidget* parent, const char* name) : QComboBox(parent)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    setInputMethodHints(Qt::ImhNoPredictiveText);
}

OrvoComboBox::OrvoComboBox(bool editable, QWidget* parent, const char* name)
    : OrvoComboBox(parent, name)
{
    setEditable(editable);
}

void OrvoComboBox::insertStringList(const QStringList& list)
{
    // Counts characters, not pixels; recalcMinSize() turns the count into a width.
    int longest = 0;
    for (const QString& text : list)
        longest = qMax(longest, text.size());
    addItems(list);
    recalcMinSize(longest);
}

void OrvoComboBox::recalcMinSize(int n)
{
    // Ten characters with an 'x' 7 pixels wide give 10 * 7 + 18 = 88. Wider letters in a
    // proportional font can still be cut.
    const int width = n * fontMetrics().horizontalAdvance(QLatin1Char('x')) + arrowRoom;
    if (minimumWidth() < width)
        setMinimumWidth(width);
}
