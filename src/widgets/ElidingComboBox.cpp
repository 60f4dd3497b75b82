#include "widgets/ElidingComboBox.h"

#include "storage/OrvoHelpers.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTextDocument>

namespace {
// The width the box asks for, in characters 'X', whatever its entries.
constexpr int shownCharacters = 20;
// A line edit keeps this room beside its text, within its contents.
constexpr int editLineMargin = 2;
// The room between an item's icon and its text.
constexpr int iconSpacing = 4;
} // namespace

ElidingComboBox::ElidingComboBox(QWidget* parent) : OrvoComboBox(parent, nullptr)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(shownCharacters);
}

// A name comes from outside: the tool tip shows it as written, in a
// paragraph so that Qt takes the tool tip for rich text whatever the name
// holds. It is taken when asked for, since entries are also chosen with
// signals blocked.
void ElidingComboBox::showWholeInToolTip()
{
    const QString text = currentText();
    setToolTip(text.isEmpty() ? QString() : QStringLiteral("<p>%1</p>").arg(asRichText(text)));
}

void ElidingComboBox::showPopup()
{
    QAbstractItemView* list = view();
    int widest = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        widest += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(widest);
    OrvoComboBox::showPopup();
}

// The edit line is made whenever the box becomes editable; it is watched
// from its start on.
bool ElidingComboBox::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        showWholeInToolTip();
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    return OrvoComboBox::event(event);
}

bool ElidingComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == lineEdit() && paintEditLine())
        return true;
    return OrvoComboBox::eventFilter(watched, event);
}

void ElidingComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (!option.currentIcon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + iconSpacing);
    // The style draws the label one pixel inside the field on either side.
    option.currentText =
        fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - 2);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool ElidingComboBox::paintEditLine()
{
    QLineEdit* line = lineEdit();
    QStyleOptionFrame panel;
    panel.initFrom(line);
    panel.rect = line->rect();
    panel.lineWidth = 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    QRect text = line->style()->subElementRect(QStyle::SE_LineEditContents, &panel, line);
    text = text.marginsRemoved(line->textMargins()).adjusted(editLineMargin, 0, -editLineMargin, 0);
    const QFontMetrics metrics = line->fontMetrics();
    if (hasFocus() || metrics.horizontalAdvance(line->text()) <= text.width())
        return false;
    QPainter painter(line);
    line->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, line);
    painter.setPen(line->palette().color(QPalette::Text));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(line->text(), Qt::ElideRight, text.width()));
    return true;
}
