#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kit/kindDescriptor.h"
#include "kit/propertyTable.h"
#include "platform/platform.h"

namespace bs {

class Control;

// The bands a window is drawn in, from the bottom up: the frame around it, the page area, the
// controls on the pages and the window's own chrome over them. The mouse finds the uppermost band
// first; within a band the first control in the template lies uppermost.
enum class Layer { Frame, Page, Content, Chrome };
constexpr Layer kLayersBottomUp[] = {Layer::Frame, Layer::Page, Layer::Content, Layer::Chrome};

// What a control needs of the window that holds it. The run time's window implements it.
class ControlHost {
public:
    virtual ~ControlHost() = default;
    virtual Platform& platform() = 0;
    virtual WindowId nativeWindow() const = 0;
    virtual Size windowSize() const = 0;
    // Whether the window is on screen: visible and not minimised.
    virtual bool isWindowShown() const = 0;
    virtual void invalidate(Rect windowArea) = 0;
    virtual void fireEvent(Control& control, int32_t event, int32_t first, int32_t second) = 0;
    // Calls control.wakeup() at the deadline, and with a period above 0 again at every period
    // after it, kept against its own deadlines; a new request replaces the control's last one.
    virtual void requestWakeup(Control& control, int64_t deadlineMs, int64_t periodMs) = 0;
    virtual void cancelWakeup(Control& control) = 0;
    virtual std::span<const uint8_t> resource(const Utf8Text& name) = 0;
    // The pages changed under the pointer: hover must be worked out again.
    virtual void contentChanged() = 0;
    // The window skin's buttons and title.
    virtual void requestMinimize() = 0;
    virtual void requestClose() = 0;
    virtual void moveWindowBy(int32_t dx, int32_t dy) = 0;
};

// One control of a window. A control stands inside its parent (the window itself when it has no
// parent control); its place is measured from the parent's top-left corner.
class Control : public PropertyHolder {
public:
    Control(ControlHost& host, uint32_t number, std::string name)
        : m_host(host), m_number(number), m_name(std::move(name)) {}

    virtual const KindDescriptor& kind() const = 0;
    // The rows of the common properties 0 to 7 every kind shares; kinds put their own on top.
    static const PropertyTable& commonPropertyTable();

    uint32_t number() const { return m_number; }
    const std::string& name() const { return m_name; }
    uintptr_t handle() const { return m_handle; }
    void setHandle(uintptr_t handle) { m_handle = handle; }

    Control* parent() const { return m_parent; }
    void setParent(Control* parent) { m_parent = parent; }
    Rect rect() const { return m_rect; }
    virtual void setRect(Rect rect);
    Rect windowRect() const;

    int32_t left() const { return m_rect.left; }
    int32_t top() const { return m_rect.top; }
    int32_t width() const { return m_rect.width; }
    int32_t height() const { return m_rect.height; }
    void setLeft(int32_t value) { setRect({value, m_rect.top, m_rect.width, m_rect.height}); }
    void setTop(int32_t value) { setRect({m_rect.left, value, m_rect.width, m_rect.height}); }
    void setWidth(int32_t value) { setRect({m_rect.left, m_rect.top, value, m_rect.height}); }
    void setHeight(int32_t value) { setRect({m_rect.left, m_rect.top, m_rect.width, value}); }
    int32_t tag() const { return m_tag; }
    void setTag(int32_t value) { m_tag = value; }
    // The run time's visible flag. The kit's controls show and hide by their own setting and the
    // tab control's pages instead, so for them this flag only records what was written.
    bool visibleFlag() const { return m_visibleFlag; }
    void setVisibleFlag(bool value) { m_visibleFlag = value; }
    bool disabled() const { return m_disabled; }
    void setDisabled(bool value) { m_disabled = value; }
    int32_t cursor() const { return m_cursor; }
    void setCursor(int32_t value) { m_cursor = value; }

    // The page of the parent tab control this control belongs to; 0 is none.
    int32_t page() const { return m_page; }
    void setPage(int32_t page) { m_page = page; }
    bool kitVisible() const { return m_kitVisible; }
    void setKitVisible(bool value);

    // Whether the control is drawn and reached by the mouse now, its window aside.
    virtual bool isShown() const;
    // Whether a child of this control is shown, as far as this control decides (pages).
    virtual bool childShown(const Control&) const { return true; }
    bool isOnScreen() const { return isShown() && m_host.isWindowShown(); }
    // Whether the control takes mouse input at all (the timer and the skin's body do not).
    virtual bool takesMouse() const { return true; }
    virtual bool hitTest(Point windowPoint) const;
    // While true, every move of the mouse and the left button's release go to this control,
    // wherever the pointer is (a title drag).
    virtual bool capturesMouse() const { return false; }

    // The band the control lies in, for drawing and for the mouse.
    virtual Layer layer() const { return Layer::Content; }
    // Draws what the control shows in one band: by default all of it, in its own band. Painting
    // only reads state.
    virtual void paintIn(Painter& painter, Layer band) const {
        if (band == layer()) paint(painter);
    }
    virtual void paint(Painter&) const {}
    // held: the left button is still down from a press on this control.
    virtual void mouseEnter(bool /*held*/) {}
    virtual void mouseLeave() {}
    virtual void mousePress(MouseButton, Point) {}
    virtual void mouseRelease(MouseButton, Point) {}
    virtual void mouseMove(Point) {}
    // Loading is complete: the control has its data and its place in its container.
    // Returns false when the control's native part could not be made.
    virtual bool loaded() { return true; }
    // Whether the control is on screen may have changed (page, window shown or hidden).
    virtual void shownChanged() {}
    virtual void wakeup(int64_t /*nowMs*/) {}
    // The control is about to be released with its window.
    virtual void released() {}

protected:
    ControlHost& host() const { return m_host; }
    void invalidate() { m_host.invalidate(windowRect()); }

private:
    ControlHost& m_host;
    uint32_t m_number;
    std::string m_name;
    uintptr_t m_handle = 0;
    Control* m_parent = nullptr;
    Rect m_rect;
    int32_t m_tag = 0;
    bool m_visibleFlag = false;
    bool m_disabled = false;
    int32_t m_cursor = 0;
    int32_t m_page = 0;
    bool m_kitVisible = true;
};

}  // namespace bs
