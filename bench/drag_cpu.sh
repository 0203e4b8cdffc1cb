#!/usr/bin/env bash
# Inside an X server (run under xvfb-run): opens the match configuration
# screen of DATA_DIR in a 540×960 window, drags its player list up and down at
# 60 moves a second for SECONDS and prints the game's CPU over that time as a
# percentage of one core (utime + stime from /proc) and the frames it drew a
# second:  CPU FPS
#   bench/drag_cpu.sh ZELVI DATA_DIR [SECONDS]
# DATA_DIR should hold enough players for the list to scroll (compare.sh
# stores twenty).
set -euo pipefail
zelvi="$1"
data="$2"
seconds="${3:-5}"
frames="$(mktemp)"
ALSOFT_DRIVERS=null ZELVI_REPORT_FRAMES=1 "$zelvi" --data-dir "$data" --size 540 960 --scene MatchConfig \
    > /dev/null 2> "$frames" &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -f "$frames"' EXIT
win=""
for _ in $(seq 50); do
    win="$(xdotool search --pid "$pid" 2>/dev/null | head -n 1 || true)"
    [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || { echo "no window" >&2; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
# The list fills the screen from below the header (about 16 % down) to the
# rounds card (about 58 %): the finger stays on the rows.
x=$((X + WIDTH / 2)); top=$((Y + HEIGHT * 25 / 100)); bottom=$((Y + HEIGHT * 45 / 100))
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
drawn() { grep -c '^frame' "$frames" || true; }
hz=$(getconf CLK_TCK)
xdotool mousemove "$x" "$bottom" mousedown 1
a=$(ticks); f0=$(drawn); t0=$(date +%s%N)
# One xdotool run for the whole drag: starting a process per move would
# make the pace depend on the machine's load.
steps=$((seconds * 60)); y=$bottom; dy=-4; moves=()
for _ in $(seq "$steps"); do
    y=$((y + dy))
    if [ "$y" -le "$top" ] || [ "$y" -ge "$bottom" ]; then dy=$((-dy)); fi
    moves+=(mousemove "$x" "$y" sleep 0.0155)
done
xdotool "${moves[@]}"
b=$(ticks); f1=$(drawn); t1=$(date +%s%N)
xdotool mouseup 1
awk -v a="$a" -v b="$b" -v hz="$hz" -v ns=$((t1 - t0)) -v f=$((f1 - f0)) \
    'BEGIN { s = ns / 1e9; printf "%.1f %.1f\n", 100 * (b - a) / hz / s, f / s }'
