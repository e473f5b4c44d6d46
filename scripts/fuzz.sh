#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, in a build of their own (build-fuzz/,
# ASan and UBSan), and runs each for a bounded time, all at once. Fails when a
# target finds a crash; the input is kept under build-fuzz/artifacts/.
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
# The targets write real files; keep them in memory where the system allows.
shm=/dev/shm; [ -w "$shm" ] || shm="${TMPDIR:-/tmp}"
export FUZZ_WRITABLE_DIR="$(mktemp -d "$shm/flippath-fuzz.XXXXXX")"
trap 'rm -rf "$FUZZ_WRITABLE_DIR"' EXIT
pids=() names=()
for target in "$dir"/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="${target##*/fuzz_}"
  corpus="$dir/corpus/$name"
  seeds="$ROOT/tests/fuzz/corpus/$name"
  mkdir -p "$corpus"
  [ -d "$seeds" ] || seeds=""
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$dir/artifacts/$name-" "$corpus" ${seeds:+"$seeds"} >"$dir/logs/$name.log" 2>&1 &
  pids+=($!) names+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: $(grep -o 'Done [0-9]* runs' "$dir/logs/${names[$i]}.log" | tail -1)"
  else
    failed=1
    echo "fuzz ${names[$i]}: FAILED (log: $dir/logs/${names[$i]}.log)"
    tail -n 40 "$dir/logs/${names[$i]}.log"
  fi
done
exit $failed
