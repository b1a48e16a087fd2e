#pragma once

#include <functional>
#include <utility>

namespace bs {

// Where the pointer and the left button stand for one thing the user presses: a control, or a
// button inside one. The links, the start button and the skin's buttons each keep one; what a
// release does stays with them.
class PointerTracker {
public:
    enum class Look { Normal, Hover, Pressed };
    // What the target shows when the pointer comes back over it with its press still held: a
    // button shows pressed again, a link only its hover look.
    enum class Return { Pressed, Hover };

    // lookChanged runs after every change of look, to have the target drawn again.
    PointerTracker(Return onReturn, std::function<void()> lookChanged)
        : m_onReturn(onReturn), m_lookChanged(std::move(lookChanged)) {}

    Look look() const {
        if (!m_over) return Look::Normal;
        if (m_held && (m_onReturn == Return::Pressed || !m_cameBack)) return Look::Pressed;
        return Look::Hover;
    }
    bool over() const { return m_over; }
    // The left button went down on the target and is still down.
    bool held() const { return m_held; }

    // The pointer came over the target; held: the left button is still down from a press on it.
    void enter(bool held) {
        change([&] {
            m_over = true;
            m_held = held;
            m_cameBack = held;
        });
    }
    // The pointer moved onto the target or off it, the press staying as it is.
    void setOver(bool over) {
        change([&] {
            if (over && !m_over) m_cameBack = m_held;
            m_over = over;
        });
    }
    void leave() { setOver(false); }
    void press() {
        change([&] {
            m_over = true;
            m_held = true;
            m_cameBack = false;
        });
    }
    // The left button came up; returns whether it had gone down on the target.
    bool release() {
        bool held = m_held;
        change([&] { m_held = false; });
        return held;
    }
    // The target left the screen, or its press is forgotten.
    void reset() {
        change([&] {
            m_over = false;
            m_held = false;
        });
    }

private:
    template <class Step>
    void change(Step step) {
        Look before = look();
        step();
        if (look() != before && m_lookChanged) m_lookChanged();
    }

    Return m_onReturn;
    std::function<void()> m_lookChanged;
    bool m_over = false;
    bool m_held = false;
    bool m_cameBack = false;  // the pointer left and came back while the press was held
};

}  // namespace bs
