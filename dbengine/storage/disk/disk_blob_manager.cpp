/*
 * Keeps the BLOB values of a table's records in pages and leaves a six-byte reference in each
 * record. A value set by TakeValue is compressed at once but waits in memory, keyed by record
 * buffer address and field number, until WriteRecordBlobs stores it and puts the reference into
 * the buffer. Values that fit beside others share pages, with pageIndex_ tracking their used
 * bytes; larger ones get a run of pages and a page list. Reading looks among the waiting values
 * first, then follows the reference. Deleting needs the stored record, because its references are
 * the way to its values.
 */
#include "dbengine/storage/disk/disk_blob_manager.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "dbengine/storage/disk/small_blob_page.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/file/page_header.h"
#include "dbengine/storage/pages/page_manager.h"
#include "dbengine/storage/records/base_record_manager.h"
#include "dbengine/storage/streams/checked_stream_io.h"
#include "dbengine/storage/streams/compressed_blob_stream.h"
#include "dbengine/storage/streams/compression_codecs.h"
#include "dbengine/storage/streams/memory_stream.h"
#include "dbengine/storage/tables/base_field_manager.h"

namespace ldb {
namespace {

constexpr auto kBlobPageType = static_cast<std::uint8_t>(PageType::TableBlob);
// First page of a multi-page value: header, then where its page list starts and how many
// data pages it has, then the first bytes.
constexpr std::int32_t kLocatorOffset = TLDBSmallBlobPage::kEntryHeaderSize;
// The ten bytes are the locator: a 4-byte list page number, a 2-byte offset in that page and a
// 4-byte data page count. StoreMultiPage and ReadPageList must agree on this layout.
constexpr std::int32_t kFirstDataOffset = kLocatorOffset + 10;

[[noreturn]] void Unreadable() {
  throw ELDBException(EngineError::BlobValueUnreadable, "Cannot read BLOB field value");
}

}  // namespace

TLDBDiskBlobManager::TLDBDiskBlobManager(TLDBPageManager& pageManager, const TLDBBaseFieldManager& fieldManager,
                                         TLDBBaseRecordManager& recordManager)
    : pageManager_(pageManager), fieldManager_(fieldManager), recordManager_(recordManager), pageIndex_(pageManager) {}

TLDBDiskBlobManager::~TLDBDiskBlobManager() = default;

// Takes the 4-byte root page number in the place where SaveIndexRoot wrote it. A root of -1 stands
// for no index, which is why the deleting methods test for it before they touch pageIndex_.
void TLDBDiskBlobManager::LoadIndexRoot(TLDBStream& stream) {
  std::int32_t root = -1;
  ReadStreamBuffer(&root, sizeof root, stream, EngineError::CannotStreamStorageRoot);
  pageIndex_.SetRootPageNo(root);
}

void TLDBDiskBlobManager::SaveIndexRoot(TLDBStream& stream) const {
  const std::int32_t root = pageIndex_.RootPageNo();
  WriteStreamBuffer(&root, sizeof root, stream, EngineError::CannotStreamStorageRoot);
}

bool TLDBDiskBlobManager::HasBlobFields() const { return fieldManager_.HasBlobFields(); }

std::vector<std::int32_t> TLDBDiskBlobManager::BlobFieldNos() const {
  std::vector<std::int32_t> fieldNos;
  const TLDBFieldDefs& fields = fieldManager_.FieldDefs;
  for (std::int32_t fieldNo = 0; fieldNo < fields.GetCount(); ++fieldNo)
    if (IsBlobAdvancedType(fields.GetFieldDef(fieldNo).AdvancedType)) fieldNos.push_back(fieldNo);
  return fieldNos;
}

// A null field gives a default reference, which is not stored, without looking at the field's
// bytes. Otherwise the page number is in bytes 0 to 3 and the entry number in bytes 4 and 5, both
// little-endian.
BlobReference TLDBDiskBlobManager::FieldReference(const std::uint8_t* recordBuffer, std::int32_t fieldNo) const {
  if (IsFieldNull(fieldNo, recordBuffer)) return {};
  const std::uint8_t* at = recordBuffer + fieldManager_.FieldDefs.GetFieldDef(fieldNo).MemoryOffset;
  return BlobReference{LoadLE<std::int32_t>(at), LoadLE<std::uint16_t>(at + 4)};
}

void TLDBDiskBlobManager::SetFieldReference(std::uint8_t* recordBuffer, std::int32_t fieldNo,
                                            const BlobReference& reference) const {
  std::uint8_t* at = recordBuffer + fieldManager_.FieldDefs.GetFieldDef(fieldNo).MemoryOffset;
  StoreLE<std::int32_t>(at, reference.PageNo);
  StoreLE<std::uint16_t>(at + 4, reference.EntryID);
  // The null flag follows the reference, so an empty value and a null one end up the same in the
  // record.
  SetFieldNull(!reference.IsStored(), fieldNo, recordBuffer);
}

// Block size, algorithm and mode come from the field definition. The result carries just the
// bytes, the block count and the plain size, so DecompressBlobValue has to be given a field with
// the same settings.
BlobValue TLDBDiskBlobManager::Compress(std::int32_t fieldNo, const std::vector<std::uint8_t>& plain) const {
  const TLDBFieldDef& field = fieldManager_.FieldDefs.GetFieldDef(fieldNo);
  BLOBStreamDescriptor descriptor;
  descriptor.BlockSize = field.BLOBBlockSize;
  descriptor.Algorithm = field.BLOBCompressionAlgorithm;
  descriptor.Mode = field.BLOBCompressionMode;
  TLDBMemoryStream container;
  BlobValue value;
  {
    TLDBCompressedBLOBStream stream(container, false, true, descriptor);
    WriteStreamBuffer(plain.data(), static_cast<std::int32_t>(plain.size()), stream, EngineError::BlobValueUnreadable);
    // The counts are known once everything is written, and must be read while the stream still
    // exists.
    value.BlockCount = static_cast<std::int32_t>(stream.Descriptor().BlockCount);
    value.UncompressedSize = stream.Descriptor().UncompressedSize;
  }
  // Copied after the compressing stream is gone, so that anything it writes on its way out is
  // included.
  value.Bytes.assign(container.Memory(), container.Memory() + container.GetSize());
  return value;
}

std::vector<std::uint8_t> DecompressBlobValue(const TLDBFieldDef& field, const BlobValue& value) {
  // The plain size is later passed as a 32-bit length, so a larger or negative one is refused
  // before anything is allocated.
  if (value.UncompressedSize < 0 || value.UncompressedSize > INT32_MAX)
    throw ELDBException(EngineError::InvalidBlobFieldSize, "Invalid blob field size");
  TLDBMemoryStream container;
  WriteStreamBuffer(value.Bytes.data(), static_cast<std::int32_t>(value.Bytes.size()), container,
                    EngineError::BlobValueUnreadable);
  container.Seek(0, SeekOrigin::Beginning);
  BLOBStreamDescriptor descriptor;
  descriptor.BlockSize = field.BLOBBlockSize;
  descriptor.BlockCount = value.BlockCount;
  descriptor.UncompressedSize = value.UncompressedSize;
  descriptor.Algorithm = field.BLOBCompressionAlgorithm;
  descriptor.Mode = field.BLOBCompressionMode;
  TLDBCompressedBLOBStream stream(container, false, false, descriptor);
  // A container that holds more than the value (plain bytes past its size, blocks past it)
  // would read as the value cut short, without a word.
  const bool raw = field.BLOBCompressionAlgorithm == kCompressionNone;
  // For an uncompressed field the stored bytes are the value, so their number is compared
  // directly; otherwise the stream tells the plain size its blocks add up to.
  const std::int64_t held = raw ? static_cast<std::int64_t>(value.Bytes.size()) : stream.GetSize();
  if (held != value.UncompressedSize) throw ELDBException(EngineError::InvalidBlobFieldSize, "Invalid blob field size");
  std::vector<std::uint8_t> plain(static_cast<std::size_t>(value.UncompressedSize));
  ReadStreamBuffer(plain.data(), static_cast<std::int32_t>(plain.size()), stream, EngineError::BlobValueUnreadable);
  return plain;
}

// Replaces a value already waiting for the same buffer and field. The reference in the buffer is
// left as it was; just the null flag changes, so until the record is written the waiting value is
// the one that counts.
void TLDBDiskBlobManager::TakeValue(std::uint8_t* recordBuffer, std::int32_t fieldNo,
                                    const std::vector<std::uint8_t>& plain) {
  waiting_[{recordBuffer, fieldNo}] = Compress(fieldNo, plain);
  SetFieldNull(plain.empty(), fieldNo, recordBuffer);
}

std::vector<std::uint8_t> TLDBDiskBlobManager::ReadValue(std::int32_t sessionID, const std::uint8_t* recordBuffer,
                                                         std::int32_t fieldNo) {
  // The waiting value must be looked for first: the buffer's reference may still name the value it
  // is to replace.
  if (const auto found = waiting_.find({recordBuffer, fieldNo}); found != waiting_.end())
    return DecompressBlobValue(fieldManager_.FieldDefs.GetFieldDef(fieldNo), found->second);
  const BlobReference reference = FieldReference(recordBuffer, fieldNo);
  if (!reference.IsStored()) return {};
  return DecompressBlobValue(fieldManager_.FieldDefs.GetFieldDef(fieldNo), LoadStoredBlob(sessionID, reference));
}

// Without force the call does nothing, so a value not yet written to the table is kept.
void TLDBDiskBlobManager::ReleaseValue(const std::uint8_t* recordBuffer, std::int32_t fieldNo, bool force) {
  if (force) waiting_.erase({recordBuffer, fieldNo});
}

// Settles each BLOB field of a record about to be written. storedRecord is the record's present
// stored form, or null for a new record. The waiting values stay in memory afterwards, until
// ForgetWaitingValues or a forced ReleaseValue drops them.
void TLDBDiskBlobManager::WriteRecordBlobs(std::int32_t sessionID, std::uint8_t* recordBuffer,
                                           const std::uint8_t* storedRecord) {
  for (const std::int32_t fieldNo : BlobFieldNos()) {
    const BlobReference old = storedRecord != nullptr ? FieldReference(storedRecord, fieldNo) : BlobReference{};
    BlobReference target;
    if (const auto found = waiting_.find({recordBuffer, fieldNo}); found != waiting_.end()) {
      // An empty waiting value is not stored: target stays unset, so the old value is deleted
      // below and the field becomes null.
      if (found->second.UncompressedSize > 0) target = StoreBlob(sessionID, found->second);
    } else {
      target = FieldReference(recordBuffer, fieldNo);
      // A value of another record is stored again, so that each record owns its own.
      if (target.IsStored() && target != old) target = StoreBlob(sessionID, LoadStoredBlob(sessionID, target));
    }
    // The old value goes after the new one is stored, so a failure while storing leaves it in
    // place, and the new value cannot be given the old one's reference. A field left unchanged has
    // target equal to old, say page 12, entry 3 in both, and its value is neither copied nor
    // deleted.
    if (old.IsStored() && old != target) DeleteStoredBlob(sessionID, old);
    SetFieldReference(recordBuffer, fieldNo, target);
  }
}

// Entries are keyed by the buffer's address, so they must be dropped before that memory serves
// another record, which would otherwise appear to hold these values.
void TLDBDiskBlobManager::ForgetWaitingValues(const std::uint8_t* recordBuffer) {
  std::erase_if(waiting_, [&](const auto& entry) { return entry.first.first == recordBuffer; });
}

void TLDBDiskBlobManager::DeleteRecordBlobs(std::int32_t sessionID, const std::uint8_t* storedRecord) {
  for (const std::int32_t fieldNo : BlobFieldNos())
    if (const BlobReference reference = FieldReference(storedRecord, fieldNo); reference.IsStored())
      DeleteStoredBlob(sessionID, reference);
}

// Finds the values by walking the records from the beginning, so it has to run while the records
// can still be read. The records themselves are not changed and keep references to values that are
// gone.
void TLDBDiskBlobManager::DeleteAllBlobs(std::int32_t sessionID) {
  if (!HasBlobFields()) return;
  std::vector<std::uint8_t> record(static_cast<std::size_t>(recordManager_.RecordBufferSize));
  GetRecordRequest request;
  request.Mode = grmNext;
  request.Bof = true;
  request.RecordBuffer = record.data();
  for (recordManager_.GetRecord(sessionID, request); request.Result == grDone;
       recordManager_.GetRecord(sessionID, request))
    DeleteRecordBlobs(sessionID, record.data());
  if (pageIndex_.RootPageNo() != -1) pageIndex_.EmptyIndex(sessionID);
}

// The values go first, since DeleteSmall still updates the index for each one; the index's own
// pages can be given up only after that.
void TLDBDiskBlobManager::DropAllBlobs(std::int32_t sessionID) {
  if (!HasBlobFields()) return;
  DeleteAllBlobs(sessionID);
  if (pageIndex_.RootPageNo() != -1) pageIndex_.DropIndex(sessionID);
}

BlobReference TLDBDiskBlobManager::StoreBlob(std::int32_t sessionID, const BlobValue& value) {
  const auto size = static_cast<std::int64_t>(value.Bytes.size());
  // The entry header and the page's entry count must fit with the value, and the comparison is
  // strict. If those two took 24 bytes and a page held 1000, a value of 975 bytes would go to a
  // shared page and one of 976 to pages of its own.
  if (size + TLDBSmallBlobPage::kEntryHeaderSize + TLDBSmallBlobPage::kCountSize < pageManager_.PageDataSize())
    return StoreSmall(sessionID, value);
  return StoreMultiPage(sessionID, value);
}

BlobValue TLDBDiskBlobManager::LoadStoredBlob(std::int32_t sessionID, const BlobReference& reference) {
  return reference.EntryID == BlobReference::kMultiPage ? LoadMultiPage(sessionID, reference)
                                                        : LoadSmall(sessionID, reference);
}

void TLDBDiskBlobManager::DeleteStoredBlob(std::int32_t sessionID, const BlobReference& reference) {
  if (reference.EntryID == BlobReference::kMultiPage)
    DeleteMultiPage(sessionID, reference);
  else
    DeleteSmall(sessionID, reference);
}

// Uses a page the index reports as having room, or adds one. A new page becomes known to the index
// through AddUsedBytes, with the header counted in, as it was in the search.
BlobReference TLDBDiskBlobManager::StoreSmall(std::int32_t sessionID, const BlobValue& value) {
  const auto need = static_cast<std::int32_t>(value.Bytes.size()) + TLDBSmallBlobPage::kEntryHeaderSize;
  const auto withSpace = pageIndex_.FindPageWithSpace(sessionID, need);
  TLDBPinnedPage page(pageManager_, withSpace ? pageManager_.GetPage(sessionID, *withSpace, kBlobPageType)
                                              : pageManager_.AddPage(sessionID, kBlobPageType));
  const std::uint16_t id = TLDBSmallBlobPage(*page).AddEntry(value);
  pageIndex_.AddUsedBytes(sessionID, need, page->PageNo);
  return BlobReference{page->PageNo, id};
}

BlobValue TLDBDiskBlobManager::LoadSmall(std::int32_t sessionID, const BlobReference& reference) {
  TLDBPinnedPage page(pageManager_, pageManager_.GetPage(sessionID, reference.PageNo, kBlobPageType));
  auto value = TLDBSmallBlobPage(*page).ReadEntry(reference.EntryID);
  if (!value) Unreadable();
  return std::move(*value);
}

void TLDBDiskBlobManager::DeleteSmall(std::int32_t sessionID, const BlobReference& reference) {
  std::int32_t freed = 0;
  // Noted inside the block and acted on after it, because the page must no longer be pinned when
  // it is removed.
  bool emptied = false;
  {
    TLDBPinnedPage page(pageManager_, pageManager_.GetPage(sessionID, reference.PageNo, kBlobPageType));
    TLDBSmallBlobPage view(*page);
    freed = view.DeleteEntry(reference.EntryID);
    emptied = view.GetEntryCount() == 0;
  }
  // The index is told of the freed bytes while the page still exists; only then is an emptied page
  // removed.
  pageIndex_.RemoveUsedBytes(sessionID, freed, reference.PageNo);
  if (emptied) pageManager_.RemovePage(sessionID, reference.PageNo);
}

// Writes the data pages, then the list of their numbers, and last the header. These pages are not
// reported to pageIndex_, so it has no cause to offer them for small values.
BlobReference TLDBDiskBlobManager::StoreMultiPage(std::int32_t sessionID, const BlobValue& value) {
  const std::int32_t dataSize = pageManager_.PageDataSize();
  const auto size = static_cast<std::int64_t>(value.Bytes.size());
  std::vector<std::int32_t> dataPages;
  std::int64_t written = 0;
  std::int32_t endOffset = 0;
  // Only the first page starts at kFirstDataOffset. If it had room for 900 bytes and the others
  // for 1000, a value of 2500 would be split into 900, 1000 and 600, and its list would start at
  // offset 600 of the third page.
  for (std::int32_t offset = kFirstDataOffset; dataPages.empty() || written < size; offset = 0) {
    TLDBPinnedPage page(pageManager_, pageManager_.AddPage(sessionID, kBlobPageType));
    const auto take = static_cast<std::int32_t>(std::min<std::int64_t>(size - written, dataSize - offset));
    std::memcpy(page->GetData() + offset, value.Bytes.data() + written, static_cast<std::size_t>(take));
    page->Dirty = true;
    written += take;
    endOffset = offset + take;
    dataPages.push_back(page->PageNo);
  }
  // The page list fills the tail of the last data page, then pages of its own.
  std::int32_t listPage = dataPages.back();
  std::int32_t listOffset = endOffset;
  // A page number is not split between pages: with fewer than four bytes left, the list starts on
  // a new page.
  if (listOffset + 4 > dataSize) {
    TLDBPinnedPage page(pageManager_, pageManager_.AddPage(sessionID, kBlobPageType));
    listPage = page->PageNo;
    listOffset = 0;
  }
  const std::int32_t listStart = listPage;
  const std::int32_t listStartOffset = listOffset;
  for (std::size_t next = 0; next < dataPages.size();) {
    TLDBPinnedPage page(pageManager_, pageManager_.GetPage(sessionID, listPage, kBlobPageType));
    for (; next < dataPages.size() && listOffset + 4 <= dataSize; ++next, listOffset += 4)
      StoreLE<std::int32_t>(page->GetData() + listOffset, dataPages[next]);
    if (next < dataPages.size()) {
      TLDBPinnedPage more(pageManager_, pageManager_.AddPage(sessionID, kBlobPageType));
      // List pages are chained by their next page number, which is how ReadPageList moves from one
      // to the next.
      page->SetNextPageNo(more->PageNo);
      listPage = more->PageNo;
      listOffset = 0;
    }
    page->Dirty = true;
  }
  // The header can be filled in only now, when the list's position and the number of data pages
  // are known. The first page's data was placed behind this space.
  TLDBPinnedPage first(pageManager_, pageManager_.GetPage(sessionID, dataPages.front(), kBlobPageType));
  std::uint8_t* at = first->GetData();
  StoreLE<std::uint16_t>(at, 0);
  StoreLE<std::int32_t>(at + 2, value.BlockCount);
  StoreLE<std::int64_t>(at + 6, size);
  StoreLE<std::int64_t>(at + 14, value.UncompressedSize);
  StoreLE<std::int32_t>(at + kLocatorOffset, listStart);
  StoreLE<std::uint16_t>(at + kLocatorOffset + 4, static_cast<std::uint16_t>(listStartOffset));
  StoreLE<std::int32_t>(at + kLocatorOffset + 6, static_cast<std::int32_t>(dataPages.size()));
  first->Dirty = true;
  return BlobReference{dataPages.front(), BlobReference::kMultiPage};
}

// Returns the data pages in value order. listPages, when given, receives the pages that hold the
// list, and header the block count and plain size; either may be null.
std::vector<std::int32_t> TLDBDiskBlobManager::ReadPageList(std::int32_t sessionID, std::int32_t firstPage,
                                                            std::vector<std::int32_t>* listPages,
                                                            std::int64_t& storedSize, BlobValue* header) {
  const std::int32_t dataSize = pageManager_.PageDataSize();
  std::int32_t listPage = 0;
  std::int32_t listOffset = 0;
  std::int32_t count = 0;
  {
    TLDBPinnedPage first(pageManager_, pageManager_.GetPage(sessionID, firstPage, kBlobPageType));
    const std::uint8_t* at = first->GetData();
    storedSize = LoadLE<std::int64_t>(at + 6);
    if (header != nullptr) {
      header->BlockCount = LoadLE<std::int32_t>(at + 2);
      header->UncompressedSize = LoadLE<std::int64_t>(at + 14);
    }
    listPage = LoadLE<std::int32_t>(at + kLocatorOffset);
    listOffset = LoadLE<std::uint16_t>(at + kLocatorOffset + 4);
    count = LoadLE<std::int32_t>(at + kLocatorOffset + 6);
  }
  // A damaged first page must not send the reader through pages that are not this value's.
  const std::int64_t firstPart = dataSize - kFirstDataOffset;
  // Repeats the split StoreMultiPage makes, rounding up. With room for 900 bytes in the first page
  // and 1000 in the others, 2500 bytes give 1 + (1600 + 999) / 1000 = 3 pages, and 1900 give
  // exactly 2.
  const std::int64_t expected = storedSize <= firstPart ? 1 : 1 + (storedSize - firstPart + dataSize - 1) / dataSize;
  if (storedSize < 0 || count != expected || listOffset > dataSize) Unreadable();
  std::vector<std::int32_t> dataPages;
  std::set<std::int32_t> seenListPages;
  while (static_cast<std::int32_t>(dataPages.size()) < count) {
    // The chain ending before all numbers are read, or coming back to a list page already visited,
    // means damage; without the second test a loop in the chain could go on adding wrong numbers.
    if (listPage == -1 || !seenListPages.insert(listPage).second) Unreadable();
    if (listPages != nullptr) listPages->push_back(listPage);
    TLDBPinnedPage page(pageManager_, pageManager_.GetPage(sessionID, listPage, kBlobPageType));
    // Stops at the same point as the writer, leaving a tail of fewer than four bytes unread.
    for (; static_cast<std::int32_t>(dataPages.size()) < count && listOffset + 4 <= dataSize; listOffset += 4)
      dataPages.push_back(LoadLE<std::int32_t>(page->GetData() + listOffset));
    listPage = page->NextPageNo();
    listOffset = 0;
  }
  // The list names the first page too, so a list belonging to another value shows itself here. The
  // count is at least 1 by now, so front() exists.
  if (dataPages.front() != firstPage) Unreadable();
  return dataPages;
}

BlobValue TLDBDiskBlobManager::LoadMultiPage(std::int32_t sessionID, const BlobReference& reference) {
  BlobValue value;
  std::int64_t size = 0;
  const std::vector<std::int32_t> dataPages = ReadPageList(sessionID, reference.PageNo, nullptr, size, &value);
  const std::int32_t dataSize = pageManager_.PageDataSize();
  // Sized after ReadPageList has matched the size with the page count, so the copies below fill
  // the buffer exactly.
  value.Bytes.resize(static_cast<std::size_t>(size));
  std::int64_t read = 0;
  std::int32_t offset = kFirstDataOffset;
  for (const std::int32_t pageNo : dataPages) {
    TLDBPinnedPage page(pageManager_, pageManager_.GetPage(sessionID, pageNo, kBlobPageType));
    const auto take = static_cast<std::int32_t>(std::min<std::int64_t>(size - read, dataSize - offset));
    std::memcpy(value.Bytes.data() + read, page->GetData() + offset, static_cast<std::size_t>(take));
    read += take;
    offset = 0;
  }
  return value;
}

void TLDBDiskBlobManager::DeleteMultiPage(std::int32_t sessionID, const BlobReference& reference) {
  std::vector<std::int32_t> listPages;
  std::int64_t size = 0;
  // All page numbers are collected before any page is removed, because the list lies in the pages
  // being removed.
  const std::vector<std::int32_t> dataPages = ReadPageList(sessionID, reference.PageNo, &listPages, size, nullptr);
  for (const std::int32_t pageNo : dataPages) pageManager_.RemovePage(sessionID, pageNo);
  // The list usually begins in the tail of the last data page, which then stands in both lists and
  // must be removed only once.
  for (const std::int32_t pageNo : listPages)
    if (std::find(dataPages.begin(), dataPages.end(), pageNo) == dataPages.end())
      pageManager_.RemovePage(sessionID, pageNo);
}

}  // namespace ldb
