#!/usr/bin/env bash
# Runs whole gtest programs, each cut into shards (gtest's own sharding) that
# run side by side over every core, and closes with one line of counts.
#   run-test-shards.sh [--jobs N] [--shards N] [--few-tests-first] [--first PROGRAM]... NAME PROGRAM...
# --jobs: shards running at once (default: one for each core); programs whose
# tests mostly wait on a database server keep the cores busy with more.
# --shards: shards of each program (default: two for each core). Each shard
# is a process that starts the program and sets up its suites again.
# --few-tests-first: the programs with the fewest tests go first (default: the
# most first), for programs where the few tests are the longest ones, which
# must not be the last to start.
# --first: the program of that name (its file name) goes before all others, in
# the order given, for programs known to hold the longest tests: a test's
# minutes cannot be cut into shards, and those that start last keep a core
# busy alone at the end.
# Each shard runs in its program's folder, as ctest runs a test.
# A program run whole shares its suites' set-up between its tests, where a
# process for each test would repeat it; the shards keep every core busy where
# one program alone would keep one busy for minutes. The programs' tests run
# in parallel under ctest as well, so they keep out of each other's files.
set -euo pipefail
jobs=$(nproc)
shards=$(( $(nproc) * 2 ))
order=-rn
first=()
while [[ "${1:-}" = --* ]]; do
  case $1 in
    --jobs) jobs=$2; shift 2 ;;
    --shards) shards=$2; shift 2 ;;
    --few-tests-first) order=-n; shift ;;
    --first) first+=("$2"); shift 2 ;;
    *) echo "run-test-shards.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
name=$1
shift
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
run_shard() {
  local program=$1 shard=$2
  local log="$logs/$(basename "$program").$shard.log"
  if ! (cd "$(dirname "$program")" &&
        GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard "$program" --gtest_brief=1) >"$log" 2>&1; then
    echo "== $(basename "$program"), shard $shard of $shards ($name), failed:"
    cat "$log"
    return 1
  fi
}
export -f run_shard
export logs shards name
# Every shard of every program is one job; the programs named first go first,
# then those with the most tests (or the fewest, as asked), so that the last
# jobs to start are short ones.
status=0
ordered() {
  local named program
  for named in "${first[@]}"; do
    for program in "$@"; do
      if [ "$(basename "$program")" = "$named" ]; then realpath "$program"; fi
    done
  done
  for program in "$@"; do
    if [[ " ${first[*]} " != *" $(basename "$program") "* ]]; then
      program=$(realpath "$program")
      printf '%s %s\n' "$("$program" --gtest_list_tests | grep -c '^  ')" "$program"
    fi
  done | sort "$order" | cut -d ' ' -f 2-
}
ordered "$@" | while read -r program; do
  for (( shard = 0; shard < shards; shard++ )); do
    printf '%s %s\n' "$program" "$shard"
  done
done | xargs -P "$jobs" -L 1 bash -c 'run_shard "$@"' run_shard || status=$?
# gtest's closing lines of each shard, added up; a shard that died before them
# counts one failed test.
read -r passed failed skipped < <(awk '
  FNR == 1 { shards++ }
  /^\[==========\] [0-9]+ tests? from .* ran\./ { ran += $2; closed++ }
  /^\[  PASSED  \] [0-9]+ tests?\.$/ { passed += $4 }
  /^\[  SKIPPED \] [0-9]+ tests?\.$/ { skipped += $4 }
  END { print passed + 0, ran - passed - skipped + shards - closed, skipped + 0 }' "$logs"/*.log)
echo "$name: $passed passed, $failed failed, $skipped skipped"
exit "$status"
