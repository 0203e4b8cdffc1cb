#!/bin/sh
# Starts the game in a real window under a private X server, checks that the
# window shows something, presses Escape and expects a clean exit.
#   window_smoke.sh ZELVI PROBE WORKDIR
set -u
zelvi="$1"; probe="$2"; work="$3"
rm -rf "$work" && mkdir -p "$work"
# Under AddressSanitizer the X11, D-Bus and GL libraries that a real window
# loads leave their own allocations behind at exit; the headless runs and the
# unit tests keep leak checking for our code.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
exec sh "$(dirname "$0")/xserver.sh" 800x1100x24 sh -c '
    "$0" --data-dir "$2/data" > "$2/zelvi.log" 2>&1 &
    pid=$!
    "$1" Zelvi "$2/window.ppm"
    probe=$?
    if [ $probe -ne 0 ]; then kill $pid 2>/dev/null; wait $pid; echo "probe failed ($probe)"; cat "$2/zelvi.log"; exit 1; fi
    # Escape must end the game by itself (a minute is only a guard against a
    # game that never does: a busy machine may be slow to get there).
    i=0
    while kill -0 $pid 2>/dev/null && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
    if kill -0 $pid 2>/dev/null; then kill $pid; wait $pid; echo "Escape did not quit"; cat "$2/zelvi.log"; exit 1; fi
    wait $pid
    rc=$?
    if [ $rc -ne 0 ]; then echo "exit code $rc"; cat "$2/zelvi.log"; exit 1; fi
    echo "window shown, Escape quit with 0"
' "$zelvi" "$probe" "$work"
