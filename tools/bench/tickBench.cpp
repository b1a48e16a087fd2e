// Measures the countdown's cost: a million ticks on the headless desktop, the window hidden in
// the notification area as it spends most of its life, with the process's memory before and after.
// Not a test: it prints figures for a person to read.
#include <chrono>
#include <cstdio>
#include <fstream>

#include "app/controls.h"
#include "app/handlers.h"
#include "platform/headless/headlessPlatform.h"
#include "runtime/runtime.h"
#include "runtime/runtimeApi.h"

namespace {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace bs;
    const int64_t ticks = argc > 1 ? std::stoll(argv[1]) : 1000000;
    HeadlessPlatform desktop;
    Runtime runtime(desktop, mainWindowHandlers(), {});
    runtime.init();
    runtime.loadWindow(kMainWindow);
    // An interval long enough that no reminder brings the window back during the run.
    writeProperty(kMainWindow, kIntervalBox, ComboBoxKind::kText, GbkText("100000"));
    onStartButtonClick();
    onHideToTrayLinkClick(0, 0);
    desktop.advance(1000);
    long before = residentKilobytes();
    auto start = std::chrono::steady_clock::now();
    desktop.advance(ticks * 1000);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long after = residentKilobytes();
    std::printf(
        "%lld ticks in %.3f s (%.0f ns a tick); resident memory %ld kB before, %ld kB after\n",
        static_cast<long long>(ticks), seconds, seconds * 1e9 / double(ticks), before, after);
    return 0;
}
