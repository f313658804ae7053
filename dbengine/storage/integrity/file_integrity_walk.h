#pragma once
// One walk over a whole database file that reports, as sentences, every way the file departs
// from its own rules: each page held by exactly one structure and of that structure's kind,
// and in use in the free-space maps whenever something holds it (the EAM agreeing with the
// PFS), a page in use that nothing holds being lost space rather than damage; every B-tree's
// pages of its kind, keys in order on each page and under their separators, each level linked
// left to right; each table's record pages as its record-page index lists them, with the
// records it counts; the shared BLOB pages with the bytes the BLOB-page index counts, and each
// record's BLOB value where its reference points; each index holding one entry per record,
// with the key made from that record; the table's counters against its records. It reads
// the file only, through the pages as stored, and changes nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/storage/crypto/page_encryption.h"

namespace ldb {

struct FileIntegrityFindings {
  // A sentence for each rule the file breaks; none for a sound file.
  std::vector<std::string> Damage;
  // Pages marked in use in the free-space map that no structure holds. A writer that stopped
  // inside a transaction, or a commit undone, leaves the pages it took so: the space is lost
  // until a repair copies the file, but such a page is never handed out twice, so the file
  // breaks no rule by it.
  std::vector<std::int32_t> LostPages;

  // The damage, then the lost space in one sentence: what a report shows.
  std::vector<std::string> Sentences() const;
};

// A file whose batch of writes is unfinished (a journal beside it) is not walked: that is its
// one finding, as damage. A file that cannot be opened raises as the open does.
FileIntegrityFindings WalkFileIntegrity(const std::string& fileName, const TLDBPassword& password);

}  // namespace ldb
