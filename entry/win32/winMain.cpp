// The Windows entry point: the start-up and termination around the run time's framework that the
// program relies on, in their order. It sits above every layer, so that the app stays free of
// windows.h and the backend knows nothing of the run time.
#include <objbase.h>
#include <windows.h>

#include <memory>
#include <string>

#include "app/handlers.h"
#include "platform/platform.h"
#include "runtime/runtime.h"

namespace {

// The folder that holds the program file, with its last backslash, so that a program in the root
// of a drive gets "C:\" rather than the drive's current folder.
std::wstring programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // COM once, on the GUI thread, before anything can reach the shell's calls.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring folder = programFolder();
    if (!folder.empty()) SetCurrentDirectoryW(folder.c_str());
    int32_t code = 0;
    {
        std::unique_ptr<bs::Platform> platform = bs::createPlatform();
        code = bs::runApplication(*platform, &bs::programEntry, bs::mainWindowHandlers());
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return code;
}
