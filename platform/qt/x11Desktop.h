#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/geometry.h"

struct xcb_connection_t;

namespace bs {

// The few window-manager conversations Qt has no API for, spoken over Qt's own X connection:
// the extended window-manager states (no taskbar entry, kept above), a restack that raises a
// window without activating it, and the comings and goings of the XEmbed notification area.
// Absent when the program does not run on X11.
class X11Desktop {
public:
    enum class TrayChange { None, Announced, Gone };

    // Null when Qt's platform is not xcb.
    static std::unique_ptr<X11Desktop> connect();

    // A window the window manager does not manage yet (never shown, or hidden) carries its
    // states as a property that the manager reads when the window is mapped.
    void setInitialStates(uint32_t window, bool skipTaskbar, bool above);
    // A managed window's states can only be changed by asking the window manager.
    void requestSkipTaskbar(uint32_t window, bool skip);
    void requestAbove(uint32_t window, bool above);
    // Restores an iconic window the way a pager does, without activating it.
    void requestUniconify(uint32_t window);
    // To the top of the window's layer, as a pager asks for it: no move, no activation.
    void raiseWithoutActivating(uint32_t window);
    // What an X event tells of the notification area's host: a new one announced itself, or
    // the one there was ended (its manager window, which owned the selection, was destroyed).
    // The host watched follows the announcements.
    TrayChange trayChange(const void* xcbEvent);
    // Where the window's top-left corner is on the root window, as the X server has it now.
    std::optional<Point> rootPlace(uint32_t window) const;
    // Sends what is queued, so that the window manager sees it before the next event round.
    void flush();

private:
    explicit X11Desktop(xcb_connection_t* connection);
    uint32_t atom(const char* name) const;
    // A request about the window to the window manager, which listens on the root window.
    void sendToManager(uint32_t window, uint32_t type, uint32_t first, uint32_t second,
                       uint32_t third, uint32_t fourth);
    void sendStateMessage(uint32_t window, bool add, uint32_t first, uint32_t second);
    void watchTrayManager(uint32_t owner);

    xcb_connection_t* m_connection;
    uint32_t m_root = 0;
    uint32_t m_netWmState = 0;
    uint32_t m_skipTaskbar = 0;
    uint32_t m_skipPager = 0;
    uint32_t m_above = 0;
    uint32_t m_hidden = 0;
    uint32_t m_restack = 0;
    uint32_t m_manager = 0;
    uint32_t m_traySelection = 0;
    uint32_t m_trayManager = 0;  // the selection owner watched for its end; 0 none
};

}  // namespace bs
