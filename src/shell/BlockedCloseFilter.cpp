/*
 * Watches the native X events for the window manager's WM_DELETE_WINDOW client message aimed at
 * the given window while a modal window is shown, and calls the callback it was given without
 * consuming the event. The two atoms are interned once, on the first call of atoms(), through a
 * short-lived connection of its own. The constructor triggers that and installs the filter for the
 * whole application. The destructor removes it if the application object still exists, and tests
 * can replace the atoms with useAtoms.
 */
#include "shell/BlockedCloseFilter.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {
xcb_atom_t internedAtom(xcb_connection_t* connection, const char* name)
{
    // With only_if_exists set to 0, the server creates the atom if it lacks one. A failed request
    // gives a null reply, which yields XCB_ATOM_NONE and which std::free accepts.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}
} // namespace

BlockedCloseFilter::BlockedCloseFilter(QWidget* window, std::function<void()> asked)
    : window(window), asked(std::move(asked))
{
    // Asked now rather than amid the events.
    atoms();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

BlockedCloseFilter::~BlockedCloseFilter()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Atoms are the X server's, the same for every connection: a connection of
// its own asks for them, since Qt's own is not in reach.
BlockedCloseFilter::Atoms& BlockedCloseFilter::atoms()
{
    static Atoms named = [] {
        Atoms found;
        // On any other platform both atoms stay 0, which is XCB_ATOM_NONE, and the filter then
        // lets every event through untouched.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return found;
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(connection)) {
            found.protocols = internedAtom(connection, "WM_PROTOCOLS");
            found.deleteWindow = internedAtom(connection, "WM_DELETE_WINDOW");
        }
        xcb_disconnect(connection);
        return found;
    }();
    return named;
}

void BlockedCloseFilter::useAtoms(const Atoms& atoms)
{
    BlockedCloseFilter::atoms() = atoms;
}

bool BlockedCloseFilter::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    const Atoms& named = atoms();
    if (eventType != "xcb_generic_event_t" || named.deleteWindow == XCB_ATOM_NONE || !window ||
        !QGuiApplication::modalWindow())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event sent by another client, as the window manager's close request
    // is; masking it keeps such messages.
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    if (request->format == 32 && request->window == window->internalWinId() &&
        request->type == named.protocols && request->data.data32[0] == named.deleteWindow)
        asked();
    return false;
}
