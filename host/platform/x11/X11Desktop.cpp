/*
 * Answers questions about the screen, pointer and keyboard by asking the X server over one xcb
 * connection, and keeps nothing between calls. Queries wait for their answer in replyTo, which
 * turns a failed request into null, so that callers fall back to an empty or false result.
 * Stacking order and position belong to the window manager's frames, but window type and shadow to
 * the client windows inside, so windowFrames and isDesktopAt translate through clientsByFrame.
 */
#include "host/platform/x11/X11Desktop.h"

#include <QMargins>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace jorvex::host {
namespace {

constexpr xcb_keysym_t escapeKeysym = 0xff1b;
// Counted in 32-bit units, so at most 16 KiB of a property is read and a longer list is cut off.
constexpr uint32_t maxPropertyItems = 4096;

/// Waits for the reply to a request; null when it failed, as for a window that has just gone.
template <class Reply, class Cookie>
auto replyTo(xcb_connection_t* connection, Cookie cookie,
             Reply* (*fetch)(xcb_connection_t*, Cookie, xcb_generic_error_t**))
{
    xcb_generic_error_t* error = nullptr;
    std::unique_ptr<Reply, void (*)(void*)> reply(fetch(connection, cookie, &error), std::free);
    // xcb allocates replies and errors with malloc, and the caller frees both. After a success the
    // error is still null, which free ignores.
    std::free(error);
    return reply;
}

xcb_window_t rootWindow(xcb_connection_t* x)
{
    // The first screen that the server lists.
    return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

xcb_atom_t atom(xcb_connection_t* x, QByteArrayView name)
{
    // With only_if_exists false the server creates an unknown name, so none comes back only when
    // the request fails.
    const auto reply = replyTo(x, xcb_intern_atom(x, false, name.size(), name.data()), xcb_intern_atom_reply);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

/// A property made of 32-bit items: windows, atoms or numbers.
QList<uint32_t> listProperty(xcb_connection_t* x, xcb_window_t window, QByteArrayView name)
{
    const auto request = xcb_get_property(x, false, window, atom(x, name), XCB_ATOM_ANY, 0, maxPropertyItems);
    const auto reply = replyTo(x, request, xcb_get_property_reply);
    // A property that the window lacks is answered with format 0, and so reads as an empty list.
    if (!reply || reply->format != 32)
        return {};
    const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {items, items + reply->value_len};
}

// Climbs one parent per round trip until the parent is the root. A window without a frame is its
// own top level, and a failed query ends the climb at the window reached so far.
xcb_window_t topLevelOf(xcb_connection_t* x, xcb_window_t window)
{
    const auto tree = replyTo(x, xcb_query_tree(x, window), xcb_query_tree_reply);
    return !tree || tree->parent == tree->root ? window : topLevelOf(x, tree->parent);
}

/// The program's own window inside each frame that the window manager has made.
QHash<xcb_window_t, xcb_window_t> clientsByFrame(xcb_connection_t* x)
{
    QHash<xcb_window_t, xcb_window_t> clients;
    for (const auto client : listProperty(x, rootWindow(x), "_NET_CLIENT_LIST"))
        clients.insert(topLevelOf(x, client), client);
    return clients;
}

bool isDesktopWindow(xcb_connection_t* x, xcb_window_t client)
{
    // A window may name several types, and one match is enough. Without the property it counts as
    // an ordinary window.
    return listProperty(x, client, "_NET_WM_WINDOW_TYPE").contains(atom(x, "_NET_WM_WINDOW_TYPE_DESKTOP"));
}

/// Empty for a window that shows nothing.
QRect visibleBounds(xcb_connection_t* x, xcb_window_t window)
{
    const auto state = replyTo(x, xcb_get_window_attributes(x, window), xcb_get_window_attributes_reply);
    // An input-only window can be mapped and still paint nothing.
    if (!state || state->map_state != XCB_MAP_STATE_VIEWABLE || state->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
        return {};
    const auto box = replyTo(x, xcb_get_geometry(x, window), xcb_get_geometry_reply);
    if (!box)
        return {};
    // X leaves the border out of width and height: 800 wide with a border of 2 covers 804. The
    // position is relative to the parent, which is the root for the top-level windows passed here.
    const int borders = 2 * box->border_width;
    return {box->x, box->y, box->width + borders, box->height + borders};
}

/// The part of a window that is only its shadow, where the program draws its own decoration.
QMargins shadowOf(xcb_connection_t* x, xcb_window_t client)
{
    const auto sides = listProperty(x, client, "_GTK_FRAME_EXTENTS");
    if (sides.size() != 4)
        return {};
    // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom:
    // 26, 26, 23, 29 becomes left 26, top 23, right 26, bottom 29.
    const auto side = [&](int index) { return static_cast<uint16_t>(sides[index]); };
    return {side(0), side(2), side(1), side(3)};
}

/// The X server of a Wayland session holds only some of the windows, and no picture of the screen.
bool isWaylandSession()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland" ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

void X11Desktop::setDarkTitleBar(QWindow& window, bool dark)
{
    const QByteArrayView variant = dark ? "dark" : "light";
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window.winId(),
                        atom(connection_, "_GTK_THEME_VARIANT"), atom(connection_, "UTF8_STRING"), 8,
                        variant.size(), variant.data());
    // No reply is awaited, so without the flush the request could stay in xcb's buffer.
    xcb_flush(connection_);
}

void X11Desktop::beep()
{
    xcb_bell(connection_, 0);
    xcb_flush(connection_);
}

bool X11Desktop::canCaptureScreen() const
{
    return !isWaylandSession();
}

QList<QRect> X11Desktop::windowFrames() const
{
    auto* x = connection_;
    const auto tree = replyTo(x, xcb_query_tree(x, rootWindow(x)), xcb_query_tree_reply);
    if (!tree)
        return {};
    const auto clients = clientsByFrame(x);
    // Points into the reply that tree owns, and runs from the lowest window to the topmost. The
    // loop counts down, so the result begins with the topmost.
    const auto* bottomFirst = xcb_query_tree_children(tree.get());

    QList<QRect> frames;
    for (int index = tree->children_len - 1; index >= 0; --index) {
        const auto window = bottomFirst[index];
        // Menus and other windows that the window manager leaves alone have no entry and stand for
        // themselves.
        const auto client = clients.value(window, window);
        const auto bounds = visibleBounds(x, window);
        if (!bounds.isEmpty() && !isDesktopWindow(x, client))
            frames.append(bounds - shadowOf(x, client));
    }
    return frames;
}

bool X11Desktop::isDesktopAt(QWindow& window, QPoint point) const
{
    auto* x = connection_;
    // The protocol carries 16-bit coordinates. An x of 40000 would arrive as -25536 and test
    // another place, so such a point is refused.
    if (isWaylandSession() || point != QPoint(int16_t(point.x()), int16_t(point.y())))
        return false;
    const auto request = xcb_translate_coordinates(x, window.winId(), rootWindow(x), point.x(), point.y());
    const auto hit = replyTo(x, request, xcb_translate_coordinates_reply);
    // Outside the root there is no child window either, which would otherwise pass for bare
    // desktop below.
    if (!hit || !visibleBounds(x, rootWindow(x)).contains(hit->dst_x, hit->dst_y))
        return false;
    return hit->child == XCB_WINDOW_NONE ||
           isDesktopWindow(x, clientsByFrame(x).value(hit->child, hit->child));
}

bool X11Desktop::isLeftButtonDown() const
{
    auto* x = connection_;
    const auto pointer = replyTo(x, xcb_query_pointer(x, rootWindow(x)), xcb_query_pointer_reply);
    return pointer && (pointer->mask & XCB_BUTTON_MASK_1);
}

bool X11Desktop::isEscapeDown() const
{
    auto* x = connection_;
    const auto pressed = replyTo(x, xcb_query_keymap(x), xcb_query_keymap_reply);
    for (int code = 0; pressed && code < int(8 * sizeof pressed->keys); ++code) {
        // The keymap holds one bit per key code: code 9 is bit 1 of byte 1. Only keys that are
        // down cost a further round trip.
        if (!(pressed->keys[code / 8] & (1 << code % 8)))
            continue;
        const auto key = replyTo(x, xcb_get_keyboard_mapping(x, code, 1), xcb_get_keyboard_mapping_reply);
        // The first keysym is the one without modifiers. A reply of length 0 carries none to read.
        if (key && key->length > 0 && *xcb_get_keyboard_mapping_keysyms(key.get()) == escapeKeysym)
            return true;
    }
    return false;
}

} // namespace jorvex::host
