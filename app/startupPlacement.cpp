
#include "app/controls.h"
#include "app/handlers.h"
#include "runtime/runtimeApi.h"

namespace bs {

namespace {

constexpr double kBottomMargin = 40.0;

struct HomePageMember {
    uint32_t control;
    int32_t x;
    int32_t y;
};

// The interval box and the three home links, at their template places.
constexpr HomePageMember kHomePageMembers[] = {
    {kIntervalBox, 107, 184},
    {kDescriptionLink, 32, 304},
    {kBlogLink, 117, 304},
    {kAuthorLink, 206, 304},
};

const char* const kIntervalChoices[] = {"1", "5", "10", "15", "20", "30"};

// Truncation toward zero through a 64-bit integer, keeping its low 32 bits. A cast truncates
// without touching the floating-point environment's rounding mode.
int32_t truncateToInt32(double value) {
    return int32_t(uint32_t(uint64_t(int64_t(value))));
}

}  // namespace

void onMainWindowCreated() {
    initMainWindow();
}

void initMainWindow() {
    double screenWidth = getScreenWidth();
    double windowWidth = valueToInt(readProperty(kMainWindow, kMainWindowSelf, WindowKind::kWidth));
    double left = screenWidth - windowWidth;
    double screenHeight = getScreenHeight();
    double windowHeight =
        valueToInt(readProperty(kMainWindow, kMainWindowSelf, WindowKind::kHeight));
    double top = (screenHeight - windowHeight) - kBottomMargin;
    moveWindow(kMainWindow, kMainWindowSelf, truncateToInt32(left), truncateToInt32(top));

    writeProperty(kMainWindow, kPageTabs, TabControlKind::kPage, kHomePage);
    for (const HomePageMember& member : kHomePageMembers) {
        uintptr_t handle = getControlHandle(kMainWindow, member.control);
        kitAddControlToPage(kMainWindow, kPageTabs, kHomePage, handle, member.x, member.y);
    }
    for (const char* choice : kIntervalChoices) {
        kitAddComboItem(kMainWindow, kIntervalBox, GbkText(choice));
    }
}

}  // namespace bs
