#!/usr/bin/env bash
# Builds the engine's test programs with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them: the engine reads and writes raw
# buffers and file bytes, where an overrun must fail a test, not pass unseen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELTORENT_SANITIZE_BUILD_DIR:-$root/build-sanitize}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE=-O1 -DVELTORENT_SANITIZE=ON \
  -DVELTORENT_BUILD_GUI=OFF -DVELTORENT_BUILD_BENCH=OFF >/dev/null
targets=()
for area in "$root"/tests/engine_*/; do
  targets+=("$(basename "$area")_tests")
done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
# As in test.sh: the throw-away database files live where a sync costs nothing.
source "$root/scripts/memory-tmpdir.sh"
export UBSAN_OPTIONS=print_stacktrace=1

# Each program's tests are cut into shards (gtest's own sharding) that run side
# by side over every core: one program alone would keep a single core busy for
# minutes while the others idle. The tests already run in parallel under ctest,
# so they keep out of each other's files.
shards=$(( $(nproc) * 2 ))
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
run_shard() {
  local program=$1 shard=$2
  local log="$logs/$(basename "$program").$shard.log"
  if ! GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard "$program" --gtest_brief=1 >"$log" 2>&1; then
    echo "== $(basename "$program"), shard $shard of $shards (sanitized), failed:"
    cat "$log"
    return 1
  fi
}
export -f run_shard
export logs shards
# Every shard of every program is one job; the programs with the most tests go
# first, so that the last jobs to start are short ones.
status=0
for target in "${targets[@]}"; do
  program=$(find "$build/tests" -type f -name "$target" -perm -u+x | head -n 1)
  printf '%s %s\n' "$("$program" --gtest_list_tests | grep -c '^  ')" "$program"
done | sort -rn | while read -r _ program; do
  for (( shard = 0; shard < shards; shard++ )); do
    printf '%s %s\n' "$program" "$shard"
  done
done | xargs -P "$(nproc)" -L 1 bash -c 'run_shard "$@"' run_shard || status=$?
# gtest's closing lines of each shard, added up; a shard that died before them
# counts one failed test.
read -r passed failed skipped < <(awk '
  FNR == 1 { shards++ }
  /^\[==========\] [0-9]+ tests? from .* ran\./ { ran += $2; closed++ }
  /^\[  PASSED  \] [0-9]+ tests?\.$/ { passed += $4 }
  /^\[  SKIPPED \] [0-9]+ tests?\.$/ { skipped += $4 }
  END { print passed + 0, ran - passed - skipped + shards - closed, skipped + 0 }' "$logs"/*.log)
echo "Sanitized engine tests: $passed passed, $failed failed, $skipped skipped"
exit "$status"
