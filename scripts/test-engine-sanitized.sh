#!/usr/bin/env bash
# Builds the engine's test programs with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them: the engine reads and writes raw
# buffers and file bytes, where an overrun must fail a test, not pass unseen.
#   test-engine-sanitized.sh [--build-only]
set -euo pipefail
build_only=false
if [ "${1:-}" = --build-only ]; then
  build_only=true
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELTORENT_SANITIZE_BUILD_DIR:-$root/build-sanitize}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE=-O1 -DVELTORENT_SANITIZE=ON \
  -DVELTORENT_BUILD_GUI=OFF -DVELTORENT_BUILD_BENCH=OFF >/dev/null
targets=()
for area in "$root"/tests/engine_*/; do
  targets+=("$(basename "$area")_tests")
done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
if $build_only; then
  exit 0
fi
# Freed memory stays poisoned, a use of it caught, until the next 32 MB of frees
# rather than 256: a test process that cycled its frees through the larger
# quarantine touched fresh pages all along: the access, operator, session, SQL
# and file programs took some 30 % more page faults and a sixth more processor
# time or worse.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=32
# As in test.sh: the throw-away database files live where a sync costs nothing.
source "$root/scripts/memory-tmpdir.sh"
export UBSAN_OPTIONS=print_stacktrace=1

programs=()
for target in "${targets[@]}"; do
  programs+=("$(find "$build/tests" -type f -name "$target" -perm -u+x | head -n 1)")
done
# Under the checkers some tests take minutes each, and a test is not cut into
# shards. The disk program holds three sweeps of several minutes each (a writer
# stopped or its power lost at every step), and the statement program, the
# largest, many tests of a minute: they go first, then the programs of few
# tests, where the other long ones stand, so that the last shards to start are
# those of the programs of many short tests, cut finely enough that no core
# waits long for the last one. Each shard starts the program and sets up its
# suites again (a second or more under the checkers), so no finer.
"$root/scripts/run-test-shards.sh" --first engine_disk_tests --first engine_statements_tests --few-tests-first \
  --shards "$(( $(nproc) * 4 ))" "Sanitized engine tests" "${programs[@]}"
