#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, in a build of their own (build-fuzz/,
# ASan and UBSan), and runs each for a bounded time, $JOBS at once, printing
# its runs a second. Fails when a target finds a crash; the input is kept
# under build-fuzz/artifacts/.
#   FUZZ_SECONDS=300 scripts/fuzz.sh       a longer run
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
seconds="${FUZZ_SECONDS:-30}"
dir="$ROOT/build-fuzz"

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGAME_SANITIZE=ON -DGAME_FUZZ=ON -DGAME_TESTS=OFF -DGAME_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$JOBS" --target fuzz_targets

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$dir/artifacts" "$dir/logs"
# One target writes real files; keep them in memory where the system allows.
shm=/dev/shm; [ -w "$shm" ] || shm="${TMPDIR:-/tmp}"
export FUZZ_WRITABLE_DIR="$(mktemp -d "$shm/flippath-fuzz.XXXXXX")"
trap 'rm -rf "$FUZZ_WRITABLE_DIR"' EXIT
# Run $JOBS targets at a time, so a shared machine keeps its other cores.
names=()
for target in "$dir"/tests/fuzz/fuzz_*; do
  [ -x "$target" ] && names+=("${target##*/fuzz_}")
done
run() {
  local name="$1" corpus="$dir/corpus/$1" seeds="$ROOT/tests/fuzz/corpus/$1"
  mkdir -p "$corpus"
  [ -d "$seeds" ] || seeds=""
  # Inputs up to 8 KB: the largest file the game reads (a level) is under 6 KB.
  "$dir/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$dir/artifacts/$name-" "$corpus" ${seeds:+"$seeds"} >"$dir/logs/$name.log" 2>&1
}
failed=0
for ((first = 0; first < ${#names[@]}; first += JOBS)); do
  pids=()
  batch=("${names[@]:first:JOBS}")
  for name in "${batch[@]}"; do
    run "$name" &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    name="${batch[$i]}"
    if wait "${pids[$i]}"; then
      # "Done 123456 runs in 31 second(s)"
      read -r runs secs < <(grep -o 'Done [0-9]* runs in [0-9]* second' "$dir/logs/$name.log" | tail -1 |
        awk '{print $2, $5}')
      echo "fuzz $name: $runs runs in $secs s, $((runs / (secs > 0 ? secs : 1))) a second"
    else
      failed=1
      echo "fuzz $name: FAILED (log: $dir/logs/$name.log)"
      tail -n 40 "$dir/logs/$name.log"
    fi
  done
done
exit $failed
