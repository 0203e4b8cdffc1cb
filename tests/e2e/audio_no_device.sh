#!/bin/sh
# With no audio device at all the game runs silent: exit code 0 and exactly
# one log line about it.
#   audio_no_device.sh ZELVI DATA_DIR
set -eu
zelvi="$1"
data="$2"
rm -rf "$data"
mkdir -p "$data"
printf 'expect text:PLAY\nscreenshot %s/start.png\n' "$data" > "$data/run.zscript"
# A driver list naming nothing that exists leaves OpenAL Soft without a device.
ALSOFT_DRIVERS=no-such-driver "$zelvi" --headless --seed 1 --data-dir "$data/store" --script "$data/run.zscript" 2> "$data/err"
lines=$(grep -c "Sound is off for this run" "$data/err" || true)
if [ "$lines" != 1 ]; then
    echo "expected one line about the missing sound device, got $lines:" >&2
    cat "$data/err" >&2
    exit 1
fi
