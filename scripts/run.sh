#!/usr/bin/env bash
# Builds Blink Sentinel and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/run

if [ -x build/run/blink-sentinel ]; then
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        exec build/run/blink-sentinel
    fi
    # No desktop here: show the window on a private X server and keep a picture of it.
    display=""
    for _ in $(seq 20); do
        number=$((100 + RANDOM % 800))
        if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
            display=":$number"
            break
        fi
    done
    [ -n "$display" ] || { echo "No free X display number found." >&2; exit 1; }
    echo "No display found: starting the window on a private Xvfb ($display) with openbox."
    pids=()
    cleanup() {
        local pid
        for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
        for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    }
    trap cleanup EXIT
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    pids=($! "${pids[@]}")
    export DISPLAY="$display"
    unset DBUS_SESSION_BUS_ADDRESS
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    openbox >/dev/null 2>&1 &
    pids=($! "${pids[@]}")
    trayer --edge top --align right --widthtype pixel --width 48 --height 24 >/dev/null 2>&1 &
    pids=($! "${pids[@]}")
    sleep 1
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
