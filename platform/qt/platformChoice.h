#pragma once

namespace bs {

// Called before the application object is made. The window has to sit at the lower right and
// come back above every other window, and only an X11 window manager lets a program ask for
// that: a Wayland client cannot place itself, keep itself on top or raise itself. Qt 6 prefers
// its Wayland platform on a Wayland session, so when the environment leaves the choice to Qt
// (QT_QPA_PLATFORM unset or empty) and an X display can be opened (XWayland there), this has Qt
// use its xcb platform. With QT_QPA_PLATFORM set, or with no X display, Qt chooses as it always
// does.
void choosePlatform();

}  // namespace bs
