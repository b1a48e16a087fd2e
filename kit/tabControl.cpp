/*
 * Implements the headerless tab control. The current page decides which registered children are
 * shown. Every change of page, or of a child's page, tells the children and the host so that
 * visibility is checked again. Page names arrive as one bar-separated code page 936 text and are
 * kept split.
 */
#include "kit/tabControl.h"

#include <optional>

namespace bs {

const KindDescriptor& TabControlKind::descriptor() {
    // Only the current page has a property number; the other rows are template settings found by
    // name.
    static const PropertyTable table{
        {
            property<&TabControl::currentPage, &TabControl::setCurrentPage>(kPage, "page"),
            property<&TabControl::pageNames, &TabControl::setPageNames>(kSettingOnly, "pages"),
            property<&TabControl::showHeaders, &TabControl::setShowHeaders>(kSettingOnly,
                                                                            "showHeaders"),
            property<&TabControl::skin, &TabControl::setSkin>(kSettingOnly, "skin"),
        },
        &Control::commonPropertyTable()};
    static const KindDescriptor kind = controlKind<TabControl>(table);
    return kind;
}

void TabControl::setCurrentPage(int32_t page) {
    // Until the page names are loaded any page is taken, so the template's own page survives.
    if (page < 1 || (!m_pageNames.empty() && page > pageCount())) return;
    if (page == m_currentPage) return;
    m_currentPage = page;
    invalidate();
    notifyChildren();
    host().contentChanged();
}

GbkText TabControl::pageNames() const {
    std::string joined;
    for (const GbkText& name : m_pageNames) {
        if (!joined.empty()) joined += '|';
        joined += name.bytes();
    }
    return GbkText(std::move(joined));
}

void TabControl::setPageNames(GbkText namesSeparatedByBar) {
    // '|' is no trail byte in code page 936, so it always separates two names.
    const std::string& names = namesSeparatedByBar.bytes();
    m_pageNames.clear();
    size_t start = 0;
    // The <= keeps a trailing empty name: "a|" gives "a" and "", and an empty text gives one empty
    // name, so pageCount is then 1.
    while (start <= names.size()) {
        size_t end = names.find('|', start);
        if (end == std::string::npos) end = names.size();
        m_pageNames.push_back(GbkText(names.substr(start, end - start)));
        start = end + 1;
    }
}

void TabControl::setSkin(Utf8Text resourceName) {
    m_skin = std::move(resourceName);
    // A missing or malformed colour file keeps the previous colours; the name is stored either
    // way.
    if (auto colors = parseSkinColors(host().resource(m_skin))) m_colors = *colors;
    invalidate();
}

bool TabControl::addControlToPage(int32_t page, uintptr_t handle, std::optional<int32_t> x,
                                  std::optional<int32_t> y) {
    if (page < 1 || page > pageCount()) return false;
    for (Control* child : m_children) {
        if (child->handle() != handle) continue;
        if (child->page() == page) return false;
        child->setPage(page);
        Rect rect = child->rect();
        // Omitted coordinates keep the child's position; its size is unchanged.
        child->setRect({x.value_or(rect.left), y.value_or(rect.top), rect.width, rect.height});
        invalidate();
        child->shownChanged();
        host().contentChanged();
        return true;
    }
    return false;
}

bool TabControl::childShown(const Control& child) const {
    // Page 0 marks a child of no page, shown whatever page is current.
    return child.page() == 0 || child.page() == m_currentPage;
}

void TabControl::paint(Painter& painter) const {
    Rect area = windowRect();
    // The background is inset one pixel at left, right and bottom over the border fill, so the top
    // has no border line.
    painter.fillRect(area, m_colors.border);
    painter.fillRect({area.left + 1, area.top, area.width - 2, area.height - 1},
                     m_colors.background);
}

void TabControl::notifyChildren() {
    for (Control* child : m_children) child->shownChanged();
}

}  // namespace bs
