#!/bin/sh
# A headless capture of two languages at two resolutions, checked by
# capture_check: capture.sh ZELVI CHECKER WORK VERSION PACKAGE
zelvi=$1 checker=$2 work=$3 version=$4 package=$5
rm -rf "$work" && mkdir -p "$work" || exit 2
cd "$work" || exit 2
# No --out: the tree lands in the working folder.
ZELVI_CAPTURE_DUMP="$work/dump.txt" "$zelvi" --headless --capture --languages en,ru --resolutions 9:16,3:4 \
    >"$work/log" 2>&1
rc=$?
cat "$work/log"
[ "$rc" -eq 0 ] || { echo "capture.sh: the capture exited with $rc"; exit 1; }
grep -q "^zelvi: 4 capture runs, 32 screenshots" "$work/log" || { echo "capture.sh: no summary line"; exit 1; }
exec "$checker" "$work/screenshots/v$version/$package" en,ru "9:16=1080x1920,3:4=1536x2048" "ATTENTION,ВНИМАНИЕ" \
    "$work/dump.txt"
