// The native editable combo boxes: a COMBOBOX child of the window that mirrors the kit's model
// and reports every edit or pick the user makes.
#include "platform/win32/win32Platform.h"
// After windows.h, which the platform's header includes.
#include <commctrl.h>

#include "platform/win32/fontChoice.h"
#include "platform/win32/wideText.h"

namespace bs {

namespace {

// The drop-down list hangs below the edit part, inside the window's height for a combo box.
constexpr int kListHeight = 200;
constexpr int kFirstComboControlId = 1000;

FontHandle makeFont(const FontSpec& spec) {
    LOGFONTW font{};
    const int pointSize = spec.pointSize > 0 ? spec.pointSize : 9;
    font.lfHeight = -MulDiv(pointSize, GetDeviceCaps(ScreenDc().get(), LOGPIXELSY), 72);
    font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    std::wstring family = chooseFontFamily(spec.family);
    if (family.size() < LF_FACESIZE) family.copy(font.lfFaceName, family.size());
    return FontHandle(CreateFontIndirectW(&font));
}

std::wstring windowText(HWND hwnd) {
    std::wstring text(size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return text;
}

}  // namespace

ComboId Win32Platform::createCombo(WindowId window, Rect area, const FontSpec& font) {
    WindowData* data = find(window);
    if (!data) return 0;
    const ComboId id = m_combos.nextId();
    HWND hwnd = CreateWindowExW(
        0, WC_COMBOBOXW, L"", WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
        area.left, area.top, area.width, area.height + kListHeight, data->hwnd,
        reinterpret_cast<HMENU>(INT_PTR(kFirstComboControlId + id)), m_instance, nullptr);
    if (!hwnd) return 0;
    m_combos.add(ComboData{hwnd, window, area, makeFont(font)});
    const ComboData& combo = *m_combos.find(id);
    if (combo.font) SendMessageW(hwnd, WM_SETFONT, WPARAM(combo.font.get()), FALSE);
    fitComboHeight(combo);
    return id;
}

void Win32Platform::fitComboHeight(const ComboData& combo) {
    // The closed box takes the height the template gives it: its edit part grows or shrinks by
    // the difference, whatever the font made of it.
    RECT closed;
    GetWindowRect(combo.hwnd, &closed);
    const int difference = combo.area.height - (closed.bottom - closed.top);
    if (difference == 0) return;
    const LRESULT field = SendMessageW(combo.hwnd, CB_GETITEMHEIGHT, WPARAM(-1), 0);
    if (field == CB_ERR || field + difference <= 0) return;
    SendMessageW(combo.hwnd, CB_SETITEMHEIGHT, WPARAM(-1), field + difference);
}

void Win32Platform::destroyCombo(ComboId id) {
    ComboData* combo = findCombo(id);
    if (!combo) return;
    DestroyWindow(combo->hwnd);
    // The font only after the box that uses it.
    m_combos.erase(id);
}

void Win32Platform::setComboGeometry(ComboId id, Rect area) {
    ComboData* combo = findCombo(id);
    if (!combo) return;
    combo->area = area;
    SetWindowPos(combo->hwnd, nullptr, area.left, area.top, area.width, area.height + kListHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    fitComboHeight(*combo);
}

void Win32Platform::setComboVisible(ComboId id, bool visible) {
    ComboData* combo = findCombo(id);
    if (!combo) return;
    if (!visible) {
        SendMessageW(combo->hwnd, CB_SHOWDROPDOWN, FALSE, 0);
        // The keyboard focus must not stay in a hidden control, where Esc could not reach.
        HWND focus = GetFocus();
        if (focus && (focus == combo->hwnd || IsChild(combo->hwnd, focus))) {
            SetFocus(GetParent(combo->hwnd));
        }
    }
    ShowWindow(combo->hwnd, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void Win32Platform::setComboText(ComboId id, const GbkText& gbk) {
    ComboData* combo = findCombo(id);
    if (!combo) return;
    std::wstring text = gbkToWide(gbk);
    ++m_comboEchoes;
    SetWindowTextW(combo->hwnd, text.c_str());
    --m_comboEchoes;
}

void Win32Platform::addComboItem(ComboId id, const GbkText& item) {
    ComboData* combo = findCombo(id);
    if (!combo) return;
    std::wstring text = gbkToWide(item);
    ++m_comboEchoes;
    SendMessageW(combo->hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    --m_comboEchoes;
}

void Win32Platform::comboCommand(HWND hwnd, UINT code) {
    // What the program itself writes into a box is no edit of the user's.
    if (m_comboEchoes > 0 || (code != CBN_EDITCHANGE && code != CBN_SELCHANGE)) return;
    ComboId id = 0;
    for (const auto& [candidate, combo] : m_combos) {
        if (combo.hwnd == hwnd) id = candidate;
    }
    if (!id) return;
    std::wstring text;
    if (code == CBN_EDITCHANGE) {
        text = windowText(hwnd);
    } else {
        // The edit part still shows the old text while the selection changes: the item is read.
        const LRESULT index = SendMessageW(hwnd, CB_GETCURSEL, 0, 0);
        if (index == CB_ERR) return;
        const LRESULT length = SendMessageW(hwnd, CB_GETLBTEXTLEN, WPARAM(index), 0);
        if (length == CB_ERR) return;
        text.assign(size_t(length) + 1, L'\0');
        SendMessageW(hwnd, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(size_t(length));
    }
    if (m_listener) m_listener->comboTextChanged(id, wideToGbk(text));
}

}  // namespace bs
