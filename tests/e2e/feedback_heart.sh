#!/bin/sh
# The feedback heart on the start screen, from the fifth start on: Rate and
# Contact each open their link (the exact address appears in the log) and
# take the heart away for good: a later start on the same data folder shows
# none. Runs every start of the game on one data folder per action.
#   feedback_heart.sh ZELVI WORKDIR RATE_URL CONTACT_ADDRESS
set -u
zelvi="$1"; work="$2"; rate_url="$3"; address="$4"
rm -rf "$work"
mkdir -p "$work"

run() {  # run DATA SCRIPT-TEXT: one headless start with that script
    printf '%s\n' "$2" >"$work/script.zscript"
    if ! "$zelvi" --headless --seed 1 --data-dir "$1" --script "$work/script.zscript" >"$work/out" 2>&1; then
        cat "$work/out"
        echo "feedback_heart: a run failed on $1"
        exit 1
    fi
}

check() {  # check ACTION BUTTON LOG-LINE
    data="$work/data-$1"
    for start in 1 2 3 4; do
        run "$data" "expect-gone name:FeedbackHeart
key back"
    done
    run "$data" "expect name:FeedbackHeart
click name:FeedbackHeart
expect name:$2
click name:$2
expect-log $3
expect name:ButtonPlay
expect-gone name:FeedbackHeart
key back"
    run "$data" "expect name:ButtonPlay
expect-gone name:FeedbackHeart
key back"
}

if [ -n "$rate_url" ]; then
    check rate ButtonRate "Opening link $rate_url"
fi
# The subject is the English "About Zelvi", escaped; the body stays empty.
check contact ButtonContact "Opening link mailto:$address?subject=About%20Zelvi&body="
echo "feedback_heart: passed"
exit 0
