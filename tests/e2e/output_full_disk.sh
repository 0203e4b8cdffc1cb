#!/bin/sh
# A tool whose output cannot be written (the disk is full: /dev/full answers
# every write with "no space left") must fail and say so, not exit 0 with a
# cut file that looks like a good copy: "--dump-groups > backup" is a backup.
#   output_full_disk.sh ZELVI WORKDIR
set -u
zelvi="$1"; work="$2"
rm -rf "$work" && mkdir -p "$work" || exit 1
[ -w /dev/full ] || { echo "no /dev/full here: nothing to check"; exit 0; }
printf 'app:Zelvi\nversion:1\ntitle:Kept\nquestion:Tea or coffee?\nanswer:Tea\nanswer:Coffee\n' >"$work/group.zelvi"
"$zelvi" --data-dir "$work/data" --import-group "$work/group.zelvi" >/dev/null || { echo "FAIL: import"; exit 1; }
status=0
for args in "--dump-groups" "--dump-cards en" "--dump-texts en" "--help"; do
    # shellcheck disable=SC2086
    "$zelvi" --data-dir "$work/data" $args >/dev/full 2>"$work/err"
    rc=$?
    if [ "$rc" -eq 0 ]; then
        echo "FAIL: zelvi $args > /dev/full exited 0"; status=1
    elif ! grep -q "cannot write" "$work/err"; then
        echo "FAIL: zelvi $args > /dev/full (exit $rc) did not say why:"; cat "$work/err"; status=1
    fi
    # The same with a writable output still works.
    "$zelvi" --data-dir "$work/data" $args >"$work/out" 2>"$work/err" || { echo "FAIL: zelvi $args"; cat "$work/err"; status=1; }
    [ -s "$work/out" ] || { echo "FAIL: zelvi $args wrote nothing"; status=1; }
done
exit $status
