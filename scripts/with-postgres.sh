#!/usr/bin/env bash
# Runs a command with a throw-away PostgreSQL server on loopback.
# The server lives in a temporary folder, runs as an unprivileged user, and is
# stopped however the command ends. The command finds the server through
# VELTORENT_TEST_PG, an ODBC connection string of the test database.
set -euo pipefail

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$pg_bin" ]; then
  echo "PostgreSQL server binaries not found (package postgresql)" >&2
  exit 1
fi

run_as=()
owner=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  owner=postgres
  id "$owner" >/dev/null 2>&1 || useradd --system --no-create-home "$owner"
  run_as=(runuser -u "$owner" --)
fi

pg_dir=$(mktemp -d /tmp/veltorent-pg.XXXXXX)
chown "$owner" "$pg_dir"
port=$(( 20000 + RANDOM % 20000 ))
password=veltorent

stop_server() {
  "${run_as[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pg_dir"
}
trap stop_server EXIT

# Connections from the tests check the password by MD5: the thousands of test
# connections would each spend tens of milliseconds of a core on SCRAM's key
# stretching. The socket in the server's own folder is trusted, to set it.
"${run_as[@]}" "$pg_bin/initdb" -D "$pg_dir/data" -U veltorent \
  -E UTF8 --locale=C.UTF-8 --auth-host=md5 --auth-local=trust >"$pg_dir/initdb.log" 2>&1 \
  || { cat "$pg_dir/initdb.log" >&2; exit 1; }
"${run_as[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w \
  -o "-c listen_addresses=127.0.0.1 -c port=$port -k $pg_dir -c fsync=off -c password_encryption=md5" start >/dev/null \
  || { cat "$pg_dir/server.log" >&2; exit 1; }
"${run_as[@]}" "$pg_bin/psql" -q -h "$pg_dir" -p "$port" -U veltorent -d postgres \
  -c "alter role veltorent password '$password'"
PGPASSWORD=$password "$pg_bin/createdb" -h 127.0.0.1 -p "$port" -U veltorent veltorent_test

# The driver's installation turns its communication log on. The connection
# strings turn it off (platform/ado/connection_string.h), but the driver goes
# back to the installation's setting when its last connection closes and
# writes a log file into /tmp for each test process: the tests read a copy
# of the machine's driver list with the logs off.
drivers=$(odbcinst -j | sed -n 's/^DRIVERS\.*: //p')
mkdir "$pg_dir/odbc"
sed -E 's/^(CommLog|Debug)[[:space:]]*=.*/\1=0/I' "$drivers" > "$pg_dir/odbc/odbcinst.ini"
export ODBCSYSINI=$pg_dir/odbc

export VELTORENT_TEST_PG="DRIVER={PostgreSQL Unicode};Server=127.0.0.1;Port=$port;Database=veltorent_test;Uid=veltorent;Pwd=$password;"
"$@"
