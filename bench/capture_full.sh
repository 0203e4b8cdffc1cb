#!/bin/sh
# The full store capture, headless: every interface language (30) at the
# three default resolutions (9:16, 9:19.5, 3:4), 90 runs and 720 PNG files,
# into a fresh folder each time. Prints each run's wall time and peak memory
# (/usr/bin/time -v) and the median wall time.
#   bench/capture_full.sh [ZELVI] [RUNS]
set -eu
zelvi="${1:-build/zelvi}"
runs="${2:-3}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/times"
i=0
while [ $i -lt "$runs" ]; do
    rm -rf "$work/out"
    /usr/bin/time -v -o "$work/time.$i" "$zelvi" --headless --capture --languages all --out "$work/out" \
        > "$work/log.$i" 2>&1 || { echo "capture failed:"; tail -n 5 "$work/log.$i"; exit 1; }
    count=$(find "$work/out" -name '*.png' | wc -l)
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.$i" |
        awk -F: '{ s = 0; for (k = 1; k <= NF; k++) s = s * 60 + $k; print s }')
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.$i")
    echo "run $((i + 1)): $wall s, $count pictures, peak $((rss / 1024)) MiB"
    echo "$wall" >> "$work/times"
    i=$((i + 1))
done
sort -n "$work/times" | awk '{ t[NR] = $1 }
    END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
          printf "full capture, median of %d: %.1f s\n", NR, m }'
