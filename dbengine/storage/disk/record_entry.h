#pragma once
// How a table's record pages hold its records, and what one entry of a record page holds.

#include <cstdint>

namespace ldb {

// Marked per table in its definitions; a table without the mark (written before records were
// stored at their length) keeps fixed slots.
enum class RecordLayout : std::uint8_t {
  FixedSlots = 0,  // every record in a slot of the table's full stored record size
  AtLength = 1,    // every record at its length behind a slot directory
};

enum class RecordEntryKind : std::uint8_t {
  Record = 0,   // the record, at its home
  Forward = 1,  // at the home of a record that grew beyond its page's room: where it went
  Moved = 2,    // the record that went there; no row of its own
};

// An entry's bytes, in the page itself.
struct RecordEntry {
  RecordEntryKind Kind = RecordEntryKind::Record;
  const std::uint8_t* Bytes = nullptr;
  std::int32_t Length = 0;
};

}  // namespace ldb
