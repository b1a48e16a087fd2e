#!/usr/bin/env bash
# Measures blink-sentinel beside a minimal Qt window with a notification-area icon, both on one
# private Xvfb with openbox and trayer, in one run: start-up to the mapped window, PSS and RSS
# after start, CPU over a period shown and over a period hidden in the notification area (with
# a countdown running, so the one-second tick is counted).
# Usage: tools/footprint/footprint.sh [BUILD_FOLDER] [SECONDS]   (default build/qt, 60)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/qt}
period=${2:-60}
program="$build/blink-sentinel"
baseline="$build/footprint-baseline"
for binary in "$program" "$baseline"; do
    [ -x "$binary" ] || { echo "missing $binary: build with -DBS_BACKEND=qt first" >&2; exit 1; }
done

source scripts/lib/privateDesktop.sh
startPrivateDesktop

# The 287 x 345 window of a process, once it is viewable.
mappedWindow() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        if xwininfo -id "$window" | grep -q "Width: 287"; then
            echo "$window"
            return 0
        fi
    done
    return 1
}

# Starts a program, prints "pid window seconds-to-mapped".
launch() {
    local started ended pid window
    started=$(date +%s.%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    pids=("$pid" "${pids[@]}")
    for _ in $(seq 1000); do
        if window=$(mappedWindow "$pid"); then break; fi
        sleep 0.005
    done
    ended=$(date +%s.%N)
    echo "$pid $window $(awk -v a="$started" -v b="$ended" 'BEGIN {printf "%.3f", b - a}')"
}

memory() {  # PSS and RSS in kB
    awk '/^Pss:/ {pss=$2} /^Rss:/ {rss=$2} END {print pss, rss}' "/proc/$1/smaps_rollup"
}
# Nanoseconds on a CPU, all threads together (exact, unlike the clock-tick counts of stat).
# PSS in kB by kind of mapping: "heap fonts fontCaches qt program other".
pssByKind() {
    awk -v program="$2" '
        /^[0-9a-f]+-[0-9a-f]+ / { name = $6 }
        /^Pss:/ {
            kind = "other"
            if (name == "" || name == "[heap]") kind = "heap"
            else if (name ~ /\.(ttf|ttc|otf)$/) kind = "fonts"
            else if (name ~ /fontconfig/) kind = "fontCaches"
            else if (name ~ /libQt6/) kind = "qt"
            else if (name ~ program "$") kind = "program"
            pss[kind] += $2
        }
        END { printf "%d %d %d %d %d %d\n", pss["heap"], pss["fonts"], pss["fontCaches"], pss["qt"], pss["program"], pss["other"] }
    ' "/proc/$1/smaps"
}
cpuNs() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {printf "%.0f", sum}'; }
# The main thread's voluntary sleeps: one for each time it waits for the next event.
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }
# CPU share over the period from two readings of cpuNs.
percent() { awk -v a="$1" -v b="$2" -v s="$period" 'BEGIN {printf "%.3f", 100 * (b - a) / 1e9 / s}'; }

read -r basePid baseWindow baseStart < <(launch "$baseline")
read -r progPid progWindow progStart < <(launch "$program")
read -r tickPid tickWindow _ < <(launch "$baseline" --tick)
sleep 2
read -r basePss baseRss < <(memory "$basePid")
read -r progPss progRss < <(memory "$progPid")
read -r -a progKinds < <(pssByKind "$progPid" "$(basename "$program")")
read -r -a baseKinds < <(pssByKind "$basePid" "$(basename "$baseline")")

echo "Measuring $period s shown..."
baseCpu0=$(cpuNs "$basePid"); progCpu0=$(cpuNs "$progPid")
sleep "$period"
baseShown=$(percent "$baseCpu0" "$(cpuNs "$basePid")")
progShown=$(percent "$progCpu0" "$(cpuNs "$progPid")")

# Hide: the program to its icon with a 30-minute countdown running, the baseline unmapped.
geometry=$(xwininfo -id "$progWindow" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
read -r left top <<<"$geometry"
xdotool mousemove $((left + 125)) $((top + 198)) click 1 key ctrl+a type 30
xdotool mousemove $((left + 149)) $((top + 269)) click 1
sleep 0.5
xdotool mousemove $((left + 137)) $((top + 318)) click 1
xdotool windowunmap "$baseWindow"
xdotool windowunmap "$tickWindow"
sleep 2
echo "Measuring $period s hidden in the notification area..."
baseCpu0=$(cpuNs "$basePid"); progCpu0=$(cpuNs "$progPid"); tickCpu0=$(cpuNs "$tickPid")
progWake0=$(wakeups "$progPid"); tickWake0=$(wakeups "$tickPid"); baseWake0=$(wakeups "$basePid")
sleep "$period"
baseHidden=$(percent "$baseCpu0" "$(cpuNs "$basePid")")
progHidden=$(percent "$progCpu0" "$(cpuNs "$progPid")")
tickHidden=$(percent "$tickCpu0" "$(cpuNs "$tickPid")")
rate() { awk -v a="$1" -v b="$2" -v s="$period" 'BEGIN {printf "%.2f", (b - a) / s}'; }
progWakes=$(rate "$progWake0" "$(wakeups "$progPid")")
tickWakes=$(rate "$tickWake0" "$(wakeups "$tickPid")")
baseWakes=$(rate "$baseWake0" "$(wakeups "$basePid")")

# Prints "met" when the awk condition holds.
verdict() { awk "BEGIN {print ($1) ? \"met\" : \"MISSED\"}"; }
printf '\n%-34s %14s %14s\n' "" "blink-sentinel" "baseline"
printf '%-34s %14.3f %14.3f\n' "start-up to mapped window (s)" "$progStart" "$baseStart"
printf '%-34s %14d %14d\n' "PSS after start (kB)" "$progPss" "$basePss"
printf '%-34s %14d %14d\n' "RSS after start (kB)" "$progRss" "$baseRss"
kinds=("heap and anonymous" "font files" "font caches" "Qt libraries" "program file" "other")
for index in "${!kinds[@]}"; do
    printf '%-34s %14d %14d\n' "  PSS: ${kinds[$index]} (kB)" "${progKinds[$index]}" \
        "${baseKinds[$index]}"
done
printf '%-34s %14s %14s\n' "CPU over ${period} s shown (%)" "$progShown" "$baseShown"
printf '%-34s %14s %14s\n' "CPU over ${period} s hidden (%)" "$progHidden" "$baseHidden"
printf '%-34s %14s %14s\n' "wakeups a second, hidden" "$progWakes" "$baseWakes"
echo
echo "For scale, the baseline with a 1 s precise timer, hidden: CPU $tickHidden %," \
    "$tickWakes wakeups a second."
echo
echo "PSS within 5 MB of the baseline: $(verdict "$progPss - $basePss <= 5120") ($(((progPss - basePss) / 1024)) MB more)"
echo "start-up within 0.1 s of the baseline: $(verdict "$progStart - $baseStart <= 0.1")"
echo "hidden CPU below 0.05 %: $(verdict "$progHidden < 0.05")"
