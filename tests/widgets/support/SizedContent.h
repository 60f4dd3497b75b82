#pragma once

#include <QSize>
#include <QWidget>

// A part of a window that asks for a size of its own.
class SizedContent : public QWidget
{
public:
    explicit SizedContent(const QSize& wanted) : wanted(wanted) {}
    QSize sizeHint() const override { return wanted; }

private:
    const QSize wanted;
};
