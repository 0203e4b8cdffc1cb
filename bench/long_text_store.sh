#!/bin/sh
# A store holding a player name of SIZE bytes (default 10 MB): how long and
# how much memory the game takes to reach each screen with it, and how soon
# it ends on SIGTERM while it is busy with that name. Prints, per walk, the
# median wall time and the median peak resident memory of RUNS headless
# runs (/usr/bin/time -v), and the same for an empty store to compare.
#   bench/long_text_store.sh [ZELVI] [SIZE] [RUNS]
set -eu
zelvi="${1:-build/zelvi}"
size="${2:-10000000}"
runs="${3:-5}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANG=C.UTF-8 LANGUAGE=en

# The store is made by the game itself: a name typed into the match
# settings (words, so that lines could break) and saved by going back.
{
    printf 'click name:ButtonPlay\nwait 0.3\ntype name:InputField '
    yes "Anna Bella" | head -c "$size" | tr '\n' ' '
    printf '\nclick text:Add player\ntype name:InputField#2 Bob\nkey back\nwait 0.5\n'
} > "$work/make.zscript"
"$zelvi" --headless --seed 1 --data-dir "$work/long" --script "$work/make.zscript" > /dev/null 2>&1
mkdir -p "$work/empty"
printf 'click name:ButtonPlay\nwait 0.3\ntype name:InputField Ann\nclick text:Add player\ntype name:InputField#2 Bob\nkey back\nwait 0.5\n' \
    > "$work/make-empty.zscript"
"$zelvi" --headless --seed 1 --data-dir "$work/empty" --script "$work/make-empty.zscript" > /dev/null 2>&1

cat > "$work/start.zscript" <<'W'
wait 0.5
W
cat > "$work/config.zscript" <<'W'
click name:ButtonPlay
wait 0.5
W
cat > "$work/settings.zscript" <<'W'
click name:ButtonSettings
wait 0.5
W
# The waits let the card rise in and the trip result's rows slide in before
# the next tap (a covered button would end the walk early).
cat > "$work/game.zscript" <<'W'
click name:ButtonPlay
wait 0.5
click text:PLAY
wait 1.5
click name:NextPlayerOverlay
wait 1.5
click name:Choice1
wait 1.5
click name:NextPlayerOverlay
wait 1.5
click name:Choice1
wait 8
click name:ButtonContinue
wait 1.5
W

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

measure() {  # store walk
    : > "$work/t"
    : > "$work/m"
    i=0
    while [ "$i" -lt "$runs" ]; do
        rm -rf "$work/run" && cp -r "$work/$1" "$work/run"
        /usr/bin/time -v "$zelvi" --headless --seed 1 --data-dir "$work/run" --script "$work/$2.zscript" \
            > /dev/null 2> "$work/out" || true
        sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): \([0-9]*\):\([0-9.]*\)/\1 \2/p' "$work/out" |
            awk '{ print $1 * 60 + $2 }' >> "$work/t"
        sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\)/\1/p' "$work/out" >> "$work/m"
        i=$((i + 1))
    done
    printf '%-6s %-9s %6.2f s %6.0f MB\n' "$1" "$2" "$(median < "$work/t")" "$(median < "$work/m" | awk '{ print $1 / 1024 }')"
}

echo "store  walk      median wall, median peak RSS (of $runs runs; name of $size bytes)"
for walk in start config settings game; do
    measure empty "$walk"
    measure long "$walk"
done

# SIGTERM one second into a real-clock run on the match settings (or as
# soon as the screen is drawn): seconds until the process has ended.
: > "$work/s"
i=0
while [ "$i" -lt "$runs" ]; do
    rm -rf "$work/run" && cp -r "$work/long" "$work/run"
    SDL_VIDEODRIVER=dummy "$zelvi" --data-dir "$work/run" --scene MatchConfig > /dev/null 2>&1 &
    pid=$!
    sleep 1
    start=$(date +%s%N)
    kill -TERM "$pid"
    wait "$pid" || true
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 )) >> "$work/s"
    i=$((i + 1))
done
echo "SIGTERM to exit, match settings with the long name: median $(median < "$work/s") ms"
