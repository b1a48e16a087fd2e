// The program on a real X server with a real window manager (openbox) and notification area
// (trayer), driven by xdotool as a person would drive it.
#include <gtest/gtest.h>

#include <QColor>
#include <QRect>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "desktopSession.h"

namespace bs::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 287, kHeight = 345;

// Places in window coordinates: the controls sit on the tab control, which starts at (2, 2).
const QPoint kComboEdit{125, 198};
const QPoint kStartButton{149, 269};
const QPoint kDescriptionLink{62, 314};
const QPoint kBlogLink{147, 314};
const QPoint kAuthorLink{236, 314};
const QPoint kDescriptionBackLink{197, 318};
const QPoint kAuthorBackLink{149, 318};
const QPoint kCountdownBackLink{212, 318};
const QPoint kHideLink{2 + 78 + 57, 2 + 304 + 12};
const QRect kDescriptionLinkBox{34, 306, 56, 16};
const QRect kSupportAuthorLinkBox{58, 306, 86, 24};
const QRect kDescriptionBackLinkBox{133, 306, 128, 24};
const QRect kWebAuthorLinkBox{34, 153, 232, 24};
const QRect kSecondsBox{178, 224, 40, 16};
const QRect kHomePicture{93, 49, 100, 80};
const QRect kCountdownPicture{48, 56, 200, 120};

std::string testName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Pixels within the box that are near the colour (text is antialiased: its stems are exact).
int countNear(const QImage& image, const QRect& box, QColor colour, int tolerance = 40) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) <= tolerance &&
                std::abs(pixel.green() - colour.green()) <= tolerance &&
                std::abs(pixel.blue() - colour.blue()) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

size_t distinctColours(const QImage& image, const QRect& box) {
    std::set<QRgb> colours;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

// The program running in the session, with its main window found.
class Program {
public:
    explicit Program(DesktopSession& session, const std::string& extraPath = "",
                     const std::vector<std::string>& arguments = {})
        : m_session(session) {
        std::string log = session.folder() + "/program.log";
        std::vector<std::string> argv{BS_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        m_pid = session.start(argv, log, extraPath);
        bool shown = waitFor(
            [&] {
                m_window = session.findWindow(m_pid, kWidth, kHeight);
                return m_window != XCB_NONE && session.viewable(m_window);
            },
            20s);
        if (!shown) throw std::runtime_error("the program's window did not appear");
        m_firstSeen = session.geometry(m_window);
    }

    pid_t pid() const { return m_pid; }
    xcb_window_t window() const { return m_window; }
    WindowGeometry firstSeen() const { return m_firstSeen; }
    QPoint toScreen(QPoint inWindow) const {
        WindowGeometry place = m_session.geometry(m_window);
        return {place.left + inWindow.x(), place.top + inWindow.y()};
    }
    void click(QPoint inWindow, int repeat = 1) {
        QPoint at = toScreen(inWindow);
        m_session.click(at.x(), at.y(), repeat);
    }
    void hover(QPoint inWindow) {
        QPoint at = toScreen(inWindow);
        m_session.moveMouse(at.x(), at.y());
    }
    // The window's own pixels, from a screenshot of the screen.
    QImage shot(const std::string& name) {
        WindowGeometry place = m_session.geometry(m_window);
        QImage screen = m_session.screenshot();
        saveScreenshot(screen, testName() + "-" + name + "-screen");
        QImage own = screen.copy(place.left, place.top, place.width, place.height);
        saveScreenshot(own, testName() + "-" + name);
        return own;
    }
    // Waits until the window's pixels pass the check (painting follows input by a moment).
    bool shows(const std::function<bool(const QImage&)>& check, const std::string& name) {
        QImage last;
        bool passed = waitFor(
            [&] {
                WindowGeometry place = m_session.geometry(m_window);
                last =
                    m_session.screenshot().copy(place.left, place.top, place.width, place.height);
                return check(last);
            },
            5s);
        saveScreenshot(last, testName() + "-" + name);
        return passed;
    }

private:
    DesktopSession& m_session;
    pid_t m_pid = 0;
    xcb_window_t m_window = XCB_NONE;
    WindowGeometry m_firstSeen;
};

bool onCountdownPage(const QImage& image) {
    // Even a lone "1" has a few pixels of the seconds label's orange.
    return countNear(image, kSecondsBox, QColor(255, 128, 0), 50) >= 4;
}

bool onHomePage(const QImage& image) {
    return countNear(image, kDescriptionLinkBox, QColor(0, 0, 0), 30) > 10 &&
           !onCountdownPage(image);
}

void startCountdown(DesktopSession& session, Program& program, const std::string& interval) {
    program.click(kComboEdit);
    session.key("ctrl+a");
    session.type(interval);
    program.click(kStartButton);
}

// Another program's window, opened with the keyboard focus; topmost or an ordinary one.
xcb_window_t openOtherWindow(DesktopSession& session, QRect place, bool topmost) {
    std::vector<std::string> argv{BS_ABOVE_WINDOW, std::to_string(place.left()),
                                  std::to_string(place.top()), std::to_string(place.width()),
                                  std::to_string(place.height())};
    if (!topmost) argv.push_back("normal");
    pid_t pid = session.start(argv, session.folder() + "/other.log");
    xcb_window_t other = XCB_NONE;
    bool focused = waitFor(
        [&] {
            other = session.findWindow(pid, place.width(), place.height());
            return other != XCB_NONE && session.viewable(other) && session.inputFocus() == other;
        },
        10s);
    return focused ? other : xcb_window_t(XCB_NONE);
}

// Where the first window lies above the second in the window manager's stacking order.
bool above(DesktopSession& session, xcb_window_t upper, xcb_window_t lower) {
    auto order = session.stacking();
    auto upperAt = std::find(order.begin(), order.end(), upper);
    auto lowerAt = std::find(order.begin(), order.end(), lower);
    return upperAt != order.end() && lowerAt != order.end() && upperAt > lowerAt;
}

// The window is mapped again in the normal state.
bool comesBackNormal(DesktopSession& session, Program& program) {
    return waitFor(
        [&] {
            return session.viewable(program.window()) && session.wmState(program.window()) == 1;
        },
        5s);
}

// The taskbar no longer offers the window.
bool leavesTheTaskbar(DesktopSession& session, Program& program) {
    return waitFor(
        [&] { return session.hasNetState(program.window(), "_NET_WM_STATE_SKIP_TASKBAR"); }, 5s);
}

std::vector<xcb_window_t> waitForIcons(DesktopSession& session, Program& program, size_t count) {
    std::vector<xcb_window_t> icons;
    waitFor(
        [&] {
            icons = session.smallViewableWindows(program.pid(), 64);
            return icons.size() == count;
        },
        5s);
    return icons;
}

void clickIcon(DesktopSession& session, xcb_window_t icon, int repeat, const char* button = "1") {
    WindowGeometry place = session.geometry(icon);
    session.moveMouse(place.left + place.width / 2, place.top + place.height / 2);
    session.run({"xdotool", "click", "--repeat", std::to_string(repeat), "--delay", "80", button});
}

// The desktop moves the window to (left, top), as a user's drag or a window manager would.
bool desktopMoves(DesktopSession& session, Program& program, int left, int top) {
    session.run({"xdotool", "windowmove", std::to_string(program.window()), std::to_string(left),
                 std::to_string(top)});
    return waitFor(
        [&] {
            WindowGeometry now = session.geometry(program.window());
            return now.left == left && now.top == top;
        },
        5s);
}

// After the desktop moved the window to (left, top): clicks land where they should, and minimising
// and restoring from the icon brings it back there.
void expectWorkingAtMovedPlace(DesktopSession& session, Program& program, int left, int top) {
    program.click(kDescriptionLink);
    program.hover({140, 120});
    EXPECT_TRUE(program.shows(
        [](const QImage& image) {
            return countNear(image, kSupportAuthorLinkBox, QColor(255, 0, 0), 30) > 10;
        },
        "description-after-move"));
    session.run({"xdotool", "windowminimize", std::to_string(program.window())});
    auto icons = waitForIcons(session, program, 1);
    ASSERT_EQ(icons.size(), 1u);
    clickIcon(session, icons[0], 2);
    EXPECT_TRUE(waitFor(
        [&] {
            WindowGeometry now = session.geometry(program.window());
            return session.viewable(program.window()) && now.left == left && now.top == top;
        },
        5s));
}

TEST(DesktopTest, WindowIsFirstSeenAtTheLowerRightOnTheHomePageWithoutTaskbarEntry) {
    DesktopSession session;
    Program program(session);
    WindowGeometry first = program.firstSeen();
    EXPECT_EQ(first.left, session.screenWidth() - kWidth);
    EXPECT_EQ(first.top, session.screenHeight() - kHeight - 40);
    EXPECT_EQ(first.width, kWidth);
    EXPECT_EQ(first.height, kHeight);
    EXPECT_EQ(session.wmState(program.window()), 1);
    EXPECT_TRUE(session.hasNetState(program.window(), "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_FALSE(session.hasNetState(program.window(), "_NET_WM_STATE_ABOVE"));
    // The program icon, for the window manager's switcher and taskbar entries.
    auto icon = session.cardinalProperty(program.window(), "_NET_WM_ICON");
    ASSERT_GE(icon.size(), 2u) << "no _NET_WM_ICON";
    EXPECT_GT(icon[0], 0u);
    EXPECT_GT(icon[1], 0u);
    ASSERT_GE(icon.size(), 2 + size_t(icon[0]) * icon[1]);
    EXPECT_TRUE(std::any_of(icon.begin() + 2, icon.begin() + 2 + icon[0] * icon[1],
                            [](uint32_t pixel) { return (pixel >> 24) != 0; }))
        << "the icon is wholly transparent";
    EXPECT_TRUE(program.shows(onHomePage, "home"));
    QImage home = program.shot("home");
    EXPECT_GT(distinctColours(home, kHomePicture), 8u) << "the picture box is blank";
}

TEST(DesktopTest, QtsCommandLineOptionsHaveNoEffectAndTheProgramsFolderIsTheCurrentFolder) {
    DesktopSession session;
    // Each of these would move, mirror, restyle or take away the window if Qt read them.
    Program program(session, "",
                    {"-qwindowgeometry", "100x100+7+9", "-reverse", "-style", "windows",
                     "-platform", "offscreen"});
    WindowGeometry first = program.firstSeen();
    EXPECT_EQ(first.left, session.screenWidth() - kWidth);
    EXPECT_EQ(first.top, session.screenHeight() - kHeight - 40);
    EXPECT_EQ(first.width, kWidth);
    EXPECT_EQ(first.height, kHeight);
    EXPECT_TRUE(program.shows(onHomePage, "home"));
    std::filesystem::path folder = std::filesystem::path(BS_PROGRAM).parent_path();
    ASSERT_NE(std::filesystem::current_path(), std::filesystem::canonical(folder))
        << "the test must start the program from another folder";
    EXPECT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(program.pid()) + "/cwd"),
              std::filesystem::canonical(folder));
}

TEST(DesktopTest, PlacesAreOnThePrimaryMonitorWhereverItLies) {
    DesktopSession session;
    // Two monitors side by side; the primary one, on the right, starts away from (0, 0).
    const QRect primary{640, 200, 640, 600};
    ASSERT_EQ(session.run({"xrandr", "--setmonitor", "left", "640/169x800/212+0+0", "none"}), 0);
    ASSERT_EQ(session.run({"xrandr", "--setmonitor", "*right", "640/169x600/159+640+200", "none"}),
              0);
    Program program(session);
    WindowGeometry first = program.firstSeen();
    EXPECT_EQ(first.left, primary.right() + 1 - kWidth);
    EXPECT_EQ(first.top, primary.bottom() + 1 - kHeight - 40);
    EXPECT_TRUE(program.shows(onHomePage, "home"));

    // Moved by the desktop, the window takes clicks where they land and comes back there from
    // the notification area. The move comes right after the window was shown, while the
    // program's own requests for its place may still be answered; it is taken for the
    // desktop's own once they have expired, a second after they were made.
    ASSERT_TRUE(desktopMoves(session, program, 700, 250));
    std::this_thread::sleep_for(1500ms);
    expectWorkingAtMovedPlace(session, program, 700, 250);
}

TEST(DesktopTest, PagesShowTheirLinksInTheirColoursAndThePicturesMove) {
    DesktopSession session;
    Program program(session);
    ASSERT_TRUE(program.shows(onHomePage, "home"));

    // A link turns its hover colour under the pointer and back when the pointer leaves.
    program.hover(kDescriptionLink);
    EXPECT_TRUE(program.shows(
        [](const QImage& image) {
            return countNear(image, kDescriptionLinkBox, QColor(255, 128, 64), 30) > 10;
        },
        "home-hover"));
    program.hover({140, 120});
    EXPECT_TRUE(program.shows(onHomePage, "home-left"));

    program.click(kDescriptionLink);
    // The pointer stays where the home page's link was, over the description page's red link.
    program.hover({140, 120});
    EXPECT_TRUE(program.shows(
        [](const QImage& image) {
            return countNear(image, kSupportAuthorLinkBox, QColor(255, 0, 0), 30) > 10 &&
                   countNear(image, kDescriptionBackLinkBox, QColor(0, 0, 0), 30) > 10;
        },
        "description"));
    program.hover(kDescriptionBackLink);
    EXPECT_TRUE(program.shows(
        [](const QImage& image) {
            return countNear(image, kDescriptionBackLinkBox, QColor(255, 128, 64), 30) > 10;
        },
        "description-hover"));
    program.click(kDescriptionBackLink);
    EXPECT_TRUE(program.shows(onHomePage, "home-again"));

    program.click(kAuthorLink);
    EXPECT_TRUE(program.shows(
        [](const QImage& image) {
            return countNear(image, kWebAuthorLinkBox, QColor(0, 0, 0), 30) > 10;
        },
        "author"));
    program.hover({150, 165});
    EXPECT_TRUE(program.shows(
        [](const QImage& image) {
            return countNear(image, kWebAuthorLinkBox, QColor(0, 0, 255), 30) > 10;
        },
        "author-hover"));
    program.click(kAuthorBackLink);
    EXPECT_TRUE(program.shows(onHomePage, "home-from-author"));

    startCountdown(session, program, "5");
    EXPECT_TRUE(program.shows(onCountdownPage, "countdown"));
    QImage one = program.shot("countdown");
    EXPECT_GT(distinctColours(one, kCountdownPicture), 8u) << "the picture box is blank";
    // The countdown page's animation changes within its 60 ms frames.
    EXPECT_TRUE(program.shows(
        [&](const QImage& image) {
            return image.copy(kCountdownPicture) != one.copy(kCountdownPicture);
        },
        "countdown-later"));
    program.click(kCountdownBackLink);
    EXPECT_TRUE(program.shows(onHomePage, "home-from-countdown"));
}

enum class HideBy { Link, Minimising };

// A 3-second countdown, the window hidden, another program's topmost window opened over its
// place with the keyboard focus; the reminder must bring the window back on top of it without
// taking the focus.
void checkReminderComesBackOnTop(HideBy hideBy) {
    DesktopSession session;
    Program program(session);
    startCountdown(session, program, "0.05");  // 3 seconds
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(program.shows(onCountdownPage, "countdown"));
    if (hideBy == HideBy::Link) {
        program.click(kHideLink);
    } else {
        session.run({"xdotool", "windowminimize", std::to_string(program.window())});
    }
    ASSERT_TRUE(waitFor([&] { return !session.viewable(program.window()); }, 3s));
    EXPECT_TRUE(
        waitFor([&] { return !session.smallViewableWindows(program.pid(), 64).empty(); }, 3s))
        << "hiding puts the icon into the notification area";

    // Someone else's always-on-top window, over the program's place, with the keyboard focus.
    WindowGeometry place = program.firstSeen();
    std::string otherLog = session.folder() + "/other.log";
    pid_t otherPid = session.start({BS_ABOVE_WINDOW, std::to_string(place.left - 60),
                                    std::to_string(place.top + 60), "300", "80"},
                                   otherLog);
    xcb_window_t other = XCB_NONE;
    ASSERT_TRUE(waitFor(
        [&] {
            other = session.findWindow(otherPid, 300, 80);
            return other != XCB_NONE && session.viewable(other) && session.inputFocus() == other;
        },
        10s));
    ASSERT_FALSE(session.viewable(program.window())) << "the reminder came too early to tell";

    EXPECT_TRUE(waitFor([&] { return session.viewable(program.window()); }, 5s));
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(seconds, 6.0);
    EXPECT_TRUE(waitFor(
        [&] {
            auto order = session.stacking();
            auto ours = std::find(order.begin(), order.end(), program.window());
            auto theirs = std::find(order.begin(), order.end(), other);
            return ours != order.end() && theirs != order.end() && ours > theirs;
        },
        3s))
        << "the program's window lies above the other topmost window";
    EXPECT_TRUE(session.hasNetState(program.window(), "_NET_WM_STATE_ABOVE"));
    EXPECT_EQ(session.wmState(program.window()), 1);
    WindowGeometry back = session.geometry(program.window());
    EXPECT_EQ(back.left, place.left);
    EXPECT_EQ(back.top, place.top);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(session.inputFocus(), other) << "the keyboard focus stays where the user typed";
    EXPECT_EQ(session.activeWindow(), other);
    program.shot("back-on-top");
    QImage screen = session.screenshot();
    saveScreenshot(screen, testName() + "-screen");
}

TEST(DesktopTest, ReminderBringsWindowHiddenByTheLinkAboveAnotherTopmostWindowWithoutFocus) {
    checkReminderComesBackOnTop(HideBy::Link);
}

TEST(DesktopTest, ReminderBringsWindowHiddenByMinimisingAboveAnotherTopmostWindowWithoutFocus) {
    checkReminderComesBackOnTop(HideBy::Minimising);
}

TEST(DesktopTest, MinimisingHidesToTheTrayAndADoubleClickOnTheIconRestores) {
    DesktopSession session;
    Program program(session);
    WindowGeometry place = program.firstSeen();
    session.run({"xdotool", "windowminimize", std::to_string(program.window())});
    ASSERT_TRUE(waitFor([&] { return !session.viewable(program.window()); }, 5s));
    std::vector<xcb_window_t> icons;
    ASSERT_TRUE(waitFor(
        [&] {
            icons = session.smallViewableWindows(program.pid(), 64);
            return icons.size() == 1;
        },
        5s))
        << "one icon in the notification area";
    saveScreenshot(session.screenshot(), testName() + "-icon");
    EXPECT_EQ(session.wmState(program.window()), 0) << "hidden, not merely iconic";

    // A left single click and a right click on the icon do nothing.
    for (const char* button : {"1", "3"}) {
        SCOPED_TRACE(button);
        clickIcon(session, icons[0], 1, button);
        // Longer than a double-click's interval.
        std::this_thread::sleep_for(800ms);
        EXPECT_FALSE(session.viewable(program.window()));
        EXPECT_EQ(session.wmState(program.window()), 0);
        EXPECT_EQ(session.smallViewableWindows(program.pid(), 64), icons);
    }

    clickIcon(session, icons[0], 2);
    EXPECT_TRUE(comesBackNormal(session, program));
    EXPECT_TRUE(
        waitFor([&] { return session.smallViewableWindows(program.pid(), 64).empty(); }, 5s))
        << "the icon goes with the double-click";
    WindowGeometry back = session.geometry(program.window());
    EXPECT_EQ(back.left, place.left);
    EXPECT_EQ(back.top, place.top);
    EXPECT_TRUE(program.shows(onHomePage, "restored"));
}

TEST(DesktopTest, AlwaysOnTopZeroOnAWindowThatIsNotTopmostLeavesTheStackingOrder) {
    DesktopSession session;
    Program program(session);
    startCountdown(session, program, "5");
    ASSERT_TRUE(program.shows(onCountdownPage, "countdown"));
    xcb_window_t other = openOtherWindow(session, {40, 60, 300, 80}, false);
    ASSERT_NE(other, XCB_NONE);
    // The countdown page's "return" link writes always on top 0. A press raises the window it
    // lands on, so the other window is brought up again while the button is held; the release
    // still goes to the program's window and clicks the link.
    program.hover(kCountdownBackLink);
    session.run({"xdotool", "mousedown", "1"});
    session.run({"xdotool", "windowactivate", "--sync", std::to_string(other)});
    ASSERT_TRUE(waitFor([&] { return above(session, other, program.window()); }, 5s));
    auto before = session.stacking();
    session.run({"xdotool", "mouseup", "1"});
    ASSERT_TRUE(program.shows(onHomePage, "home")) << "the link was clicked";
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(session.stacking(), before);
    EXPECT_FALSE(session.hasNetState(program.window(), "_NET_WM_STATE_ABOVE"));
}

TEST(DesktopTest, ADoubleClickOnTheIconWhileTheWindowIsShownLeavesTheStackingOrderAndFocus) {
    DesktopSession session;
    Program program(session);
    // Hidden to the notification area, then brought back by the reminder: the window is shown
    // and its icon stays.
    startCountdown(session, program, "0.05");
    ASSERT_TRUE(program.shows(onCountdownPage, "countdown"));
    program.click(kHideLink);
    ASSERT_TRUE(waitFor([&] { return !session.viewable(program.window()); }, 5s));
    ASSERT_TRUE(waitFor([&] { return session.viewable(program.window()); }, 10s));
    // The countdown stops, so no further reminder comes in between.
    program.click(kCountdownBackLink);
    ASSERT_TRUE(program.shows(onHomePage, "home"));
    auto icons = waitForIcons(session, program, 1);
    ASSERT_EQ(icons.size(), 1u);

    xcb_window_t other = openOtherWindow(session, {40, 60, 300, 80}, false);
    ASSERT_NE(other, XCB_NONE);
    ASSERT_TRUE(above(session, other, program.window()));
    auto before = session.stacking();
    clickIcon(session, icons[0], 2);
    EXPECT_TRUE(
        waitFor([&] { return session.smallViewableWindows(program.pid(), 64).empty(); }, 5s))
        << "the double-click was taken: its icon goes";
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(session.stacking(), before);
    EXPECT_EQ(session.inputFocus(), other);
    EXPECT_EQ(session.activeWindow(), other);
}

TEST(DesktopTest, DragsOnTheTitleAndMovesByTheDesktopAreFollowed) {
    DesktopSession session;
    Program program(session);
    WindowGeometry start = program.firstSeen();
    // A drag on the skin's title strip moves the window by the pointer's way.
    QPoint grip = program.toScreen({60, 12});
    session.moveMouse(grip.x(), grip.y());
    session.run({"xdotool", "mousedown", "1"});
    for (int step = 1; step <= 5; ++step) {
        session.moveMouse(grip.x() - 40 * step, grip.y() - 30 * step);
    }
    session.run({"xdotool", "mouseup", "1"});
    EXPECT_TRUE(waitFor(
        [&] {
            WindowGeometry now = session.geometry(program.window());
            return now.left == start.left - 200 && now.top == start.top - 150;
        },
        5s));
    // Moved by someone else, the window still takes clicks where they land.
    ASSERT_TRUE(desktopMoves(session, program, 100, 120));
    expectWorkingAtMovedPlace(session, program, 100, 120);
}

TEST(DesktopTest, StartingWithAnEmptyIntervalAsksInATaskModalMessageBox) {
    DesktopSession session;
    Program program(session);
    program.click(kComboEdit);
    session.key("ctrl+a");
    session.key("BackSpace");
    program.click(kStartButton);
    std::vector<xcb_window_t> boxes;
    ASSERT_TRUE(waitFor(
        [&] {
            boxes.clear();
            for (xcb_window_t window : session.smallViewableWindows(program.pid(), 1000)) {
                WindowGeometry place = session.geometry(window);
                if (window != program.window() && place.width > 64) boxes.push_back(window);
            }
            return boxes.size() == 1;
        },
        5s))
        << "one message box";
    saveScreenshot(session.screenshot(), testName() + "-box");
    // While the box is up, the window takes no clicks.
    program.click(kDescriptionLink);
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(session.viewable(boxes[0]));
    session.run({"xdotool", "windowactivate", "--sync", std::to_string(boxes[0])});
    session.key("Return");
    EXPECT_TRUE(waitFor([&] { return !session.viewable(boxes[0]); }, 5s));
    program.hover({140, 120});
    EXPECT_TRUE(program.shows(onHomePage, "after-box")) << "nothing changed";
    EXPECT_TRUE(session.alive(program.pid()));
}

TEST(DesktopTest, EscapeAndAltF4EndTheProcessWithExitCodeZero) {
    DesktopSession session;
    {
        Program program(session);
        session.key("shift+Escape");
        std::this_thread::sleep_for(500ms);
        EXPECT_TRUE(session.alive(program.pid())) << "Esc with Shift does not close";
        session.key("Escape");
        auto code = session.waitForExit(program.pid(), 10s);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, 0);
    }
    {
        Program program(session);
        startCountdown(session, program, "5");
        ASSERT_TRUE(program.shows(onCountdownPage, "countdown"));
        session.key("alt+F4");
        auto code = session.waitForExit(program.pid(), 10s);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, 0);
    }
}

TEST(DesktopTest, TheSkinsMinimiseAndCloseButtonsWork) {
    DesktopSession session;
    Program program(session);
    const QPoint minimiseButton{kWidth - 2 - 39 - 14, 12};
    const QPoint closeButton{kWidth - 2 - 20, 12};
    program.click(minimiseButton);
    ASSERT_TRUE(waitFor([&] { return !session.viewable(program.window()); }, 5s));
    std::vector<xcb_window_t> icons;
    ASSERT_TRUE(waitFor(
        [&] {
            icons = session.smallViewableWindows(program.pid(), 64);
            return icons.size() == 1;
        },
        5s));
    WindowGeometry icon = session.geometry(icons[0]);
    session.click(icon.left + icon.width / 2, icon.top + icon.height / 2, 2);
    ASSERT_TRUE(waitFor([&] { return session.viewable(program.window()); }, 5s));
    program.click(closeButton);
    auto code = session.waitForExit(program.pid(), 10s);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
}

TEST(DesktopTest, TheNotificationAreaGoingAwayBringsTheHiddenWindowBackMinimisedWithATaskbarEntry) {
    DesktopSession session;
    Program program(session);
    session.run({"xdotool", "windowminimize", std::to_string(program.window())});
    ASSERT_EQ(waitForIcons(session, program, 1).size(), 1u);
    ASSERT_EQ(session.wmState(program.window()), 0);
    xcb_window_t other = openOtherWindow(session, {40, 60, 300, 80}, false);
    ASSERT_NE(other, XCB_NONE);

    session.stopTray();
    EXPECT_TRUE(waitFor([&] { return session.wmState(program.window()) == 3; }, 5s))
        << "minimised, not lost";
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(session.wmState(program.window()), 3);
    EXPECT_FALSE(session.hasNetState(program.window(), "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_EQ(session.inputFocus(), other);
    EXPECT_EQ(session.activeWindow(), other);

    // Restored from its taskbar entry, the window gives the entry up again.
    session.run({"xdotool", "windowactivate", std::to_string(program.window())});
    EXPECT_TRUE(comesBackNormal(session, program));
    EXPECT_TRUE(leavesTheTaskbar(session, program));
}

TEST(DesktopTest, IconComesBackWhenTheNotificationAreaRestartsAndTheWindowStaysAsItIs) {
    DesktopSession session;
    Program program(session);
    session.run({"xdotool", "windowminimize", std::to_string(program.window())});
    ASSERT_EQ(waitForIcons(session, program, 1).size(), 1u);
    session.stopTray();
    ASSERT_TRUE(
        waitFor([&] { return session.smallViewableWindows(program.pid(), 64).empty(); }, 5s));
    ASSERT_TRUE(waitFor([&] { return session.wmState(program.window()) == 3; }, 5s));
    session.startTray();
    auto icons = waitForIcons(session, program, 1);
    ASSERT_EQ(icons.size(), 1u) << "the icon is put back into the new notification area";
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(session.wmState(program.window()), 3);
    EXPECT_FALSE(session.hasNetState(program.window(), "_NET_WM_STATE_SKIP_TASKBAR"));
    clickIcon(session, icons[0], 2);
    EXPECT_TRUE(comesBackNormal(session, program));
    EXPECT_TRUE(leavesTheTaskbar(session, program));
}

TEST(DesktopTest, WithoutNotificationAreaAMinimisedWindowStaysReachable) {
    DesktopSession session(false);
    Program program(session);
    startCountdown(session, program, "5");
    ASSERT_TRUE(program.shows(onCountdownPage, "countdown"));
    program.click(kHideLink);
    // Not lost: minimised, with a taskbar entry to bring it back by.
    EXPECT_TRUE(waitFor([&] { return session.wmState(program.window()) == 3; }, 5s));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(session.wmState(program.window()), 3);
    EXPECT_FALSE(session.hasNetState(program.window(), "_NET_WM_STATE_SKIP_TASKBAR"));
    // The desktop brings it back.
    session.run({"xdotool", "windowactivate", std::to_string(program.window())});
    EXPECT_TRUE(comesBackNormal(session, program));
}

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// A Wayland session with XWayland, as GNOME and Plasma run one: Qt would take its Wayland
// platform, where a window cannot place itself or stay on top.
TEST(DesktopTest, OnAWaylandSessionTheWindowOpensOnTheXDisplayAtTheLowerRight) {
    DesktopSession session;
    session.startWaylandCompositor();
    session.removeEnvironment("QT_QPA_PLATFORM");
    std::filesystem::path bin = std::filesystem::path(session.folder()) / "opener";
    std::filesystem::create_directories(bin);
    std::filesystem::path record = std::filesystem::path(session.folder()) / "opener-platform.txt";
    {
        std::ofstream opener(bin / "xdg-open");
        opener << "#!/bin/sh\nprintf '%s\\n' \"${QT_QPA_PLATFORM-unset}\" > '" << record.string()
               << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    Program program(session, bin.string());
    WindowGeometry first = program.firstSeen();
    EXPECT_EQ(first.left, session.screenWidth() - kWidth);
    EXPECT_EQ(first.top, session.screenHeight() - kHeight - 40);
    EXPECT_EQ(first.width, kWidth);
    EXPECT_EQ(first.height, kHeight);
    // The platform is the program's own choice: a browser it starts gets the session as it is.
    ASSERT_TRUE(program.shows(onHomePage, "home"));
    program.click(kBlogLink);
    ASSERT_TRUE(waitFor([&] { return readFile(record.string()) != ""; }, 5s));
    EXPECT_EQ(readFile(record.string()), "unset\n");
}

// Where the environment names a platform, it has its way: the program runs on the compositor.
TEST(DesktopTest, OnAWaylandSessionTheNamedPlatformIsUsed) {
    DesktopSession session;
    session.startWaylandCompositor();
    session.setEnvironment("QT_QPA_PLATFORM", "wayland");
    // The client side of the Wayland protocol, written to the program's log.
    session.setEnvironment("WAYLAND_DEBUG", "client");
    std::string log = session.folder() + "/program.log";
    pid_t pid = session.start({BS_PROGRAM}, log);
    EXPECT_TRUE(
        waitFor([&] { return readFile(log).find(".get_toplevel(") != std::string::npos; }, 20s))
        << "no toplevel window made on the compositor";
    std::this_thread::sleep_for(3s);
    EXPECT_TRUE(session.alive(pid));
    EXPECT_EQ(session.findWindow(pid, kWidth, kHeight), xcb_window_t(XCB_NONE));
}

// A panel of today: no XEmbed tray, a StatusNotifierItem host on a private session bus, which
// asks each icon to activate activateAfterMs after it registers. Returns the host's process.
pid_t startStatusNotifierHost(DesktopSession& session, int activateAfterMs) {
    std::string busLog = session.folder() + "/bus.log";
    session.start({"dbus-daemon", "--session", "--nofork", "--print-address"}, busLog);
    std::string address;
    bool busUp = waitFor(
        [&] {
            std::string text = readFile(busLog);
            size_t start = text.find("unix:");
            size_t end = text.find('\n', start);
            if (start == std::string::npos || end == std::string::npos) return false;
            address = text.substr(start, end - start);
            return true;
        },
        10s);
    if (!busUp) throw std::runtime_error("the session bus did not start");
    session.setEnvironment("DBUS_SESSION_BUS_ADDRESS", address);
    std::string hostLog = session.folder() + "/host.log";
    pid_t host = session.start({BS_STATUS_NOTIFIER_HOST, std::to_string(activateAfterMs)}, hostLog);
    if (!waitFor([&] { return readFile(hostLog).find("ready") != std::string::npos; }, 10s)) {
        throw std::runtime_error("the notification host did not start");
    }
    return host;
}

TEST(DesktopTest, StatusNotifierHostsActivateRequestBringsTheWindowBack) {
    DesktopSession session(false);
    startStatusNotifierHost(session, 700);
    std::string hostLog = session.folder() + "/host.log";
    Program program(session);
    session.run({"xdotool", "windowminimize", std::to_string(program.window())});
    ASSERT_TRUE(waitFor([&] { return !session.viewable(program.window()); }, 5s));
    EXPECT_TRUE(waitFor([&] { return readFile(hostLog).find("item ") != std::string::npos; }, 5s))
        << "the icon registers with the host";
    ASSERT_TRUE(
        waitFor([&] { return readFile(hostLog).find("activated") != std::string::npos; }, 5s));
    // The host reports no double-click; its activate request is the only way back.
    EXPECT_TRUE(comesBackNormal(session, program));
}

TEST(DesktopTest, TheStatusNotifierWatcherGoingAwayBringsTheHiddenWindowBackMinimised) {
    DesktopSession session(false);
    // A host that never asks the icon to activate.
    pid_t host = startStatusNotifierHost(session, 600000);
    std::string hostLog = session.folder() + "/host.log";
    Program program(session);
    session.run({"xdotool", "windowminimize", std::to_string(program.window())});
    ASSERT_TRUE(waitFor([&] { return readFile(hostLog).find("item ") != std::string::npos; }, 5s));
    ASSERT_EQ(session.wmState(program.window()), 0);
    session.stop(host);
    EXPECT_TRUE(waitFor([&] { return session.wmState(program.window()) == 3; }, 5s))
        << "minimised, not lost";
    EXPECT_FALSE(session.hasNetState(program.window(), "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_NE(session.activeWindow(), program.window());
}

TEST(DesktopTest, WebLinkGoesToTheOpenerAsOneArgumentAndNothingElseChanges) {
    DesktopSession session;
    std::filesystem::path bin = std::filesystem::path(session.folder()) / "opener";
    std::filesystem::create_directories(bin);
    std::filesystem::path record = std::filesystem::path(session.folder()) / "opened.txt";
    {
        std::ofstream opener(bin / "xdg-open");
        opener << "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done >> '"
               << record.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    Program program(session, bin.string());
    ASSERT_TRUE(program.shows(onHomePage, "home"));
    program.click(kBlogLink);
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(record); }, 5s));
    std::this_thread::sleep_for(300ms);
    std::ifstream lines(record);
    std::vector<std::string> arguments;
    for (std::string line; std::getline(lines, line);) arguments.push_back(line);
    ASSERT_EQ(arguments.size(), 1u);
    EXPECT_TRUE(arguments[0].rfind("http://", 0) == 0 || arguments[0].rfind("https://", 0) == 0)
        << arguments[0];
    EXPECT_TRUE(session.alive(program.pid()));
    EXPECT_TRUE(session.viewable(program.window()));
    EXPECT_TRUE(program.shows(onHomePage, "after-link"));
}

}  // namespace
}  // namespace bs::e2e
