#!/bin/sh
# Whole cold processes of the game, headless, on a fresh data folder each
# time: the time from Run() to the end of the first drawn frame as the game
# reports it, and the whole process from exec to exit. Prints the medians.
#   bench/engine_startup.sh [ZELVI] [RUNS]
set -eu
zelvi="${1:-build/zelvi}"
runs="${2:-10}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "# start, first frame, stop" > "$work/empty.zscript"
i=0
: > "$work/times"
: > "$work/first"
while [ $i -lt "$runs" ]; do
    rm -rf "$work/data"
    start=$(date +%s%N)
    ZELVI_REPORT_FIRST_FRAME=1 "$zelvi" --headless --seed 1 --data-dir "$work/data" \
        --script "$work/empty.zscript" 2>> "$work/first"
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 )) >> "$work/times"
    i=$((i + 1))
done
median() {
    sort -n | awk -v what="$1" '{ t[NR] = $1 }
        END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
              printf "%s, median of %d: %.1f ms\n", what, NR, m }'
}
sed -n 's/^first frame after \([0-9.]*\) ms$/\1/p' "$work/first" | median "Run() to first drawn frame"
awk '{ print $1 / 1000.0 }' "$work/times" | median "whole process, exec to exit"
