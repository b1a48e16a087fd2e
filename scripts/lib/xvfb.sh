# Sourced by scripts that need an X server of their own. Xvfb picks a free display number itself
# (-displayfd) and writes it once it takes connections, so runs started at the same moment never
# pick the same display, and none has to wait and see whether its server came up.

# startXvfb WIDTHxHEIGHTxDEPTH [LOG]: starts Xvfb, exports DISPLAY and sets xvfbPid; the caller
# stops it. Fails, saying why, if the server did not start within 15 s.
startXvfb() {
    local screen=$1 log=${2:-/dev/null} answer number
    answer=$(mktemp)
    Xvfb -screen 0 "$screen" -nolisten tcp -displayfd 3 3>"$answer" >"$log" 2>&1 &
    xvfbPid=$!
    number=""
    for _ in $(seq 150); do
        if [ "$(wc -l <"$answer")" -ge 1 ]; then
            number=$(head -n 1 "$answer")
            break
        fi
        kill -0 "$xvfbPid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$answer"
    if [ -z "$number" ]; then
        kill "$xvfbPid" 2>/dev/null || true
        wait "$xvfbPid" 2>/dev/null || true
        echo "Xvfb did not start (log: $log)" >&2
        return 1
    fi
    export DISPLAY=":$number"
}
