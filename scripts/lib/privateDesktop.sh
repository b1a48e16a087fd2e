# Sourced by scripts that need a desktop without touching the user's: starts a private Xvfb on a
# free display number with openbox and trayer, exports DISPLAY, and stops them all on exit.
# Afterwards, add the process ids of what the caller starts to the `pids` array to have them
# stopped too.

startPrivateDesktop() {
    local number
    privateDisplay=""
    for _ in $(seq 20); do
        number=$((100 + RANDOM % 800))
        if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
            privateDisplay=":$number"
            break
        fi
    done
    [ -n "$privateDisplay" ] || { echo "No free X display number found." >&2; return 1; }
    pids=()
    trap stopPrivateDesktop EXIT
    Xvfb "$privateDisplay" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    pids=($! "${pids[@]}")
    export DISPLAY="$privateDisplay"
    unset DBUS_SESSION_BUS_ADDRESS
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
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
