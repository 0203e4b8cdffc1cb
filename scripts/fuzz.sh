#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60) on its
# seed corpus in fuzz/corpus/<harness>/. Prints the runs each harness made;
# exits non-zero when one finds a fault, keeping the input that shows it.
#
#   bash scripts/fuzz.sh [SECONDS] [extra CMake arguments...]
#
# ZELVI_FUZZ_BUILD_DIR  build folder (default build-fuzz; CI shares its
#                       sanitizer build)
# ZELVI_FUZZ_OUT        where corpora grown by the run, logs and findings go
#                       (default <build folder>/fuzz-runs)
# ZELVI_FUZZ_JOBS       harnesses run at once (default 2)
# ZELVI_FUZZ_ONLY       names of the harnesses to run (default all), e.g. "exif image"
# ZELVI_FUZZ_RUNS       instead of SECONDS, exactly this many inputs per harness
#                       from a fixed seed: the same inputs on every run of one
#                       build, however busy the machine (the test script uses
#                       it; a search for new faults is a timed run by hand)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
build_dir="${ZELVI_FUZZ_BUILD_DIR:-build-fuzz}"
out="${ZELVI_FUZZ_OUT:-$build_dir/fuzz-runs}"
parallel="${ZELVI_FUZZ_JOBS:-2}"
jobs="$(nproc 2>/dev/null || echo 2)"

bash scripts/setup.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZELVI_SANITIZE=ON -DZELVI_FUZZ=ON -DZELVI_BENCHMARKS=OFF "$@" >/dev/null
cmake --build "$build_dir" -j "$jobs" --target fuzzers

# Leaks inside system libraries that our code cannot free.
case "${LSAN_OPTIONS:-}" in
  *suppressions=*) ;;
  *) export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$PWD/tests/lsan.supp" ;;
esac

harnesses=()
for source in fuzz/*.cpp; do
  name="$(basename "$source" .cpp)"
  if [ -n "${ZELVI_FUZZ_ONLY:-}" ] && [[ " $ZELVI_FUZZ_ONLY " != *" $name "* ]]; then continue; fi
  harnesses+=("$name")
done

# One input running past two minutes is a hang; a shorter limit mistakes a
# busy shared machine for one.
# One harness: a fresh corpus folder first (libFuzzer adds what it finds
# there), the seeds second, so the repository is never written to.
run_one() {
  local name="$1" dir="$out/$1"
  rm -rf "$dir"
  mkdir -p "$dir/corpus"
  local args=(-timeout=120 -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$dir/")
  if [ -n "${ZELVI_FUZZ_RUNS:-}" ]; then
    args+=(-runs="$ZELVI_FUZZ_RUNS" -seed=1)
  else
    args+=(-max_total_time="$seconds")
  fi
  if [ -f "fuzz/$name.dict" ]; then args+=(-dict="fuzz/$name.dict"); fi
  if "$build_dir/fuzz/fuzz_$name" "${args[@]}" "$dir/corpus" "fuzz/corpus/$name" >"$dir/log" 2>&1; then
    echo ok >"$dir/result"
  else
    echo failed >"$dir/result"
  fi
}

mkdir -p "$out"
if [ -n "${ZELVI_FUZZ_RUNS:-}" ]; then
  echo "Fuzzing ${#harnesses[@]} harnesses for ${ZELVI_FUZZ_RUNS} inputs each from seed 1, $parallel at a time"
else
  echo "Fuzzing ${#harnesses[@]} harnesses for ${seconds} s each, $parallel at a time"
fi
running=0
for name in "${harnesses[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
found=0
for name in "${harnesses[@]}"; do
  dir="$out/$name"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)"
  if [ "$(cat "$dir/result" 2>/dev/null)" = ok ]; then
    printf '%-20s %12s runs, nothing found\n' "$name" "${runs:-?}"
  else
    status=1
    found=$((found + 1))
    printf '%-20s %12s runs, FOUND A FAULT; input: %s\n' "$name" "${runs:-?}" \
      "$(ls "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* 2>/dev/null | head -1)"
    grep -E 'ERROR|SUMMARY|broken promise|runtime error' "$dir/log" | head -5 | sed 's/^/    /'
  fi
done
echo "fuzz: $((${#harnesses[@]} - found)) passed, $found failed"
exit "$status"
