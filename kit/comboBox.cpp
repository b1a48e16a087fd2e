/*
 * Keeps the combo box's text and items in the model and mirrors them to a native combo once one
 * exists. Each setter updates the model and, while m_native is set, the native control too. loaded
 * creates the native control and replays the stored text, items and visibility. released destroys
 * it and clears the handle, so later setters touch only the model.
 */
#include "kit/comboBox.h"

namespace bs {

const KindDescriptor& ComboBoxKind::descriptor() {
    static const PropertyTable table{
        {
            property<&ComboBox::text, &ComboBox::setText>(kText, "text"),
            property<&ComboBox::fontName, &ComboBox::setFontName>(kSettingOnly, "fontName"),
            property<&ComboBox::fontSize, &ComboBox::setFontSize>(kSettingOnly, "fontSize"),
        },
        &Control::commonPropertyTable()};
    static const KindDescriptor kind = controlKind<ComboBox>(table);
    return kind;
}

void ComboBox::setText(GbkText text) {
    m_text = std::move(text);
    if (m_native) host().platform().setComboText(m_native, m_text);
}

void ComboBox::addItem(GbkText text) {
    if (m_native) host().platform().addComboItem(m_native, text);
    // Stored even when there is no native control yet, so that loaded can add it later.
    m_items.push_back(std::move(text));
}

void ComboBox::setRect(Rect rect) {
    Control::setRect(rect);
    if (m_native) host().platform().setComboGeometry(m_native, windowRect());
}

bool ComboBox::loaded() {
    Platform& platform = host().platform();
    m_native = platform.createCombo(host().nativeWindow(), windowRect(), m_font);
    if (!m_native) return false;
    platform.setComboText(m_native, m_text);
    for (const GbkText& item : m_items) platform.addComboItem(m_native, item);
    platform.setComboVisible(m_native, isShown());
    return true;
}

void ComboBox::shownChanged() {
    if (m_native) host().platform().setComboVisible(m_native, isShown());
}

void ComboBox::released() {
    if (m_native) host().platform().destroyCombo(m_native);
    m_native = 0;
}

}  // namespace bs
