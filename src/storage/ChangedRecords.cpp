#include "storage/ChangedRecords.h"

#include "storage/BusyState.h"
#include "storage/OrvoDB.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <utility>

int ChangedRecords::batches = 0;

// The one look at another program's writes for every follower: any of the
// occasions makes all followers look, so that an editor's tables follow as
// the main window's listings do when either window is activated.
class ChangedRecords::Look : public QObject
{
public:
    // Null without an application, which no window follows in.
    static Look* of()
    {
        static QPointer<Look> look;
        if (!look && QCoreApplication::instance())
            look = new Look(QCoreApplication::instance());
        return look;
    }

    void enlist(ChangedRecords* follower)
    {
        followers.append(follower);
        if (auto* widget = qobject_cast<QWidget*>(follower->owner))
            widget->installEventFilter(this);
    }

    void leave(ChangedRecords* follower) { followers.removeAll(follower); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
            ask();
        return QObject::eventFilter(watched, event);
    }

private:
    explicit Look(QObject* application) : QObject(application)
    {
        if (auto* gui = qobject_cast<QGuiApplication*>(application)) {
            connect(gui, &QGuiApplication::applicationStateChanged, this,
                    [this](Qt::ApplicationState state) {
                        if (state == Qt::ApplicationActive)
                            ask();
                    });
        }
    }

    void ask()
    {
        if (asked)
            return;
        asked = true;
        BusyState::soonWhenIdle(this, [this] {
            asked = false;
            lookNow();
        });
    }

    // A follower's read may ask the user (its chosen record gone) and let
    // others end meanwhile.
    void lookNow()
    {
        const QVector<ChangedRecords*> looking = followers;
        for (ChangedRecords* follower : looking) {
            if (followers.contains(follower) && follower->isShown() && follower->othersWrote())
                follower->readAll();
        }
    }

    QVector<ChangedRecords*> followers;
    bool asked = false;
};

ChangedRecords::ChangedRecords(QObject* owner, std::function<void()> take)
    : owner(owner), take(std::move(take))
{
}

ChangedRecords::ChangedRecords(QObject* owner, std::function<void()> take, OrvoDB& db,
                               std::function<void()> readAll)
    : owner(owner), take(std::move(take)), db(&db), readAll(std::move(readAll))
{
    if (Look* look = Look::of())
        look->enlist(this);
}

ChangedRecords::~ChangedRecords()
{
    if (Look* look = db ? Look::of() : nullptr)
        look->leave(this);
}

// A take that ran early (the window used its rows) leaves the one asked for
// to find nothing, or what came since.
void ChangedRecords::add(int id)
{
    if (!waiting.contains(id)) {
        waiting.insert(id);
        ids.append(id);
    }
    if (takeAsked)
        return;
    takeAsked = true;
    BusyState::soonWhenIdle(owner, [this] {
        takeAsked = false;
        if (!ids.isEmpty())
            takeOrReadAll();
    });
}

// Rows read one by one after another program wrote would miss what it
// wrote: all are read again instead.
void ChangedRecords::takeOrReadAll()
{
    if (othersWrote()) {
        clear();
        readAll();
        return;
    }
    take();
}

QVector<int> ChangedRecords::takeAll()
{
    if (!ids.isEmpty())
        ++batches;
    waiting.clear();
    return std::exchange(ids, {});
}

void ChangedRecords::clear()
{
    waiting.clear();
    ids.clear();
}

void ChangedRecords::rowsRead()
{
    if (db)
        seen = db->othersChanges();
}

bool ChangedRecords::othersWrote()
{
    if (!db)
        return false;
    const qint64 now = db->othersChanges();
    return now != -1 && now != seen;
}

bool ChangedRecords::isShown() const
{
    const auto* widget = qobject_cast<const QWidget*>(owner);
    return !widget || widget->isVisible();
}
