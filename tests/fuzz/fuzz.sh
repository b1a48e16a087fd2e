#!/usr/bin/env bash
# Fuzzes the parsers for as long as asked: builds the sanitize preset, then runs the targets named
# (all of them by default) side by side on at most JOBS cores, each for SECONDS in all.
#   tests/fuzz/fuzz.sh [-j JOBS] SECONDS [TARGET...]
#   targets: textNumber codec template gif bmp ico
# What a target finds stays in build/sanitize/tests/fuzz/runs/NAME: new inputs in found/, which
# the next run starts from, and the inputs it crashed on in crashes/. Ends with a line a target.
# An input that crashes a target, hangs it or breaks one of its checks is a fault: mend it, add a
# unit test beside the code's others, and keep the input in tests/fuzz/regressions/NAME/.
set -euo pipefail
cd "$(dirname "$0")/../.."

jobs=$(nproc)
if [ "${1:-}" = "-j" ]; then
    jobs=$2
    shift 2
fi
[ $# -ge 1 ] || { sed -n '2,5s/^# \{0,1\}//p' "$0" >&2; exit 2; }
seconds=$1
shift
targets=("$@")
((${#targets[@]})) || targets=(textNumber codec template gif bmp ico)

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
pattern="^fuzz_($(IFS='|'; echo "${targets[*]}"))\$"
status=0
BS_FUZZ_SECONDS=$seconds ctest --preset sanitize -R "$pattern" -j "$jobs" \
    --timeout $((seconds + 1800)) --output-on-failure || status=$?

runs=build/sanitize/tests/fuzz/runs
for name in "${targets[@]}"; do
    log="$runs/$name/log"
    [ -f "$log" ] || { echo "$name: no run"; continue; }
    executions=$(awk -F': ' '/^stat::number_of_executed_units/ {print $2}' "$log" | tail -1)
    coverage=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
    found=$(find "$runs/$name/found" -type f | wc -l)
    crashes=$(find "$runs/$name/crashes" -type f | wc -l)
    echo "$name: ${executions:-?} executions, ${coverage:-no coverage}, $found inputs found in all runs," \
        "$crashes crash files"
done
exit "$status"
