// The window operations of the Qt backend: places, states, stacking and input.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "platform/qt/primaryOrigin.h"
#include "platform/qt/qtPainter.h"
#include "platform/qt/qtPlatform.h"
#include "platform/qt/trayArea.h"
#include "platform/qt/x11Desktop.h"

namespace bs {

namespace {

constexpr size_t kMaxPendingMoves = 64;
constexpr int64_t kPendingMoveLifeMs = 1000;
// How long the window manager may take to carry out a state we asked for.
constexpr int64_t kStateSettleMs = 1000;

Qt::WindowStates qtStates(WindowState state) {
    switch (state) {
        case WindowState::Minimized:
            return Qt::WindowMinimized;
        case WindowState::Maximized:
            return Qt::WindowMaximized;
        case WindowState::Normal:
            break;
    }
    return Qt::WindowNoState;
}

WindowState fromQtStates(Qt::WindowStates states) {
    if (states & Qt::WindowMinimized) return WindowState::Minimized;
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) return WindowState::Maximized;
    return WindowState::Normal;
}

}  // namespace

WindowId QtPlatform::createWindow(const WindowSpec& spec) {
    const WindowId id = m_windows.add();
    WindowRecord& record = *m_windows.find(id);
    auto* widget = new NativeWindow(*this, id);
    widget->setWindowTitle(QString::fromStdString(spec.title.bytes()));
    // The program icon, as a window class carries it on Windows: the window manager shows it in
    // its task switcher and, while the window has one, in its taskbar entry.
    if (spec.icon) {
        QIcon icon = iconFrom(*spec.icon);
        if (!icon.isNull()) widget->setWindowIcon(icon);
    }
    record.widget = widget;
    record.rect = spec.outer;
    record.taskbarEntry = spec.taskbarEntry;
    QPoint place = desktopPlace(record);
    widget->setGeometry(place.x(), place.y(), spec.outer.width, spec.outer.height);
    // The native window exists from here on, so its states can be set before it is first mapped.
    widget->winId();
    if (!m_x11) applyFallbackFlags(record);
    return id;
}

void QtPlatform::destroyWindow(WindowId id) {
    std::optional<WindowRecord> record = m_windows.take(id);
    if (!record) return;
    m_tray->remove(id);
    m_combos.eraseIf([id](const ComboRecord& combo) { return combo.window == id; });
    if (NativeWindow* widget = record->widget) {
        // This may run inside one of the window's own event handlers.
        widget->hide();
        widget->deleteLater();
    }
}

QPoint QtPlatform::desktopPlace(const WindowRecord& record) {
    Point place = toDesktop({record.rect.left, record.rect.top}, primaryOrigin());
    return {place.x, place.y};
}

Rect QtPlatform::windowRect(WindowId id) const {
    const WindowRecord* record = find(id);
    return record ? record->rect : Rect{};
}

void QtPlatform::moveWindow(WindowId id, Rect outer) {
    WindowRecord* record = find(id);
    if (!record || record->rect == outer) return;
    record->rect = outer;
    expectPlace(*record);
    QPoint place = desktopPlace(*record);
    ++record->applying;
    record->widget->setGeometry(place.x(), place.y(), outer.width, outer.height);
    --record->applying;
    notifyMoved(id);
}

void QtPlatform::expectPlace(WindowRecord& record) {
    record.pendingMoves.push_back({desktopPlace(record), nowMs()});
    if (record.pendingMoves.size() > kMaxPendingMoves) record.pendingMoves.pop_front();
}

void QtPlatform::applyQtState(WindowRecord& record) {
    NativeWindow& widget = *record.widget;
    Qt::WindowStates wanted = qtStates(record.state);
    if (widget.windowState() == wanted) return;
    ++record.applying;
    widget.setWindowState(wanted);
    --record.applying;
}

void QtPlatform::raiseWithoutActivating(WindowRecord& record) {
    if (m_x11) {
        m_x11->raiseWithoutActivating(uint32_t(record.widget->winId()));
        m_x11->flush();
    } else {
        record.widget->raise();
    }
}

void QtPlatform::applyFallbackFlags(WindowRecord& record) {
    NativeWindow& widget = *record.widget;
    Qt::WindowFlags flags =
        widget.windowFlags() & ~(Qt::WindowType_Mask | Qt::WindowStaysOnTopHint);
    flags |= record.taskbarEntry ? Qt::Window : Qt::Tool;
    if (record.topmost) flags |= Qt::WindowStaysOnTopHint;
    if (flags == widget.windowFlags()) return;
    ++record.applying;
    widget.setAttribute(Qt::WA_ShowWithoutActivating, true);
    widget.setWindowFlags(flags);
    // A new flag hides the window; a shown one comes back as it was.
    if (record.visible) widget.show();
    --record.applying;
}

void QtPlatform::reveal(WindowRecord& record, bool activate) {
    NativeWindow& widget = *record.widget;
    // An iconic window taking the activation would be restored by the window manager.
    activate = activate && record.state != WindowState::Minimized;
    ++record.applying;
    if (!record.visible) {
        record.visible = true;
        expectPlace(record);
        if (m_x11) {
            // A withdrawn window has lost its states: the window manager reads them at the map.
            m_x11->setInitialStates(uint32_t(widget.winId()), !record.taskbarEntry, record.topmost);
        }
        widget.setAttribute(Qt::WA_ShowWithoutActivating, !activate);
        widget.setWindowState(qtStates(record.state));
        widget.show();
        if (activate) widget.activateWindow();
    } else {
        Qt::WindowStates wanted = qtStates(record.state);
        if (widget.windowState() != wanted) {
            if (m_x11 && !activate && record.state == WindowState::Normal &&
                (widget.windowState() & Qt::WindowMinimized)) {
                // Qt would map the iconic window again, which window managers take for a
                // request to activate it; a pager's request restores it where it stands.
                m_x11->requestUniconify(uint32_t(widget.winId()));
                record.quietRestore = true;
            } else {
                widget.setWindowState(wanted);
            }
        }
        if (record.state != WindowState::Minimized) raiseWithoutActivating(record);
        if (activate) widget.activateWindow();
    }
    --record.applying;
}

void QtPlatform::showWindow(WindowId id, ShowCommand command, Activation activation) {
    WindowRecord* record = find(id);
    if (!record) return;
    WindowState before = record->state;
    bool activate = activation == Activation::Take;
    switch (command) {
        case ShowCommand::Hide:
            if (record->visible) {
                record->visible = false;
                ++record->applying;
                record->widget->hide();
                --record->applying;
            }
            break;
        case ShowCommand::Show:
            reveal(*record, activate);
            break;
        case ShowCommand::Restore:
            record->state = WindowState::Normal;
            reveal(*record, activate);
            break;
        case ShowCommand::Minimize:
            record->state = WindowState::Minimized;
            if (record->visible) {
                applyQtState(*record);
            } else {
                reveal(*record, false);
            }
            break;
        case ShowCommand::Maximize:
            record->state = WindowState::Maximized;
            reveal(*record, activate);
            break;
    }
    if (m_x11) m_x11->flush();
    if (command != ShowCommand::Hide) expectState(*record, id);
    if (record->state != before) notifyMoved(id);
}

void QtPlatform::expectState(WindowRecord& record, WindowId id) {
    record.expectedState = record.state;
    record.expectedUntilMs = nowMs() + kStateSettleMs;
    QTimer::singleShot(int(kStateSettleMs) + 50, record.widget, [this, id] {
        WindowRecord* settled = find(id);
        if (!settled || settled->applying || !settled->visible || !settled->expectedState ||
            nowMs() < settled->expectedUntilMs) {
            return;
        }
        if (std::exchange(settled->quietRestore, false) && settled->state == WindowState::Normal &&
            (settled->widget->windowState() & Qt::WindowMinimized)) {
            // A window manager that ignored the pager's request is asked the usual way.
            ++settled->applying;
            settled->widget->setWindowState(Qt::WindowNoState);
            --settled->applying;
            expectState(*settled, id);
            return;
        }
        settled->expectedState.reset();
        // What the desktop did meanwhile and was held back as possibly stale.
        windowStateChangedByDesktop(id);
    });
}

bool QtPlatform::isWindowVisible(WindowId id) const {
    const WindowRecord* record = find(id);
    return record && record->visible;
}

WindowState QtPlatform::windowState(WindowId id) const {
    const WindowRecord* record = find(id);
    return record ? record->state : WindowState::Normal;
}

void QtPlatform::setTopmost(WindowId id, bool topmost) {
    WindowRecord* record = find(id);
    if (!record) return;
    record->topmost = topmost;
    if (!m_x11) {
        applyFallbackFlags(*record);
        if (record->visible && record->state != WindowState::Minimized) record->widget->raise();
        return;
    }
    auto native = uint32_t(record->widget->winId());
    if (!record->visible) {
        // Not managed now: the state goes with the window when it is next mapped.
        m_x11->setInitialStates(native, !record->taskbarEntry, topmost);
        return;
    }
    // Into the above layer and to its top, or out of it and to the top of the normal layer:
    // the window manager carries out the two requests in this order.
    m_x11->requestAbove(native, topmost);
    if (record->state != WindowState::Minimized) m_x11->raiseWithoutActivating(native);
    m_x11->flush();
}

void QtPlatform::setTaskbarEntry(WindowId id, bool entry) {
    WindowRecord* record = find(id);
    if (!record || record->taskbarEntry == entry) return;
    record->taskbarEntry = entry;
    if (!m_x11) {
        applyFallbackFlags(*record);
        return;
    }
    // A hidden window takes it along when it is next mapped.
    if (!record->visible) return;
    m_x11->requestSkipTaskbar(uint32_t(record->widget->winId()), !entry);
    m_x11->flush();
}

void QtPlatform::setWindowEnabled(WindowId id, bool enabled) {
    if (WindowRecord* record = find(id)) record->widget->setEnabled(enabled);
}

void QtPlatform::invalidate(WindowId id, Rect area) {
    WindowRecord* record = find(id);
    if (!record || area.isEmpty()) return;
    record->widget->update(area.left, area.top, area.width, area.height);
}

ControlId QtPlatform::createControl(WindowId window, const Utf8Text&) {
    // The kit draws every control itself: a handle is all the desktop has to give.
    if (!find(window)) return 0;
    return m_controls.next();
}

void QtPlatform::windowPaint(WindowId id, QPainter& painter, QRect area) {
    if (!m_listener || !find(id)) return;
    QtPainter kitPainter(painter, area);
    m_listener->paint(id, kitPainter);
}

void QtPlatform::windowMouse(WindowId id, MouseAction action, MouseButton button,
                             QPointF globalPosition, QPointF localPosition) {
    WindowRecord* record = find(id);
    if (!record || !m_listener) return;
    Point at{};
    if (action != MouseAction::Leave) {
        // Measured from the place the window was last sent to: while a drag moves it, the
        // window system's own window-relative positions lag one move behind.
        QPointF local = record->state == WindowState::Normal
                            ? globalPosition - QPointF(desktopPlace(*record))
                            : localPosition;
        at = {int32_t(std::floor(local.x())), int32_t(std::floor(local.y()))};
    }
    m_listener->mouse(id, action, button, at);
}

void QtPlatform::windowKey(WindowId id, Key key, unsigned modifiers) {
    if (!m_listener || !find(id)) return;
    m_listener->key(id, key, modifiers);
}

void QtPlatform::windowCloseRequested(WindowId id) {
    if (!m_listener || !find(id)) return;
    m_listener->closeRequested(id);
}

void QtPlatform::windowStateChangedByDesktop(WindowId id) {
    WindowRecord* record = find(id);
    if (!record || record->applying || !record->visible) return;
    WindowState now = fromQtStates(record->widget->windowState());
    if (record->expectedState) {
        // While the window manager carries out a state we asked for, the window system can
        // still report the states it passes through (a window mapped iconic and restored at
        // once is reported iconic after the restore was asked for): until ours arrives or the
        // time is up, another state is not the desktop's doing.
        if (now == *record->expectedState) {
            record->expectedState.reset();
            record->quietRestore = false;
        } else if (nowMs() < record->expectedUntilMs) {
            return;
        } else {
            record->expectedState.reset();
        }
    }
    if (now == record->state) return;
    // The user or the window manager minimised, maximised or restored the window.
    record->state = now;
    notifyMoved(id);
}

void QtPlatform::windowMovedByDesktop(WindowId id, QPoint topLeft) {
    WindowRecord* record = find(id);
    if (!record || record->state != WindowState::Normal) return;
    // While places we asked for are on their way, what the window system reports are echoes
    // of older requests or passing states (a window manager framing the window shows it at its
    // frame's first place); only when the last of ours has arrived is a different place the
    // desktop's own doing. A request the window manager never carried out expires.
    auto& pending = record->pendingMoves;
    int64_t now = nowMs();
    while (!pending.empty() && now - pending.front().askedMs > kPendingMoveLifeMs) {
        pending.pop_front();
    }
    auto asked = std::find_if(pending.begin(), pending.end(),
                              [topLeft](const PendingMove& move) { return move.place == topLeft; });
    if (asked != pending.end()) pending.erase(pending.begin(), asked + 1);
    if (!pending.empty()) {
        // What was held back may still have been the desktop's own move (one made right after
        // the window was shown): once our requests have expired, where the window is decides.
        queuePlaceCheck(*record, id);
        return;
    }
    if (!record->visible || topLeft == desktopPlace(*record)) return;
    Point place = fromDesktop({topLeft.x(), topLeft.y()}, primaryOrigin());
    record->rect.left = place.x;
    record->rect.top = place.y;
    notifyMoved(id);
}

void QtPlatform::queuePlaceCheck(WindowRecord& record, WindowId id) {
    if (record.placeCheckQueued) return;
    record.placeCheckQueued = true;
    QTimer::singleShot(int(kPendingMoveLifeMs) + 50, record.widget, [this, id] {
        WindowRecord* checked = find(id);
        if (!checked) return;
        checked->placeCheckQueued = false;
        auto& pending = checked->pendingMoves;
        int64_t now = nowMs();
        while (!pending.empty() && now - pending.front().askedMs > kPendingMoveLifeMs) {
            pending.pop_front();
        }
        if (!pending.empty()) {
            queuePlaceCheck(*checked, id);
            return;
        }
        if (!checked->visible || checked->state != WindowState::Normal) return;
        // Qt's own idea of the place can keep a passing state; the X server knows.
        std::optional<QPoint> place = checked->widget->pos();
        if (m_x11) {
            place.reset();
            if (auto root = m_x11->rootPlace(uint32_t(checked->widget->winId()))) {
                place = QPoint(root->x, root->y);
            }
        }
        if (place) windowMovedByDesktop(id, *place);
    });
}

}  // namespace bs
