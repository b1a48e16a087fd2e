#!/usr/bin/env bash
# Private desktops started at the same moment each get a display of their own: starts several X
# servers through the scripts' one starter at once and checks that every one answers on its own
# display. Whatever it starts is stopped when it ends.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
count=${1:-4}
work=$(mktemp -d)
stopAll() {
    local pid
    for pid in $(cat "$work"/*.pid 2>/dev/null); do
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    done
    rm -rf "$work"
}
trap stopAll EXIT

for i in $(seq "$count"); do
    (
        startXvfb 320x240x24 "$work/$i.log"
        echo "$xvfbPid" >"$work/$i.pid"
        echo "$DISPLAY" >"$work/$i.display"
    ) &
done
wait

displays=$(cat "$work"/*.display | sort)
echo "displays: $(echo "$displays" | tr '\n' ' ')"
[ "$(echo "$displays" | wc -l)" -eq "$count" ] || { echo "FAIL: not every server started" >&2; exit 1; }
[ "$(echo "$displays" | uniq | wc -l)" -eq "$count" ] || { echo "FAIL: two servers on one display" >&2; exit 1; }
for display in $displays; do
    DISPLAY=$display xdpyinfo >/dev/null || { echo "FAIL: nothing answers on $display" >&2; exit 1; }
done
echo "PASS: $count servers on $count displays"
