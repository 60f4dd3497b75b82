/*
 * Right-clicks a widget through a synthetic context menu event and answers the menu from a queued
 * call. That call finds the open popup and runs the caller's hook. It then marks the action whose
 * data equals entry and presses Return, or Escape for 0.
 */
#include "support/ContextMenuPick.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

bool ContextMenuPick::pick(QWidget* widget, int entry, const std::function<void()>& whileOpen)
{
    bool shown = false;
    // Queued so it runs inside the menu's own event loop; if no menu opened, it runs at
    // processEvents, finds no popup and leaves shown false.
    QMetaObject::invokeMethod(
        widget,
        [&shown, entry, whileOpen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            shown = true;
            if (whileOpen)
                whileOpen();
            for (QAction* action : menu->actions()) {
                if (action->data().toInt() == entry)
                    menu->setActiveAction(action);
            }
            QTest::keyClick(menu, entry ? Qt::Key_Return : Qt::Key_Escape);
        },
        Qt::QueuedConnection);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            widget->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(widget, &event);
    QCoreApplication::processEvents();
    return shown;
}
