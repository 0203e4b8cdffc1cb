#!/bin/sh
# Whole cold processes: headless start to the first drawn frame and exit, on a
# fresh data folder each time. Prints each run and the median, in ms.
#   bench/engine_startup.sh [ZELVI] [RUNS]
set -eu
zelvi="${1:-build/zelvi}"
runs="${2:-10}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "# start, first frame, stop" > "$work/empty.zscript"
i=0
: > "$work/times"
while [ $i -lt "$runs" ]; do
    rm -rf "$work/data"
    start=$(date +%s%N)
    "$zelvi" --headless --seed 1 --data-dir "$work/data" --script "$work/empty.zscript"
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 )) >> "$work/times"
    i=$((i + 1))
done
sort -n "$work/times" | awk '{ t[NR] = $1 / 1000.0; printf "run %d: %.1f ms\n", NR, t[NR] }
    END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; printf "median of %d: %.1f ms\n", NR, m }'
