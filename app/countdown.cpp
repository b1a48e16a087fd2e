#include "app/controls.h"
#include "app/handlers.h"
#include "app/texts.h"
#include "runtime/runtimeApi.h"

namespace bs {

namespace {

constexpr double kSecondsPerMinute = 60.0;
constexpr int32_t kTickPeriodMs = 1000;

std::string intervalText() {
    return valueToText(readProperty(kMainWindow, kIntervalBox, kComboTextProperty));
}

}  // namespace

void onStartButtonClick() {
    bool empty = intervalText().empty();
    if (empty) {
        showMessageBox(kEmptyIntervalMessage, 0, kEmptyIntervalCaption);
        return;
    }
    double minutes = textToNumber(intervalText());
    double seconds = minutes * kSecondsPerMinute;
    writeProperty(kMainWindow, kSecondsLabel, kLabelTextProperty, numberToText(seconds));
    writeProperty(kMainWindow, kPageTabs, kCurrentPageProperty, kCountdownPage);
    writeProperty(kMainWindow, kCountdownTimer, kTimerPeriodProperty, kTickPeriodMs);
}

void onCountdownBackLinkClick(int32_t, int32_t) {
    writeProperty(kMainWindow, kPageTabs, kCurrentPageProperty, kHomePage);
    writeProperty(kMainWindow, kCountdownTimer, kTimerPeriodProperty, 0);
    writeProperty(kMainWindow, kMainWindowSelf, kAlwaysOnTopProperty, 0);
}

void onCountdownTimerTick() {
    double count =
        textToNumber(valueToText(readProperty(kMainWindow, kSecondsLabel, kLabelTextProperty)));
    writeProperty(kMainWindow, kSecondsLabel, kLabelTextProperty, numberToText(count - 1.0));
    // The test is made on the text the label gives back, not on the text written.
    if (valueToText(readProperty(kMainWindow, kSecondsLabel, kLabelTextProperty)) != "0") return;

    // The reminder. Visible comes before the state: a state written to a hidden window is lost.
    writeProperty(kMainWindow, kMainWindowSelf, kVisibleProperty, 1);
    writeProperty(kMainWindow, kMainWindowSelf, kWindowStateProperty, kWindowStateNormal);
    double minutes = textToNumber(intervalText());
    writeProperty(kMainWindow, kSecondsLabel, kLabelTextProperty,
                  numberToText(minutes * kSecondsPerMinute));
    writeProperty(kMainWindow, kMainWindowSelf, kAlwaysOnTopProperty, 1);
}

}  // namespace bs
