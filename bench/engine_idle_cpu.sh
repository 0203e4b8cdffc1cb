#!/bin/sh
# CPU used by the game's start screen waiting for a click in a real window
# under a private X server, over SECONDS (after a second to settle). Reads
# utime + stime from /proc/PID/stat. Prints each run and the median, as a
# percentage of one core.
#   bench/engine_idle_cpu.sh [ZELVI] [SECONDS] [RUNS]
set -eu
zelvi="${1:-build/zelvi}"
seconds="${2:-10}"
runs="${3:-3}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
i=0
while [ $i -lt "$runs" ]; do
    xvfb-run -a -s "-screen 0 800x1100x24" sh -c '
        "$0" --data-dir "$1/data" > /dev/null 2>&1 &
        pid=$!
        sleep 1
        ticks() { awk "{ print \$14 + \$15 }" /proc/$pid/stat; }
        hz=$(getconf CLK_TCK)
        a=$(ticks); t0=$(date +%s%N)
        sleep "$2"
        b=$(ticks); t1=$(date +%s%N)
        kill $pid; wait $pid 2>/dev/null || true
        awk -v a="$a" -v b="$b" -v hz="$hz" -v ns=$((t1 - t0)) \
            "BEGIN { printf \"%.3f\\n\", 100 * (b - a) / hz / (ns / 1e9) }"
    ' "$zelvi" "$work" "$seconds" >> "$work/cpu"
    i=$((i + 1))
done
sort -n "$work/cpu" | awk '{ c[NR] = $1; printf "run %d: %.3f %% of one core\n", NR, $1 }
    END { m = (NR % 2) ? c[(NR + 1) / 2] : (c[NR / 2] + c[NR / 2 + 1]) / 2; printf "median of %d: %.3f %%\n", NR, m }'
