/*
 * Talks to the X server over its own XCB connection to the default display, keeping the first
 * screen's root, black pixel and visual for the covering window. Each call that changes the server
 * ends with sync, a round trip, so it returns only after the server has handled the request.
 * Replies are freed through Owned. Geometry queries climb the window tree to the root's child, the
 * frame under a reparenting window manager, and translate corners into root coordinates.
 */
#include "support/OtherXClient.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// XCB replies are allocated with malloc and belong to the caller, so free releases them; a failed
// request gives a null reply and an empty pointer.
template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> Owned<Reply> owned(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}
} // namespace

OtherXClient::OtherXClient() : connection(xcb_connect(nullptr, nullptr))
{
    // Without a connection root, blackPixel and visual stay zero and every later request fails.
    if (!isConnected())
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    root = screen->root;
    blackPixel = screen->black_pixel;
    visual = screen->root_visual;
}

OtherXClient::~OtherXClient()
{
    uncover();
    xcb_disconnect(connection);
}

bool OtherXClient::isConnected() const
{
    return xcb_connection_has_error(connection) == 0;
}

// A round trip: the server has handled every request sent before it.
void OtherXClient::sync()
{
    // The input focus request has a reply, and replies arrive in request order, so its arrival
    // means every earlier request is done; the reply itself is discarded.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

std::uint32_t OtherXClient::atom(const char* name)
{
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr));
    // only_if_exists is 0, so the server creates the atom if it is missing; NONE when the request
    // fails.
    return reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
}

void OtherXClient::cover(const QRect& area)
{
    // One covering window at a time: a new cover replaces the old one.
    uncover();
    covering = xcb_generate_id(connection);
    // Values in the order of the mask bits: the back pixel, then override redirect set, which
    // keeps the window manager from framing or moving the window.
    const std::uint32_t values[] = {blackPixel, 1};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, covering, root, std::int16_t(area.x()),
                      std::int16_t(area.y()), std::uint16_t(area.width()),
                      std::uint16_t(area.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(connection, covering);
    sync();
}

void OtherXClient::uncover()
{
    // Zero means no window is up; cover and the destructor call this unconditionally.
    if (!covering)
        return;
    xcb_destroy_window(connection, covering);
    covering = 0;
    sync();
}

void OtherXClient::destroy(WId window)
{
    xcb_destroy_window(connection, std::uint32_t(window));
    sync();
}

// _NET_MOVERESIZE_WINDOW, as a pager or a tool sends it: the window manager
// moves the frame, the window's inside with it.
void OtherXClient::move(WId window, const QPoint& inside)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = std::uint32_t(window);
    message.type = atom("_NET_MOVERESIZE_WINDOW");
    // Static gravity: the point is where the inside goes; x and y given; a
    // request from a tool.
    message.data.data32[0] = XCB_GRAVITY_STATIC | (1u << 8) | (1u << 9) | (2u << 12);
    message.data.data32[1] = std::uint32_t(inside.x());
    message.data.data32[2] = std::uint32_t(inside.y());
    // Sent to the root with the substructure masks, where the window manager takes such client
    // messages.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    sync();
}

QRect OtherXClient::placeOf(WId window)
{
    return placeOfX(std::uint32_t(window));
}

QRect OtherXClient::frameOf(WId window)
{
    return placeOfX(frameWindow(std::uint32_t(window)));
}

// The window's ancestor right below the root: the frame of a managed window.
std::uint32_t OtherXClient::frameWindow(std::uint32_t window)
{
    for (;;) {
        const auto tree =
            owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        // A failed query or a window without a parent ends the climb at the window itself.
        if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

int OtherXClient::stackPlaceOf(WId window)
{
    const std::uint32_t frame = frameWindow(std::uint32_t(window));
    const auto tree =
        owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return -1;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int place = 0; place < count; ++place) {
        if (children[place] == frame)
            return place;
    }
    return -1;
}

QRect OtherXClient::placeOfX(std::uint32_t x)
{
    const auto geometry =
        owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, x), nullptr));
    const auto corner = owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, x, root, 0, 0), nullptr));
    // An empty rectangle when either reply is missing.
    if (!geometry || !corner)
        return QRect();
    return QRect(corner->dst_x, corner->dst_y, geometry->width, geometry->height);
}

QImage OtherXClient::screen(const QRect& area)
{
    const auto reply = owned(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(area.x()),
                      std::int16_t(area.y()), std::uint16_t(area.width()),
                      std::uint16_t(area.height()), ~0u),
        nullptr));
    // Four bytes per pixel and no row padding are expected: an area 10 wide and 2 high must come
    // back as 80 bytes, and any other length gives a null image.
    const int lineBytes = area.width() * 4;
    if (!reply || xcb_get_image_data_length(reply.get()) != lineBytes * area.height())
        return QImage();
    QImage pixels(area.size(), QImage::Format_RGB32);
    const uint8_t* data = xcb_get_image_data(reply.get());
    for (int y = 0; y < area.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(pixels.scanLine(y));
        std::memcpy(line, data + y * lineBytes, size_t(lineBytes));
        // The server leaves the byte above the colours unset.
        for (int x = 0; x < area.width(); ++x)
            line[x] |= 0xff000000u;
    }
    return pixels;
}
