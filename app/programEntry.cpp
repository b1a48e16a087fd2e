/*
 * Starts the program and names its handlers. programEntry brings up the run time, registers the
 * exit routine, loads the main window and stays in the message loop until that loop returns.
 */
#include "app/controls.h"
#include "app/handlers.h"
#include "runtime/runtimeApi.h"

namespace bs {

namespace {

void globalInitialisation() {}
void exitRoutine() {}

}  // namespace

int32_t programEntry() {
    initRuntime();
    globalInitialisation();
    setExitRoutine(&exitRoutine);
    loadWindow(kMainWindow);
    runMessageLoop();
    return 0;
}

// Built once, on the first call, and returned by reference; each key must match the name the
// window template binds for that handler.
const HandlerTable& mainWindowHandlers() {
    static const HandlerTable table{
        {"onMainWindowCreated", &onMainWindowCreated},
        {"onMainWindowMoved", &onMainWindowMoved},
        {"onTrayIconEvent", &onTrayIconEvent},
        {"onStartButtonClick", &onStartButtonClick},
        {"onCountdownTimerTick", &onCountdownTimerTick},
        {"onDescriptionLinkClick", &onDescriptionLinkClick},
        {"onAuthorLinkClick", &onAuthorLinkClick},
        {"onDescriptionPageBackLinkClick", &onDescriptionPageBackLinkClick},
        {"onAuthorPageBackLinkClick", &onAuthorPageBackLinkClick},
        {"onCountdownBackLinkClick", &onCountdownBackLinkClick},
        {"onHideToTrayLinkClick", &onHideToTrayLinkClick},
        {"onBlogLinkClick", &onBlogLinkClick},
        {"onOriginalAuthorLinkClick", &onOriginalAuthorLinkClick},
        {"onSupportAuthorLinkClick", &onSupportAuthorLinkClick},
    };
    return table;
}

}  // namespace bs
