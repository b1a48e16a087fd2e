#include "platform/win32/win32Platform.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shobjidl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/win32/wideText.h"

namespace bs {

namespace {

const wchar_t kWindowClass[] = L"BlinkSentinelWindow";
const wchar_t kOwnerClass[] = L"BlinkSentinelOwner";
const wchar_t kControlClass[] = L"BlinkSentinelControl";
constexpr UINT_PTR kWakeupTimer = 1;
constexpr WORD kProgramIcon = 1;  // the icon resource of the .exe

Win32Platform* g_platform = nullptr;

int64_t toMilliseconds(int64_t counter, int64_t frequency) {
    // Split so that counter * 1000 cannot overflow however long the machine has been up.
    return counter / frequency * 1000 + counter % frequency * 1000 / frequency;
}

// Window placements of top-level windows are kept in workspace coordinates, measured from the
// work area rather than from the screen; the two differ when a taskbar sits at the left or top.
POINT workspaceOffset(HWND hwnd, const RECT& normal) {
    if (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return {0, 0};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromRect(&normal, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return {0, 0};
    }
    return {monitor.rcWork.left - monitor.rcMonitor.left,
            monitor.rcWork.top - monitor.rcMonitor.top};
}

Rect toRect(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

int shellShowCommand(ShellShow show) {
    switch (show) {
        case ShellShow::Hide:
            return SW_HIDE;
        case ShellShow::Normal:
            return SW_SHOWNORMAL;
        case ShellShow::Minimized:
            return SW_SHOWMINIMIZED;
        case ShellShow::Maximized:
            return SW_SHOWMAXIMIZED;
        case ShellShow::NoActivate:
            return SW_SHOWNA;
        case ShellShow::Minimize:
            return SW_MINIMIZE;
    }
    return SW_SHOWNORMAL;
}

UINT messageBoxFlags(const MessageBoxRequest& request) {
    UINT flags = MB_TASKMODAL;
    switch (request.buttons) {
        case MessageButtons::Ok:
            flags |= MB_OK;
            break;
        case MessageButtons::OkCancel:
            flags |= MB_OKCANCEL;
            break;
        case MessageButtons::AbortRetryIgnore:
            flags |= MB_ABORTRETRYIGNORE;
            break;
        case MessageButtons::YesNoCancel:
            flags |= MB_YESNOCANCEL;
            break;
        case MessageButtons::YesNo:
            flags |= MB_YESNO;
            break;
        case MessageButtons::RetryCancel:
            flags |= MB_RETRYCANCEL;
            break;
    }
    switch (request.icon) {
        case MessageIcon::None:
            break;
        case MessageIcon::Error:
            flags |= MB_ICONERROR;
            break;
        case MessageIcon::Question:
            flags |= MB_ICONQUESTION;
            break;
        case MessageIcon::Warning:
            flags |= MB_ICONWARNING;
            break;
        case MessageIcon::Information:
            flags |= MB_ICONINFORMATION;
            break;
    }
    return flags;
}

MessageAnswer messageAnswer(int id) {
    switch (id) {
        case IDOK:
            return MessageAnswer::Ok;
        case IDABORT:
            return MessageAnswer::Abort;
        case IDRETRY:
            return MessageAnswer::Retry;
        case IDIGNORE:
            return MessageAnswer::Ignore;
        case IDYES:
            return MessageAnswer::Yes;
        case IDNO:
            return MessageAnswer::No;
        default:
            // IDCANCEL, and 0 for a box that could not be shown: the user's answer is no.
            return MessageAnswer::Cancel;
    }
}

IconHandle loadProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
    return IconHandle(static_cast<HICON>(LoadImageW(
        instance, MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON, GetSystemMetrics(widthMetric),
        GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR)));
}

}  // namespace

std::unique_ptr<Platform> createPlatform() {
    return std::make_unique<Win32Platform>(GetModuleHandleW(nullptr));
}

Win32Platform::Win32Platform(HINSTANCE instance) : m_instance(instance) {
    g_platform = this;
    QueryPerformanceFrequency(&m_frequency);
    Gdiplus::GdiplusStartupInput gdiplusInput;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplusInput, nullptr);
    m_drawing = std::make_unique<DrawingCache>();
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIcon));
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);

    WNDCLASSEXW ownerClass{};
    ownerClass.cbSize = sizeof ownerClass;
    ownerClass.lpfnWndProc = ownerProc;
    ownerClass.hInstance = instance;
    ownerClass.lpszClassName = kOwnerClass;
    RegisterClassExW(&ownerClass);

    WNDCLASSEXW controlClass{};
    controlClass.cbSize = sizeof controlClass;
    controlClass.lpfnWndProc = DefWindowProcW;
    controlClass.hInstance = instance;
    controlClass.lpszClassName = kControlClass;
    RegisterClassExW(&controlClass);
    // Never shown: it owns the program's windows so that none of them gets a taskbar button, and
    // it carries the wakeup timer and the shell's broadcasts whatever windows come and go.
    m_owner = CreateWindowExW(WS_EX_TOOLWINDOW, kOwnerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr, instance, nullptr);
    m_taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
}

Win32Platform::~Win32Platform() {
    while (!m_windows.empty()) destroyWindow(m_windows.begin()->first);
    m_icons.clear();
    if (m_owner) DestroyWindow(m_owner);
    if (m_taskbarList) m_taskbarList->Release();
    m_drawing.reset();
    Gdiplus::GdiplusShutdown(m_gdiplusToken);
    if (g_platform == this) g_platform = nullptr;
}

Size Win32Platform::screenSize() const {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

Color Win32Platform::buttonFaceColor() const {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return {GetRValue(face), GetGValue(face), GetBValue(face)};
}

int64_t Win32Platform::nowMs() const {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return toMilliseconds(counter.QuadPart, m_frequency.QuadPart);
}

void Win32Platform::scheduleWakeup(int64_t deadlineMs) {
    m_deadline = deadlineMs;
    armTimer();
}

void Win32Platform::armTimer() {
    if (!m_owner) return;
    if (m_deadline < 0) {
        KillTimer(m_owner, kWakeupTimer);
        return;
    }
    // A window timer, not a waitable object: its WM_TIMER is dispatched by every message loop,
    // a message box's included, so wakeups keep coming while one is up.
    const int64_t delay = m_deadline - nowMs();
    SetTimer(m_owner, kWakeupTimer,
             UINT(std::clamp<int64_t>(delay, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM)), nullptr);
}

void Win32Platform::onTimer() {
    // The tick may come a little before the deadline on the counter's clock: the run time looks
    // at the clock itself and asks again for what is not yet due.
    KillTimer(m_owner, kWakeupTimer);
    if (m_deadline < 0) return;
    m_deadline = -1;
    if (m_listener) m_listener->wakeup();
}

WindowId Win32Platform::createWindow(const WindowSpec& spec) {
    const WindowId id = m_windows.add();
    WindowData* data = m_windows.find(id);
    data->id = id;
    const DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
    // Owned by the hidden tool window, the window has a taskbar button only with
    // WS_EX_APPWINDOW, which setTaskbarEntry() gives and takes.
    const DWORD exStyle = spec.taskbarEntry ? WS_EX_APPWINDOW : 0;
    std::wstring caption = gbkToWide(spec.caption);
    HWND hwnd = CreateWindowExW(exStyle, kWindowClass, caption.c_str(), style, spec.outer.left,
                                spec.outer.top, spec.outer.width, spec.outer.height, m_owner,
                                nullptr, m_instance, data);
    if (!hwnd) {
        m_windows.erase(id);
        return 0;
    }
    data->hwnd = hwnd;
    data->taskbarEntry = spec.taskbarEntry;
    if (spec.icon) {
        data->bigIcon = iconFrom(*spec.icon);
        if (data->bigIcon) data->smallIcon.reset(CopyIcon(data->bigIcon.get()));
    } else {
        data->bigIcon = loadProgramIcon(m_instance, SM_CXICON, SM_CYICON);
        data->smallIcon = loadProgramIcon(m_instance, SM_CXSMICON, SM_CYSMICON);
    }
    if (data->bigIcon) SendMessageW(hwnd, WM_SETICON, ICON_BIG, LPARAM(data->bigIcon.get()));
    if (data->smallIcon) SendMessageW(hwnd, WM_SETICON, ICON_SMALL, LPARAM(data->smallIcon.get()));
    data->reported = currentPlace(*data);
    data->ready = true;
    return id;
}

void Win32Platform::destroyWindow(WindowId window) {
    WindowData* data = find(window);
    if (!data) return;
    if (data->inTray) trayDelete(window);
    data->destroying = true;
    // The combo boxes go with their parent; their fonts only after them, at the end.
    std::vector<FontHandle> fonts;
    for (auto& [id, combo] : m_combos) {
        if (combo.window == window) fonts.push_back(std::move(combo.font));
    }
    m_combos.eraseIf([window](const ComboData& combo) { return combo.window == window; });
    DestroyWindow(data->hwnd);
    // The back buffer and the icons go with the record.
    m_windows.erase(window);
}

Win32Platform::WindowData* Win32Platform::findByHandle(HWND hwnd) {
    for (auto& [id, data] : m_windows) {
        if (data.hwnd == hwnd) return &data;
    }
    return nullptr;
}

Rect Win32Platform::windowRect(WindowId window) const {
    const WindowData* data = find(window);
    return data ? currentPlace(*data).rect : Rect{};
}

Win32Platform::Place Win32Platform::currentPlace(const WindowData& data) {
    Place place;
    if (IsIconic(data.hwnd)) {
        place.state = WindowState::Minimized;
        // While minimised, the place it would be restored to.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(data.hwnd, &placement);
        RECT normal = placement.rcNormalPosition;
        POINT offset = workspaceOffset(data.hwnd, normal);
        OffsetRect(&normal, offset.x, offset.y);
        place.rect = toRect(normal);
        return place;
    }
    if (IsZoomed(data.hwnd)) place.state = WindowState::Maximized;
    RECT rect;
    GetWindowRect(data.hwnd, &rect);
    place.rect = toRect(rect);
    return place;
}

void Win32Platform::reportIfMoved(WindowData& data) {
    if (!data.ready || data.destroying) return;
    Place place = currentPlace(data);
    // WM_MOVE, WM_SIZE and the end of every call that moves the window all come here: one change
    // is reported once, however many of them saw it.
    if (place == data.reported) return;
    data.reported = place;
    if (m_listener) m_listener->moved(data.id);
}

void Win32Platform::moveWindow(WindowId window, Rect outer) {
    WindowData* data = find(window);
    if (!data) return;
    if (IsIconic(data->hwnd)) {
        // A minimised window keeps its icon's place; the move changes where it will come back.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(data->hwnd, &placement);
        RECT normal{outer.left, outer.top, outer.right(), outer.bottom()};
        POINT offset = workspaceOffset(data->hwnd, normal);
        OffsetRect(&normal, -offset.x, -offset.y);
        placement.rcNormalPosition = normal;
        placement.showCmd = IsWindowVisible(data->hwnd) ? SW_SHOWMINNOACTIVE : SW_HIDE;
        SetWindowPlacement(data->hwnd, &placement);
    } else {
        MoveWindow(data->hwnd, outer.left, outer.top, outer.width, outer.height, TRUE);
    }
    // The window may be gone: moved() may have run a handler that closed it.
    if ((data = find(window))) reportIfMoved(*data);
}

void Win32Platform::showWindow(WindowId window, ShowCommand command, Activation activation) {
    WindowData* data = find(window);
    if (!data) return;
    HWND hwnd = data->hwnd;
    const bool take = activation == Activation::Take;
    // The commands that do not activate leave the stacking order as it was (SW_SHOWNOACTIVATE)
    // or may (SW_SHOWNA): the window is raised to the top of its band on its own.
    auto raise = [hwnd] {
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    switch (command) {
        case ShowCommand::Hide:
            ShowWindow(hwnd, SW_HIDE);
            break;
        case ShowCommand::Show:
            if (IsIconic(hwnd)) {
                // A minimised window comes back minimised, and so never activated.
                ShowWindow(hwnd, SW_SHOWNA);
            } else if (take) {
                ShowWindow(hwnd, SW_SHOW);
            } else {
                ShowWindow(hwnd, SW_SHOWNA);
                raise();
            }
            break;
        case ShowCommand::Restore:
            if (take) {
                ShowWindow(hwnd, IsIconic(hwnd) ? SW_RESTORE : SW_SHOWNORMAL);
            } else {
                ShowWindow(hwnd, SW_SHOWNOACTIVATE);
                raise();
            }
            break;
        case ShowCommand::Minimize:
            // SW_MINIMIZE hands the activation on to the next window, which only the window that
            // has it may do; any other window is minimised leaving the activation where it is.
            ShowWindow(hwnd, GetForegroundWindow() == hwnd ? SW_MINIMIZE : SW_SHOWMINNOACTIVE);
            break;
        case ShowCommand::Maximize:
            // Windows has no command that maximises without activating.
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            break;
    }
    // The window may be gone: moved() may have run a handler that closed it.
    if ((data = find(window))) reportIfMoved(*data);
}

bool Win32Platform::isWindowVisible(WindowId window) const {
    const WindowData* data = find(window);
    return data && IsWindowVisible(data->hwnd);
}

WindowState Win32Platform::windowState(WindowId window) const {
    const WindowData* data = find(window);
    return data ? currentPlace(*data).state : WindowState::Normal;
}

void Win32Platform::setTopmost(WindowId window, bool topmost) {
    WindowData* data = find(window);
    if (!data) return;
    // HWND_NOTOPMOST puts the window above every window that is not topmost.
    SetWindowPos(data->hwnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

ITaskbarList* Win32Platform::taskbarList() {
    if (!m_taskbarListTried) {
        m_taskbarListTried = true;
        ITaskbarList* list = nullptr;
        if (SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_ITaskbarList, reinterpret_cast<void**>(&list)))) {
            if (SUCCEEDED(list->HrInit())) {
                m_taskbarList = list;
            } else {
                list->Release();
            }
        }
    }
    return m_taskbarList;
}

void Win32Platform::setTaskbarEntry(WindowId window, bool entry) {
    WindowData* data = find(window);
    if (!data || data->taskbarEntry == entry) return;
    data->taskbarEntry = entry;
    HWND hwnd = data->hwnd;
    // The taskbar gives an owned window a button when it is shown with WS_EX_APPWINDOW.
    const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE,
                      entry ? exStyle | WS_EX_APPWINDOW : exStyle & ~LONG_PTR(WS_EX_APPWINDOW));
    if (!IsWindowVisible(hwnd)) return;
    // The taskbar reads the style only when a window is shown. A shown window's button is added
    // or removed at once through the taskbar list instead of hiding and showing the window, which
    // would hand its activation to another window and take it through states of no meaning.
    if (ITaskbarList* list = taskbarList()) {
        if (entry) {
            list->AddTab(hwnd);
        } else {
            list->DeleteTab(hwnd);
        }
    }
}

void Win32Platform::setWindowEnabled(WindowId window, bool enabled) {
    if (WindowData* data = find(window)) EnableWindow(data->hwnd, enabled);
}

ControlId Win32Platform::createControl(WindowId window, const Utf8Text& controlName) {
    WindowData* data = find(window);
    if (!data) return 0;
    // The kit draws every control itself; this never shown, disabled child window gives the
    // control a window handle of its own, named after it.
    std::wstring name = utf8ToWide(controlName);
    HWND hwnd = CreateWindowExW(0, kControlClass, name.c_str(), WS_CHILD | WS_DISABLED, 0, 0, 0, 0,
                                data->hwnd, nullptr, m_instance, nullptr);
    return hwnd ? ControlId(HandleToLong(hwnd)) : 0;
}

void Win32Platform::invalidate(WindowId window, Rect area) {
    WindowData* data = find(window);
    if (!data || area.isEmpty()) return;
    RECT rect{area.left, area.top, area.right(), area.bottom()};
    InvalidateRect(data->hwnd, &rect, FALSE);
}

void Win32Platform::paint(WindowData& data) {
    PaintDc dc(data.hwnd);
    RECT client;
    GetClientRect(data.hwnd, &client);
    if (!data.buffer.fit(dc.get(), {client.right, client.bottom})) return;
    const RECT& part = dc.area();
    {
        Gdiplus::Graphics graphics(data.buffer.dc());
        graphics.SetClip(
            Gdiplus::Rect(part.left, part.top, part.right - part.left, part.bottom - part.top));
        GdiplusPainter painter(graphics, *m_drawing);
        if (m_listener) m_listener->paint(data.id, painter);
    }
    BitBlt(dc.get(), part.left, part.top, part.right - part.left, part.bottom - part.top,
           data.buffer.dc(), part.left, part.top, SRCCOPY);
}

void Win32Platform::mouseMessage(WindowData& data, UINT message, LPARAM lParam) {
    const Point at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const WindowId id = data.id;
    MouseAction action = MouseAction::Move;
    MouseButton button = MouseButton::Left;
    switch (message) {
        case WM_MOUSEMOVE:
            if (!data.trackingLeave) {
                TRACKMOUSEEVENT track{};
                track.cbSize = sizeof track;
                track.dwFlags = TME_LEAVE;
                track.hwndTrack = data.hwnd;
                data.trackingLeave = TrackMouseEvent(&track);
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // Held while a button is down, so that a drag on the title keeps its moves.
            SetCapture(data.hwnd);
            action = MouseAction::Press;
            button = message == WM_LBUTTONDOWN ? MouseButton::Left : MouseButton::Right;
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (!(GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0)) ReleaseCapture();
            action = MouseAction::Release;
            button = message == WM_LBUTTONUP ? MouseButton::Left : MouseButton::Right;
            break;
        default:
            return;
    }
    // The listener may close the window: nothing of it is touched after this call.
    if (m_listener) m_listener->mouse(id, action, button, at);
}

bool Win32Platform::takeEscape(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_ESCAPE || !msg.hwnd) return false;
    WindowData* data = findByHandle(GetAncestor(msg.hwnd, GA_ROOT));
    if (!data || data->destroying) return false;
    // An open drop-down list takes Esc for itself: it closes the list.
    for (const auto& [id, combo] : m_combos) {
        if ((combo.hwnd == msg.hwnd || IsChild(combo.hwnd, msg.hwnd)) &&
            SendMessageW(combo.hwnd, CB_GETDROPPEDSTATE, 0, 0)) {
            return false;
        }
    }
    unsigned modifiers = 0;
    if (GetKeyState(VK_CONTROL) < 0) modifiers |= kModCtrl;
    if (GetKeyState(VK_SHIFT) < 0) modifiers |= kModShift;
    if (GetKeyState(VK_MENU) < 0) modifiers |= kModAlt;
    if (m_listener) m_listener->key(data->id, Key::Escape, modifiers);
    return true;
}

LRESULT CALLBACK Win32Platform::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
    }
    auto* data = reinterpret_cast<WindowData*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    if (!data || !g_platform || data->destroying) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (!data->hwnd) data->hwnd = hwnd;  // messages of CreateWindowExW itself
    return g_platform->handleWindowMessage(*data, message, wParam, lParam);
}

LRESULT Win32Platform::handleWindowMessage(WindowData& data, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // every pixel is painted from the back buffer
        case WM_PAINT:
            paint(data);
            return 0;
        case WM_MOVE:
        case WM_SIZE:
            reportIfMoved(data);
            return 0;
        case WM_CLOSE:
            // The run time decides, and destroys the window itself when it closes.
            if (m_listener) m_listener->closeRequested(data.id);
            return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            mouseMessage(data, message, lParam);
            return 0;
        case WM_MOUSELEAVE:
            data.trackingLeave = false;
            if (m_listener) m_listener->mouse(data.id, MouseAction::Leave, MouseButton::Left, {});
            return 0;
        case WM_COMMAND:
            if (lParam) comboCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            return 0;
        case kTrayCallback: {
            TrayMouse mouse = TrayMouse::Other;
            switch (LOWORD(lParam)) {
                case WM_LBUTTONUP:
                    mouse = TrayMouse::LeftUp;
                    break;
                case WM_LBUTTONDBLCLK:
                    mouse = TrayMouse::LeftDoubleClick;
                    break;
                case WM_RBUTTONUP:
                    mouse = TrayMouse::RightUp;
                    break;
                case WM_CONTEXTMENU:
                    mouse = TrayMouse::ContextMenu;
                    break;
                default:
                    break;
            }
            if (m_listener) m_listener->trayMouse(data.id, mouse);
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(data.hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Win32Platform::ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_platform) return g_platform->handleOwnerMessage(hwnd, message, wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT Win32Platform::handleOwnerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kWakeupTimer) {
        onTimer();
        return 0;
    }
    // Sent to every top-level window when the shell's taskbar starts again: its notification
    // area is new and empty.
    if (m_taskbarCreated && message == m_taskbarCreated) {
        if (m_listener) m_listener->trayRecreated();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Win32Platform::shellExecute(const ShellRequest& request) {
    std::wstring file = gbkToWide(request.file);
    std::wstring parameters = gbkToWide(request.parameters.value_or(GbkText()));
    std::wstring directory = gbkToWide(request.directory);
    // An empty directory is passed as an empty text, not as none. The answer is not looked at.
    ShellExecuteW(nullptr, request.verb == ShellVerb::Open ? L"open" : nullptr, file.c_str(),
                  request.parameters ? parameters.c_str() : nullptr, directory.c_str(),
                  shellShowCommand(request.show));
}

MessageAnswer Win32Platform::messageBox(const MessageBoxRequest& request) {
    std::wstring text = gbkToWide(request.text);
    std::wstring caption = gbkToWide(request.caption);
    return messageAnswer(
        MessageBoxW(nullptr, text.c_str(), caption.c_str(), messageBoxFlags(request)));
}

int32_t Win32Platform::runLoop() {
    MSG msg;
    while (!m_quitCode) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // Someone else's quit request (the session ending): end with its code.
            if (!m_quitCode) m_quitCode = int32_t(msg.wParam);
            break;
        }
        if (got == -1) break;
        // The run time's keyboard handling sees Esc before any control does.
        if (takeEscape(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    const int32_t code = m_quitCode.value_or(0);
    m_quitCode.reset();
    return code;
}

void Win32Platform::quit(int32_t code) {
    m_quitCode = code;
    // Wakes the loop; a flag rather than WM_QUIT, which would also end a message box's loop.
    if (m_owner) PostMessageW(m_owner, WM_NULL, 0, 0);
}

}  // namespace bs
