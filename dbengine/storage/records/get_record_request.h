#pragma once
// GetRecordRequest: one navigation step over a table, in physical order (IndexID -1) or in
// the order of an index. The table data builds it; the record manager and the indexes serve
// it.

#include <cstdint>

#include "dbengine/storage/definitions/record_buffer.h"

namespace ldb {

enum GetRecordMode : std::uint8_t {
  grmCurrent = 0,  // read the record at RecordID
  grmNext = 1,
  grmPrior = 2,
};

enum GetRecordResult : std::uint8_t {
  grDone = 0,
  grNoPrior = 1,   // before the first record
  grNoNext = 2,    // after the last record, or the table has no records
  grNotFound = 3,  // the record at RecordID does not exist, or a filter rejects it
};

struct GetRecordRequest {
  GetRecordMode Mode = grmCurrent;
  std::int32_t IndexID = -1;
  // In: the current position; out: the new one.
  ldb::RecordID RecordID;
  // Receives the record in memory layout; null asks for positioning only.
  std::uint8_t* RecordBuffer = nullptr;
  // (Bof and Eof, as EOF is a macro of the C library.)
  bool Bof = false;  // before the first record: a next step goes to the first record
  bool Eof = false;  // after the last record: a prior step goes to the last record
  GetRecordResult Result = grDone;
};

}  // namespace ldb
