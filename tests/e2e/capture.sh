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
# The same run again draws the same pictures, the final ranking's confetti
# included: the motion follows the virtual clock, not the time the run took.
"$zelvi" --headless --capture --languages en --resolutions 9:16 --out "$work/again" >"$work/again.log" 2>&1 ||
    { cat "$work/again.log"; echo "capture.sh: the second capture failed"; exit 1; }
for shot in 3 7; do
    cmp -s "$work/screenshots/v$version/$package/en/9~16/$shot.png" \
        "$work/again/screenshots/v$version/$package/en/9~16/$shot.png" ||
        { echo "capture.sh: shot $shot differs between two captures"; exit 1; }
done
exec "$checker" "$work/screenshots/v$version/$package" en,ru "9:16=1080x1920,3:4=1536x2048" "ATTENTION,ВНИМАНИЕ" \
    "$work/dump.txt"
