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
# The run script may have configured the same build folder without them.
"$root/scripts/build.sh" -DVELTORENT_BUILD_TESTS=ON -DVELTORENT_BUILD_BENCH=ON
export QT_QPA_PLATFORM=offscreen
# The tests' throw-away database files live where a sync costs nothing.
source "$root/scripts/memory-tmpdir.sh"
cd "$build"
# Every test program runs whole, in shards: a process for each test would
# start a program and its libraries (Qt, ODBC) some 2,800 times over. Twice as
# many shards as cores run at once: most of these tests wait on a database.
# The engine's programs need no server.
programs=()
for program in "$build"/tests/*/*_tests; do
  case $(basename "$program") in
    engine_*) ;;
    *) programs+=("$program") ;;
  esac
done
"$root/scripts/with-postgres.sh" "$root/scripts/with-mariadb.sh" \
  "$root/scripts/run-test-shards.sh" --jobs "$(( $(nproc) * 2 ))" "Tests" "${programs[@]}"
"$root/scripts/run-test-shards.sh" "Engine tests" "$build"/tests/engine_*/engine_*_tests
"$root/scripts/test-engine-sanitized.sh"
