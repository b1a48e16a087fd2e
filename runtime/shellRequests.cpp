/*
 * Turns the program's numeric shell and message-box codes into named platform requests.
 * webShellRequest accepts only the default and open verbs on an address that isWebAddress accepts,
 * and maps the show code onto a table. messageBoxRequest splits the flags into a button-set nibble
 * and an icon nibble and looks each up in its own table. Out-of-range show, button and icon codes
 * fall back to normal, OK and no icon.
 */
#include "runtime/shellRequests.h"

namespace bs {

namespace {

constexpr int32_t kVerbDefault = 0, kVerbOpen = 4;
// The low nibble of the message-box flags selects the buttons and the next nibble the icon.
constexpr uint32_t kButtonsMask = 0x0F, kIconMask = 0xF0;

// Only ASCII capitals in the text are lowered, so the prefix must already be written in lower
// case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool isWebAddress(std::string_view address) {
    for (char c : address) {
        auto byte = static_cast<unsigned char>(c);
        // Any byte at or below a space, or DEL, refuses the address; bytes of 0x80 and above, such
        // as GBK characters, pass.
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    std::string_view rest;
    if (startsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else if (startsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else {
        return false;
    }
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    // The host is what follows any user information and precedes any port.
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);
    }
    return !authority.empty() && authority.front() != ':';
}

std::optional<ShellRequest> webShellRequest(int32_t verb, const GbkText& file,
                                            std::optional<GbkText> parameters,
                                            std::optional<GbkText> directory,
                                            std::optional<int32_t> show) {
    // Edit, explore, find, print and any other verb give no request at all.
    if (verb != kVerbDefault && verb != kVerbOpen) return std::nullopt;
    if (!isWebAddress(file.bytes())) return std::nullopt;
    static constexpr ShellShow kShows[] = {ShellShow::Hide,       ShellShow::Normal,
                                           ShellShow::Minimized,  ShellShow::Maximized,
                                           ShellShow::NoActivate, ShellShow::Minimize};
    ShellRequest request;
    request.verb = verb == kVerbOpen ? ShellVerb::Open : ShellVerb::Default;
    request.file = file;
    request.parameters = std::move(parameters);
    // A directory left out becomes an empty text.
    request.directory = directory.value_or(GbkText());
    // Show codes 1 to 6 index the table from zero: 3 gives Minimized, while 0, 7 or no code give
    // Normal.
    request.show = show && *show >= 1 && *show <= 6 ? kShows[*show - 1] : ShellShow::Normal;
    return request;
}

MessageBoxRequest messageBoxRequest(const GbkText& text, int32_t flags, const GbkText& caption) {
    static constexpr MessageButtons kButtons[] = {
        MessageButtons::Ok,          MessageButtons::OkCancel, MessageButtons::AbortRetryIgnore,
        MessageButtons::YesNoCancel, MessageButtons::YesNo,    MessageButtons::RetryCancel};
    static constexpr MessageIcon kIcons[] = {MessageIcon::None, MessageIcon::Error,
                                             MessageIcon::Question, MessageIcon::Warning,
                                             MessageIcon::Information};
    // Flags 0x24 give buttons 4 (YesNo) and icon 2 (Question). Button codes 6 to 15 fall back to
    // Ok, and icon codes 5 to 15 to None.
    uint32_t buttons = uint32_t(flags) & kButtonsMask;
    uint32_t icon = (uint32_t(flags) & kIconMask) >> 4;
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.buttons = buttons < std::size(kButtons) ? kButtons[buttons] : MessageButtons::Ok;
    request.icon = icon < std::size(kIcons) ? kIcons[icon] : MessageIcon::None;
    return request;
}

}  // namespace bs
