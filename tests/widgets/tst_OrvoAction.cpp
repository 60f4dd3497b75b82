/*
 * Tests OrvoAction, which places a new action in a QMenu by an integer key kept in the action's
 * data. Each keyed entry goes before the first keyed action whose key is not smaller than its own,
 * and is appended when there is none. A new entry with a key already present therefore lands
 * before the older one. Actions without data are passed over when the place is sought. insertMenu
 * places a submenu's menuAction by the same rule, and the constructors take a receiver, slot,
 * shortcut and icon only when given.
 */
#include "widgets/OrvoAction.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// Maps each action of the menu to its data as an int, or to -1 when it has no data (plain actions
// and separators), so the tests can compare the order of keys.
QList<int> keysOf(const QMenu& menu)
{
    QList<int> keys;
    for (const QAction* action : menu.actions())
        keys << (action->data().isValid() ? action->data().toInt() : -1);
    return keys;
}

} // namespace

class TestOrvoAction : public QObject
{
    Q_OBJECT

private slots:
    void entriesStandInTheOrderOfTheirKeys()
    {
        QMenu menu;
        new OrvoAction(&menu, "five", 5);
        new OrvoAction(&menu, "one", 1);
        new OrvoAction(&menu, "three", 3);
        QCOMPARE(keysOf(menu), QList<int>({1, 3, 5}));

        // Key 3 is already present, so the new entry goes before the first key not below 3: index
        // 1, which pushes the older "three" to index 2.
        auto* later = new OrvoAction(&menu, "second three", 3);
        QCOMPARE(menu.actions().indexOf(later), 1);
        QCOMPARE(menu.actions().at(2)->text(), QString("three"));
    }

    void entriesWithoutKeyArePassedOverAndAMenuOfThemAppends()
    {
        QMenu menu;
        menu.addAction("foreign");
        menu.addSeparator();
        new OrvoAction(&menu, "keyed", 0);
        // With no keyed action present, key 0 is appended behind the foreign action and the
        // separator.
        QCOMPARE(keysOf(menu), QList<int>({-1, -1, 0}));

        menu.addAction("foreign at the end");
        // No keyed action has a key of 7 or more, so the entry is appended after the trailing
        // unkeyed action and becomes the last one.
        new OrvoAction(&menu, "before the end", 7);
        QCOMPARE(menu.actions().last()->text(), QString("before the end"));
    }

    void subMenuTakesThePlaceOfItsKeyAndCarriesIt()
    {
        QMenu menu;
        new OrvoAction(&menu, "quit", 99);
        new OrvoAction(&menu, "open", 12);
        QMenu sub("Neu");
        // Key 1 is below 12, so the submenu's action goes first, and it carries 1 in its data as
        // keysOf shows.
        QAction* menuAction = OrvoAction::insertMenu(&menu, &sub, 1);
        QCOMPARE(menuAction, sub.menuAction());
        QCOMPARE(menu.actions().first(), menuAction);
        QCOMPARE(keysOf(menu), QList<int>({1, 12, 99}));
    }

    void receiverShortcutAndIconAreTakenOnlyWhenGiven()
    {
        QMenu menu;
        QAction target(nullptr);
        QSignalSpy spy(&target, &QAction::triggered);

        // Triggering this action fires the target's trigger slot, which the spy counts as
        // QAction::triggered.
        auto* connected = new OrvoAction(&menu, QIcon(), "go", &target, SLOT(trigger()),
                                         QKeySequence("Ctrl+G"), 2);
        // A null slot makes no connection, so triggering it leaves the spy at zero, and an empty
        // key sequence leaves the shortcut empty.
        auto* withoutSlot = new OrvoAction(&menu, "no slot", &target, nullptr, QKeySequence(), 3);
        // The constructor with only a key gives an action without text, parented to the menu.
        auto* withoutText = new OrvoAction(&menu, 4);

        withoutSlot->trigger();
        QCOMPARE(spy.count(), 0);
        connected->trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(connected->shortcut(), QKeySequence("Ctrl+G"));
        QVERIFY(withoutSlot->shortcut().isEmpty());
        QVERIFY(withoutText->text().isEmpty());
        QCOMPARE(withoutText->parent(), &menu);
    }
};

QTEST_MAIN(TestOrvoAction)
#include "tst_OrvoAction.moc"
