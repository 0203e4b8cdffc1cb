#!/usr/bin/env bash
# Zelvi beside the bare programs of the same libraries, measured in one run:
# each figure alternates a run of the game with a run of its bare program, so
# both see the same machine load, and prints medians and the ratio.
#   bench/compare.sh [BUILD_DIR] [RUNS]          (default build, 7)
# Environment:
#   ZELVI_BASELINE_DIR  the bare programs' sources (default ../shared/baseline)
#   COMPARE_BUILD=1     also time a clean build of a fresh clone on two cores
#   COMPARE_MATCH_RUNS  runs of the 20-player match (default 1: about a minute each)
#   COMPARE_DRAG=0      skip the window drag figure (needs Xvfb and xdotool)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$repo/build}" && pwd)"
runs="${2:-7}"
baseline_src="${ZELVI_BASELINE_DIR:-$repo/../shared/baseline}"
zelvi="$build/zelvi"
[ -x "$zelvi" ] || { echo "no $zelvi: build first (bash scripts/build.sh)" >&2; exit 2; }
[ -d "$baseline_src" ] || { echo "no bare programs at $baseline_src (set ZELVI_BASELINE_DIR)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The bare programs are built outside the clone, from a copy of their sources.
bare="${XDG_CACHE_HOME:-$HOME/.cache}/zelvi-bench/baseline"
mkdir -p "$bare"
cp -u "$baseline_src"/*.c "$baseline_src"/*.h "$baseline_src"/Makefile "$bare"/
make -s -C "$bare" >/dev/null

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) { print "nan"; exit }
    print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
rows=()
row() { # figure, zelvi, bare, unit, goal
    local ratio="—"
    if [ "$3" != "—" ]; then ratio="$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.2f×", a / b }')"; fi
    local bare_cell="$3"
    [ "$3" = "—" ] || bare_cell="$3 $4"
    rows+=("| $1 | $2 $4 | $bare_cell | $ratio | $5 |")
}
# Runs a command under /usr/bin/time; appends wall ms and peak RSS MiB to files.
timed() { # wall_file rss_file command...
    local w="$1" r="$2"; shift 2
    local t0 t1 status=0
    t0=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/rss.tmp" "$@" > /dev/null 2>&1 || status=$?
    t1=$(date +%s%N)
    echo "$(( (t1 - t0) / 1000 ))" | awk '{ print $1 / 1000 }' >> "$w"
    awk '/^[0-9]+$/ { printf "%.1f\n", $1 / 1024 }' "$work/rss.tmp" >> "$r"
    return "$status"  # a run that failed must not count as measured
}

echo "# start, first frame, stop" > "$work/empty.zscript"
for _ in $(seq "$runs"); do
    rm -rf "$work/zd" "$work/bd"
    timed "$work/z.start" "$work/z.rss" "$zelvi" --headless --seed 1 --size 1080 1920 \
        --data-dir "$work/zd" --script "$work/empty.zscript"
    timed "$work/b.start" "$work/b.rss" "$bare/bare_start" --sqlite "$work/bd"
done
row "headless start → first frame → exit, 1080×1920, fresh data folder" \
    "$(median < "$work/z.start")" "$(median < "$work/b.start")" ms "≤ 1.5×"
row "peak RSS at the start screen, headless" "$(median < "$work/z.rss")" "$(median < "$work/b.rss")" MiB "≤ 1.5×"

# A drawn 20-player × 6-round match, every guess the first choice, with and
# without a screenshot of the final ranking. The waits let every motion play
# to its end (a tap would cut it short): the card rising in, and the trip
# result's rows sliding in one by one.
{
    echo "click name:ButtonPlay"
    echo "type name:InputField P1"
    for i in $(seq 2 20); do echo "click name:AddPlayer"; echo "type name:InputField#$i P$i"; done
    echo "drag name:Handle -1200 0"
    echo "drag name:Handle 450 0"
    echo "expect-text name:NumRounds 6"
    echo "click text:PLAY"
    echo "wait 1.5"
    for _ in $(seq 6); do
        for _ in $(seq 20); do
            for _ in $(seq 19); do
                echo "click name:NextPlayerOverlay"; echo "wait 1.5"; echo "click name:Choice1"; echo "wait 1.5"
            done
            echo "click name:NextPlayerOverlay"; echo "wait 1.5"; echo "click name:Choice1"; echo "wait 8"
            echo "click name:ButtonContinue"; echo "wait 1.5"
        done
    done
} > "$work/match.zscript"
echo "expect name:ButtonOk" >> "$work/match.zscript"
cp "$work/match.zscript" "$work/match_shot.zscript"
echo "screenshot $work/ranking.png" >> "$work/match_shot.zscript"
match_ok=1
for _ in $(seq "${COMPARE_MATCH_RUNS:-1}"); do
    rm -rf "$work/md"
    if ! timed "$work/m.t" "$work/m.rss" "$zelvi" --headless --seed 1 --size 1080 1920 \
        --data-dir "$work/md" --script "$work/match.zscript"; then match_ok=0; break; fi
    rm -rf "$work/md"
    timed "$work/ms.t" "$work/ms.rss" "$zelvi" --headless --seed 1 --size 1080 1920 \
        --data-dir "$work/md" --script "$work/match_shot.zscript" || { match_ok=0; break; }
done
if [ "$match_ok" = 1 ]; then
    row "peak RSS through a drawn 20-player × 6-round match" "$(median < "$work/m.rss")" "—" MiB "≤ 32 MiB"
    row "… and with a screenshot at the end" "$(median < "$work/ms.rss")" "—" MiB "+ ≤ 2 MiB"
else
    rows+=("| peak RSS through a drawn 20-player × 6-round match | the match script failed: run it by hand | — | — | ≤ 32 MiB |")
fi

# The store and the draw: the game's Google Benchmark figures beside the bare ones.
gbench() { # program filter -> median real time in ms
    "$build/bench/$1" --benchmark_filter="$2" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        --benchmark_time_unit=ms --benchmark_format=csv 2>/dev/null | awk -F, '/_median"?,/ { print $3; exit }'
}
for _ in $(seq 3); do
    gbench bench_foundation 'BM_PreferenceStoreOpen100000AndReadAll' >> "$work/z.open"
    "$bare/bare_sqlite" open 3 | awk '{ print $3 }' >> "$work/b.open"
    gbench bench_foundation 'BM_PreferenceStoreFlush10000Sets' >> "$work/z.flush"
    "$bare/bare_sqlite" insert 3 | awk '{ print $3 }' >> "$work/b.flush"
    gbench bench_render 'BM_DrawStaticScreen$' >> "$work/z.static"
    gbench bench_render 'BM_DrawNewScreen$' >> "$work/z.new"
    "$bare/bare_draw" 200 > "$work/bd.out"
    awk '$1 == "static" { print $3 }' "$work/bd.out" >> "$work/b.static"
    awk '$1 == "new" { print $3 }' "$work/bd.out" >> "$work/b.new"
done
row "open a 100,000-key store and read all" "$(median < "$work/z.open")" "$(median < "$work/b.open")" ms "≤ 2×"
row "10,000 sets committed in one flush" "$(median < "$work/z.flush")" "$(median < "$work/b.flush")" ms "≤ 1.5×"
row "redraw of the card screen, text cached" "$(median < "$work/z.static")" "$(median < "$work/b.static")" ms "≤ 1.5×"
row "the card screen's first frame, all text new" "$(median < "$work/z.new")" "$(median < "$work/b.new")" ms "≤ 2×"

# CPU while a finger drags the 20-player list up and down in a 540×960 window.
if [ "${COMPARE_DRAG:-1}" = 1 ] && command -v xvfb-run > /dev/null && command -v xdotool > /dev/null; then
    rm -rf "$work/dd"
    # The twenty players, stored: the screen keeps what was typed when it is left.
    { head -n 42 "$work/match.zscript"; echo "key back"; echo "expect name:ButtonPlay"; } > "$work/twenty.zscript"
    "$zelvi" --headless --data-dir "$work/dd" --script "$work/twenty.zscript" > /dev/null 2>&1 || true
    for _ in 1 2 3; do
        xvfb-run -a -s "-screen 0 600x1000x24" bash "$repo/bench/drag_cpu.sh" "$zelvi" "$work/dd" >> "$work/drag"
    done
    fps="$(awk '{ print $2 }' "$work/drag" | median)"
    row "CPU while dragging the 20-player list, 540×960 window under Xvfb" \
        "$(awk '{ print $1 }' "$work/drag" | median)" "—" "% of a core ($fps frames a second)" "≤ 25 % at 60 f/s"
fi

if [ "${COMPARE_BUILD:-0}" = 1 ]; then
    git clone -q "$repo" "$work/clone"
    t0=$(date +%s)
    (cd "$work/clone" && taskset -c 0,1 env -u CCACHE_DIR bash scripts/build.sh > /dev/null 2>&1)
    t1=$(date +%s)
    row "clean build of a fresh clone on 2 cores" "$((t1 - t0))" "—" s "≤ 150 s"
fi

echo "| figure | Zelvi | bare program | ratio | goal |"
echo "|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
