#!/usr/bin/env bash
# Builds Blink Sentinel and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/run

if [ -x build/run/blink-sentinel ]; then
    exec build/run/blink-sentinel
fi

# Without a desktop backend, show the program on the headless desktop instead.
echo "No desktop backend was built: running a short demonstration on the headless desktop."
build/run/blink-sentinel-sim <<'SCENARIO'
screen 1920 1080
start
dump
pick 组合框EX1 0
click 超级按钮EX1
advance 3000
dump
SCENARIO
