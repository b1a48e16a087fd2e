/*
 * Runs the countdown: starting turns the chosen minutes into seconds on a label, shows the
 * countdown page and starts a one-second timer, and each tick lowers the label's number by one. At
 * 0 the window comes back on top and the count is reset. The label's text is the only count kept
 * between ticks.
 */
#include "app/controls.h"
#include "app/handlers.h"
#include "app/texts.h"
#include "runtime/runtimeApi.h"

namespace bs {

namespace {

constexpr double kSecondsPerMinute = 60.0;
constexpr int32_t kTickPeriodMs = 1000;

GbkText intervalText() {
    return valueToText(readProperty(kMainWindow, kIntervalBox, ComboBoxKind::kText));
}

}  // namespace

void onStartButtonClick() {
    bool empty = intervalText().empty();
    if (empty) {
        showMessageBox(kEmptyIntervalMessage, 0, kEmptyIntervalCaption);
        return;
    }
    double minutes = textToNumber(intervalText());
    // For example, 5 minutes gives 300, so the timer ticks 300 times before the reminder.
    double seconds = minutes * kSecondsPerMinute;
    writeProperty(kMainWindow, kSecondsLabel, LabelKind::kText, numberToText(seconds));
    writeProperty(kMainWindow, kPageTabs, TabControlKind::kPage, kCountdownPage);
    // Written last, once the label already holds the count that the first tick reads.
    writeProperty(kMainWindow, kCountdownTimer, TimerKind::kPeriod, kTickPeriodMs);
}

void onCountdownBackLinkClick(int32_t, int32_t) {
    writeProperty(kMainWindow, kPageTabs, TabControlKind::kPage, kHomePage);
    writeProperty(kMainWindow, kCountdownTimer, TimerKind::kPeriod, 0);
    writeProperty(kMainWindow, kMainWindowSelf, WindowKind::kAlwaysOnTop, 0);
}

void onCountdownTimerTick() {
    double count =
        textToNumber(valueToText(readProperty(kMainWindow, kSecondsLabel, LabelKind::kText)));
    writeProperty(kMainWindow, kSecondsLabel, LabelKind::kText, numberToText(count - 1.0));
    // The test is made on the text the label gives back, not on the text written.
    if (valueToText(readProperty(kMainWindow, kSecondsLabel, LabelKind::kText)) != GbkText("0")) {
        return;
    }

    // The reminder. Visible comes before the state: a state written to a hidden window is lost.
    writeProperty(kMainWindow, kMainWindowSelf, WindowKind::kVisible, 1);
    writeProperty(kMainWindow, kMainWindowSelf, WindowKind::kWindowState, WindowKind::kStateNormal);
    // The interval is read from the box again here, so a choice changed during the countdown takes
    // effect from the next round.
    double minutes = textToNumber(intervalText());
    writeProperty(kMainWindow, kSecondsLabel, LabelKind::kText,
                  numberToText(minutes * kSecondsPerMinute));
    writeProperty(kMainWindow, kMainWindowSelf, WindowKind::kAlwaysOnTop, 1);
}

}  // namespace bs
