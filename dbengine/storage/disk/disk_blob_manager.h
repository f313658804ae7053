#pragma once
// TLDBDiskBlobManager: the BLOB values of one disk table in BLOB pages of the database file.
// A value is kept as its compressed container (the blocks of the field's compression, or the
// plain bytes). A value that fits part of a page shares a page with others, one entry each; a
// larger one gets pages of its own with a list of them. A page-number index keeps the bytes
// used on each shared page.
//
// A value a cursor writes waits in the manager, keyed by the record buffer and field, until
// its record is stored. A stored record owns its values alone: storing a record frees only
// the values its own stored form pointed to, and a reference copied from another record is
// stored as a copy of the value, so no value is ever freed twice or while a record points to
// it.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "dbengine/storage/btree/btree_blob_page_index.h"
#include "dbengine/storage/definitions/record_buffer.h"

namespace ldb {

class TLDBBaseFieldManager;
class TLDBBaseRecordManager;
class TLDBPageManager;
class TLDBStream;

// Where a value is stored: the shared page and entry id, or the first page and 65535.
struct BlobReference {
  static constexpr std::uint16_t kMultiPage = 65535;
  std::int32_t PageNo = -1;
  std::uint16_t EntryID = kMultiPage;
  bool IsStored() const { return PageNo != 0 && PageNo != -1; }
  friend bool operator==(const BlobReference&, const BlobReference&) = default;
};

// A value as stored: the compressed container with its block count and plain size.
struct BlobValue {
  std::int32_t BlockCount = 0;
  std::int64_t UncompressedSize = 0;
  std::vector<std::uint8_t> Bytes;
};

class TLDBFieldDef;

// The plain value of a stored one of the field, read through: its container's block headers,
// each block decompressed and checked against its checksum, and the plain size the value
// gives against what its container holds (20248 "Invalid blob field size" when they differ:
// a value the engine wrote never does).
std::vector<std::uint8_t> DecompressBlobValue(const TLDBFieldDef& field, const BlobValue& value);

class TLDBDiskBlobManager {
public:
  TLDBDiskBlobManager(TLDBPageManager& pageManager, const TLDBBaseFieldManager& fieldManager,
                      TLDBBaseRecordManager& recordManager);
  ~TLDBDiskBlobManager();

  TLDBBTreeBlobPageIndex& PageIndex() { return pageIndex_; }
  void LoadIndexRoot(TLDBStream& stream);
  void SaveIndexRoot(TLDBStream& stream) const;
  void CreateIndex(std::int32_t sessionID) { pageIndex_.CreateIndex(sessionID); }

  // The plain value a cursor wrote for the field of the record buffer; an empty one makes
  // the field null once stored.
  void TakeValue(std::uint8_t* recordBuffer, std::int32_t fieldNo, const std::vector<std::uint8_t>& plain);
  // The plain value of the field: the one waiting for the buffer, else the stored one; 20162
  // when it cannot be read.
  std::vector<std::uint8_t> ReadValue(std::int32_t sessionID, const std::uint8_t* recordBuffer, std::int32_t fieldNo);
  // Forgets a waiting value (only with `force`: a value written and not yet stored stays).
  void ReleaseValue(const std::uint8_t* recordBuffer, std::int32_t fieldNo, bool force);
  std::int32_t WaitingValueCount() const { return static_cast<std::int32_t>(waiting_.size()); }

  // Stores the waiting values of the record buffer and writes their references into it.
  // `storedRecord` is the record as stored before (memory layout), or null for a new record:
  // only values it points to are freed. The values keep waiting until ForgetWaitingValues,
  // so that a store that fails and is rolled back can be tried again.
  void WriteRecordBlobs(std::int32_t sessionID, std::uint8_t* recordBuffer, const std::uint8_t* storedRecord);
  // After the record is stored: its values no longer wait.
  void ForgetWaitingValues(const std::uint8_t* recordBuffer);
  // Frees the values of a stored record (memory layout).
  void DeleteRecordBlobs(std::int32_t sessionID, const std::uint8_t* storedRecord);
  // Frees the values of every record and empties the page index, which stays usable.
  void DeleteAllBlobs(std::int32_t sessionID);
  // Frees every value and the page index itself.
  void DropAllBlobs(std::int32_t sessionID);

  BlobReference StoreBlob(std::int32_t sessionID, const BlobValue& value);
  BlobValue LoadStoredBlob(std::int32_t sessionID, const BlobReference& reference);
  void DeleteStoredBlob(std::int32_t sessionID, const BlobReference& reference);

private:
  using WaitingKey = std::pair<const std::uint8_t*, std::int32_t>;

  bool HasBlobFields() const;
  std::vector<std::int32_t> BlobFieldNos() const;
  BlobReference FieldReference(const std::uint8_t* recordBuffer, std::int32_t fieldNo) const;
  void SetFieldReference(std::uint8_t* recordBuffer, std::int32_t fieldNo, const BlobReference& reference) const;
  BlobValue Compress(std::int32_t fieldNo, const std::vector<std::uint8_t>& plain) const;

  BlobReference StoreSmall(std::int32_t sessionID, const BlobValue& value);
  BlobReference StoreMultiPage(std::int32_t sessionID, const BlobValue& value);
  BlobValue LoadSmall(std::int32_t sessionID, const BlobReference& reference);
  BlobValue LoadMultiPage(std::int32_t sessionID, const BlobReference& reference);
  void DeleteSmall(std::int32_t sessionID, const BlobReference& reference);
  void DeleteMultiPage(std::int32_t sessionID, const BlobReference& reference);
  // The data pages of a multi-page value and the pages that carry its page list.
  std::vector<std::int32_t> ReadPageList(std::int32_t sessionID, std::int32_t firstPage,
                                         std::vector<std::int32_t>* listPages, std::int64_t& storedSize,
                                         BlobValue* header);

  TLDBPageManager& pageManager_;
  const TLDBBaseFieldManager& fieldManager_;
  TLDBBaseRecordManager& recordManager_;
  TLDBBTreeBlobPageIndex pageIndex_;
  std::map<WaitingKey, BlobValue> waiting_;
};

}  // namespace ldb
