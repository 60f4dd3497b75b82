#pragma once

#include <QObject>

// Suppresses every tool tip of the application while tool tips are switched
// off; the choice is kept in the settings as "TOOLTIP".
class TooltipEater : public QObject
{
    Q_OBJECT

public:
    explicit TooltipEater(QObject* parent = nullptr);

    bool eventFilter(QObject* object, QEvent* event) override;

public slots:
    // False when the settings refused the choice (the user is told): the
    // stored one holds on.
    bool setTooltip(bool enable);

private:
    bool m_enabled = false;
};
