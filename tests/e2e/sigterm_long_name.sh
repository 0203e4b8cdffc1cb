#!/bin/sh
# A stored player name of 10 MB must not hold the game up: the match
# settings open with it, and SIGTERM sent once they are drawn ends the run at
# the next frame, cleanly: the game's own exit (0, or 1 when the signal cut
# the script short), not death by the signal.
#   sigterm_long_name.sh ZELVI WORKDIR
# The bound below is loose on purpose (machines are shared); a game that
# lays the whole name out answers only after many seconds.
set -u
zelvi="$1"; work="$2"
bound_ms=3000
rm -rf "$work" && mkdir -p "$work"

# The store, made through the game: the name typed and saved by going back.
{
    printf 'click name:ButtonPlay\nwait 0.3\ntype name:InputField '
    yes "Anna Bella" | head -c 10000000 | tr '\n' ' '
    printf '\nkey back\nwait 0.5\n'
} > "$work/make.zscript"
if ! "$zelvi" --headless --seed 1 --data-dir "$work/data" --script "$work/make.zscript" > "$work/make.log" 2>&1; then
    echo "could not make the store"; cat "$work/make.log"; exit 1
fi

printf 'click name:ButtonPlay\nscreenshot %s\nwait 86400\n' "$work/shown.png" > "$work/open.zscript"
"$zelvi" --headless --seed 1 --data-dir "$work/data" --script "$work/open.zscript" > "$work/open.log" 2>&1 &
pid=$!
# SIGTERM once the screen is drawn. How long that takes is the machine's
# business (start-up under sanitizers on a busy machine takes seconds), so
# the wait is only a guard against a screen that never comes; the bound
# below is on the time from the signal to the end.
i=0
while [ ! -f "$work/shown.png" ] && kill -0 $pid 2>/dev/null && [ $i -lt 1200 ]; do sleep 0.05; i=$((i + 1)); done
if [ ! -f "$work/shown.png" ]; then
    kill -KILL $pid 2>/dev/null; wait $pid
    echo "the match settings were not drawn within a minute"; cat "$work/open.log"; exit 1
fi
start=$(date +%s%N)
kill -TERM $pid
# Wait for the end, giving up (and killing) well past the bound.
j=0
while kill -0 $pid 2>/dev/null && [ $j -lt 300 ]; do sleep 0.05; j=$((j + 1)); done
end=$(date +%s%N)
if kill -0 $pid 2>/dev/null; then
    kill -KILL $pid; wait $pid
    echo "still running 15 s after SIGTERM"; exit 1
fi
wait $pid
rc=$?
ms=$(( (end - start) / 1000000 ))
if [ $ms -gt $bound_ms ]; then echo "ended ${ms} ms after SIGTERM (bound ${bound_ms} ms)"; exit 1; fi
if [ $rc -gt 1 ]; then echo "exit code $rc after SIGTERM"; cat "$work/open.log"; exit 1; fi
echo "ended ${ms} ms after SIGTERM with exit code $rc"
