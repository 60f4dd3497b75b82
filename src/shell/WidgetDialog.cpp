#include "shell/WidgetDialog.h"

#include "widgets/OrvoTouchArea.h"
#include "widgets/WindowPlacement.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WidgetDialog::WidgetDialog(QWidget* content, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // The touch area puts itself into a layout of its own parent, so it gets
    // a frame of its own here.
    auto* frame = new QWidget(this);
    auto* area = new OrvoTouchArea(frame);
    auto* inner = new QWidget;
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->addWidget(content);
    area->setWidget(inner);
    // Room for the whole content, so that no scroll bar covers a part of it.
    frame->setMinimumSize(area->sizeHint().boundedTo(WindowPlacement::room(this) * 0.9));
    layout->addWidget(frame);

    auto* row = new QHBoxLayout;
    row->addStretch(10);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(ok);
    row->addStretch(10);
    layout->addLayout(row);
}
