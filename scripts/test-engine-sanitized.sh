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
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
# As in test.sh: the throw-away database files live where a sync costs nothing.
source "$root/scripts/memory-tmpdir.sh"
export UBSAN_OPTIONS=print_stacktrace=1

programs=()
for target in "${targets[@]}"; do
  programs+=("$(find "$build/tests" -type f -name "$target" -perm -u+x | head -n 1)")
done
# Under the checkers a few tests take minutes each, and they stand in the
# programs of few tests: those go first, so that the last shards to start are
# those of the programs of many short tests, cut finely enough that no core
# waits long for the last one. Each shard starts the program and sets up its
# suites again (a second or more under the checkers), so no finer.
"$root/scripts/run-test-shards.sh" --few-tests-first --shards "$(( $(nproc) * 4 ))" "Sanitized engine tests" \
  "${programs[@]}"
