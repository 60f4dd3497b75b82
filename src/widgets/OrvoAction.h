#pragma once

#include <QAction>
#include <QKeySequence>

class QIcon;
class QMenu;

// A menu entry that carries its menu order key in data() and places itself
// before the first keyed entry whose key is at least its own, so a menu keeps
// one order whichever code adds its entries and in whichever sequence.
// Entries without a key (plain separators, foreign actions) are passed over.
class OrvoAction : public QAction
{
    Q_OBJECT

public:
    OrvoAction(QMenu* menu, const QString& text, int key);
    OrvoAction(QMenu* menu, const QString& text, QObject* receiver, const char* slot,
               const QKeySequence& shortcut, int key);
    OrvoAction(QMenu* menu, const QIcon& icon, const QString& text, QObject* receiver,
               const char* slot, const QKeySequence& shortcut, int key);
    OrvoAction(QMenu* menu, int key);
    ~OrvoAction() override;

    // The step every constructor ends with: key, connection, shortcut, place.
    void insertAndConnect(QMenu* menu, QObject* receiver, const char* slot,
                          const QKeySequence& shortcut, int key);

    // Puts the sub-menu into the menu at the place of the key; returns the
    // sub-menu's menu action, which then holds the key.
    static QAction* insertMenu(QMenu* menu, QMenu* subMenu, int key);

private:
    // The keyed entry the key has to stand before, null to append.
    static QAction* entryBefore(QMenu* menu, int key);
};
