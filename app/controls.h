#pragma once

#include <cstdint>

// The main window and the controls the handlers address, by their template numbers, and the
// property numbers the handlers use.
namespace bs {

constexpr uint32_t kMainWindow = 0x52010001;
constexpr uint32_t kMainWindowSelf = 0x06010000;

constexpr uint32_t kPageTabs = 0x16010003;         // 选择夹EX1
constexpr uint32_t kIntervalBox = 0x1601000E;      // 组合框EX1
constexpr uint32_t kSecondsLabel = 0x1601002C;     // 标签EX13
constexpr uint32_t kCountdownTimer = 0x16010067;   // 时钟1
constexpr uint32_t kDescriptionLink = 0x1601001C;  // 标签EX1
constexpr uint32_t kBlogLink = 0x1601001B;         // 标签EX2
constexpr uint32_t kAuthorLink = 0x1601001A;       // 标签EX3

constexpr int32_t kWidthProperty = 2;
constexpr int32_t kHeightProperty = 3;
constexpr int32_t kVisibleProperty = 5;
constexpr int32_t kWindowStateProperty = 18;
constexpr int32_t kAlwaysOnTopProperty = 29;
constexpr int32_t kCurrentPageProperty = 8;
constexpr int32_t kLabelTextProperty = 8;
constexpr int32_t kComboTextProperty = 15;
constexpr int32_t kTimerPeriodProperty = 8;

constexpr int32_t kHomePage = 1;
constexpr int32_t kDescriptionPage = 2;
constexpr int32_t kAuthorPage = 3;
constexpr int32_t kCountdownPage = 4;

constexpr int32_t kWindowStateNormal = 0;
constexpr int32_t kWindowStateMinimized = 2;

}  // namespace bs
