# Sourced by scripts that need a desktop without touching the user's: starts a private Xvfb on a
# free display with openbox and trayer, exports DISPLAY, and stops them all on exit.
# Afterwards, add the process ids of what the caller starts to the `pids` array to have them
# stopped too.

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

startPrivateDesktop() {
    pids=()
    trap stopPrivateDesktop EXIT
    startXvfb 1280x800x24 || return 1
    pids=("$xvfbPid")
    privateDisplay=$DISPLAY
    unset DBUS_SESSION_BUS_ADDRESS
    openbox >/dev/null 2>&1 &
    pids=($! "${pids[@]}")
    trayer --edge top --align right --widthtype pixel --width 48 --height 24 >/dev/null 2>&1 &
    pids=($! "${pids[@]}")
    sleep 1
}

# Stops what was started, the latest first.
stopPrivateDesktop() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
