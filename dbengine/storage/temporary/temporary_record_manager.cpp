/*
 * Stores fixed-size records in order of insertion, numbered from 0: first in a growing memory
 * array and, once that is full at its limit, in a temporary file reached through a write buffer. A
 * number below the in-memory count is an array slot; a higher one is a file slot after
 * inMemoryLimit_ is subtracted. Reading from the file flushes the buffer first, so records just
 * inserted can be read back.
 */
#include "dbengine/storage/temporary/temporary_record_manager.h"

#include <algorithm>
#include <cstring>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/streams/checked_stream_io.h"
#include "dbengine/storage/streams/file_stream.h"

namespace ldb {
namespace {

// For example, a budget of 1 MiB holds 3495 records of 300 bytes. The result is at least 1, so
// even a tiny budget gives the array one slot.
std::int32_t UnitsInWorkingMemory(std::int32_t unitSize) {
  const std::int64_t units = EngineMemoryManager.WorkingMemoryBudget() / unitSize;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(units, 1, INT32_MAX));
}

}  // namespace

TLDBTemporaryRecordManager::TLDBTemporaryRecordManager(std::int32_t recordBufferSize,
                                                       std::int32_t writeBufferRecords,
                                                       std::int32_t growth, bool memoryOnly)
    : inMemoryLimit_(0),
      growth_(std::max(growth, 1)),
      memoryOnly_(memoryOnly),
      writeBufferRecords_(std::max(writeBufferRecords, 1)) {
  // Must come before the limit is worked out, because that divides by the record size.
  if (recordBufferSize <= 0) throw ELDBException(EngineError::TemporaryRecordSizeZero, "Invalid record size = 0");
  RecordBufferSize = recordBufferSize;
  inMemoryLimit_ = UnitsInWorkingMemory(recordBufferSize);
  writeBuffer_ = static_cast<std::uint8_t*>(
      EngineMemoryManager.AllocMem(std::int64_t{recordBufferSize} * writeBufferRecords_));
}

TLDBTemporaryRecordManager::~TLDBTemporaryRecordManager() {
  EngineMemoryManager.FreeAndNillMem(recordArray_);
  EngineMemoryManager.FreeAndNillMem(writeBuffer_);
}

std::string TLDBTemporaryRecordManager::RecordFileName() const {
  return recordFile_ ? recordFile_->FileName() : std::string();
}

// The capacity has to fall to 0 together with the freed array, or the next insert would copy into
// memory that is gone. Numbering starts again at 0, and a new file is made if the array fills up
// again.
void TLDBTemporaryRecordManager::EmptyTable(std::int32_t) {
  RecordCount = 0;
  ChangeCounter = 0;
  pending_ = 0;
  inMemoryCount_ = 0;
  arrayCapacity_ = 0;
  EngineMemoryManager.FreeAndNillMem(recordArray_);
  recordFile_.reset();
}

// A failure while storing is reported as false, with RecordCount, ChangeCounter and the caller's
// id unchanged. The id is taken before the count goes up, so the first record gets number 0.
bool TLDBTemporaryRecordManager::InsertRecord(std::int32_t, const std::uint8_t* recordBuffer,
                                              RecordID& recordID) {
  try {
    StoreRecord(recordBuffer);
  } catch (const std::exception&) {
    return false;
  }
  recordID = IDOf(RecordCount);
  ++RecordCount;
  ++ChangeCounter;
  return true;
}

void TLDBTemporaryRecordManager::DropLastRecord() {
  if (RecordCount == 0) return;
  // The last record is still in the write buffer when it went to the file.
  if (pending_ > 0)
    --pending_;
  else
    --inMemoryCount_;
  --RecordCount;
  ++ChangeCounter;
}

void TLDBTemporaryRecordManager::StoreRecord(const std::uint8_t* recordBuffer) {
  const auto size = static_cast<std::size_t>(RecordBufferSize);
  // The array takes the record if it has a free slot or may still grow. Unless the manager is
  // memory-only, growth stops exactly at inMemoryLimit_, which is why file slots are counted from
  // that number.
  const bool toArray = inMemoryCount_ < arrayCapacity_ || memoryOnly_ ||
                       arrayCapacity_ < inMemoryLimit_;
  if (toArray) {
    if (inMemoryCount_ >= arrayCapacity_) {
      // The array at least doubles, by no less than the growth step: growing by a fixed step
      // would copy the records held so far once per step, which adds up to a square of the
      // record count.
      const std::int64_t wanted = std::int64_t{arrayCapacity_} + std::max(growth_, arrayCapacity_);
      // With a growth step of 10 and a limit of 100 the capacity runs 10, 20, 40, 80 and then 100,
      // not 160.
      const auto capacity = static_cast<std::int32_t>(
          std::min<std::int64_t>(wanted, memoryOnly_ ? INT32_MAX : inMemoryLimit_));
      EngineMemoryManager.ReallocMem(recordArray_, std::int64_t{capacity} * RecordBufferSize, false);
      arrayCapacity_ = capacity;
    }
    std::memcpy(recordArray_ + std::int64_t{inMemoryCount_} * RecordBufferSize, recordBuffer, size);
    ++inMemoryCount_;
    return;
  }
  if (!recordFile_)
    recordFile_ = std::make_unique<TLDBFileStream>(TLDBFileStream::kNewTemporaryFile);
  // The new record goes to the start of the buffer, so what is waiting there must be written out
  // first. This happens before InsertRecord raises RecordCount, which the file position depends
  // on.
  FlushWriteBuffer();
  std::memcpy(writeBuffer_, recordBuffer, size);
  pending_ = 1;
}

void TLDBTemporaryRecordManager::FlushWriteBuffer() {
  if (pending_ == 0) return;
  if (pending_ > writeBufferRecords_)
    throw ELDBException::CreateFmt(EngineError::TemporaryRecordCountBeyondBuffer,
                                   "Invalid record count = %d. Limit is %d", pending_, writeBufferRecords_);
  // The pending records are the last ones inserted; RecordCount counts them already.
  const std::int64_t position =
      (RecordCount - inMemoryLimit_ - pending_) * std::int64_t{RecordBufferSize};
  // With a limit of 100, 103 records counted and 1 pending, the position is slot 2 of the file,
  // the place of record number 102.
  SetStreamPositionChecked(*recordFile_, EngineError::CannotSeekTemporaryDataToWrite, position);
  const std::int32_t bytes = pending_ * RecordBufferSize;
  WriteTemporaryFileBuffer(writeBuffer_, bytes, *recordFile_);
  pending_ = 0;
}

void TLDBTemporaryRecordManager::FetchRecord(std::int64_t number, std::uint8_t* recordBuffer) {
  if (number < inMemoryCount_) {
    if (recordArray_ == nullptr) throw ELDBException(EngineError::TemporaryRecordMissing, "Error retreiving record");
    std::memcpy(recordBuffer, recordArray_ + number * RecordBufferSize,
                static_cast<std::size_t>(RecordBufferSize));
    return;
  }
  // The wanted record may still be in the write buffer, where a file read would miss it.
  FlushWriteBuffer();
  SetStreamPositionChecked(*recordFile_, EngineError::CannotSeekTemporaryDataToRead,
                           (number - inMemoryLimit_) * RecordBufferSize);
  ReadStreamBuffer(recordBuffer, RecordBufferSize, *recordFile_, EngineError::CannotReadTemporaryData);
}

void TLDBTemporaryRecordManager::GetRecord(std::int32_t sessionID, GetRecordRequest& request) {
  ServeInPhysicalOrder(sessionID, request, *this);
}

std::int32_t TLDBTemporaryRecordManager::CompareRecordIDs(const RecordID& first,
                                                          const RecordID& second) const {
  const std::int64_t a = NumberOf(first);
  const std::int64_t b = NumberOf(second);
  return a < b ? -1 : a > b ? 1 : 0;
}

// Numbers are given from 1, so record 0 answers 1; an id past the end answers -1.
std::int64_t TLDBTemporaryRecordManager::GetApproxRecNo(std::int32_t, const RecordID& recordID) {
  const std::int64_t number = NumberOf(recordID);
  return number < RecordCount ? number + 1 : -1;
}

bool TLDBTemporaryRecordManager::FirstRecord(std::int32_t, RecordID& recordID) {
  recordID = IDOf(0);
  return RecordCount > 0;
}

// On an empty table the id is still written, as that of number -1, so callers must test the result
// before using it.
bool TLDBTemporaryRecordManager::LastRecord(std::int32_t, RecordID& recordID) {
  recordID = IDOf(RecordCount - 1);
  return RecordCount > 0;
}

// At the last record the result is false and the id stays as it was.
bool TLDBTemporaryRecordManager::NextRecord(std::int32_t, RecordID& recordID) {
  const std::int64_t number = NumberOf(recordID);
  if (number + 1 >= RecordCount) return false;
  recordID = IDOf(number + 1);
  return true;
}

bool TLDBTemporaryRecordManager::PriorRecord(std::int32_t, RecordID& recordID) {
  const std::int64_t number = NumberOf(recordID);
  // A number equal to RecordCount is accepted, so a position just past the end steps back onto the
  // last record: with 5 records, 5 leads to 4, while 6 and 0 are refused.
  if (number <= 0 || number > RecordCount) return false;
  recordID = IDOf(number - 1);
  return true;
}

// A null buffer only asks whether the record exists. The range check comes first, so FetchRecord
// gets only numbers of stored records from here.
bool TLDBTemporaryRecordManager::CopyRecord(std::int32_t, const RecordID& recordID,
                                            std::uint8_t* recordBuffer) {
  const std::int64_t number = NumberOf(recordID);
  if (number < 0 || number >= RecordCount) return false;
  if (recordBuffer != nullptr) FetchRecord(number, recordBuffer);
  return true;
}

}  // namespace ldb
