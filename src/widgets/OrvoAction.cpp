/*
 * Menu actions that keep a menu ordered by an integer key stored in data(). Every constructor ends
 * in insertAndConnect(), which stores the key, connects the slot and sets the shortcut if given,
 * then inserts the action before the entry that entryBefore() picks. insertMenu() places sub-menus
 * by the same rule, so actions and sub-menus share one order.
 */
#include "widgets/OrvoAction.h"

#include <QIcon>
#include <QMenu>

OrvoAction::OrvoAction(QMenu* menu, const QString& text, int key) : QAction(text, menu)
{
    insertAndConnect(menu, nullptr, nullptr, QKeySequence(), key);
}

OrvoAction::OrvoAction(QMenu* menu, const QString& text, QObject* receiver, const char* slot,
                       const QKeySequence& shortcut, int key)
    : QAction(text, menu)
{
    insertAndConnect(menu, receiver, slot, shortcut, key);
}

OrvoAction::OrvoAction(QMenu* menu, const QIcon& icon, const QString& text, QObject* receiver,
                       const char* slot, const QKeySequence& shortcut, int key)
    : QAction(icon, text, menu)
{
    insertAndConnect(menu, receiver, slot, shortcut, key);
}

OrvoAction::OrvoAction(QMenu* menu, int key) : QAction(menu)
{
    insertAndConnect(menu, nullptr, nullptr, QKeySequence(), key);
}

OrvoAction::~OrvoAction() = default;

void OrvoAction::insertAndConnect(QMenu* menu, QObject* receiver, const char* slot,
                                  const QKeySequence& shortcut, int key)
{
    setData(key);
    if (receiver && slot)
        connect(this, SIGNAL(triggered(bool)), receiver, slot);
    if (!shortcut.isEmpty())
        setShortcut(shortcut);
    if (menu)
        menu->insertAction(entryBefore(menu, key), this);
}

QAction* OrvoAction::insertMenu(QMenu* menu, QMenu* subMenu, int key)
{
    // A null entry appends the sub-menu at the end.
    QAction* menuAction = menu->insertMenu(entryBefore(menu, key), subMenu);
    menuAction->setData(key);
    return menuAction;
}

// Scans the entries in menu order for the first keyed entry whose key is at least this key. With
// keys 1, 10 and 16, key 12 goes before 16, and an equal key 10 before the existing 10. Null when
// none is found, so the entry is appended.
QAction* OrvoAction::entryBefore(QMenu* menu, int key)
{
    const QList<QAction*> entries = menu->actions();
    for (QAction* entry : entries) {
        if (entry->data().isValid() && entry->data().toInt() >= key)
            return entry;
    }
    return nullptr;
}
