// Looks at the running program's window from another process of the same Wine session, the way
// the smoke test cannot through X alone: the Win32 state of the window, the process's memory, and
// what a restarted shell does to a notification-area icon.
//   blink-sentinel-probe state            visible, minimised, topmost, enabled, outer rectangle,
//                                         owned, whether it is the foreground window
//   blink-sentinel-probe memory           working set and page file use of the program
//   blink-sentinel-probe codepage         the system's ANSI code page
//   blink-sentinel-probe dialog           caption and text of the program's message box, UTF-8
//   blink-sentinel-probe resources <exe> <ico>
//                                         the .exe's icon (checked against the .ico file's image)
//                                         and its version block, as Windows reads them
//   blink-sentinel-probe tray-drop        removes the window's icon, as a shell that restarted
//   blink-sentinel-probe tray-block       takes the window's icon place with a hidden icon, so
//                                         that the program's own icon cannot be added
//   blink-sentinel-probe taskbar-created  tells every window that the taskbar is back
#include <windows.h>
// After windows.h.
#include <psapi.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr UINT kTrayIconNumber = 100;

HWND programWindow() {
    return FindWindowW(L"BlinkSentinelWindow", nullptr);
}

int printState(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    const bool topmost = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    std::printf(
        "visible=%d iconic=%d topmost=%d enabled=%d rect=%ld,%ld,%ld,%ld owned=%d foreground=%d\n",
        IsWindowVisible(window) ? 1 : 0, IsIconic(window) ? 1 : 0, topmost ? 1 : 0,
        IsWindowEnabled(window) ? 1 : 0, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, GetWindow(window, GW_OWNER) ? 1 : 0,
        GetForegroundWindow() == window ? 1 : 0);
    return 0;
}

std::string toUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

struct DialogSearch {
    DWORD processId = 0;
    HWND found = nullptr;
};

BOOL CALLBACK findDialog(HWND candidate, LPARAM lParam) {
    auto* search = reinterpret_cast<DialogSearch*>(lParam);
    wchar_t className[16] = {};
    GetClassNameW(candidate, className, 16);
    DWORD processId = 0;
    GetWindowThreadProcessId(candidate, &processId);
    if (processId == search->processId && IsWindowVisible(candidate) &&
        std::wstring(className) == L"#32770") {
        search->found = candidate;
        return FALSE;
    }
    return TRUE;
}

// The caption and the text exactly as the system holds them, in UTF-16, written out as UTF-8.
int printDialog(HWND window) {
    DialogSearch search;
    GetWindowThreadProcessId(window, &search.processId);
    EnumWindows(findDialog, reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
        std::printf("no dialog\n");
        return 1;
    }
    std::vector<wchar_t> buffer(1024, L'\0');
    GetWindowTextW(search.found, buffer.data(), int(buffer.size()));
    const std::string caption = toUtf8(buffer.data());
    buffer.assign(buffer.size(), L'\0');
    constexpr int kMessageText = 0xFFFF;  // the static control of a message box's text
    GetDlgItemTextW(search.found, kMessageText, buffer.data(), int(buffer.size()));
    const std::string text = toUtf8(buffer.data());
    std::printf("caption=%s\ntext=%s\n", caption.c_str(), text.c_str());
    return 0;
}

int printMemory(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process) return 2;
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    const BOOL got = GetProcessMemoryInfo(
        process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    CloseHandle(process);
    if (!got) return 2;
    std::printf("workingSetKiB=%llu peakWorkingSetKiB=%llu pagefileKiB=%llu\n",
                static_cast<unsigned long long>(counters.WorkingSetSize / 1024),
                static_cast<unsigned long long>(counters.PeakWorkingSetSize / 1024),
                static_cast<unsigned long long>(counters.PagefileUsage / 1024));
    return 0;
}

int dropTrayIcon(HWND window) {
    NOTIFYICONDATAW record{};
    record.cbSize = NOTIFYICONDATAW_V1_SIZE;
    record.hWnd = window;
    record.uID = kTrayIconNumber;
    return Shell_NotifyIconW(NIM_DELETE, &record) ? 0 : 3;
}

// The shell refuses a second icon of the same window and number: the program's next add fails as
// it would with no shell to take it, and the notification area shows nothing of the window.
int blockTrayIcon(HWND window) {
    NOTIFYICONDATAW record{};
    record.cbSize = NOTIFYICONDATAW_V2_SIZE;
    record.hWnd = window;
    record.uID = kTrayIconNumber;
    record.uFlags = NIF_STATE;
    record.dwState = NIS_HIDDEN;
    record.dwStateMask = NIS_HIDDEN;
    return Shell_NotifyIconW(NIM_ADD, &record) ? 0 : 3;
}

int broadcastTaskbarCreated() {
    const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return PostMessageW(HWND_BROADCAST, message, 0, 0) ? 0 : 3;
}

std::string versionString(const std::vector<char>& block, const wchar_t* name) {
    const std::wstring path = std::wstring(L"\\StringFileInfo\\080404b0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return {};
    return toUtf8(std::wstring(static_cast<const wchar_t*>(value), length - 1));
}

#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width, height, colorCount, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// The program icon as the .exe carries it: one image, the same bytes as the .ico file's image.
int printResources(const wchar_t* exePath, const wchar_t* icoPath) {
    HMODULE module =
        LoadLibraryExW(exePath, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return 2;
    int result = 0;
    HRSRC group =
        FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    const BYTE* groupData =
        group ? static_cast<const BYTE*>(LockResource(LoadResource(module, group))) : nullptr;
    if (!groupData) {
        std::printf("icon=none\n");
        result = 3;
    } else {
        const WORD count = *reinterpret_cast<const WORD*>(groupData + 4);
        GroupIconEntry entry;
        std::memcpy(&entry, groupData + 6, sizeof entry);
        HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3));
        const BYTE* imageData =
            image ? static_cast<const BYTE*>(LockResource(LoadResource(module, image))) : nullptr;
        const DWORD imageSize = image ? SizeofResource(module, image) : 0;
        std::ifstream ico(icoPath, std::ios::binary);
        std::vector<char> icoBytes{std::istreambuf_iterator<char>(ico), {}};
        constexpr size_t kIcoImageOffset = 22;  // header and the one directory entry
        const bool same = imageData && icoBytes.size() == kIcoImageOffset + imageSize &&
                          std::memcmp(icoBytes.data() + kIcoImageOffset, imageData, imageSize) == 0;
        std::printf("icons=%u icon=%ux%ux%u sameAsIco=%d\n", count, entry.width, entry.height,
                    entry.bitCount, same ? 1 : 0);
    }
    FreeLibrary(module);

    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(exePath, &handle);
    std::vector<char> block(size);
    if (!size || !GetFileVersionInfoW(exePath, 0, size, block.data())) {
        std::printf("version=none\n");
        return 3;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
    if (fixed) {
        std::printf("fileVersion=%d.%d.%d.%d productVersion=%d.%d.%d.%d\n",
                    HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                    HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS),
                    HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
                    HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS));
    }
    for (const wchar_t* name : {L"ProductName", L"FileDescription", L"Comments", L"CompanyName"}) {
        std::printf("%s=%s\n", toUtf8(name).c_str(), versionString(block, name).c_str());
    }
    return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"state";
    if (command == L"taskbar-created") return broadcastTaskbarCreated();
    if (command == L"resources") return argc > 3 ? printResources(argv[2], argv[3]) : 4;
    if (command == L"codepage") {
        std::printf("%u\n", GetACP());
        return 0;
    }
    HWND window = programWindow();
    if (!window) {
        std::printf("no window\n");
        return 1;
    }
    if (command == L"state") return printState(window);
    if (command == L"memory") return printMemory(window);
    if (command == L"tray-drop") return dropTrayIcon(window);
    if (command == L"tray-block") return blockTrayIcon(window);
    if (command == L"dialog") return printDialog(window);
    std::printf("unknown command\n");
    return 4;
}
