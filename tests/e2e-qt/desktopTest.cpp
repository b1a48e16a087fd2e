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
    explicit Program(DesktopSession& session, const std::string& extraPath = "")
        : m_session(session) {
        std::string log = session.folder() + "/program.log";
        m_pid = session.start({BS_PROGRAM}, log, extraPath);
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
    EXPECT_TRUE(program.shows(onHomePage, "home"));
    QImage home = program.shot("home");
    EXPECT_GT(distinctColours(home, kHomePicture), 8u) << "the picture box is blank";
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

    WindowGeometry icon = session.geometry(icons[0]);
    session.click(icon.left + icon.width / 2, icon.top + icon.height / 2, 2);
    EXPECT_TRUE(waitFor(
        [&] {
            return session.viewable(program.window()) && session.wmState(program.window()) == 1;
        },
        5s));
    EXPECT_TRUE(
        waitFor([&] { return session.smallViewableWindows(program.pid(), 64).empty(); }, 5s))
        << "the icon goes with the double-click";
    WindowGeometry back = session.geometry(program.window());
    EXPECT_EQ(back.left, place.left);
    EXPECT_EQ(back.top, place.top);
    EXPECT_TRUE(program.shows(onHomePage, "restored"));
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
    session.run({"xdotool", "windowmove", std::to_string(program.window()), "100", "120"});
    ASSERT_TRUE(waitFor(
        [&] {
            WindowGeometry now = session.geometry(program.window());
            return now.left == 100 && now.top == 120;
        },
        5s));
    program.click(kDescriptionLink);
    program.hover({140, 120});
    EXPECT_TRUE(program.shows(
        [](const QImage& image) {
            return countNear(image, kSupportAuthorLinkBox, QColor(255, 0, 0), 30) > 10;
        },
        "description-after-move"));
    // And minimising and restoring brings it back to where the desktop put it.
    session.run({"xdotool", "windowminimize", std::to_string(program.window())});
    std::vector<xcb_window_t> icons;
    ASSERT_TRUE(waitFor(
        [&] {
            icons = session.smallViewableWindows(program.pid(), 64);
            return icons.size() == 1;
        },
        5s));
    WindowGeometry icon = session.geometry(icons[0]);
    session.click(icon.left + icon.width / 2, icon.top + icon.height / 2, 2);
    EXPECT_TRUE(waitFor(
        [&] {
            WindowGeometry now = session.geometry(program.window());
            return session.viewable(program.window()) && now.left == 100 && now.top == 120;
        },
        5s));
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

TEST(DesktopTest, IconComesBackWhenTheNotificationAreaRestarts) {
    DesktopSession session;
    Program program(session);
    session.run({"xdotool", "windowminimize", std::to_string(program.window())});
    ASSERT_TRUE(
        waitFor([&] { return session.smallViewableWindows(program.pid(), 64).size() == 1; }, 5s));
    session.stopTray();
    ASSERT_TRUE(
        waitFor([&] { return session.smallViewableWindows(program.pid(), 64).empty(); }, 5s));
    session.startTray();
    std::vector<xcb_window_t> icons;
    ASSERT_TRUE(waitFor(
        [&] {
            icons = session.smallViewableWindows(program.pid(), 64);
            return icons.size() == 1;
        },
        5s))
        << "the icon is put back into the new notification area";
    WindowGeometry icon = session.geometry(icons[0]);
    session.click(icon.left + icon.width / 2, icon.top + icon.height / 2, 2);
    EXPECT_TRUE(waitFor([&] { return session.viewable(program.window()); }, 5s));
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
    EXPECT_TRUE(waitFor(
        [&] {
            return session.viewable(program.window()) && session.wmState(program.window()) == 1;
        },
        5s));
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

TEST(DesktopTest, StatusNotifierHostsActivateRequestBringsTheWindowBack) {
    // A panel of today: no XEmbed tray, a StatusNotifierItem host on a private session bus.
    DesktopSession session(false);
    std::string busLog = session.folder() + "/bus.log";
    session.start({"dbus-daemon", "--session", "--nofork", "--print-address"}, busLog);
    std::string address;
    ASSERT_TRUE(waitFor(
        [&] {
            std::string text = readFile(busLog);
            size_t start = text.find("unix:");
            size_t end = text.find('\n', start);
            if (start == std::string::npos || end == std::string::npos) return false;
            address = text.substr(start, end - start);
            return true;
        },
        10s));
    session.setEnvironment("DBUS_SESSION_BUS_ADDRESS", address);
    std::string hostLog = session.folder() + "/host.log";
    session.start({BS_STATUS_NOTIFIER_HOST, "700"}, hostLog);
    ASSERT_TRUE(waitFor([&] { return readFile(hostLog).find("ready") != std::string::npos; }, 10s));

    Program program(session);
    session.run({"xdotool", "windowminimize", std::to_string(program.window())});
    ASSERT_TRUE(waitFor([&] { return !session.viewable(program.window()); }, 5s));
    EXPECT_TRUE(waitFor([&] { return readFile(hostLog).find("item ") != std::string::npos; }, 5s))
        << "the icon registers with the host";
    ASSERT_TRUE(
        waitFor([&] { return readFile(hostLog).find("activated") != std::string::npos; }, 5s));
    // The host reports no double-click; its activate request is the only way back.
    EXPECT_TRUE(waitFor(
        [&] {
            return session.viewable(program.window()) && session.wmState(program.window()) == 1;
        },
        5s));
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
