#!/bin/sh
# Whole runs of the user-card screens that need more than one run of the
# game, or files made first:
#   runs.sh restart|share|files|many ZELVI WORKDIR
# restart  the match script, then a second start on the same data folder
# share    a group exported from one data folder and imported into a fresh
#          one is the same group; files that are no group are refused with
#          their message on stderr and change nothing
# files    files dropped on the window: a group comes in, the rest are told;
#          a file named while another copy runs is handed to that copy
# many     a store of 50 groups and 500 cards scrolls and opens
set -u
mode="$1"; zelvi="$2"; work="$3"
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"; mkdir -p "$work"; cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
run() { # DATA SCRIPT [MORE ARGUMENTS]
    data=$1; script=$2; shift 2
    "$zelvi" --headless --seed 1 --time-scale 10 --data-dir "$data" --script "$script" "$@" || fail "script $script on $data"
}

# A group of N cards with that title, in the file FILE.
make_group() { # FILE TITLE N
    {
        printf 'app:Zelvi\nversion:1\ntitle:%s\n' "$2"
        i=1
        while [ "$i" -le "$3" ]; do
            printf 'question:%s, question %d: which would I pick?\n' "$2" "$i"
            printf 'answer:First\nanswer:Second\nanswer:Third\nanswer:\nanswer:\nselected:true\n'
            i=$((i + 1))
        done
    } >"$1"
}

case "$mode" in
restart)
    run data "$here/../usercards_match.zscript"
    run data "$here/after_restart.zscript"
    ;;
share)
    run a "$here/../usercards_match.zscript"
    "$zelvi" --data-dir a --export-group 1 party.zelvi || fail "export"
    grep -qx 'app:Zelvi' party.zelvi || fail "no app line"
    "$zelvi" --data-dir b --import-group party.zelvi >out.txt || fail "import"
    grep -q 'Cards imported: 3' out.txt || fail "import message: $(cat out.txt)"
    "$zelvi" --data-dir a --dump-groups >a.txt || fail "dump a"
    "$zelvi" --data-dir b --dump-groups >b.txt || fail "dump b"
    [ -s a.txt ] || fail "empty dump"
    cmp a.txt b.txt || fail "the two stores differ: $(diff a.txt b.txt)"
    # The imported group plays in the fresh folder as in the first.
    run b "$here/imported.zscript"
    # Files that are no group: each refused, its message on stderr, exit 1,
    # and the store exactly as it was.
    "$zelvi" --data-dir b --dump-groups >before.txt
    cp b/prefs.sqlite before.sqlite 2>/dev/null
    head -c 4096 /dev/urandom >junk.bin
    printf 'app:Zelvi\nversion:7\ntitle:From the future\n' >newer.zelvi
    printf 'app:Zelvi\nversion:1\ntitle:Broken\nquestion:Q?\nanswer a\n' >broken.zelvi
    make_group big.zelvi Big 1
    head -c 10485760 /dev/zero | tr '\0' 'x' >>big.zelvi
    for f in junk.bin:"This is not text" newer.zelvi:"newer version" broken.zelvi:"Line 5 of the card group" \
             big.zelvi:"too large" missing.zelvi:"The file cannot be read"; do
        file=${f%%:*}; message=${f#*:}
        "$zelvi" --data-dir b --import-group "$file" >out.txt 2>err.txt && fail "$file imported"
        grep -q "$message" err.txt || fail "$file: no \"$message\" on stderr: $(cat err.txt)"
        [ -s out.txt ] && fail "$file: printed on stdout: $(cat out.txt)"
    done
    "$zelvi" --data-dir b --dump-groups >after.txt
    cmp before.txt after.txt || fail "a refused file changed the groups"
    "$zelvi" --data-dir b --export-group 9 x.zelvi 2>err.txt && fail "group 9 exported"
    grep -q "there is no group 9" err.txt || fail "export of a missing group: $(cat err.txt)"
    ;;
files)
    make_group good.zelvi Dropped 4
    head -c 4096 /dev/urandom >junk.zelvi
    head -c 4096 /dev/urandom >song.mp3
    printf 'app:Zelvi\nversion:2\ntitle:Later\n' >newer.zelvi
    run data "$here/drop.zscript"
    "$zelvi" --data-dir data --dump-groups >groups.txt
    [ "$(grep -c '^group' groups.txt)" -eq 1 ] || fail "expected one group: $(cat groups.txt)"
    # A file named on the command line is opened as a dropped one is.
    rm -rf data2
    run data2 "$here/opened.zscript" good.zelvi
    # Named while another copy keeps the data folder (flock holds it as a
    # running game does), the file is left for that copy and this one stops;
    # the game there takes it at its next frame and then lets it go.
    rm -rf data3; mkdir data3
    flock data3 "$zelvi" --headless --data-dir data3 good.zelvi >handed.txt 2>&1 ||
        fail "hand-over: $(cat handed.txt)"
    grep -q 'handed over' handed.txt || fail "no hand-over message: $(cat handed.txt)"
    [ "$(ls data3/handover | wc -l)" -eq 1 ] || fail "expected one file waiting: $(ls -la data3/handover)"
    [ -e data3/prefs.sqlite ] && fail "the second copy wrote a store"
    run data3 "$here/opened.zscript"
    [ -z "$(ls data3/handover)" ] || fail "the taken file is still waiting: $(ls data3/handover)"
    ;;
many)
    g=1
    while [ "$g" -le 50 ]; do
        make_group group.zelvi "Group $g" 10
        "$zelvi" --data-dir data --import-group group.zelvi >/dev/null 2>&1 || fail "import $g"
        g=$((g + 1))
    done
    "$zelvi" --data-dir data --dump-groups >groups.txt
    [ "$(grep -c '^  card' groups.txt)" -eq 500 ] || fail "expected 500 cards"
    run data "$here/many.zscript"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "ok: $mode"
