#!/usr/bin/env bash
# Installs every Debian package the project needs, only when something is missing.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache python3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  unixodbc unixodbc-dev libsqliteodbc odbc-postgresql tdsodbc libsqlite3-dev
  postgresql mariadb-server odbc-mariadb
  qt6-base-dev libgl-dev xvfb xauth
  zlib1g-dev libbz2-dev libjpeg62-turbo-dev libzint-dev libicu-dev libzbar-dev
  fonts-thai-tlwg libharfbuzz-dev libfontconfig-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
