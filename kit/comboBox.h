#pragma once

#include <vector>

#include "kit/comboBoxKind.h"
#include "kit/control.h"

namespace bs {

// The editable drop-down box. The model keeps the edit text and the items; a native combo box of
// the desktop mirrors them and reports what the user types or picks.
class ComboBox : public Control, public ComboBoxKind {
public:
    using Control::Control;

    const KindDescriptor& kind() const override { return descriptor(); }

    const GbkText& text() const { return m_text; }
    void setText(GbkText text);
    const std::vector<GbkText>& items() const { return m_items; }
    // Appends an item; the edit text stays as it is.
    void addItem(GbkText text);
    const Utf8Text& fontName() const { return m_font.family; }
    void setFontName(Utf8Text family) { m_font.family = std::move(family); }
    int32_t fontSize() const { return m_font.pointSize; }
    void setFontSize(int32_t size) { m_font.pointSize = size; }
    ComboId nativeCombo() const { return m_native; }

    // The user changed the text in the native control.
    void userChangedText(GbkText text) { m_text = std::move(text); }

    void setRect(Rect rect) override;
    bool loaded() override;
    void shownChanged() override;
    void released() override;

private:
    GbkText m_text;
    std::vector<GbkText> m_items;
    FontSpec m_font;
    ComboId m_native = 0;
};

}  // namespace bs
