#pragma once
// TLDBTemporaryRecordManager: the records of a temporary table, fixed-size and appended
// only. The first records live in an array in memory, up to the working memory budget when
// the manager was made; the rest go to a delete-on-close record file, through a
// write buffer that is written out before the next file record and before any file read.
// A record's id is its insertion number from 0, as a 48-bit number; its row number is the
// id + 1. Records cannot be updated or deleted; EmptyTable removes them all.

#include <cstdint>
#include <memory>
#include <string>

#include "dbengine/storage/records/base_record_manager.h"

namespace ldb {

class TLDBFileStream;

class TLDBTemporaryRecordManager : public TLDBBaseRecordManager, private PhysicalRecordOrder {
public:
  // 10124 "Invalid record size = 0"; a write buffer of 0 records holds 1. A memory-only
  // manager never writes a file.
  TLDBTemporaryRecordManager(std::int32_t recordBufferSize, std::int32_t writeBufferRecords,
                             std::int32_t growth, bool memoryOnly);
  ~TLDBTemporaryRecordManager() override;

  std::int32_t InMemoryLimit() const { return inMemoryLimit_; }
  std::int32_t InMemoryCount() const { return inMemoryCount_; }
  bool MemoryOnly() const { return memoryOnly_; }
  // The record file's name, empty while there is none.
  std::string RecordFileName() const;

  void EmptyTable(std::int32_t sessionID) override;
  // False when the record could not be stored.
  bool InsertRecord(std::int32_t sessionID, const std::uint8_t* recordBuffer,
                    RecordID& recordID) override;
  bool UpdateRecord(std::int32_t, const std::uint8_t*, const RecordID&) override { return false; }
  bool DeleteRecord(std::int32_t, const RecordID&) override { return false; }
  void GetRecord(std::int32_t sessionID, GetRecordRequest& request) override;
  // Takes back the record inserted last, for an insert that failed after the record was
  // stored; its place is taken by the next insert.
  void DropLastRecord();
  std::int32_t CompareRecordIDs(const RecordID& first, const RecordID& second) const override;
  // The id + 1 for a stored record, else -1.
  std::int64_t GetApproxRecNo(std::int32_t sessionID, const RecordID& recordID) override;

  static std::int64_t NumberOf(const RecordID& recordID) {
    return static_cast<std::int64_t>(recordID.As48Bit());
  }
  static RecordID IDOf(std::int64_t number) {
    return RecordID::From48Bit(static_cast<std::uint64_t>(number));
  }

private:
  bool FirstRecord(std::int32_t sessionID, RecordID& recordID) override;
  bool LastRecord(std::int32_t sessionID, RecordID& recordID) override;
  bool NextRecord(std::int32_t sessionID, RecordID& recordID) override;
  bool PriorRecord(std::int32_t sessionID, RecordID& recordID) override;
  bool CopyRecord(std::int32_t sessionID, const RecordID& recordID,
                  std::uint8_t* recordBuffer) override;

  void StoreRecord(const std::uint8_t* recordBuffer);
  // Writes the pending records to the file: 10126, 10128, 10125.
  void FlushWriteBuffer();
  // Record n into the buffer: 10127 from memory; 10129, 10130 from the file.
  void FetchRecord(std::int64_t number, std::uint8_t* recordBuffer);

  std::uint8_t* recordArray_ = nullptr;
  std::int32_t inMemoryCount_ = 0;
  std::int32_t arrayCapacity_ = 0;
  std::int32_t inMemoryLimit_;
  std::int32_t growth_;
  bool memoryOnly_;
  std::unique_ptr<TLDBFileStream> recordFile_;
  std::uint8_t* writeBuffer_ = nullptr;
  std::int32_t writeBufferRecords_;
  std::int32_t pending_ = 0;
};

}  // namespace ldb
