#!/usr/bin/env bash
# Installs the Debian packages one use of the project needs, only when
# something is missing; packages already present are left alone.
#   install-deps.sh program   building and running the program (run.sh)
#   install-deps.sh tests     the program's, and the test servers and libraries (test.sh)
#   install-deps.sh display   a virtual display, for a machine without one
# Installing needs root, or a user who may use sudo; nothing is asked of
# either when every package is present.
set -euo pipefail

program_packages=(
  cmake ninja-build g++ pkg-config ccache
  unixodbc unixodbc-dev libsqliteodbc odbc-postgresql odbc-mariadb tdsodbc
  qt6-base-dev libgl-dev
  zlib1g-dev libbz2-dev libjpeg62-turbo-dev libzint-dev libicu-dev
  fonts-thai-tlwg libharfbuzz-dev libfontconfig-dev
)
test_packages=(
  python3 libgtest-dev libgmock-dev googletest libbenchmark-dev libsqlite3-dev libzbar-dev lld
  postgresql mariadb-server
)
display_packages=(xvfb)

case "${1:-}" in
  program) packages=("${program_packages[@]}") ;;
  tests) packages=("${program_packages[@]}" "${test_packages[@]}") ;;
  display) packages=("${display_packages[@]}") ;;
  *) echo "Usage: install-deps.sh program|tests|display" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Installing the missing Debian packages needs root, and this user has no sudo." >&2
    echo "Either run this as root once, or as root install sudo and let this user use it:" >&2
    echo "  apt-get install sudo && adduser $(id -un) sudo   (then log in again)" >&2
    echo "Missing: ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
# Debian's set-up of the PostgreSQL driver turns its communication log on,
# which leaves a log file in /tmp for every program that used it.
if [[ " ${missing[*]} " == *" odbc-postgresql "* ]]; then
  drivers=$(odbcinst -j | sed -n 's/^DRIVERS\.*: //p')
  quiet=$(awk '/^\[/ { postgres = /^\[PostgreSQL/ }
               postgres && tolower($0) ~ /^(commlog|debug)[[:space:]]*=/ { sub(/=.*/, "=0") }
               { print }' "$drivers")
  printf '%s\n' "$quiet" | "${as_root[@]}" tee "$drivers" >/dev/null
fi
