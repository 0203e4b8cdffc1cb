#!/usr/bin/env bash
# Inside an X server (run under xvfb-run): opens the match configuration
# screen of DATA_DIR in a 540×960 window, drags its player list up and down at
# 60 moves a second for SECONDS and prints the game's CPU over that time as a
# percentage of one core (utime + stime from /proc).
#   bench/drag_cpu.sh ZELVI DATA_DIR [SECONDS]
set -euo pipefail
zelvi="$1"
data="$2"
seconds="${3:-5}"
ALSOFT_DRIVERS=null "$zelvi" --data-dir "$data" --size 540 960 --scene MatchConfig > /dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT
win=""
for _ in $(seq 50); do
    win="$(xdotool search --pid "$pid" 2>/dev/null | head -n 1 || true)"
    [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || { echo "no window" >&2; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
x=$((X + WIDTH / 2)); top=$((Y + HEIGHT * 45 / 100)); bottom=$((Y + HEIGHT * 65 / 100))
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
xdotool mousemove "$x" "$bottom" mousedown 1
a=$(ticks); t0=$(date +%s%N)
steps=$((seconds * 60)); y=$bottom; dy=-4
for _ in $(seq "$steps"); do
    y=$((y + dy))
    if [ "$y" -le "$top" ] || [ "$y" -ge "$bottom" ]; then dy=$((-dy)); fi
    xdotool mousemove "$x" "$y"
    sleep 0.0166
done
b=$(ticks); t1=$(date +%s%N)
xdotool mouseup 1
awk -v a="$a" -v b="$b" -v hz="$hz" -v ns=$((t1 - t0)) 'BEGIN { printf "%.1f\n", 100 * (b - a) / hz / (ns / 1e9) }'
