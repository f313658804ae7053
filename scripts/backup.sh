#!/usr/bin/env bash
# Backs up the shop's data beside its working folder, never inside it:
#   backup.sh           the working folder (program closed on every station)
#   backup.sh dump      the business database on PostgreSQL (pg_dump of "veltorent")
# A run writes into a temporary file of its own and gives it a name no file
# holds yet (veltorent-DATE-TIME[-N].tar.gz or .dump) only once it is whole,
# so it never changes, nor removes, an archive of an earlier run, whatever its
# outcome. It says where the archive is, or that the backup failed.
set -u

work=${VELTORENT_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/VeltoRENT}
work=${work%/}
folder=$(dirname "$work")
case ${1:-folder} in
  folder) suffix=tar.gz ;;
  dump) suffix=dump ;;
  *) echo "usage: $0 [folder|dump]" >&2; exit 2 ;;
esac

partial=$(mktemp "$folder/.veltorent-backup.XXXXXX") || { echo "THE BACKUP FAILED"; exit 1; }
trap 'rm -f "$partial"' EXIT
if [ "$suffix" = dump ]; then
  pg_dump -Fc -f "$partial" veltorent
else
  tar -C "$folder" -czf "$partial" "$(basename "$work")"
fi || { echo "THE BACKUP FAILED"; exit 1; }

# A hard link is made only where no file of that name is: the first free
# name takes the archive, and the temporary name goes.
stamp=$(date +%F-%H%M%S)
for n in "" $(seq -f -%g 2 99); do
  archive=$folder/veltorent-$stamp$n.$suffix
  if ln "$partial" "$archive" 2>/dev/null; then
    echo "Backed up into $archive"
    exit 0
  fi
done
echo "THE BACKUP FAILED"
exit 1
