#include "widgets/OthersWrites.h"

#include "storage/BusyState.h"
#include "storage/OrvoDB.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

OthersWrites::OthersWrites(QWidget* window, OrvoDB& db, std::function<void()> readAgain)
    : QObject(window), db(db), readAgain(std::move(readAgain))
{
    window->installEventFilter(this);
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        look();
                });
    }
}

void OthersWrites::rowsRead()
{
    seen = db.othersChanges();
}

// A counter that cannot be read (no file open, a statement waiting for a
// lock) tells nothing.
bool OthersWrites::wroteSinceRead()
{
    const qint64 now = db.othersChanges();
    return now != -1 && now != seen;
}

bool OthersWrites::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        look();
    return QObject::eventFilter(watched, event);
}

// The rows are read once control returns to the event loop, not inside
// the event that asked, nor inside a wait for the program's own work (an
// import's writes).
void OthersWrites::look()
{
    if (lookAsked)
        return;
    lookAsked = true;
    QTimer::singleShot(0, this, [this] {
        BusyState::whenIdle(this, [this] {
            lookAsked = false;
            if (wroteSinceRead())
                readAgain();
        });
    });
}
