#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test (and every benchmark once).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh" test
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$ROOT/build-test" --output-on-failure -j "$JOBS" --timeout 300
# The fuzz targets, about 30 s each, in their own clang build.
"$ROOT/scripts/fuzz.sh"
