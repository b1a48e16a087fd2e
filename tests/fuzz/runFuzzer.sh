#!/usr/bin/env bash
# Runs one libFuzzer target: first once over each input in REGRESSIONS (inputs it once crashed
# on, hung on or broke a check with, too slow to be worth mutating), then over its corpus folders
# and on until SECONDS have passed, keeping what it finds under WORK: new inputs in WORK/found, the
# inputs it crashed on in WORK/crashes.
#   tests/fuzz/runFuzzer.sh TARGET SECONDS WORK REGRESSIONS CORPUS_FOLDER...
# BS_FUZZ_SECONDS in the environment takes the place of SECONDS. tests/fuzz/NAME.dict is the
# target's dictionary and tests/fuzz/NAME.options holds more libFuzzer options, one a line, where
# there are such files. The output goes to WORK/log as well.
set -euo pipefail
binary=$1
seconds=${BS_FUZZ_SECONDS:-$2}
work=$3
regressions=$4
shift 4
here=$(dirname "$0")
name=$(basename "$binary")
name=${name#bs_fuzz_}
mkdir -p "$work/found" "$work/crashes"
exec > >(tee "$work/log") 2>&1
options=(-timeout=25 -rss_limit_mb=3072 -artifact_prefix="$work/crashes/")
[ -f "$here/$name.dict" ] && options+=(-dict="$here/$name.dict")
[ -f "$here/$name.options" ] && mapfile -t -O "${#options[@]}" options < "$here/$name.options"

shopt -s nullglob
inputs=("$regressions"/*)
if ((${#inputs[@]})); then
    "$binary" "${options[@]}" "${inputs[@]}"
fi
corpus=()
for folder in "$@"; do [ -d "$folder" ] && corpus+=("$folder"); done
exec "$binary" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 "$work/found" \
    "${corpus[@]}"
