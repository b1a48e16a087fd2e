/*
 * Opens the blog, original author and support addresses from the settings with the shell's default
 * verb when their links are clicked.
 */
#include "app/handlers.h"
#include "appSettings.h"
#include "runtime/runtimeApi.h"

namespace bs {

namespace {

constexpr int32_t kDefaultVerb = 0;

}  // namespace

void onBlogLinkClick(int32_t, int32_t) {
    shellExecute(kDefaultVerb, GbkText(kBlogAddress));
}
void onOriginalAuthorLinkClick(int32_t, int32_t) {
    shellExecute(kDefaultVerb, GbkText(kWebVersionAuthorSiteAddress));
}
void onSupportAuthorLinkClick(int32_t, int32_t) {
    shellExecute(kDefaultVerb, GbkText(kSupportAuthorAddress));
}

}  // namespace bs
