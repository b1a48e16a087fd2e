#pragma once

#include <cstdint>

#include "runtime/runtimeApi.h"

// The main window and the controls the handlers address, by their template numbers, and the
// template's pages. Property numbers come with the kinds, through the run time API.
namespace bs {

constexpr uint32_t kMainWindow = 0x52010001;
constexpr uint32_t kMainWindowSelf = WindowKind::kSelf;

constexpr uint32_t kPageTabs = 0x16010003;         // 选择夹EX1
constexpr uint32_t kIntervalBox = 0x1601000E;      // 组合框EX1
constexpr uint32_t kSecondsLabel = 0x1601002C;     // 标签EX13
constexpr uint32_t kCountdownTimer = 0x16010067;   // 时钟1
constexpr uint32_t kDescriptionLink = 0x1601001C;  // 标签EX1
constexpr uint32_t kBlogLink = 0x1601001B;         // 标签EX2
constexpr uint32_t kAuthorLink = 0x1601001A;       // 标签EX3

constexpr int32_t kHomePage = 1;
constexpr int32_t kDescriptionPage = 2;
constexpr int32_t kAuthorPage = 3;
constexpr int32_t kCountdownPage = 4;

}  // namespace bs
