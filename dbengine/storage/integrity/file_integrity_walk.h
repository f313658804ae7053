#pragma once
// One walk over a whole database file that reports, as sentences, every way the file departs
// from its own rules: each page held by exactly one structure and of that structure's kind,
// and in use in the free-space maps whenever something holds it (the EAM agreeing with the
// PFS; the maps read as a writer reads them, the pages from a map page a growth counted but no
// allocation built being free), a page in use that nothing holds being lost space rather than
// damage; every B-tree's
// pages of its kind, keys in order on each page and under their separators, each level linked
// left to right; each table's record pages as its record-page index lists them, with the
// records it counts; the shared BLOB pages with the bytes the BLOB-page index counts, and each
// record's BLOB value where its reference points, read through as a reader reads it (its
// blocks decompressed and checked, its sizes against its bytes); each index holding one entry
// per record, with the key made from that record, and each key under the separators on both
// sides of the path to it; the table's counters against its records. It reads the file only,
// through the pages as stored, and changes nothing.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dbengine/storage/crypto/page_encryption.h"
#include "dbengine/storage/definitions/record_buffer.h"

namespace ldb {

// What the walk names as damaged among one table's records, for a repair to keep out of its
// copy. Records by their 48-bit id (RecordID::As48Bit).
struct DamagedTableValues {
  // Records an index keys other than they hold (which of the two is right cannot be told), or
  // that an index otherwise whole has no entry for (no write put them there).
  std::set<std::uint64_t> Records;
  // BLOB values that cannot be read: record and field number.
  std::set<std::pair<std::uint64_t, std::int32_t>> Blobs;
};

struct FileIntegrityFindings {
  // A sentence for each rule the file breaks; none for a sound file.
  std::vector<std::string> Damage;
  // Pages marked in use in the free-space map that no structure holds. A writer that stopped
  // inside a transaction, or a commit undone, leaves the pages it took so: the space is lost
  // until a repair copies the file, but such a page is never handed out twice, so the file
  // breaks no rule by it.
  std::vector<std::int32_t> LostPages;
  // The first pages of extents whose extent-map entry disagrees with their pages in use. A
  // writer that stopped between writing a page's bit and its extent's entry leaves them so;
  // the map only tells a search where to look, and the next writer's open puts it right.
  std::vector<std::int32_t> ExtentsOutOfStep;
  // By table name, the records and values named in the damage.
  std::map<std::string, DamagedTableValues> DamagedValues;

  // The damage, then the lost space and the extent map out of step, one sentence each: what a
  // report shows.
  std::vector<std::string> Sentences() const;
};

// A file whose batch of writes is unfinished (a journal beside it) is not walked: that is its
// one finding, as damage. A file that cannot be opened raises as the open does.
FileIntegrityFindings WalkFileIntegrity(const std::string& fileName, const TLDBPassword& password);

}  // namespace ldb
