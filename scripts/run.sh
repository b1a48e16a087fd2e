#!/usr/bin/env bash
# Builds Blink Sentinel and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DBS_TESTS=OFF >/dev/null
# Only the program and the headless driver; the tests are the test command's.
targets=(blink-sentinel-sim)
[ -d build/run/entry/qt ] && targets+=(blink-sentinel)
cmake --build build/run --target "${targets[@]}"

if [ -x build/run/blink-sentinel ]; then
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        exec build/run/blink-sentinel
    fi
    # No desktop here: show the window on a private X server and keep a picture of it.
    source scripts/lib/privateDesktop.sh
    startPrivateDesktop
    echo "No display found: the window is on a private Xvfb ($privateDisplay) with openbox."
    build/run/blink-sentinel &
    pids=($! "${pids[@]}")
    for _ in $(seq 100); do
        xdotool search --onlyvisible --pid "${pids[0]}" >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 1
    mkdir -p build/run/screenshots
    shot="$PWD/build/run/screenshots/blink-sentinel-$(date +%Y%m%d-%H%M%S).png"
    import -window root "$shot"
    echo "Screenshot of the window: $shot"
    exit 0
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
