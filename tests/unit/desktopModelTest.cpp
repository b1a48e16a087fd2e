// Who has the focus, what lies above what and whether the taskbar offers the window, after the
// moments where the program brings its window back or leaves it alone.
#include <gtest/gtest.h>

#include "tests/support/scenarioRunner.h"

namespace bs::testing {
namespace {

using nlohmann::json;

// A countdown of three seconds on the countdown page.
const std::string kCounting = "start\ntext 组合框EX1 0.05\nclick 超级按钮EX1\n";

// The five window fields each dump is checked for. state and zIndex are compared as plain numbers.
// In these cases state is 2 where the window is left minimised and 0 where it is shown, and zIndex
// is 0 or 1.
struct Expected {
    bool visible;
    int state;
    bool active;
    int zIndex;
    bool taskbar;
};

// Uses EXPECT rather than ASSERT so that every mismatching field of one case is reported. Each
// failure is tagged with the case name, because one test runs many cases.
void expectWindow(const json& dump, const Expected& expected, const std::string& name) {
    const json& window = dump["window"];
    EXPECT_EQ(window["visible"], expected.visible) << name;
    EXPECT_EQ(window["state"], expected.state) << name;
    EXPECT_EQ(window["active"], expected.active) << name;
    EXPECT_EQ(window["zIndex"], expected.zIndex) << name;
    EXPECT_EQ(window["taskbar"], expected.taskbar) << name;
}

// Each case pairs a script with the window state it must end in. The reminder cases start from
// kCounting and then advance 3000, so the reminder falls inside the script.
TEST(DesktopModel, FocusStackingAndTaskbarEntry) {
    struct Case {
        const char* name;
        std::string script;
        Expected expected;
    } cases[] = {
        {"the first window takes the focus", "start\n", {true, 0, true, 0, false}},
        {"a reminder after the tray link, another program active",
         kCounting + "click 标签EX15\nforeign 0 0 300 300\nadvance 3000\n",
         {true, 0, false, 0, false}},
        {"a reminder after minimising, another program active",
         kCounting + "minimize\nforeign 0 0 300 300\nadvance 3000\n",
         {true, 0, false, 0, false}},
        {"a reminder while an always-on-top window is in front",
         kCounting + "foreign 0 0 300 300 topmost\nadvance 3000\n",
         {true, 0, false, 0, false}},
        {"a reminder while the window is shown and another program is active",
         kCounting + "foreign 1600 600 300 300\nadvance 3000\n",
         {true, 0, false, 0, false}},
        {"a double-click on the icon while the window is shown",
         kCounting + "click 标签EX15\nadvance 3000\nforeign 0 0 300 300 topmost\ntray 2\n",
         {true, 0, false, 1, false}},
        {"a double-click on the icon brings a hidden window back with the focus",
         "start\nforeign 0 0 300 300\nminimize\ntray 2\n",
         {true, 0, true, 0, false}},
        {"the notification area goes away while the window is hidden",
         "start\nforeign 0 0 300 300\nminimize\ntrayhost off\n",
         {true, 2, false, 1, true}},
        {"the notification area comes back: the window stays as it is",
         "start\nminimize\ntrayhost off\ntrayhost on\n",
         {true, 2, false, 0, true}},
        {"restored from the taskbar, the entry goes",
         "start\nforeign 0 0 300 300\nminimize\ntrayhost off\nrestore\n",
         {true, 0, true, 0, false}},
        {"with no notification area, hiding by the link leaves it minimised",
         "start\ntrayhost off\nclick 超级按钮EX1\nclick 标签EX15\n",
         {true, 2, false, 0, true}},
        {"a reminder restores a window kept minimised, and the entry goes",
         kCounting + "foreign 0 0 300 300\ntrayhost off\nclick 标签EX15\nadvance 3000\n",
         {true, 0, false, 0, false}},
    };
    for (const Case& c : cases) {
        // The dump is appended last so that it shows the state after every step. ASSERT ends the
        // whole test at the first script the driver rejects, since a rejected script leaves no
        // dump to compare.
        ScenarioResult result = runScenario(c.script + "dump\n");
        ASSERT_EQ(result.status, 0) << c.name << ": " << result.error;
        ASSERT_EQ(result.dumps.size(), 1u) << c.name;
        expectWindow(result.dumps[0], c.expected, c.name);
    }
}

TEST(DesktopModel, AHiddenWindowStaysReachableWhileItsIconIsNotHeld) {
    // Takes four dumps: after hiding by the link, after the notification area goes, after it comes
    // back, and after a double-click on the icon.
    ScenarioResult result = runScenario(
        "start\nclick 超级按钮EX1\nclick 标签EX15\ndump\ntrayhost off\ndump\n"
        "trayhost on\ndump\ntray 2\ndump\n");
    // Checked before any dump is indexed.
    ASSERT_EQ(result.dumps.size(), 4u);
    EXPECT_EQ(result.dumps[0]["window"]["visible"], false);
    EXPECT_EQ(result.dumps[0]["tray"]["present"], true);
    EXPECT_EQ(result.dumps[1]["tray"]["present"], false);
    EXPECT_EQ(result.dumps[1]["window"]["taskbar"], true);
    // The icon is back and the window is left minimised with its entry until it is restored.
    EXPECT_EQ(result.dumps[2]["tray"]["present"], true);
    EXPECT_EQ(result.dumps[2]["window"]["state"], 2);
    EXPECT_EQ(result.dumps[2]["window"]["taskbar"], true);
    // Once the icon brings the window back, it is shown normally with no taskbar entry, and the
    // dump reports the tray icon as absent.
    EXPECT_EQ(result.dumps[3]["window"]["state"], 0);
    EXPECT_EQ(result.dumps[3]["window"]["taskbar"], false);
    EXPECT_EQ(result.dumps[3]["tray"]["present"], false);
    // None of this fired the window's moved handler into hiding it again.
    EXPECT_EQ(result.dumps[3]["window"]["visible"], true);
}

TEST(DesktopModel, AControlThatCannotBeCreatedIsAFatalError) {
    for (const char* name : {"标签EX1", "组合框EX1", "时钟1", "窗口EX1"}) {
        // Each named control is made to fail before start. The scenario itself still runs, so
        // status is 0. The failure shows in the dump as exit code -1, no window and exactly one
        // message box whose text names the control.
        ScenarioResult result = runScenario(std::string("failcreate ") + name + "\nstart\ndump\n");
        ASSERT_EQ(result.status, 0) << name << ": " << result.error;
        const json& dump = result.dumps.at(0);
        EXPECT_EQ(dump["exitCode"], -1) << name;
        EXPECT_TRUE(dump["window"].is_null()) << name;
        // Asserted first because the next line reads the first box.
        ASSERT_EQ(dump["messageBoxes"].size(), 1u) << name;
        EXPECT_NE(dump["messageBoxes"][0]["text"].get<std::string>().find(name), std::string::npos)
            << name;
    }
    // Asking for a failed creation after start is a mistake in the scenario, and the driver
    // reports it as status 2.
    EXPECT_EQ(runScenario("start\nfailcreate 标签EX1\n").status, 2);
}

}  // namespace
}  // namespace bs::testing
