// Behaviour of the whole program on the headless desktop, driven through the scenario driver.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/scenarioRunner.h"

namespace bs::testing {
namespace {

using nlohmann::json;

// Flags a nonzero status or an empty output as a test failure. Returns the final dump, or a null
// JSON value when there is none, so the caller's lookups still run.
json lastDump(const std::string& script) {
    ScenarioResult result = runScenario(script);
    EXPECT_EQ(result.status, 0) << result.error;
    EXPECT_FALSE(result.dumps.empty());
    return result.dumps.empty() ? json() : result.dumps.back();
}

// A control counts as shown only when its exact name is one of the entries of the dump's shown
// list.
bool isShown(const json& dump, const std::string& name) {
    for (const json& shown : dump["shown"]) {
        if (shown == name) return true;
    }
    return false;
}

// Dumps give colours as three-number arrays in red, green, blue order, so expected colours are
// built the same way.
json rgb(int r, int g, int b) {
    return json::array({r, g, b});
}

// A start with the interval typed into the box, then the countdown page.
std::string startWith(const std::string& interval) {
    // The interval goes in unchanged after the box's name, so an empty interval leaves the text
    // command ending in a space.
    return "start\ntext 组合框EX1 " + interval + "\nclick 超级按钮EX1\n";
}

// The expected corner is the screen width minus 287 and the screen height minus 345 minus 40: for
// 1920 by 1080 that is 1633 and 695.
TEST(StartUp, PlacesTheWindowAtTheLowerRightOfThePrimaryScreen) {
    struct Case {
        int screenWidth, screenHeight, left, top;
    } cases[] = {
        {800, 600, 513, 215},     // 287 x 345: right edge at 800, bottom 40 above 600
        {1920, 1080, 1633, 695},  // the default screen
        {200, 300, -87, -85},     // smaller than the window: nothing clamps
    };
    // Each case runs its own scenario, so the screen size set by one case does not carry over to
    // the next.
    for (const Case& c : cases) {
        json dump = lastDump("screen " + std::to_string(c.screenWidth) + " " +
                             std::to_string(c.screenHeight) + "\nstart\ndump\n");
        EXPECT_EQ(dump["window"]["left"], c.left) << c.screenWidth;
        EXPECT_EQ(dump["window"]["top"], c.top) << c.screenHeight;
        EXPECT_EQ(dump["window"]["width"], 287);
        EXPECT_EQ(dump["window"]["height"], 345);
        EXPECT_EQ(dump["window"]["visible"], true);
        EXPECT_EQ(dump["window"]["state"], 0);
        EXPECT_EQ(dump["window"]["active"], true);
    }
}

// Page 1 is the home page. The box starts at its first choice, 1, while the countdown label
// already reads 1800, which is 30 minutes in seconds.
TEST(StartUp, ShowsTheHomePageWithTheIntervalChoices) {
    json dump = lastDump("start\ndump\n");
    EXPECT_EQ(dump["page"], 1);
    for (const char* name : {"选择夹EX1", "窗口EX1", "标签EX4", "组合框EX1", "标签EX16", "标签EX6",
                             "超级按钮EX1", "标签EX1", "标签EX2", "标签EX3", "图片框EX1"}) {
        EXPECT_TRUE(isShown(dump, name)) << name;
    }
    for (const char* name : {"标签EX7", "标签EX5", "标签EX8", "图片框EX2", "标签EX9", "标签EX13",
                             "图片框EX4", "时钟1"}) {
        EXPECT_FALSE(isShown(dump, name)) << name;
    }
    EXPECT_EQ(dump["comboItems"], json::array({"1", "5", "10", "15", "20", "30"}));
    EXPECT_EQ(dump["texts"]["组合框EX1"], "1");
    EXPECT_EQ(dump["texts"]["标签EX13"], "1800");
    // A period of 0 means the countdown timer is not running until the start button is clicked.
    EXPECT_EQ(dump["timerPeriod"], 0);
    EXPECT_EQ(dump["window"]["topmost"], false);
    EXPECT_EQ(dump["tray"]["present"], false);
}

TEST(PageLinks, ShowEachPageWithOnlyItsControls) {
    struct Case {
        const char* clicks;
        int page;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {"click 标签EX1\n",
         2,
         {"标签EX7", "标签EX5", "标签EX8", "图片框EX2"},
         {"标签EX1", "标签EX2", "标签EX3", "组合框EX1", "图片框EX1"}},
        {"click 标签EX3\n",
         3,
         {"标签EX9", "标签EX10", "标签EX11", "图片框EX3"},
         {"标签EX1", "标签EX3", "标签EX8"}},
        {"click 标签EX1\nclick 标签EX8\n", 1, {"标签EX1", "标签EX3", "组合框EX1"}, {"标签EX7"}},
        {"click 标签EX3\nclick 标签EX11\n", 1, {"标签EX1", "标签EX3"}, {"标签EX9"}},
        // Clicking the page area, where headers would be, changes nothing.
        {"press 100 10\nrelease 100 10\npress 150 140\nrelease 150 140\n", 1, {"标签EX1"}, {}},
    };
    for (const Case& c : cases) {
        // Each case first types 7 into the box, so the check below can tell whether the box's text
        // survives the page changes.
        json dump = lastDump(std::string("start\ntext 组合框EX1 7\n") + c.clicks + "dump\n");
        EXPECT_EQ(dump["page"], c.page) << c.clicks;
        for (const char* name : c.shown) EXPECT_TRUE(isShown(dump, name)) << c.clicks << name;
        for (const char* name : c.hidden) EXPECT_FALSE(isShown(dump, name)) << c.clicks << name;
        // Leaving a page and coming back keeps what the box held.
        EXPECT_EQ(dump["texts"]["组合框EX1"], "7");
        EXPECT_EQ(dump["timerPeriod"], 0);
    }
}

// Only the place where the release lands decides which link is followed. A release on 「作者」 goes to
// page 3 even when the press began elsewhere, and a release off every link stays on page 1.
TEST(PageLinks, TheReleaseDecidesWhichLinkIsFollowed) {
    // The author link spans window x 208..263 and y 306..321; the description link 34..89.
    struct Case {
        const char* gesture;
        int page;
    } cases[] = {
        {"press 150 100\nrelease 235 314\n", 3},  // from empty space onto 「作者」
        {"press 235 314\nrelease 150 100\n", 1},  // from 「作者」 onto empty space
        {"press 60 314\nrelease 235 314\n", 3},   // from 「说明」 onto 「作者」
        {"rclick 标签EX1\nrclick 标签EX3\n", 1},  // right clicks do nothing
    };
    for (const Case& c : cases) {
        json dump = lastDump(std::string("start\n") + c.gesture + "dump\n");
        EXPECT_EQ(dump["page"], c.page) << c.gesture;
    }
}

TEST(Links, ColoursFollowThePointer) {
    // 「博客」 at window (119..175, 306..322); 「 支持作者 」 on page 2; the author line on page 3.
    json dumps = json::array();
    // The six dumps show the blog link at rest, under the pointer, pressed, released on itself,
    // after the pointer leaves, and over 标签EX4.
    ScenarioResult result = runScenario(
        "start\ndump\nmove 147 314\ndump\npress 147 314\ndump\nrelease 147 314\ndump\n"
        "move 147 200\ndump\nmove 140 170\ndump\n");
    ASSERT_EQ(result.dumps.size(), 6u);
    // 标签EX2 is black at rest. It turns orange (255, 128, 64) under the pointer and deeper orange
    // (255, 128, 0) while pressed. It is orange again after the release, and black once the
    // pointer leaves.
    EXPECT_EQ(result.dumps[0]["colors"]["标签EX2"], rgb(0, 0, 0));
    EXPECT_EQ(result.dumps[1]["colors"]["标签EX2"], rgb(255, 128, 64));
    EXPECT_EQ(result.dumps[2]["colors"]["标签EX2"], rgb(255, 128, 0));
    EXPECT_EQ(result.dumps[3]["colors"]["标签EX2"], rgb(255, 128, 64));
    EXPECT_EQ(result.dumps[4]["colors"]["标签EX2"], rgb(0, 0, 0));
    // A label without the hover effect keeps its colour under the pointer.
    EXPECT_EQ(result.dumps[5]["colors"]["标签EX4"], rgb(0, 0, 0));

    // On page 2 the description link 标签EX5 shows red under the pointer.
    json description = lastDump("start\nclick 标签EX1\nmove 5 100\ndump\n");
    EXPECT_EQ(description["colors"]["标签EX5"], rgb(255, 0, 0));

    ScenarioResult author = runScenario(
        "start\nclick 标签EX3\nmove 148 165\ndump\npress 148 165\ndump\nmove 148 100\ndump\n");
    ASSERT_EQ(author.dumps.size(), 3u);
    // The author line turns blue under the pointer and lighter blue while pressed. It goes back to
    // black as soon as the pointer leaves, even with the button still held.
    EXPECT_EQ(author.dumps[0]["colors"]["标签EX9"], rgb(0, 0, 255));
    EXPECT_EQ(author.dumps[1]["colors"]["标签EX9"], rgb(0, 136, 255));
    EXPECT_EQ(author.dumps[2]["colors"]["标签EX9"], rgb(0, 0, 0));
}

TEST(Links, ComeBackInTheirHoverColourWhileTheButtonIsHeld) {
    // Unlike the start button, a link the pointer returns to with the press held shows hover.
    ScenarioResult result = runScenario(
        "start\npress 147 314\nmove 147 200\ndump\nmove 147 314\ndump\nrelease 147 314\ndump\n");
    ASSERT_EQ(result.dumps.size(), 3u);
    EXPECT_EQ(result.dumps[0]["colors"]["标签EX2"], rgb(0, 0, 0));
    EXPECT_EQ(result.dumps[1]["colors"]["标签EX2"], rgb(255, 128, 64));
    EXPECT_EQ(result.dumps[2]["colors"]["标签EX2"], rgb(255, 128, 64));
    // The release back on the link still counts as a click, so its address is opened once.
    EXPECT_EQ(result.dumps[2]["opened"], json::array({"http://blog.example.com/"}));
}

// The dumps, in order: pointer over the button; pressed; released elsewhere, with no click;
// pressed elsewhere and released on it, with no click; after a right click; and after a full
// click, which goes to page 4.
TEST(StartButton, ClicksOnlyWhenPressAndReleaseAreBothOnIt) {
    // The button spans window x 69..228 and y 249..288.
    ScenarioResult result = runScenario(
        "start\nmove 150 268\ndump\npress 150 268\ndump\nrelease 20 100\ndump\n"
        "press 20 100\nrelease 150 268\ndump\nrclick 超级按钮EX1\ndump\n"
        "press 150 268\nrelease 150 268\ndump\n");
    ASSERT_EQ(result.dumps.size(), 6u);
    // The last click shows the countdown page, which hides the button.
    const char* states[] = {"hover", "pressed", "normal", "hover", "hover", "normal"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(result.dumps[i]["buttons"]["超级按钮EX1"], states[i]) << i;
    }
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(result.dumps[i]["page"], 1) << i;
    EXPECT_EQ(result.dumps[5]["page"], 4);
}

// Leaving with the button held shows it as normal rather than hover. Coming back while still
// holding shows it pressed again.
TEST(StartButton, ShowsPressedAgainWhenThePointerComesBackWithTheButtonHeld) {
    ScenarioResult result = runScenario(
        "start\npress 150 268\nmove 20 100\ndump\nmove 150 268\ndump\nrelease 150 268\ndump\n");
    ASSERT_EQ(result.dumps.size(), 3u);
    EXPECT_EQ(result.dumps[0]["buttons"]["超级按钮EX1"], "normal");
    EXPECT_EQ(result.dumps[1]["buttons"]["超级按钮EX1"], "pressed");
    EXPECT_EQ(result.dumps[2]["page"], 4);  // the release there clicks it
}

// The six choices are 1, 5, 10, 15, 20 and 30 minutes, and the label gets them in seconds: choice
// 5 gives 30 times 60, which is 1800.
TEST(Countdown, StartWritesTheIntervalInSeconds) {
    const char* expected[] = {"60", "300", "600", "900", "1200", "1800"};
    for (int index = 0; index < 6; ++index) {
        json dump = lastDump("start\npick 组合框EX1 " + std::to_string(index) +
                             "\nclick 超级按钮EX1\ndump\n");
        EXPECT_EQ(dump["texts"]["标签EX13"], expected[index]);
        EXPECT_EQ(dump["page"], 4);
        EXPECT_EQ(dump["timerPeriod"], 1000);
        EXPECT_TRUE(isShown(dump, "标签EX13"));
        EXPECT_FALSE(isShown(dump, "标签EX1"));
    }
}

// The typed text is read as minutes and multiplied by 60. Leading spaces, tabs, the full-width
// space and full-width digits are accepted, and reading stops at the first character that cannot
// continue the number. So 1,000 gives 60, 0x10 gives 0, and text with no leading number gives 0.
TEST(Countdown, TypedIntervalsAreReadAsNumbers) {
    struct Case {
        const char* typed;
        const char* seconds;
    } cases[] = {
        {"   ", "0"},    {"abc", "0"},       {"-", "0"},          {".", "0"},
        {"0x10", "0"},   {"1.5", "90"},      {"0.01", "0.6"},     {"-5", "-300"},
        {"-0", "0"},     {" 5", "300"},      {"\t5", "300"},      {"\u30005", "300"},
        {"１０", "600"}, {"５分钟", "300"},  {"2e1", "1200"},     {"2d1", "1200"},
        {"2D1", "1200"}, {"1e12", "6e+013"}, {"1e307", "1.#INF"}, {"-1e307", "-1.#INF"},
        {"1,000", "60"}, {"20分钟", "1200"},
    };
    for (const Case& c : cases) {
        json dump = lastDump(startWith(c.typed) + "dump\n");
        EXPECT_EQ(dump["texts"]["标签EX13"], c.seconds) << c.typed;
        EXPECT_EQ(dump["page"], 4) << c.typed;
        EXPECT_EQ(dump["timerPeriod"], 1000) << c.typed;
    }
}

TEST(Countdown, AnEmptyIntervalIsRefusedWithAMessageAndNothingElse) {
    // The advance of 5000 ms checks that no timer started behind the message box. The page, the
    // label's 1800 and the stopped timer are all unchanged.
    json dump = lastDump("start\ntext 组合框EX1 \nclick 超级按钮EX1\nadvance 5000\ndump\n");
    ASSERT_EQ(dump["messageBoxes"].size(), 1u);
    EXPECT_EQ(dump["messageBoxes"][0]["text"], "请选择间隔时间");
    EXPECT_EQ(dump["messageBoxes"][0]["caption"], "提示 :");
    EXPECT_EQ(dump["messageBoxes"][0]["flags"], 0);
    EXPECT_EQ(dump["page"], 1);
    EXPECT_EQ(dump["texts"]["标签EX13"], "1800");
    EXPECT_EQ(dump["timerPeriod"], 0);
}

// The label reads 3 at the start, then 2 and 1 after one and two seconds. It still reads 1 at 2999
// ms. The tick at 3000 ms raises the reminder, makes the window topmost and puts the count back to
// 3 for the next round.
TEST(Countdown, ReminderComesOnTheKthTickAndCountingGoesOn) {
    // 0.05 minutes is 3 seconds.
    ScenarioResult result = runScenario(startWith("0.05") +
                                        "dump\nadvance 1000\ndump\nadvance 1000\ndump\n"
                                        "advance 999\ndump\nadvance 1\ndump\nadvance 1000\ndump\n");
    ASSERT_EQ(result.dumps.size(), 6u);
    const char* counts[] = {"3", "2", "1", "1", "3", "2"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(result.dumps[i]["texts"]["标签EX13"], counts[i]) << i;
    EXPECT_EQ(result.dumps[3]["window"]["topmost"], false);
    EXPECT_EQ(result.dumps[4]["window"]["topmost"], true);
    EXPECT_EQ(result.dumps[4]["window"]["visible"], true);
    EXPECT_EQ(result.dumps[4]["window"]["state"], 0);
    EXPECT_EQ(result.dumps[5]["timerPeriod"], 1000);
    EXPECT_EQ(result.dumps[5]["page"], 4);
}

TEST(Countdown, CountsThatNeverReachZero) {
    struct Case {
        const char* interval;
        int ticks;
        const char* label;
        bool reminded;
    } cases[] = {
        {"0", 5, "-5", false},         // starts at "0": -1, -2 ... never fires
        {"-1", 2, "-62", false},       // negative intervals never fire
        {"0.01", 2, "-1.4", false},    // 0.6, -0.4, -1.4
        {"1e12", 3, "6e+013", false},  // above 10^13 the count stands still
        {"1e307", 3, "1.#INF", true},  // infinity reads back as 1 and fires every tick
        {"abc", 1, "-1", false},
    };
    // Each tick takes one from the label's number, and the scenario runs for the case's number of
    // seconds. For example, -1 minute starts at -60, and two ticks bring it to -62.
    for (const Case& c : cases) {
        json dump = lastDump(startWith(c.interval) + "advance " + std::to_string(c.ticks * 1000) +
                             "\ndump\n");
        EXPECT_EQ(dump["texts"]["标签EX13"], c.label) << c.interval;
        EXPECT_EQ(dump["window"]["topmost"], c.reminded) << c.interval;
    }
}

// 166666666666.6666666666667 minutes times 60 is 10^13. One tick later the label shows
// 9999999999999 in plain digits rather than with an exponent.
TEST(Countdown, ExactlyTenToTheThirteenCountsDownInPlainForm) {
    json dump = lastDump(
        "start\ntext 组合框EX1 166666666666.6666666666667\nclick 超级按钮EX1\n"
        "advance 1000\ndump\n");
    EXPECT_EQ(dump["texts"]["标签EX13"], "9999999999999");
}

// With a 3-second interval, 4 seconds give one reminder at 3 s and a further tick that leaves 2.
// Clicking 标签EX14 then goes back to page 1, stops the timer and drops topmost.
TEST(Countdown, BackStopsTheTimerAndClearsTopmost) {
    ScenarioResult result = runScenario(startWith("0.05") +
                                        "advance 4000\ndump\nclick 标签EX14\nadvance 5000\ndump\n"
                                        "text 组合框EX1 5\nclick 超级按钮EX1\ndump\n");
    ASSERT_EQ(result.dumps.size(), 3u);
    EXPECT_EQ(result.dumps[0]["window"]["topmost"], true);
    EXPECT_EQ(result.dumps[0]["texts"]["标签EX13"], "2");
    const json& back = result.dumps[1];
    EXPECT_EQ(back["page"], 1);
    EXPECT_EQ(back["timerPeriod"], 0);
    EXPECT_EQ(back["window"]["topmost"], false);
    EXPECT_EQ(back["window"]["visible"], true);
    EXPECT_EQ(back["texts"]["标签EX13"], "2");  // the label keeps its count out of sight
    // A new start begins from the interval now in the box.
    EXPECT_EQ(result.dumps[2]["texts"]["标签EX13"], "300");
}

// Both ways of hiding leave no control shown and put the icon, with its tip, in the tray. The
// reminder 3 seconds later brings the window back in normal state, topmost, on page 4.
TEST(Reminder, BringsTheWindowBackFromEveryHiddenState) {
    struct Case {
        const char* hide;
        const char* name;
    } cases[] = {
        {"click 标签EX15\n", "hidden by the link"},
        {"minimize\n", "minimised, hence hidden"},
    };
    for (const Case& c : cases) {
        ScenarioResult result =
            runScenario(startWith("0.05") + c.hide + "dump\nadvance 3000\ndump\n");
        ASSERT_EQ(result.dumps.size(), 2u) << c.name;
        const json& hidden = result.dumps[0];
        EXPECT_EQ(hidden["window"]["visible"], false) << c.name;
        EXPECT_EQ(hidden["tray"]["present"], true) << c.name;
        EXPECT_EQ(hidden["tray"]["tip"], "眨眼哨兵 - 双击弹出窗口") << c.name;
        EXPECT_EQ(hidden["shown"].size(), 0u) << c.name;
        const json& back = result.dumps[1];
        EXPECT_EQ(back["window"]["visible"], true) << c.name;
        EXPECT_EQ(back["window"]["state"], 0) << c.name;
        EXPECT_EQ(back["window"]["topmost"], true) << c.name;
        EXPECT_EQ(back["window"]["left"], 1633) << c.name;   // restored to its place
        EXPECT_EQ(back["tray"]["present"], true) << c.name;  // the icon waits for a double-click
        EXPECT_EQ(back["page"], 4) << c.name;
    }
}

// A topmost foreign window opened after the first reminder sits above it, at zIndex 1. The next
// reminder puts this window back at 0 but leaves the active window as it was.
TEST(Reminder, RaisesAboveOtherTopmostWindowsWithoutTakingActivation) {
    ScenarioResult result = runScenario(startWith("0.05") +
                                        "advance 3000\nforeign 0 0 400 400 topmost\ndump\n"
                                        "advance 3000\ndump\n");
    ASSERT_EQ(result.dumps.size(), 2u);
    EXPECT_EQ(result.dumps[0]["window"]["zIndex"], 1);
    EXPECT_EQ(result.dumps[1]["window"]["zIndex"], 0);
    EXPECT_EQ(result.dumps[1]["window"]["active"], false);
}

// Tray events 1 and 3 and the tray menu leave the window hidden and minimised, in state 2. Event 2
// restores it to normal on page 1 and removes the icon, and a second event 2 changes nothing in
// the window.
TEST(NotificationArea, OnlyADoubleClickBringsTheWindowBack) {
    ScenarioResult result = runScenario(
        "start\nminimize\ntray 1\ntray 3\ntray menu\ndump\ntray 2\ndump\ntray 2\ndump\n");
    ASSERT_EQ(result.dumps.size(), 3u);
    EXPECT_EQ(result.dumps[0]["window"]["visible"], false);
    EXPECT_EQ(result.dumps[0]["tray"]["present"], true);
    EXPECT_EQ(result.dumps[0]["window"]["state"], 2);
    const json& back = result.dumps[1];
    EXPECT_EQ(back["window"]["visible"], true);
    EXPECT_EQ(back["window"]["state"], 0);
    EXPECT_EQ(back["tray"]["present"], false);
    EXPECT_EQ(back["icons"], 0);
    EXPECT_EQ(back["page"], 1);
    EXPECT_EQ(result.dumps[2]["window"], back["window"]);
}

TEST(NotificationArea, HidingAgainChangesTheOneIcon) {
    // After a reminder the window is shown with its icon; hiding again replaces the icon.
    json dump =
        lastDump(startWith("0.05") + "click 标签EX15\nadvance 3000\nclick 标签EX15\ndump\n");
    EXPECT_EQ(dump["tray"]["present"], true);
    EXPECT_EQ(dump["icons"], 1);  // the replaced icon handle was destroyed
    EXPECT_EQ(dump["window"]["visible"], false);
    // The timer keeps running through the hiding, the reminder and the second hiding.
    EXPECT_EQ(dump["timerPeriod"], 1000);
}

// With the notification area gone, minimising leaves the window visible in state 2, so it can
// still be reached. Once the area returns the icon is added, and tray event 2 then restores the
// window and removes the icon.
TEST(NotificationArea, WithoutANotificationAreaTheWindowStaysReachable) {
    ScenarioResult result =
        runScenario("start\ntrayhost off\nminimize\ndump\ntrayhost on\ndump\ntray 2\ndump\n");
    ASSERT_EQ(result.dumps.size(), 3u);
    EXPECT_EQ(result.dumps[0]["window"]["visible"], true);
    EXPECT_EQ(result.dumps[0]["window"]["state"], 2);
    // The icon is put back once the notification area returns.
    EXPECT_EQ(result.dumps[1]["tray"]["present"], true);
    EXPECT_EQ(result.dumps[2]["window"]["state"], 0);
    EXPECT_EQ(result.dumps[2]["tray"]["present"], false);
}

// Only a plain Escape, Alt+F4, or a press and release both on the close button at (265, 12) end
// the program. Escape with Ctrl, Shift or Alt does not.
TEST(Closing, KeysAndButtonsThatCloseAndThoseThatDoNot) {
    struct Case {
        const char* action;
        bool closes;
    } cases[] = {
        {"key Escape\n", true},
        {"key Alt+F4\n", true},
        {"key Ctrl+Escape\n", false},
        {"key Shift+Escape\n", false},
        {"key Alt+Escape\n", false},
        {"press 265 12\nrelease 265 12\n", true},   // the skin's close button
        {"press 265 12\nrelease 100 12\n", false},  // released elsewhere
    };
    for (const Case& c : cases) {
        // The 5 seconds that follow pass the 3-second reminder, so a window that stays open is
        // checked after the reminder has fired.
        json dump = lastDump(startWith("0.05") + c.action + "advance 5000\ndump\n");
        if (c.closes) {
            EXPECT_EQ(dump["exitCode"], 0) << c.action;
            EXPECT_TRUE(dump["window"].is_null()) << c.action;
        } else {
            EXPECT_TRUE(dump["exitCode"].is_null()) << c.action;
            EXPECT_EQ(dump["window"]["visible"], true) << c.action;
        }
    }
}

TEST(Closing, TheIconGoesWithTheWindow) {
    // The reminder leaves the focus where it was: the user clicks the window before the Esc.
    json dump =
        lastDump(startWith("0.05") +
                 "click 标签EX15\nadvance 3000\npress 150 5\nrelease 150 5\nkey Escape\ndump\n");
    EXPECT_EQ(dump["exitCode"], 0);
    EXPECT_EQ(dump["icons"], 0);
    EXPECT_EQ(dump["tray"]["present"], false);
}

TEST(Skin, MinimiseButtonHidesToTheTrayAndTheTitleDragsTheWindow) {
    json minimised = lastDump("start\npress 232 12\nrelease 232 12\ndump\n");
    EXPECT_EQ(minimised["window"]["visible"], false);
    EXPECT_EQ(minimised["tray"]["present"], true);

    // Window coordinates: after each step of the drag the pointer is back at (50, 12).
    json dragged = lastDump("start\npress 50 12\nmove 40 30\nmove 20 50\nrelease 50 12\ndump\n");
    // The first move shifts the pointer by -10 and +18 from the press point. The window follows,
    // so the second move shifts it by -30 and +38, and the window ends 40 to the left and 56 down.
    EXPECT_EQ(dragged["window"]["left"], 1633 - 10 - 30);
    EXPECT_EQ(dragged["window"]["top"], 695 + 18 + 38);
}

TEST(Skin, ADragThatEndsAwayFromTheTitleLetsTheMouseGo) {
    // A window that does not move leaves the pointer free to wander off the title while dragging;
    // the release there ends the drag, clicks nothing, and the links answer the pointer again.
    std::ifstream source(BS_BINARY_DIR "/generated/mainWindow.json");
    ASSERT_TRUE(source);
    json fixed = json::parse(source);
    // A copy of the generated template with movable set to 0 keeps the title from moving the
    // window.
    fixed["windows"][0]["settings"]["movable"] = 0;
    std::string path = std::string(BS_BINARY_DIR) + "/fixedWindowTest.json";
    std::ofstream(path) << fixed.dump();
    // The release on the blog link opens nothing. The description link then turning orange under
    // the pointer shows that the mouse was let go.
    json dump = lastDump("template " + path +
                         "\nstart\npress 50 12\nmove 147 314\nrelease 147 314\nmove 50 12\n"
                         "move 60 314\ndump\n");
    EXPECT_EQ(dump["opened"], json::array());
    EXPECT_EQ(dump["colors"]["标签EX1"], rgb(255, 128, 64));
    EXPECT_EQ(dump["window"]["left"], 1633);
}

// The blog link is clicked twice and makes two requests. 标签EX1, 标签EX8 and 标签EX3 only change pages,
// and 标签EX5 and 标签EX9 each open one address, so four addresses are handed over in click order.
TEST(WebLinks, EachLinkHandsItsAddressToTheShellAndChangesNothing) {
    json dump = lastDump(
        "start\nclick 标签EX2\nclick 标签EX2\nclick 标签EX1\nclick 标签EX5\nclick 标签EX8\n"
        "click 标签EX3\nclick 标签EX9\ndump\n");
    EXPECT_EQ(dump["opened"],
              json::array({"http://blog.example.com/", "http://blog.example.com/",
                           "http://directory.example.net/?code", "http://author.example.org/"}));
    for (const json& request : dump["shell"]) {
        EXPECT_EQ(request["verb"], "");
        EXPECT_TRUE(request["parameters"].is_null());
        EXPECT_EQ(request["directory"], "");
        EXPECT_EQ(request["show"], 1);  // SW_SHOWNORMAL
    }
    EXPECT_EQ(dump["page"], 3);
    EXPECT_EQ(dump["messageBoxes"].size(), 0u);
    EXPECT_EQ(dump["tray"]["present"], false);
}

// The home animation's frame is the same 10.4 s apart, a whole pass. By the last dump 16.6 s have
// passed, so the countdown frame is 16600 mod 1920 = 1240 ms, divided by 60, frame 20.
TEST(Pictures, AnimationsRunOnWhileTheirPageIsHidden) {
    ScenarioResult result = runScenario(
        "start\nadvance 1000\ndump\nadvance 10400\ndump\nclick 标签EX1\n"
        "advance 5200\ndump\n");
    ASSERT_EQ(result.dumps.size(), 3u);
    // One pass of the home animation takes 10.4 seconds.
    EXPECT_EQ(result.dumps[0]["frames"]["图片框EX1"], result.dumps[1]["frames"]["图片框EX1"]);
    EXPECT_NE(result.dumps[1]["frames"]["图片框EX1"], result.dumps[2]["frames"]["图片框EX1"]);
    // The countdown animation (1.92 s a pass, 60 ms a frame) went on while never shown.
    EXPECT_EQ(result.dumps[2]["frames"]["图片框EX4"], (16600 % 1920) / 60);
}

// Each case writes a faulty template to the same path and starts with it. The program must end
// with exit code -1 and no window, and show one message box with flags 0x10 whose text contains
// 运行时错误.
TEST(Template, AFaultyTemplateIsAFatalErrorWithExitCodeMinusOne) {
    std::ifstream source(BS_BINARY_DIR "/generated/mainWindow.json");
    ASSERT_TRUE(source);
    json good = json::parse(source);
    struct Case {
        const char* name;
        std::function<std::string()> text;
    } cases[] = {
        {"not JSON", [] { return std::string("{\"windows\": ["); }},
        {"unknown kind",
         [&] {
             json t = good;
             // 按钮 is not one of the control kinds the run time knows.
             t["windows"][0]["controls"][3]["kind"] = "按钮";
             return t.dump();
         }},
        {"unknown setting",
         [&] {
             json t = good;
             t["windows"][0]["controls"][2]["settings"]["glow"] = 1;
             return t.dump();
         }},
        {"duplicate number",
         [&] {
             json t = good;
             // Control 5 is given control 4's number, so two controls share one number.
             t["windows"][0]["controls"][5]["number"] = t["windows"][0]["controls"][4]["number"];
             return t.dump();
         }},
        {"its own parent",
         [&] {
             json t = good;
             t["windows"][0]["controls"][2]["parent"] = "标签EX4";
             return t.dump();
         }},
        {"a parent cycle of two",
         [&] {
             json t = good;
             t["windows"][0]["controls"][0]["parent"] = "标签EX4";
             return t.dump();
         }},
        {"a parent cycle of three",
         [&] {
             json t = good;
             t["windows"][0]["controls"][0]["parent"] = "标签EX4";
             t["windows"][0]["controls"][2]["parent"] = "标签EX16";
             return t.dump();
         }},
        {"missing window",
         [&] {
             json t = good;
             // The window's number no longer matches the main window that start loads.
             t["windows"][0]["number"] = "0x52010002";
             return t.dump();
         }},
        {"unknown handler",
         [&] {
             json t = good;
             // onWindowWandered is not a name in the program's handler table.
             t["windows"][0]["events"]["3"] = "onWindowWandered";
             return t.dump();
         }},
        {"handler with the wrong arguments",
         [&] {
             json t = good;
             // onMainWindowMoved exists, but its arguments do not fit what event 9 passes.
             t["windows"][0]["events"]["9"] = "onMainWindowMoved";
             return t.dump();
         }},
    };
    std::string path = std::string(BS_BINARY_DIR) + "/brokenTemplateTest.json";
    for (const Case& c : cases) {
        std::ofstream(path) << c.text();
        json dump = lastDump("template " + path + "\nstart\ndump\n");
        EXPECT_EQ(dump["exitCode"], -1) << c.name;
        EXPECT_TRUE(dump["window"].is_null()) << c.name;
        ASSERT_EQ(dump["messageBoxes"].size(), 1u) << c.name;
        EXPECT_EQ(dump["messageBoxes"][0]["flags"], 0x10) << c.name;
        EXPECT_NE(dump["messageBoxes"][0]["text"].get<std::string>().find("运行时错误"),
                  std::string::npos)
            << c.name;
    }
    // A template path that cannot be opened is fatal in the same way.
    json missingFile = lastDump("template /nonexistent/template.json\nstart\ndump\n");
    EXPECT_EQ(missingFile["exitCode"], -1);
}

TEST(Driver, ScenarioMistakesEndWithStatusTwo) {
    // An unknown command, an unknown control, a pick past the last choice, text into a label, a
    // key with two main keys, and a click before start each end the script with status 2.
    for (const char* script :
         {"start\nfly\n", "start\nclick 标签EX99\n", "start\npick 组合框EX1 6\n",
          "start\ntext 标签EX1 5\n", "start\nkey Escape+Q\n", "dump\nclick 标签EX1\n"}) {
        EXPECT_EQ(runScenario(script).status, 2) << script;
    }
}

TEST(Driver, NumbersOutsideTheirRangesAreMistakes) {
    const std::string picks = "start\npick 组合框EX1 ";
    // Screen sides run from 1 to 65535, pointer and foreign positions from -100000 to 100000, and
    // foreign sides from 1 to 65535. Advance runs from 0 to 1000000000 and picks from 0 to 5. One
    // past an end must fail with the range message.
    for (const std::string& script : std::vector<std::string>{
             "screen 0 600\n", "screen 800 65536\n", "screen -800 600\n", "start\npress 100001 0\n",
             "start\nmove 0 -100001\n", "start\nrelease 2147483647 0\n",
             "start\nmove 0 9223372036854775808\n", "foreign -100001 0 10 10\n",
             "foreign 0 0 0 10\n", "foreign 0 0 10 65536\n", "start\nadvance -1\n",
             "start\nadvance 1000000001\n", picks + "-1\n", picks + "6\n"}) {
        const ScenarioResult result = runScenario(script);
        EXPECT_EQ(result.status, 2) << script;
        EXPECT_NE(result.error.find(" is not a number from "), std::string::npos) << script;
    }
    // The ends of each range are taken.
    for (const std::string& script : std::vector<std::string>{
             "screen 1 1\nstart\ndump\n", "screen 65535 65535\nstart\ndump\n",
             "start\npress -100000 100000\nmove 100000 -100000\nrelease 0 0\ndump\n",
             "foreign -100000 100000 65535 1\nforeign 100000 -100000 1 65535\nstart\ndump\n",
             "advance 0\nadvance 1000000000\nstart\ndump\n",
             picks + "0\npick 组合框EX1 5\ndump\n"}) {
        // The end values themselves are accepted: each script runs with status 0 and prints
        // exactly one dump.
        const ScenarioResult result = runScenario(script);
        EXPECT_EQ(result.status, 0) << script << result.error;
        EXPECT_EQ(result.dumps.size(), 1u) << script;
    }
}

}  // namespace
}  // namespace bs::testing
