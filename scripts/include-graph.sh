#!/usr/bin/env bash
# Prints which source folders include which: one line per folder,
#   game/core -> engine/app engine/scene game/text
# Only includes of our own headers ("engine/..." and "game/...") count.
#
#   scripts/include-graph.sh [FOLDER...]      (default: engine game)
#
# Add --loops to print only the pairs of folders that include each other.
set -euo pipefail
cd "$(dirname "$0")/.."
loops=0
roots=()
for arg in "$@"; do
    case $arg in
        --loops) loops=1 ;;
        *) roots+=("$arg") ;;
    esac
done
[ ${#roots[@]} -eq 0 ] && roots=(engine game)

edges=$(
    for root in "${roots[@]}"; do
        find "$root" -type f \( -name '*.cpp' -o -name '*.h' \) | while read -r file; do
            from=$(dirname "$file")
            # A file directly in game/ (main.cpp) belongs to game itself;
            # deeper folders (model/stockcards) count as their top folder.
            from=$(echo "$from" | cut -d/ -f1-2)
            grep -hoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"(engine|game)/[A-Za-z0-9_]+/' "$file" |
                sed -E 's/.*"((engine|game)\/[A-Za-z0-9_]+)\//\1/' |
                while read -r to; do
                    [ "$to" != "$from" ] && echo "$from $to"
                done
        done
    done | sort -u
)

if [ $loops -eq 1 ]; then
    echo "$edges" | while read -r a b; do
        [ -z "$a" ] && continue
        if echo "$edges" | grep -qx "$b $a" && [[ "$a" < "$b" ]]; then echo "$a <-> $b"; fi
    done
    exit 0
fi

echo "$edges" | awk 'NF == 2 { deps[$1] = deps[$1] " " $2 } END { for (f in deps) print f " ->" deps[f] }' | sort
