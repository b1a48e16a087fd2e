/*
 * Talks to the window manager and the XEmbed tray over Qt's own xcb connection. The constructor
 * interns every atom once and derives the tray selection name from the screen number in DISPLAY.
 * It adds structure-notify to the root's event mask so that MANAGER announcements arrive, then
 * starts watching the selection's current owner. The caller's native filter feeds trayChange each
 * xcb event. trayChange and watchTrayManager share m_trayManager, the one owner whose destruction
 * means the host ended. Requests are only queued on the connection until flush or Qt's own flush
 * sends them.
 */
#include "platform/qt/x11Desktop.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/qt/xcbReply.h"

namespace bs {

namespace {

// _NET_WM_STATE client message actions.
constexpr uint32_t kStateRemove = 0;
constexpr uint32_t kStateAdd = 1;
// Source indications: 1 an application, 2 a pager (whose requests the manager carries out).
constexpr uint32_t kSourceApplication = 1;
// A pager source makes the manager carry out the restack as asked.
constexpr uint32_t kSourcePager = 2;
// The detail value that places the window above its sibling, or at the top of its layer when there
// is none.
constexpr uint32_t kStackAbove = 0;

}  // namespace

std::unique_ptr<X11Desktop> X11Desktop::connect() {
    // qGuiApp is null before the application exists, and nativeInterface returns null when Qt's
    // platform is not xcb.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return nullptr;
    return std::unique_ptr<X11Desktop>(new X11Desktop(x11->connection()));
}

X11Desktop::X11Desktop(xcb_connection_t* connection) : m_connection(connection) {
    // The first screen of the setup; its root receives every request and announcement handled
    // here.
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    m_root = screen->root;
    m_netWmState = atom("_NET_WM_STATE");
    m_skipTaskbar = atom("_NET_WM_STATE_SKIP_TASKBAR");
    m_skipPager = atom("_NET_WM_STATE_SKIP_PAGER");
    m_above = atom("_NET_WM_STATE_ABOVE");
    m_hidden = atom("_NET_WM_STATE_HIDDEN");
    m_restack = atom("_NET_RESTACK_WINDOW");
    // The type of the client message that a new selection owner broadcasts on the root.
    m_manager = atom("MANAGER");
    // The notification area of the default screen.
    const char* display = std::getenv("DISPLAY");
    // Examples: ":0.1" gives "1". "host:10" gives "0", since no dot follows the colon. Searching
    // from the last colon keeps dots in a host name out: "a.b:0" gives "0".
    std::string screenNumber = "0";
    if (display) {
        std::string text = display;
        size_t colon = text.rfind(':');
        size_t dot = text.find('.', colon == std::string::npos ? 0 : colon);
        if (dot != std::string::npos) screenNumber = text.substr(dot + 1);
    }
    m_traySelection = atom(("_NET_SYSTEM_TRAY_S" + screenNumber).c_str());

    // The announcement of a new notification-area host goes to the root window's structure
    // listeners; add that interest to whatever Qt already listens for there.
    XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, m_root), nullptr));
    // your_event_mask is this connection's own mask, the one Qt set, so ORing into it keeps Qt's
    // events.
    uint32_t mask = attributes ? attributes->your_event_mask : 0;
    // No request is sent when the bit is already there.
    if (!(mask & XCB_EVENT_MASK_STRUCTURE_NOTIFY)) {
        mask |= XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &mask);
    }

    XcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, m_traySelection), nullptr));
    // A host already running at startup is watched from the start. With no owner, nothing is
    // watched.
    watchTrayManager(owner ? owner->owner : uint32_t(XCB_NONE));
}

void X11Desktop::watchTrayManager(uint32_t owner) {
    // Cleared first, so a failed watch leaves no owner watched rather than the previous one.
    m_trayManager = XCB_NONE;
    if (owner == XCB_NONE) return;
    // Its destruction is what tells that the host ended. Qt may listen to the same window over
    // this connection, so the interest is added to its own; the window may be gone already,
    // and then the errors are ours to drop.
    xcb_generic_error_t* error = nullptr;
    XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, owner), &error));
    // Owns the error, so it is freed whether or not the query succeeded.
    XcbReply<xcb_generic_error_t> attributesError(error);
    if (!attributes) return;
    uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // The checked request waits for its outcome. A window destroyed between the two requests then
    // leaves none watched, instead of one whose end would never be reported.
    XcbReply<xcb_generic_error_t> changeError(xcb_request_check(
        m_connection,
        xcb_change_window_attributes_checked(m_connection, owner, XCB_CW_EVENT_MASK, &mask)));
    if (changeError) return;
    m_trayManager = owner;
}

// Interns with only_if_exists 0, creating the atom when needed. Each call is a blocking round
// trip. Failure gives ATOM_NONE.
uint32_t X11Desktop::atom(const char* name) const {
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}

void X11Desktop::setInitialStates(uint32_t window, bool skipTaskbar, bool above) {
    // Keep whatever other states the property holds; Qt merges its own into it when it maps.
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, m_netWmState, XCB_ATOM_ATOM, 0, 1024), nullptr));
    std::vector<uint32_t> states;
    // A property of any other format or type counts as no states and is replaced by the write
    // below.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        // The value length is in bytes and each atom takes four: 12 bytes make 3 states.
        states.assign(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }
    // Erasing before adding keeps each state at most once: setting above twice still leaves one
    // entry.
    auto set = [&states](uint32_t state, bool on) {
        std::erase(states, state);
        if (on) states.push_back(state);
    };
    set(m_skipTaskbar, skipTaskbar);
    set(m_skipPager, skipTaskbar);
    set(m_above, above);
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_netWmState, XCB_ATOM_ATOM,
                        32, uint32_t(states.size()), states.data());
}

void X11Desktop::sendToManager(uint32_t window, uint32_t type, uint32_t first, uint32_t second,
                               uint32_t third, uint32_t fourth) {
    xcb_client_message_event_t event;
    // Zeroing leaves the fifth data word and the padding at 0.
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    event.data.data32[0] = first;
    event.data.data32[1] = second;
    event.data.data32[2] = third;
    event.data.data32[3] = fourth;
    // Propagate 0, sent to the root with the substructure masks, as EWMH has clients reach the
    // window manager.
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
}

void X11Desktop::sendStateMessage(uint32_t window, bool add, uint32_t first, uint32_t second) {
    // The second state may be 0 when only one state changes.
    sendToManager(window, m_netWmState, add ? kStateAdd : kStateRemove, first, second,
                  kSourceApplication);
}

void X11Desktop::requestSkipTaskbar(uint32_t window, bool skip) {
    sendStateMessage(window, skip, m_skipTaskbar, m_skipPager);
}

void X11Desktop::requestAbove(uint32_t window, bool above) {
    sendStateMessage(window, above, m_above, 0);
}

void X11Desktop::requestUniconify(uint32_t window) {
    // Done by removing the hidden state from the window.
    sendStateMessage(window, false, m_hidden, 0);
}

void X11Desktop::raiseWithoutActivating(uint32_t window) {
    // No sibling: the top of the window's layer.
    sendToManager(window, m_restack, kSourcePager, XCB_NONE, kStackAbove, 0);
    // Without a window manager the request above reaches nobody; restacking directly is then
    // what raises the window (with a manager, it is redirected to it as a stacking request).
    const uint32_t stackMode = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &stackMode);
}

X11Desktop::TrayChange X11Desktop::trayChange(const void* xcbEvent) {
    auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    // The top bit marks events that another client sent, which is how MANAGER announcements come;
    // masking it lets those match.
    switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            auto* message = static_cast<const xcb_client_message_event_t*>(xcbEvent);
            // In a MANAGER message, data32[1] is the selection and data32[2] the new owner; only
            // this screen's tray selection counts.
            if (message->type != m_manager || message->format != 32 ||
                message->data.data32[1] != m_traySelection) {
                return TrayChange::None;
            }
            // Watching the new owner is what lets its later destruction be reported as Gone.
            watchTrayManager(message->data.data32[2]);
            return TrayChange::Announced;
        }
        case XCB_DESTROY_NOTIFY: {
            auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(xcbEvent);
            // Qt's own windows raise destroy notices too; only the watched owner counts.
            if (m_trayManager == XCB_NONE || destroyed->window != m_trayManager) {
                return TrayChange::None;
            }
            // Cleared so that a repeated notice is not reported twice.
            m_trayManager = XCB_NONE;
            return TrayChange::Gone;
        }
        default:
            return TrayChange::None;
    }
}

std::optional<Point> X11Desktop::rootPlace(uint32_t window) const {
    xcb_generic_error_t* error = nullptr;
    XcbReply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), &error));
    // A window that no longer exists yields an error and no reply; the error is freed and nullopt
    // is returned.
    XcbReply<xcb_generic_error_t> dropped(error);
    if (!reply) return std::nullopt;
    // Offset 0,0 in the window is its top-left corner, here in root coordinates.
    return Point{reply->dst_x, reply->dst_y};
}

void X11Desktop::flush() {
    xcb_flush(m_connection);
}

}  // namespace bs
