#pragma once
// One walk over a whole database file that reports, as sentences, every way the file departs
// from its own rules: each page held by exactly one structure and of that structure's kind,
// and in use in the free-space maps exactly when something holds it (the EAM agreeing with
// the PFS); every B-tree's pages of its kind, keys in order on each page and under their
// separators, each level linked left to right; each table's record pages as its record-page
// index lists them, with the records it counts; the shared BLOB pages with the bytes the
// BLOB-page index counts, and each record's BLOB value where its reference points; each
// index holding one entry per record, with the key made from that record; the table's
// counters against its records. It reads the file only, through the pages as stored, and
// changes nothing.

#include <string>
#include <vector>

#include "dbengine/storage/crypto/page_encryption.h"

namespace ldb {

// Empty for a sound file. A file whose batch of writes is unfinished (a journal beside it) is
// not walked: that is its one finding. A file that cannot be opened raises as the open does.
std::vector<std::string> WalkFileIntegrity(const std::string& fileName, const TLDBPassword& password);

}  // namespace ldb
