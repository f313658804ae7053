#!/usr/bin/env bash
# Installs what is missing, builds, prepares the shop's working folder on the
# embedded default (an SQLite business database in a new data folder), and
# starts the program there.
#   VELTORENT_HOME  working folder (default: ~/VeltoRENT); it holds app_path.txt,
#                   and the data folder is its "data/" sub-folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELTORENT_BUILD_DIR:-$root/build}
home=${VELTORENT_HOME:-$HOME/VeltoRENT}

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

mkdir -p "$home"
cd "$home"
if [ ! -f app_path.txt ]; then
  "$build/app/veltorent" --new-data-folder "$home/data"
fi
data=$(cat app_path.txt)
echo "Data folder: $data"
exec "$build/app/veltorent"
