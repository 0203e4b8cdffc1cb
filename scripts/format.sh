#!/usr/bin/env bash
# Formats our C++ sources with the project's .clang-format.
#
#   scripts/format.sh [--check] [FILE...]
#
# Without files: every .cpp and .h under engine/, game/, tests/ and bench/.
# --check changes nothing: it names each file whose formatting differs and
# exits 1 if there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
files=()
for arg in "$@"; do
    case $arg in
        --check) check=1 ;;
        *) files+=("$arg") ;;
    esac
done
formatter=${CLANG_FORMAT:-clang-format}
if ! command -v "$formatter" >/dev/null 2>&1; then
    echo "format: $formatter is not installed (apt-get install clang-format)" >&2
    exit 2
fi
if [ ${#files[@]} -eq 0 ]; then
    mapfile -t files < <(git ls-files -- 'engine/*.cpp' 'engine/*.h' 'game/*.cpp' 'game/*.h' \
        'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
fi
if [ $check -eq 0 ]; then
    "$formatter" -i --style=file "${files[@]}"
    exit 0
fi
differ=0
for file in "${files[@]}"; do
    if ! "$formatter" --style=file "$file" | cmp -s - "$file"; then
        echo "$file"
        differ=$((differ + 1))
    fi
done
if [ $differ -gt 0 ]; then
    echo "format: $differ file(s) differ from .clang-format (scripts/format.sh formats them)" >&2
    exit 1
fi
