#!/bin/sh
# Runs a script that must fail: exit code 1 and a message on stderr that
# matches the pattern given on the script's first line ("# expect: PATTERN").
#   expect_failure.sh ZELVI SCRIPT DATADIR [EXTRA OPTIONS...]
set -u
zelvi="$1"; script="$2"; data="$3"; shift 3
pattern=$(sed -n 's/^# expect: //p' "$script" | head -n 1)
rm -rf "$data"
err=$("$zelvi" --headless --seed 1 --data-dir "$data" "$@" --script "$script" 2>&1 >/dev/null)
rc=$?
echo "$err"
if [ $rc -ne 1 ]; then echo "expected exit code 1, got $rc"; exit 1; fi
if ! printf '%s\n' "$err" | grep -q -- "$pattern"; then echo "no message matching: $pattern"; exit 1; fi
exit 0
