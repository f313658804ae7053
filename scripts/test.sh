#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, the database
# tests against SQLite files, a throw-away PostgreSQL server and, for the
# report that reads a MySQL-compatible server, a throw-away MariaDB server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELTORENT_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
# Before the build: two sources of one library that define the same file-scope
# name break the unity build as soon as a new file puts them into one batch.
python3 "$root/scripts/check-unity-names.py" "$root"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
# The tests' throw-away database files live where a sync costs nothing.
source "$root/scripts/memory-tmpdir.sh"
cd "$build"
# Twice as many tests as cores: most of them wait on a database.
"$root/scripts/with-postgres.sh" "$root/scripts/with-mariadb.sh" ctest --output-on-failure -j "$(( $(nproc) * 2 ))"
"$root/scripts/test-engine-sanitized.sh"
