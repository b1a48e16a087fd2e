#pragma once

#include <vector>

#include "kit/control.h"
#include "kit/skinColors.h"
#include "kit/tabControlKind.h"

namespace bs {

// A tab control without page headers: it shows the controls of its current page and those that
// belong to no page, and hides the rest. Only a write of the current page changes the page.
class TabControl : public Control, public TabControlKind {
public:
    using Control::Control;

    const KindDescriptor& kind() const override { return descriptor(); }

    int32_t currentPage() const { return m_currentPage; }
    // 1 to the page count; any other value is ignored, and so is the page already shown.
    void setCurrentPage(int32_t page);
    int32_t pageCount() const { return int32_t(m_pageNames.size()); }
    GbkText pageNames() const;
    void setPageNames(GbkText namesSeparatedByBar);
    bool showHeaders() const { return m_showHeaders; }
    void setShowHeaders(bool value) { m_showHeaders = value; }
    const Utf8Text& skin() const { return m_skin; }
    void setSkin(Utf8Text resourceName);
    const SkinColors& colors() const { return m_colors; }

    // Makes a child, found by its handle, a member of a page at (x, y). A page out of range, an
    // unknown handle or a control already on that page changes nothing.
    bool addControlToPage(int32_t page, uintptr_t handle, std::optional<int32_t> x,
                          std::optional<int32_t> y);

    void addChild(Control& child) { m_children.push_back(&child); }
    bool childShown(const Control& child) const override;
    Layer layer() const override { return Layer::Page; }
    void paint(Painter& painter) const override;

private:
    void notifyChildren();

    int32_t m_currentPage = 1;
    std::vector<GbkText> m_pageNames;
    bool m_showHeaders = false;
    Utf8Text m_skin;
    SkinColors m_colors;
    std::vector<Control*> m_children;
};

}  // namespace bs
