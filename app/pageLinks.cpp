/*
 * Switches the main window's tab control between pages: the description and author links open
 * their pages, and each page's back link returns to the home page.
 */
#include "app/controls.h"
#include "app/handlers.h"
#include "runtime/runtimeApi.h"

namespace bs {

namespace {

void showPage(int32_t page) {
    writeProperty(kMainWindow, kPageTabs, TabControlKind::kPage, page);
}

}  // namespace

void onDescriptionLinkClick(int32_t, int32_t) {
    showPage(kDescriptionPage);
}
void onAuthorLinkClick(int32_t, int32_t) {
    showPage(kAuthorPage);
}
void onDescriptionPageBackLinkClick(int32_t, int32_t) {
    showPage(kHomePage);
}
void onAuthorPageBackLinkClick(int32_t, int32_t) {
    showPage(kHomePage);
}

}  // namespace bs
