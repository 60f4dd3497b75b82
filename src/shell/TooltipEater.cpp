/*
 * Swallows tooltip events on the objects it filters while tooltips are off; setTooltip records the
 * choice under "TOOLTIP" and takes it only when that setting already matches or the write
 * succeeds.
 */
#include "shell/TooltipEater.h"

#include "storage/OrvoProps.h"
#include "widgets/MenuBarText.h"

#include <QEvent>

TooltipEater::TooltipEater(QObject* parent) : QObject(parent) {}

bool TooltipEater::setTooltip(bool enable)
{
    // The window following the stored choice at its start writes nothing.
    OrvoProps* props = OrvoProps::instance();
    const bool stored = props->getInt("TOOLTIP", 1) != 0;
    const bool taken =
        stored == enable || OrvoProps::toldIfNotStored(props->setInt("TOOLTIP", enable ? 1 : 0),
                                                       MenuBarText::text(991));
    // A refused write keeps the stored state: with tooltips stored on and enable false, m_enabled
    // stays true and false is returned.
    m_enabled = taken ? enable : stored;
    return taken;
}

bool TooltipEater::eventFilter(QObject* object, QEvent* event)
{
    // Returning true ends delivery, so no tooltip appears.
    if (event->type() == QEvent::ToolTip && !m_enabled) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(object, event);
}
