# Sourced by the test scripts. The engine syncs every commit to the disk, so the
# tests' throw-away database files live in a memory file system where there is
# one with room to spare (a container's small /dev/shm is left alone), which
# makes syncing cost nothing. A TMPDIR set by the caller is kept.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]] &&
   (( $(df --output=avail -k /dev/shm | tail -n 1) > 2 * 1024 * 1024 )); then
  export TMPDIR=/dev/shm
fi
