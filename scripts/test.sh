#!/usr/bin/env bash
# Builds Blink Sentinel and runs every test: unit tables, headless scenarios, artwork checks and
# the end-to-end tests of the desktop backends; then the headless tests again under the
# sanitizers, and the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBS_WERROR=ON
cmake --build build/test
ctest --test-dir build/test --output-on-failure --timeout 600 -j "$(nproc)"

# The headless tree again, built by clang with AddressSanitizer and UndefinedBehaviorSanitizer:
# every test under them, and the fuzz targets over their inputs and a few seconds beyond. A report
# ends the program that made it; the log is searched as well, for a report from a program whose
# exit status a test does not look at.
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize -j "$(nproc)"
if grep -E "ERROR: (Address|Leak)Sanitizer|: runtime error: " \
    build/sanitize/Testing/Temporary/LastTest.log; then
    echo "FAIL: a sanitizer report in build/sanitize/Testing/Temporary/LastTest.log" >&2
    exit 1
fi

if [ -x scripts/test-win32.sh ]; then
    scripts/test-win32.sh
fi
