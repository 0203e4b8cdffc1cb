#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero when a
# test fails. Arguments go to CMake (continuous integration adds
# -DZELVI_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh "$@"
jobs="$(nproc 2>/dev/null || echo 2)"
build_dir="${ZELVI_BUILD_DIR:-build}"
(cd "$build_dir" && ctest --output-on-failure -j "$jobs" --timeout 300)

# The Debian package, installed into a throwaway root and played from there.
ZELVI_BUILD_DIR="$build_dir" bash scripts/package-test.sh

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a clang build that also holds the fuzzers; then every fuzzer for a short
# run on its corpus, so that a fault found once stays found. The short run is
# a fixed number of inputs from a fixed seed rather than a time: the same
# commit fuzzes the same inputs on a quiet machine and on a busy one.
san_dir="${ZELVI_SANITIZE_BUILD_DIR:-build-san}"
ZELVI_BUILD_DIR="$san_dir" bash scripts/build.sh -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZELVI_SANITIZE=ON -DZELVI_FUZZ=ON -DZELVI_BENCHMARKS=OFF "$@"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$PWD/tests/lsan.supp"
(cd "$san_dir" && ctest --output-on-failure -j "$jobs" --timeout 900)
ZELVI_FUZZ_RUNS="${ZELVI_FUZZ_RUNS:-200000}" ZELVI_FUZZ_BUILD_DIR="$san_dir" bash scripts/fuzz.sh
