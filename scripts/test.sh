#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero when a
# test fails. Arguments go to CMake (continuous integration adds
# -DZELVI_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh "$@"
jobs="$(nproc 2>/dev/null || echo 2)"
cd "${ZELVI_BUILD_DIR:-build}"
ctest --output-on-failure -j "$jobs" --timeout 300
