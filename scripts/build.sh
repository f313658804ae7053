#!/usr/bin/env bash
# Configures and builds the whole project with Ninja into ./build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELTORENT_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
