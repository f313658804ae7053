#!/usr/bin/env bash
# Installs what the program needs, builds it, prepares the shop's working
# folder on the embedded default (an SQLite business database in a new data
# folder), and starts the program there. On a machine without a display it
# starts the program on a virtual display of its own (Xvfb).
#   VELTORENT_HOME  working folder (default: $XDG_DATA_HOME/VeltoRENT, else
#                   ~/.local/share/VeltoRENT); it holds app_path.txt, and the
#                   data folder is its "data/" sub-folder. It may not lie in a
#                   git checkout, where the shop's data would mix with the
#                   sources and go with a "git clean".
set -euo pipefail
echo "VeltoRENT: installs the Debian packages the program needs, which takes root or a user" \
     "who may use sudo (nothing is installed when all are present), builds the program and starts it."
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELTORENT_BUILD_DIR:-$root/build}
data_home=${XDG_DATA_HOME:-}
[[ $data_home == /* ]] || data_home=$HOME/.local/share
home=${VELTORENT_HOME:-$data_home/VeltoRENT}

# The top folder of the git checkout that holds the folder, if any.
git_checkout_of() {
  local dir
  dir=$(realpath -m "$1")
  while :; do
    if [ -e "$dir/.git" ]; then
      echo "$dir"
      return 0
    fi
    [ "$dir" = / ] && return 1
    dir=$(dirname "$dir")
  done
}

if checkout=$(git_checkout_of "$home"); then
  echo "The working folder $home lies in the git checkout $checkout: the shop's data" \
       "would show among its files and go with a \"git clean\"." >&2
  echo "Choose a folder outside it: VELTORENT_HOME=/path/to/folder bash scripts/run.sh" >&2
  exit 1
fi
# The working folder once defaulted to ~/VeltoRENT: a shop that has its data
# there is told so rather than given a new, empty one.
earlier=$HOME/VeltoRENT
if [ -z "${VELTORENT_HOME:-}" ] && [ ! -f "$home/app_path.txt" ] && [ -f "$earlier/app_path.txt" ]; then
  echo "The working folder is now $home, and $earlier holds the shop's earlier one." >&2
  echo "Carry its data over as the README's \"Moving an earlier working folder\" says," \
       "or keep using it with VELTORENT_HOME=$earlier when it lies in no git checkout." >&2
  exit 1
fi

# Everything to install is asked for before the build, one install after the
# other, so that sudo asks for the password once rather than again when the
# build is done.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  "$root/scripts/install-deps.sh" display
fi
"$root/scripts/install-deps.sh" program
# The program as it ships, the engine optimised across its files, whatever the
# test script configured the same build folder with.
"$root/scripts/build.sh" -DVELTORENT_BUILD_TESTS=OFF -DVELTORENT_BUILD_BENCH=OFF -DVELTORENT_WHOLE_ENGINE=ON

mkdir -p "$home"
cd "$home"
if [ ! -f app_path.txt ]; then
  "$build/app/veltorent" --new-data-folder "$home/data"
fi
data=$(cat app_path.txt)
echo "Working folder: $home"
echo "Data folder: $data"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # Xvfb picks a free display number and writes it to the pipe once it
  # accepts clients.
  exec {display_pipe}< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
  read -r -u "$display_pipe" number || { echo "The virtual display (Xvfb) did not start." >&2; exit 1; }
  export DISPLAY=:$number
  echo "No display: the program shows on the virtual display $DISPLAY (Xvfb), which ends with it."
  "$build/app/veltorent"
else
  exec "$build/app/veltorent"
fi
