#!/usr/bin/env bash
# Runs a command with a throw-away MariaDB server on loopback.
# The server lives in a temporary folder, runs as an unprivileged user, and is
# stopped however the command ends. The command finds the server through
# VELTORENT_TEST_MYSQL, an ODBC connection string of the test database.
set -euo pipefail

mariadbd=/usr/sbin/mariadbd
if [ ! -x "$mariadbd" ]; then
  echo "MariaDB server not found (package mariadb-server)" >&2
  exit 1
fi

run_as=()
owner=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  owner=mysql
  id "$owner" >/dev/null 2>&1 || useradd --system --no-create-home "$owner"
  run_as=(runuser -u "$owner" --)
fi

db_dir=$(mktemp -d /tmp/veltorent-mariadb.XXXXXX)
chown "$owner" "$db_dir"
port=$(( 20000 + RANDOM % 20000 ))
password=veltorent
socket=$db_dir/server.sock
server_pid=

stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$db_dir"
}
trap stop_server EXIT

"${run_as[@]}" mariadb-install-db --no-defaults --datadir="$db_dir/data" --auth-root-authentication-method=normal \
  --skip-test-db >"$db_dir/install.log" 2>&1 || { cat "$db_dir/install.log" >&2; exit 1; }
"${run_as[@]}" "$mariadbd" --no-defaults --datadir="$db_dir/data" --socket="$socket" --pid-file="$db_dir/server.pid" \
  --bind-address=127.0.0.1 --port="$port" --skip-name-resolve --innodb-flush-log-at-trx-commit=0 \
  --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci >"$db_dir/server.log" 2>&1 &
server_pid=$!

for _ in $(seq 1 100); do
  [ -S "$socket" ] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$db_dir/server.log" >&2; exit 1; }
  sleep 0.2
done
[ -S "$socket" ] || { echo "MariaDB server did not start" >&2; cat "$db_dir/server.log" >&2; exit 1; }

mariadb --no-defaults --socket="$socket" -u root <<SQL
CREATE DATABASE veltorent_test CHARACTER SET utf8mb4;
CREATE USER 'veltorent'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL ON \`veltorent_test%\`.* TO 'veltorent'@'127.0.0.1';
SQL

export VELTORENT_TEST_MYSQL="DRIVER={MariaDB Unicode};Server=127.0.0.1;Port=$port;Database=veltorent_test;Uid=veltorent;Pwd=$password;CHARSET=utf8mb4;"
"$@"
