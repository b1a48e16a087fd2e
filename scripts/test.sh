#!/usr/bin/env bash
# Builds Blink Sentinel and runs every test: unit tables, headless scenarios, artwork checks and
# the end-to-end tests of the desktop backends.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBS_WERROR=ON
cmake --build build/test
ctest --test-dir build/test --output-on-failure --timeout 600 -j "$(nproc)"

if [ -x scripts/test-win32.sh ]; then
    scripts/test-win32.sh
fi
