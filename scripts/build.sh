#!/usr/bin/env bash
# Builds one flavour: play (optimised, the desktop program), test (sanitizers, every test, the benchmarks to run once) or bench.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
kind="${1:-play}"
case "$kind" in
  play)  dir=build;       opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF -DGAME_BENCH=OFF) ;;
  test)  dir=build-test;  opts=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DGAME_SANITIZE=ON -DGAME_BENCH=ON) ;;
  bench) dir=build-bench; opts=(-DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF) ;;
  *) echo "usage: $0 [play|test|bench]" >&2; exit 2 ;;
esac
cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja "${opts[@]}" >/dev/null
cmake --build "$ROOT/$dir" -j "$JOBS"
