#include "storage/MessageBoxFit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QWindow>

namespace {
// The border of a window manager's frame beside and below a window.
constexpr int frameBorder = 4;
} // namespace

MessageBoxFit::MessageBoxFit(QMessageBox* box) : QObject(box), box(box) {}

void MessageBoxFit::install(QMessageBox* box)
{
    if (!box->findChild<MessageBoxFit*>(QString(), Qt::FindDirectChildrenOnly))
        box->installEventFilter(new MessageBoxFit(box));
}

bool MessageBoxFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box && event->type() == QEvent::Show && !area)
        fit();
    else if (watched == box && event->type() == QEvent::Resize && box->isVisible())
        keepInside();
    return QObject::eventFilter(watched, event);
}

// A box grows downwards when its details are shown: it moves up as far as
// its bottom would leave the screen.
void MessageBoxFit::keepInside()
{
    const int below = box->frameGeometry().bottom() - box->screen()->availableGeometry().bottom();
    if (below > 0)
        box->move(box->x(), qMax(box->screen()->availableGeometry().top(), box->y() - below));
}

// Once shown, a box sizes itself to its content at every layout request.
void MessageBoxFit::resize()
{
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(box, &request);
}

void MessageBoxFit::fit()
{
    resize();
    // Qt's name of the label that shows the box's text.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const int excess = box->height() + detailsHeight() - roomHeight();
    if (!label || excess <= 0)
        return;
    scrollText(label, qMax(label->height() - excess, label->fontMetrics().lineSpacing()));
    resize();
}

int MessageBoxFit::roomHeight() const
{
    const QWindow* handle = box->windowHandle();
    QMargins frame = handle ? handle->frameMargins() : QMargins();
    // Until the window manager has framed the box: a title bar and a thin
    // border.
    if (frame.isNull()) {
        const int title = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
        frame = QMargins(0, title + frameBorder, 0, frameBorder);
    }
    return box->screen()->availableGeometry().height() - frame.top() - frame.bottom();
}

int MessageBoxFit::detailsHeight() const
{
    const QTextEdit* details = box->findChild<QTextEdit*>();
    if (box->detailedText().isEmpty() || !details || details->isVisible())
        return 0;
    const auto* grid = qobject_cast<const QGridLayout*>(box->layout());
    const int spacing = grid ? qMax(0, grid->verticalSpacing()) : 0;
    return details->parentWidget()->sizeHint().height() + spacing;
}

// The label keeps its place in the box's grid and its width, now beside a
// scroll bar.
void MessageBoxFit::scrollText(QLabel* label, int height)
{
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    const int index = grid ? grid->indexOf(label) : -1;
    if (index < 0)
        return;
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    delete grid->takeAt(index);
    area = new QScrollArea(box);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setMinimumSize(label->width() + area->verticalScrollBar()->sizeHint().width(), height);
    area->setWidget(label);
    grid->addWidget(area, row, column, rows, columns);
    area->show();
}
