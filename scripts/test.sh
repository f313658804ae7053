#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, the database
# tests against SQLite files, a throw-away PostgreSQL server and, for the
# report that reads a MySQL-compatible server, a throw-away MariaDB server.
set -euo pipefail
echo "VeltoRENT tests: install the Debian packages of the program, the test servers and libraries," \
     "which takes root or a user who may use sudo (nothing is installed when all are present)," \
     "then build everything and run every test."
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELTORENT_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" tests
# Before the build: two sources of one library that define the same file-scope
# name break the unity build as soon as a new file puts them into one batch.
python3 "$root/scripts/check-unity-names.py" "$root"
# The engine's sanitized build runs from the start, beside the build and the
# tests below, at a lower priority: it takes the processor time they leave (a
# link's stretch on one core, tests waiting on a database) and little of the
# rest. Its tests follow at once, beside the others and at their priority:
# the engine's tests keep the processors busy while the others wait on a
# database, and no processor waits for the last of either.
sanitized_log=$(mktemp)
# A process group of its own (job control), so that a failed build or test
# stops it with it. It stays in this session: where the kernel groups each
# session's processes (autogroup, Debian's default), `nice` weighs only within
# a session, and a session of its own would take half the processors whatever
# its niceness.
set -m
bash -c 'nice -n 15 "$1" --build-only && "$1"' sanitized "$root/scripts/test-engine-sanitized.sh" \
  >"$sanitized_log" 2>&1 &
sanitized=$!
set +m
trap 'kill -- -"$sanitized" 2>/dev/null || true; rm -f "$sanitized_log"' EXIT
# The run script may have configured the same build folder without them. The
# engine's test programs run in the sanitized build; this one builds just
# the engine program that measures the system allocator. The tests check what
# the code does, not how fast: the program and the benchmarks link the engine's
# ordinary code, without the optimisation across its files that takes a
# program's link over a minute of processor time (the run script builds it so).
"$root/scripts/build.sh" -DVELTORENT_BUILD_TESTS=ON -DVELTORENT_BUILD_BENCH=ON -DVELTORENT_PLAIN_ENGINE_TESTS=OFF \
  -DVELTORENT_WHOLE_ENGINE=OFF
export QT_QPA_PLATFORM=offscreen
# The tests' throw-away database files live where a sync costs nothing.
source "$root/scripts/memory-tmpdir.sh"
cd "$build"
# Every test program runs whole, in shards: a process for each test would
# start a program and its libraries (Qt, ODBC) some 2,800 times over. Twice as
# many shards as cores run at once: most of these tests wait on a database.
# The engine's programs run in the sanitized build below, all but the one that
# measures the system allocator, which that build replaces; the configuration
# above removed any other that an earlier one of this folder built.
programs=("$build"/tests/*/*_tests)
"$root/scripts/with-postgres.sh" "$root/scripts/with-mariadb.sh" \
  "$root/scripts/run-test-shards.sh" --jobs "$(( $(nproc) * 2 ))" "Tests" "${programs[@]}"
if ! wait "$sanitized"; then
  cat "$sanitized_log"
  echo "The engine's sanitized build or tests failed." >&2
  exit 1
fi
tail -n 1 "$sanitized_log"
