/*
 * Declares the program's entry and the window's handlers. mainWindowHandlers pairs each handler
 * with the name the window template binds, so a handler declared here reaches the window only once
 * it is also listed in that table.
 */
#pragma once

#include <cstdint>

#include "runtime/handlers.h"

namespace bs {

int32_t programEntry();
// The handlers by the names the window template binds.
const HandlerTable& mainWindowHandlers();

void onMainWindowCreated();
void initMainWindow();
void onStartButtonClick();
void onCountdownBackLinkClick(int32_t, int32_t);
void onCountdownTimerTick();
void onDescriptionLinkClick(int32_t, int32_t);
void onAuthorLinkClick(int32_t, int32_t);
void onDescriptionPageBackLinkClick(int32_t, int32_t);
void onAuthorPageBackLinkClick(int32_t, int32_t);
void onHideToTrayLinkClick(int32_t, int32_t);
void onMainWindowMoved();
void onTrayIconEvent(int32_t event);
void onBlogLinkClick(int32_t, int32_t);
void onOriginalAuthorLinkClick(int32_t, int32_t);
void onSupportAuthorLinkClick(int32_t, int32_t);

}  // namespace bs
