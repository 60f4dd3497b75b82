#include "shell/TooltipEater.h"

#include "storage/OrvoProps.h"
#include "widgets/MenuBarText.h"

#include <QEvent>

TooltipEater::TooltipEater(QObject* parent) : QObject(parent) {}

void TooltipEater::setTooltip(bool enable)
{
    m_enabled = enable;
    // The window following the stored choice at its start writes nothing.
    OrvoProps* props = OrvoProps::instance();
    if ((props->getInt("TOOLTIP", 1) != 0) != enable)
        OrvoProps::toldIfNotStored(props->setInt("TOOLTIP", enable ? 1 : 0),
                                   MenuBarText::text(991));
}

bool TooltipEater::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !m_enabled) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(object, event);
}
