// The window run time's promises, checked through its API on the headless desktop.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/controls.h"
#include "app/handlers.h"
#include "app/trayIconData.h"
#include "kit/comboBox.h"
#include "kit/label.h"
#include "kit/tabControl.h"
#include "platform/codec.h"
#include "platform/headless/headlessPlatform.h"
#include "runtime/runtime.h"
#include "runtime/runtimeApi.h"
#include "runtime/scheduler.h"
#include "runtime/window.h"

namespace bs {
namespace {

constexpr uint32_t kTemplateLabel = 0x16010023;  // 标签EX8, on page 2

void doNothing() {}
void doNothing1(int32_t) {}
void doNothing2(int32_t, int32_t) {}

// The program's handler names bound to handlers that do nothing, but for the replacements given.
HandlerTable inertHandlers(std::initializer_list<HandlerEntry> replacements = {}) {
    HandlerTable handlers;
    for (const HandlerEntry& entry : mainWindowHandlers()) {
        HandlerFunction function = entry.function;
        if (function.index() == 0)
            function = &doNothing;
        else if (function.index() == 1)
            function = &doNothing1;
        else
            function = &doNothing2;
        for (const HandlerEntry& replacement : replacements) {
            if (replacement.name == entry.name) function = replacement.function;
        }
        handlers.push_back({entry.name, function});
    }
    return handlers;
}

// The program loaded on a headless desktop, its message loop not running: the test plays the
// loop's part by calling the run time directly.
class LoadedProgram : public ::testing::Test {
protected:
    virtual const HandlerTable& handlers() { return mainWindowHandlers(); }
    void SetUp() override {
        m_runtime = std::make_unique<Runtime>(m_desktop, handlers(), RuntimeOptions{});
        m_runtime->init();
        m_runtime->loadWindow(kMainWindow);
    }

    Window& window() { return *m_runtime->window(kMainWindow); }
    const HeadlessPlatform::WindowRecord& record() {
        return *m_desktop.window(window().nativeId());
    }
    int32_t readInt(uint32_t control, int32_t property) {
        return valueToInt(readProperty(kMainWindow, control, property));
    }
    void write(uint32_t control, int32_t property, Value value) {
        writeProperty(kMainWindow, control, property, value);
    }

    HeadlessPlatform m_desktop;
    std::unique_ptr<Runtime> m_runtime;
};

// The window's properties on their own, with no handler reacting to what they do.
class InertWindow : public LoadedProgram {
protected:
    const HandlerTable& handlers() override {
        static const HandlerTable inert = inertHandlers();
        return inert;
    }
};

TEST_F(InertWindow, WindowStateIsClampedAndActsOnlyWhileVisible) {
    constexpr int32_t kNone = INT32_MIN;
    struct Step {
        int32_t visible;  // -1: leave as it is
        int32_t written;  // kNone: no write
        int32_t read;
    } steps[] = {
        {-1, 2, 2},                // minimised
        {-1, 0, 0},                // restored
        {-1, 7, 3},                // clamped to 3: maximised
        {-1, -4, 0},               // clamped to 0: normal again
        {0, 2, 0},                 // hidden: the write is lost
        {1, 1, 0},                 // shown; 1 restores and centres, and reads back as 0
        {-1, 2, 2},    {0, 0, 2},  // hidden while minimised: still reads 2, and the restore is lost
        {1, kNone, 2},             // shown again, still minimised
    };
    for (const Step& step : steps) {
        if (step.visible >= 0) write(kMainWindowSelf, WindowKind::kVisible, step.visible);
        if (step.written != kNone) write(kMainWindowSelf, WindowKind::kWindowState, step.written);
        EXPECT_EQ(readInt(kMainWindowSelf, WindowKind::kWindowState), step.read)
            << "visible " << step.visible << " state " << step.written;
    }
}

TEST_F(InertWindow, StateOneCentresAndMaximisingCoversTheScreen) {
    write(kMainWindowSelf, WindowKind::kWindowState, 1);
    EXPECT_EQ(record().rect.left, (1920 - 287) / 2);
    EXPECT_EQ(record().rect.top, (1080 - 345) / 2);
    write(kMainWindowSelf, WindowKind::kWindowState, 3);
    EXPECT_EQ(m_desktop.windowRect(window().nativeId()), (Rect{0, 0, 1920, 1080}));
}

TEST_F(InertWindow, ShowingOrRestoringWhatIsSoAlreadyChangesNothing) {
    WindowId other = m_desktop.openForeignWindow({0, 0, 100, 100}, false);
    std::vector<WindowId> order = m_desktop.zOrder();
    write(kMainWindowSelf, WindowKind::kVisible, 1);
    write(kMainWindowSelf, WindowKind::kWindowState, 0);
    EXPECT_EQ(m_desktop.zOrder(), order);
    EXPECT_EQ(m_desktop.activeWindow(), other);
    // Brought back from hidden outside the user's input, it comes up without the focus.
    write(kMainWindowSelf, WindowKind::kVisible, 0);
    write(kMainWindowSelf, WindowKind::kVisible, 1);
    EXPECT_EQ(m_desktop.zOrder().front(), window().nativeId());
    EXPECT_EQ(m_desktop.activeWindow(), other);
}

TEST_F(InertWindow, TheBackColourIsTheDesktopsButtonFace) {
    EXPECT_EQ(readInt(kMainWindowSelf, 10), colorToInt(Color{212, 208, 200}));
}

TEST_F(InertWindow, AnIconTheNewNotificationAreaRefusesLeavesTheWindowReachable) {
    write(kMainWindowSelf, WindowKind::kVisible, 0);
    setTrayIcon(kMainWindow, kMainWindowSelf, trayIconData(), GbkText("tip"));
    ASSERT_FALSE(record().visible);
    // The shell says its notification area is new, but the icon cannot be added again (here:
    // the desktop still has it, so the add is refused as a duplicate).
    m_runtime->trayRecreated();
    EXPECT_TRUE(record().visible);
    EXPECT_EQ(record().state, WindowState::Minimized);
    EXPECT_TRUE(m_desktop.inTaskbar(window().nativeId()));
}

TEST_F(LoadedProgram, AlwaysOnTopPlacesTheWindowOnEveryWrite) {
    // Off before any reminder changes nothing in the order of the windows.
    WindowId behind = m_desktop.openForeignWindow({0, 0, 100, 100}, false);
    write(kMainWindowSelf, WindowKind::kAlwaysOnTop, 0);
    EXPECT_EQ(m_desktop.zOrder().front(), behind);
    WindowId other = m_desktop.openForeignWindow({0, 0, 100, 100}, true);
    EXPECT_EQ(m_desktop.zOrder().front(), other);
    write(kMainWindowSelf, WindowKind::kAlwaysOnTop, 1);
    EXPECT_EQ(m_desktop.zOrder().front(), window().nativeId());
    m_desktop.setTopmost(other, true);  // the other program raises itself again
    write(kMainWindowSelf, WindowKind::kAlwaysOnTop, 1);
    EXPECT_EQ(m_desktop.zOrder().front(), window().nativeId());
    EXPECT_EQ(m_desktop.activeWindow(), other);
    // Off: out of the topmost band, above every window that is not topmost.
    WindowId plain = m_desktop.openForeignWindow({0, 0, 100, 100}, false);
    write(kMainWindowSelf, WindowKind::kAlwaysOnTop, 0);
    std::vector<WindowId> expected{other, window().nativeId(), plain, behind};
    EXPECT_EQ(m_desktop.zOrder(), expected);
    EXPECT_FALSE(record().topmost);
    EXPECT_EQ(readInt(kMainWindowSelf, WindowKind::kAlwaysOnTop), 0);
}

TEST_F(LoadedProgram, TimerPeriodRules) {
    auto ticksAfter = [&](int64_t ms) {
        write(kSecondsLabel, LabelKind::kText, GbkText("1000"));
        m_desktop.advance(ms);
        return 1000 - int(textToNumber(valueToText(readProperty(kMainWindow, kSecondsLabel, 8))));
    };
    write(kCountdownTimer, TimerKind::kPeriod, -5);
    EXPECT_EQ(readInt(kCountdownTimer, TimerKind::kPeriod), 0);
    EXPECT_EQ(ticksAfter(5000), 0);

    write(kCountdownTimer, TimerKind::kPeriod, 1000);
    EXPECT_EQ(ticksAfter(600), 0);
    write(kCountdownTimer, TimerKind::kPeriod, 1000);  // the same value keeps the rhythm
    EXPECT_EQ(ticksAfter(400), 1);
    EXPECT_EQ(ticksAfter(600), 0);
    write(kCountdownTimer, TimerKind::kPeriod, 2000);  // restarts: first tick 2 s later
    EXPECT_EQ(ticksAfter(1999), 0);
    EXPECT_EQ(ticksAfter(1), 1);
    write(kCountdownTimer, TimerKind::kPeriod, 0);
    EXPECT_EQ(ticksAfter(10000), 0);
}

TEST_F(LoadedProgram, EveryLabelDrawsOnATransparentBackground) {
    int labels = 0;
    for (const auto& control : window().controls()) {
        if (auto* label = dynamic_cast<const Label*>(control.get())) {
            ++labels;
            EXPECT_EQ(label->backColor().a, 0) << control->name();
            EXPECT_EQ(label->opacity(), 255) << control->name();
        }
    }
    EXPECT_EQ(labels, 16);
}

TEST_F(LoadedProgram, PagesOutsideTheRangeAreIgnored) {
    for (int32_t page : {0, 5, -1, 99}) {
        write(kPageTabs, TabControlKind::kPage, page);
        EXPECT_EQ(readInt(kPageTabs, TabControlKind::kPage), 1) << page;
    }
    for (int32_t page : {4, 2, 3, 1}) {
        write(kPageTabs, TabControlKind::kPage, page);
        EXPECT_EQ(readInt(kPageTabs, TabControlKind::kPage), page);
    }
}

TEST_F(LoadedProgram, AddingControlsToPages) {
    uintptr_t handle = getControlHandle(kMainWindow, kTemplateLabel);
    Control& label = *window().control(kTemplateLabel);
    Rect before = label.rect();
    struct Case {
        int32_t page;
        uintptr_t handle;
        bool added;
    } refused[] = {{0, handle, false}, {5, handle, false}, {2, handle, false}, {1, 0xdead, false}};
    for (const Case& c : refused) {
        EXPECT_EQ(kitAddControlToPage(kMainWindow, kPageTabs, c.page, c.handle, 1, 1), c.added);
        EXPECT_EQ(label.page(), 2);
        EXPECT_EQ(label.rect(), before);
    }
    EXPECT_TRUE(kitAddControlToPage(kMainWindow, kPageTabs, 1, handle, 10, std::nullopt));
    EXPECT_EQ(label.page(), 1);
    EXPECT_EQ(label.rect(), (Rect{10, before.top, before.width, before.height}));
    EXPECT_TRUE(label.isOnScreen());
}

TEST_F(LoadedProgram, TrayIconRecord) {
    auto icon = trayIconData();
    GbkText longTip(std::string(70, 'x'));
    setTrayIcon(kMainWindow, kMainWindowSelf, icon, longTip);
    ASSERT_NE(m_desktop.trayIcon(window().nativeId()), nullptr);
    EXPECT_EQ(m_desktop.trayIcon(window().nativeId())->tip.bytes(), std::string(62, 'x'));
    // Changing it replaces the icon and destroys the old handle.
    setTrayIcon(kMainWindow, kMainWindowSelf, icon, std::nullopt);
    EXPECT_EQ(m_desktop.iconCount(), 1u);
    EXPECT_EQ(m_desktop.trayIcon(window().nativeId())->tip.bytes(), "");
    // Bytes that make no icon count as no icon: the icon goes.
    std::vector<uint8_t> broken(icon.begin(), icon.begin() + 100);
    setTrayIcon(kMainWindow, kMainWindowSelf, std::span<const uint8_t>(broken), longTip);
    EXPECT_EQ(m_desktop.trayIcon(window().nativeId()), nullptr);
    EXPECT_EQ(m_desktop.iconCount(), 0u);
    setTrayIcon(kMainWindow, kMainWindowSelf);  // removing none does nothing
    EXPECT_EQ(window().tray().icon, 0);
}

TEST_F(LoadedProgram, OnlyWebAddressesWithTheDefaultOrOpenVerbReachTheDesktop) {
    struct Case {
        int32_t verb;
        const char* file;
        std::optional<int32_t> show;
        std::optional<ShellShow> handed;  // none: refused
        ShellVerb verbHanded = ShellVerb::Default;
    } cases[] = {
        {0, "http://example.com/", std::nullopt, ShellShow::Normal},
        {4, "https://example.com/a?b#c", 1, ShellShow::Hide, ShellVerb::Open},
        {0, "HTTP://Example.com", 3, ShellShow::Minimized},
        {0, "http://user@example.com:80/", 4, ShellShow::Maximized},
        {0, "http://example.com/", 5, ShellShow::NoActivate},
        {0, "http://example.com/", 6, ShellShow::Minimize},
        {0, "http://example.com/", 0, ShellShow::Normal},
        {0, "http://example.com/", 7, ShellShow::Normal},
        {1, "http://example.com/", 2, std::nullopt},
        {2, "http://example.com/", 2, std::nullopt},
        {3, "http://example.com/", 2, std::nullopt},
        {5, "http://example.com/", 2, std::nullopt},
        {-1, "http://example.com/", 2, std::nullopt},
        {0, "a.txt", 2, std::nullopt},
        {0, "file:///etc/passwd", 2, std::nullopt},
        {0, "C:\\Windows\\notepad.exe", 2, std::nullopt},
        {0, "javascript:alert(1)", 2, std::nullopt},
        {0, "http://", 2, std::nullopt},
        {0, "http:///path", 2, std::nullopt},
        {0, "http://example.com/a b", 2, std::nullopt},
        {0, "http://example.com/\n", 2, std::nullopt},
        {0, " http://example.com/", 2, std::nullopt},
        {0, "--help http://example.com/", 2, std::nullopt},
    };
    for (const Case& c : cases) {
        size_t before = m_desktop.shellRequests().size();
        shellExecute(c.verb, GbkText(c.file), std::nullopt, std::nullopt, c.show);
        if (!c.handed) {
            EXPECT_EQ(m_desktop.shellRequests().size(), before) << c.file << " verb " << c.verb;
            continue;
        }
        ASSERT_EQ(m_desktop.shellRequests().size(), before + 1) << c.file;
        const ShellRequest& request = m_desktop.shellRequests().back();
        EXPECT_EQ(request.file.bytes(), c.file);
        EXPECT_EQ(request.verb, c.verbHanded) << c.file;
        EXPECT_EQ(request.show, *c.handed) << c.file;
        EXPECT_FALSE(request.parameters);
        EXPECT_EQ(request.directory.bytes(), "");
    }
    shellExecute(4, GbkText("http://example.com/"), GbkText("-x"), GbkText("C:\\"), 2);
    EXPECT_EQ(m_desktop.shellRequests().back().parameters, GbkText("-x"));
    EXPECT_EQ(m_desktop.shellRequests().back().directory.bytes(), "C:\\");
}

TEST(TemplateTexts, AFontNameReachesTheDesktopAsTheTemplateSpellsIt) {
    // A font's name stays in UTF-8 from the template to the desktop, also where code page 936
    // has no such characters; the box's text, like every property text, becomes code page 936.
    std::ifstream source(BS_BINARY_DIR "/generated/mainWindow.json");
    ASSERT_TRUE(source);
    const auto program = nlohmann::ordered_json::parse(source);
    const std::string path = BS_BINARY_DIR "/comboFontTest.json";
    const HandlerTable handlers = inertHandlers();
    for (const char* family : {"宋体", "微软雅黑", "Tahoma", "맑은 고딕"}) {
        auto changed = program;
        for (auto& control : changed["windows"][0]["controls"]) {
            if (control["kind"] != ComboBoxKind::kName) continue;
            control["settings"]["fontName"] = family;
            control["settings"]["text"] = "五";
        }
        std::ofstream(path) << changed.dump();
        HeadlessPlatform desktop;
        Runtime runtime(desktop, handlers, RuntimeOptions{path});
        runtime.init();
        runtime.loadWindow(kMainWindow);
        const auto* box =
            dynamic_cast<ComboBox*>(runtime.window(kMainWindow)->control(kIntervalBox));
        ASSERT_NE(box, nullptr);
        const HeadlessPlatform::ComboRecord* native = desktop.combo(box->nativeCombo());
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(native->font.family.bytes(), family);
        EXPECT_EQ(native->font.pointSize, 12) << family;
        EXPECT_EQ(native->text.bytes(), "\xce\xe5") << family;
    }
}

TEST(Scheduler, PeriodsKeepTheirDeadlinesAndCoalesceWhenLate) {
    Scheduler scheduler;
    std::vector<int64_t> fired;
    scheduler.add(1000, 1000, [&](int64_t now) { fired.push_back(now); });
    scheduler.runDue(999);
    scheduler.runDue(1003);  // a late delivery does not move the rhythm
    EXPECT_EQ(scheduler.nextDeadline(), 2000);
    scheduler.runDue(4500);  // three periods late: one event, then on from 5000
    EXPECT_EQ(fired, (std::vector<int64_t>{1003, 4500}));
    EXPECT_EQ(scheduler.nextDeadline(), 5000);
    Scheduler::Id once = scheduler.add(4800, 0, [&](int64_t now) { fired.push_back(-now); });
    scheduler.runDue(5000);
    EXPECT_FALSE(scheduler.contains(once));
    EXPECT_EQ(fired, (std::vector<int64_t>{1003, 4500, -5000, 5000}));
}

// The load sequence, seen by handlers that record what they find.
std::vector<std::string> g_events;
Runtime* g_runtime = nullptr;

std::string describeWindow() {
    Window& window = *g_runtime->window(kMainWindow);
    Rect rect = g_runtime->platform().windowRect(window.nativeId());
    return std::to_string(rect.left) + "," + std::to_string(rect.top) +
           (g_runtime->platform().isWindowVisible(window.nativeId()) ? " shown" : " hidden") +
           " page " + std::to_string(window.tabControl()->currentPage());
}

void recordCreated() {
    g_events.push_back("created " + describeWindow());
    moveWindow(kMainWindow, kMainWindowSelf, 10, 20);
}
void recordMoved() {
    g_events.push_back("moved " + describeWindow());
}

TEST(LoadOrder, CreatedThenMovedThenShown) {
    HandlerTable handlers = inertHandlers(
        {{"onMainWindowCreated", &recordCreated}, {"onMainWindowMoved", &recordMoved}});
    HeadlessPlatform desktop;
    desktop.setScreenSize({800, 600});
    Runtime runtime(desktop, handlers, {});
    g_runtime = &runtime;
    g_events.clear();
    runtime.init();
    runtime.loadWindow(kMainWindow);
    // Created hidden and centred on the template's page; the move inside the created handler
    // runs the moved handler nested; then the load's own moved event; then the window shows.
    std::vector<std::string> expected{"created 256,127 hidden page 2", "moved 10,20 hidden page 2",
                                      "moved 10,20 hidden page 2"};
    EXPECT_EQ(g_events, expected);
    EXPECT_TRUE(desktop.isWindowVisible(runtime.window(kMainWindow)->nativeId()));
    g_runtime = nullptr;
}

}  // namespace
}  // namespace bs
