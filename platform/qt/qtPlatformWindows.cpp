// The window operations of the Qt backend: places, states, stacking and input.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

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
    WindowId id = m_nextWindow++;
    auto* widget = new NativeWindow(*this, id);
    widget->setWindowTitle(QString::fromStdString(spec.titleUtf8));
    if (spec.icon && spec.icon->width > 0) {
        QImage image(reinterpret_cast<const uchar*>(spec.icon->pixels.data()), spec.icon->width,
                     spec.icon->height, spec.icon->width * 4, QImage::Format_ARGB32);
        widget->setWindowIcon(QIcon(QPixmap::fromImage(image)));
    }
    widget->setGeometry(spec.outer.left, spec.outer.top, spec.outer.width, spec.outer.height);
    WindowRecord& record = m_windows[id];
    record.widget = widget;
    record.rect = spec.outer;
    record.showInTaskbar = spec.showInTaskbar;
    // The native window exists from here on, so its states can be set before it is first mapped.
    widget->winId();
    if (!m_x11 && !spec.showInTaskbar) widget->setWindowFlag(Qt::Tool, true);
    return id;
}

void QtPlatform::destroyWindow(WindowId id) {
    auto found = m_windows.find(id);
    if (found == m_windows.end()) return;
    QPointer<NativeWindow> widget = found->second.widget;
    m_windows.erase(found);
    m_tray->remove(id);
    for (auto it = m_combos.begin(); it != m_combos.end();) {
        it = it->second.window == id ? m_combos.erase(it) : std::next(it);
    }
    if (widget) {
        // This may run inside one of the window's own event handlers.
        widget->hide();
        widget->deleteLater();
    }
}

Rect QtPlatform::windowRect(WindowId id) {
    WindowRecord* record = find(id);
    return record ? record->rect : Rect{};
}

void QtPlatform::moveWindow(WindowId id, Rect outer) {
    WindowRecord* record = find(id);
    if (!record || record->rect == outer) return;
    record->rect = outer;
    expectPlace(*record);
    ++record->applying;
    record->widget->setGeometry(outer.left, outer.top, outer.width, outer.height);
    --record->applying;
    notifyMoved(id);
}

void QtPlatform::expectPlace(WindowRecord& record) {
    record.pendingMoves.push_back({QPoint(record.rect.left, record.rect.top), nowMs()});
    if (record.pendingMoves.size() > kMaxPendingMoves) record.pendingMoves.pop_front();
}

bool QtPlatform::mayActivate() const {
    return m_userInput > 0 || !m_shownOnce ||
           QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool QtPlatform::skipsTaskbar(const WindowRecord& record) const {
    return !record.showInTaskbar && !record.keptInTaskbar;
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

void QtPlatform::reveal(WindowRecord& record, bool activate) {
    NativeWindow& widget = *record.widget;
    // An iconic window taking the activation would be restored by the window manager.
    activate = activate && record.state != WindowState::Minimized;
    ++record.applying;
    if (!record.visible) {
        record.visible = true;
        m_shownOnce = true;
        expectPlace(record);
        if (m_x11) {
            // A withdrawn window has lost its states: the window manager reads them at the map.
            m_x11->setInitialStates(uint32_t(widget.winId()), skipsTaskbar(record), record.topmost);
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

void QtPlatform::updateTaskbarEntry(WindowRecord& record, bool keep) {
    if (record.keptInTaskbar == keep || record.showInTaskbar) {
        record.keptInTaskbar = keep;
        return;
    }
    record.keptInTaskbar = keep;
    if (m_x11 && record.visible) {
        m_x11->requestSkipTaskbar(uint32_t(record.widget->winId()), skipsTaskbar(record));
        m_x11->flush();
    }
}

void QtPlatform::showWindow(WindowId id, ShowCommand command) {
    WindowRecord* record = find(id);
    if (!record) return;
    WindowState before = record->state;
    bool activate = mayActivate();
    switch (command) {
        case ShowCommand::Hide:
            if (record->visible) {
                record->visible = false;
                ++record->applying;
                record->widget->hide();
                --record->applying;
            }
            // Hidden, the window leaves the taskbar with the rest of it.
            record->keptInTaskbar = false;
            break;
        case ShowCommand::Show:
            reveal(*record, activate);
            break;
        case ShowCommand::ShowNormal:
            record->state = WindowState::Normal;
            updateTaskbarEntry(*record, false);
            reveal(*record, activate);
            break;
        case ShowCommand::Minimize:
        case ShowCommand::ShowMinNoActivate:
            record->state = WindowState::Minimized;
            if (command == ShowCommand::ShowMinNoActivate && !m_tray->shown(id)) {
                // With no icon to come back from, only the taskbar can bring it back.
                updateTaskbarEntry(*record, true);
            }
            if (record->visible) {
                applyQtState(*record);
            } else {
                reveal(*record, false);
            }
            break;
        case ShowCommand::Maximize:
            record->state = WindowState::Maximized;
            updateTaskbarEntry(*record, false);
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

bool QtPlatform::isWindowVisible(WindowId id) {
    WindowRecord* record = find(id);
    return record && record->visible;
}

WindowState QtPlatform::windowState(WindowId id) {
    WindowRecord* record = find(id);
    return record ? record->state : WindowState::Normal;
}

void QtPlatform::setTopmost(WindowId id, bool topmost) {
    WindowRecord* record = find(id);
    if (!record) return;
    record->topmost = topmost;
    NativeWindow& widget = *record->widget;
    if (!m_x11) {
        // Changing this flag makes a new native window; only where nothing better exists.
        if (widget.testAttribute(Qt::WA_WState_Hidden) || !record->visible) {
            widget.setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
            return;
        }
        ++record->applying;
        widget.setAttribute(Qt::WA_ShowWithoutActivating, true);
        widget.setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
        widget.show();
        --record->applying;
        return;
    }
    auto native = uint32_t(widget.winId());
    if (!record->visible) {
        // Not managed now: the state goes with the window when it is next mapped.
        m_x11->setInitialStates(native, skipsTaskbar(*record), topmost);
        return;
    }
    m_x11->requestAbove(native, topmost);
    if (record->state != WindowState::Minimized) m_x11->raiseWithoutActivating(native);
    m_x11->flush();
}

void QtPlatform::setWindowEnabled(WindowId id, bool enabled) {
    if (WindowRecord* record = find(id)) record->widget->setEnabled(enabled);
}

void QtPlatform::invalidate(WindowId id, Rect area) {
    WindowRecord* record = find(id);
    if (!record || area.width <= 0 || area.height <= 0) return;
    record->widget->update(area.left, area.top, area.width, area.height);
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
                            ? globalPosition - QPointF(record->rect.left, record->rect.top)
                            : localPosition;
        at = {int32_t(std::floor(local.x())), int32_t(std::floor(local.y()))};
    }
    bool input = action == MouseAction::Press || action == MouseAction::Release;
    if (input) ++m_userInput;
    m_listener->mouse(id, action, button, at);
    if (input) --m_userInput;
}

void QtPlatform::windowKey(WindowId id, Key key, unsigned modifiers) {
    if (!m_listener || !find(id)) return;
    ++m_userInput;
    m_listener->key(id, key, modifiers);
    --m_userInput;
}

void QtPlatform::windowCloseRequested(WindowId id) {
    if (!m_listener || !find(id)) return;
    ++m_userInput;
    m_listener->closeRequested(id);
    --m_userInput;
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
    if (now != WindowState::Minimized) updateTaskbarEntry(*record, false);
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
    if (!pending.empty() || !record->visible) return;
    if (topLeft == QPoint(record->rect.left, record->rect.top)) return;
    record->rect.left = topLeft.x();
    record->rect.top = topLeft.y();
    notifyMoved(id);
}

}  // namespace bs
