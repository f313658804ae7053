/*
 * Keeps one byte string in a chain of pages of a single page type, with a header at the start of
 * the first page's data area giving the stored size, the uncompressed size and the compression.
 * Create or Open sets the start page, which every later operation begins from. A write first tries
 * to rewrite a lone page in place; otherwise it encodes the contents, lets SetSize fit the chain
 * to them, and copies them in page by page. Reads follow the same links. Pages are fetched and
 * changed in the view of the session passed in, and nothing here commits.
 */
#include "dbengine/storage/disk/internal_db_transacted_access_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/internal_file_contents.h"
#include "dbengine/storage/pages/page_manager.h"
#include "dbengine/storage/streams/compression_codecs.h"

namespace ldb {

TLDBInternalDBTransactedAccessFile::TLDBInternalDBTransactedAccessFile(TLDBPageManager& pageManager, PageType type)
    : pageManager_(pageManager), type_(type) {}

void TLDBInternalDBTransactedAccessFile::RequireOpen(const char* operation) const {
  if (!IsOpen())
    throw ELDBException::CreateFmt(EngineError::TransactedInternalFileClosed,
                                   "Cannot perform this operation (%s) on closed internal file", operation);
}

void TLDBInternalDBTransactedAccessFile::Create(std::int32_t sessionID) {
  // A second Create would overwrite the start page number, the only way to the existing chain.
  if (IsOpen())
    throw ELDBException::CreateFmt(EngineError::TransactedInternalFileAlreadyExists,
                                   "Cannot create Internal file. File already exists. StartPageNo=%d", startPage_);
  TLDBPinnedPage page(pageManager_, pageManager_.AddPage(sessionID, static_cast<std::uint8_t>(type_)));
  // The header is written at once because the in-place write reads the old one before it replaces
  // it.
  const auto header = InternalFileHeader{}.ToBytes();
  std::memcpy(page->GetData(), header.data(), header.size());
  page->Dirty = true;
  startPage_ = page->PageNo;
}

// Only the number is noted; no page is read until the first operation. With -1 the current start
// page stays, so Delete can be given -1 for a file that is already open.
void TLDBInternalDBTransactedAccessFile::Open(std::int32_t startPage) {
  if (startPage != -1) startPage_ = startPage;
}

// Returns page numbers in link order, at most `limit` of them. Each page is pinned only while its
// link is read, so callers fetch the pages again by number.
std::vector<std::int32_t> TLDBInternalDBTransactedAccessFile::Chain(std::int32_t sessionID, std::int32_t limit) {
  std::vector<std::int32_t> chain;
  for (std::int32_t pageNo = startPage_; pageNo != -1 && static_cast<std::int32_t>(chain.size()) < limit;) {
    // A damaged link back into the chain would loop for ever.
    if (std::find(chain.begin(), chain.end(), pageNo) != chain.end())
      throw ELDBException::CreateFmt(EngineError::InternalFilePageChainBroken,
                                     "Cannot Read internal file. The chain of pages returns to page %d", pageNo);
    chain.push_back(pageNo);
    TLDBPinnedPage page(pageManager_, pageManager_.GetPage(sessionID, pageNo, static_cast<std::uint8_t>(type_)));
    pageNo = page->NextPageNo();
  }
  return chain;
}

void TLDBInternalDBTransactedAccessFile::Delete(std::int32_t sessionID, std::int32_t startPage) {
  Open(startPage);
  RequireOpen("Delete");
  // The whole chain is collected before the first removal, since each page holds the link to the
  // one after it.
  for (const std::int32_t pageNo : Chain(sessionID, std::numeric_limits<std::int32_t>::max()))
    pageManager_.RemovePage(sessionID, pageNo);
  startPage_ = -1;
}

InternalFileHeader TLDBInternalDBTransactedAccessFile::GetSize(std::int32_t sessionID) {
  RequireOpen("GetSize");
  TLDBPinnedPage page(pageManager_, pageManager_.GetPage(sessionID, startPage_, static_cast<std::uint8_t>(type_)));
  return InternalFileHeader::FromBytes(page->GetData());
}

void TLDBInternalDBTransactedAccessFile::SetSize(std::int32_t sessionID, std::int32_t size, std::uint8_t algorithm,
                                                 std::int32_t uncompressedSize) {
  RequireOpen("SetSize");
  // `size` is the stored size, after any compression; the uncompressed size only goes into the
  // header.
  const std::int32_t needed = InternalFileHeader::PagesForSize(size, pageManager_.PageDataSize());
  std::vector<std::int32_t> chain = Chain(sessionID, std::numeric_limits<std::int32_t>::max());
  const auto pageType = static_cast<std::uint8_t>(type_);
  if (static_cast<std::int32_t>(chain.size()) > needed) {
    {
      // The new last page is cut off from the tail before the tail is removed. With chain 5, 9, 12
      // and two pages needed, page 9 gets the link -1 and page 12 goes. The inner scope drops the
      // pin before the removals.
      TLDBPinnedPage last(pageManager_, pageManager_.GetPage(sessionID, chain[needed - 1], pageType));
      last->SetNextPageNo(-1);
      last->Dirty = true;
    }
    for (std::size_t i = static_cast<std::size_t>(needed); i < chain.size(); ++i)
      pageManager_.RemovePage(sessionID, chain[i]);
  }
  // Each new page is linked from the current end and then becomes the end itself: growing chain 5
  // to three pages links 5 to the first added page, and that one to the second.
  for (auto count = static_cast<std::int32_t>(chain.size()); count < needed; ++count) {
    TLDBPinnedPage added(pageManager_, pageManager_.AddPage(sessionID, pageType));
    TLDBPinnedPage last(pageManager_, pageManager_.GetPage(sessionID, chain.back(), pageType));
    last->SetNextPageNo(added->PageNo);
    last->Dirty = true;
    chain.push_back(added->PageNo);
  }
  TLDBPinnedPage first(pageManager_, pageManager_.GetPage(sessionID, startPage_, pageType));
  InternalFileHeader header;
  header.Size = size;
  header.UncompressedSize = uncompressedSize;
  header.Compression = algorithm;
  const auto bytes = header.ToBytes();
  std::memcpy(first->GetData(), bytes.data(), bytes.size());
  first->Dirty = true;
}

std::vector<std::uint8_t> TLDBInternalDBTransactedAccessFile::ReadFile(std::int32_t sessionID, std::int32_t count) {
  RequireOpen("ReadFile");
  std::vector<std::uint8_t> area;
  std::int32_t nextPage = startPage_;
  std::vector<std::int32_t> visited;
  // The callback ignores the index it is given and hands out pages strictly in link order, so it
  // relies on being asked in sequence. At the chain's end, or at a link back to a visited page, it
  // returns an empty span instead of throwing as Chain does.
  return ReadInternalFile(
      [&](std::int32_t) -> std::span<const std::uint8_t> {
        if (nextPage == -1 || std::find(visited.begin(), visited.end(), nextPage) != visited.end()) return {};
        visited.push_back(nextPage);
        TLDBPinnedPage page(pageManager_,
                            pageManager_.GetPage(sessionID, nextPage, static_cast<std::uint8_t>(type_)));
        // The data is copied because the pin ends with the call; the returned span stays valid
        // until the next call refills `area`.
        area.assign(page->GetData(), page->GetData() + page->GetDataSize());
        nextPage = page->NextPageNo();
        return area;
      },
      count);
}

std::vector<std::uint8_t> TLDBInternalDBTransactedAccessFile::ReadWholeFile(std::int32_t sessionID) {
  std::vector<std::uint8_t> contents;
  ReadWholeFile(sessionID, contents);
  return contents;
}

void TLDBInternalDBTransactedAccessFile::ReadWholeFile(std::int32_t sessionID, std::vector<std::uint8_t>& contents) {
  RequireOpen("ReadWholeFile");
  // The first page stays held while the file is read: its size and its data come from one image.
  TLDBPinnedPage first(pageManager_, pageManager_.GetPage(sessionID, startPage_, static_cast<std::uint8_t>(type_)));
  const InternalFileHeader header = InternalFileHeader::FromBytes(first->GetData());
  // Uncompressed contents inside the first page, as a table's counters read at every insert
  // into a shared file, are taken from it as they lie.
  if (header.Compression == kCompressionNone && header.UncompressedSize >= 0 &&
      InternalFileHeader::kSize + header.UncompressedSize <= first->GetDataSize()) {
    const std::uint8_t* stored = first->GetData() + InternalFileHeader::kSize;
    // Assigning into the caller's vector reuses its capacity when repeated reads pass the same
    // one.
    contents.assign(stored, stored + header.UncompressedSize);
    return;
  }
  contents = ReadFile(sessionID, header.UncompressedSize);
}

// Returns false with nothing changed when the contents do not fit one page or the chain has more
// pages; WriteFile then takes the general path, which also shortens a chain.
bool TLDBInternalDBTransactedAccessFile::WriteIntoSinglePage(std::int32_t sessionID,
                                                             std::span<const std::uint8_t> contents) {
  const std::int32_t dataSize = pageManager_.PageDataSize();
  const auto newEnd = static_cast<std::int32_t>(InternalFileHeader::kSize + contents.size());
  if (newEnd > dataSize) return false;
  TLDBPinnedPage page(pageManager_, pageManager_.GetPage(sessionID, startPage_, static_cast<std::uint8_t>(type_)));
  if (page->NextPageNo() != -1) return false;
  std::uint8_t* data = page->GetData();
  // Every write of the chain leaves the data area zero past what it stores (as added pages
  // are): only the bytes the old contents held past the new ones are cleared again.
  const InternalFileHeader old = InternalFileHeader::FromBytes(data);
  // Going from 50 bytes of contents to 20 clears 30 bytes; going from 20 to 50 clears none, as the
  // clamp raises the old end to the new one. The upper bound keeps an oversized stored size from
  // clearing past the data area, and the 64-bit sum cannot overflow.
  const std::int64_t oldEnd = std::clamp<std::int64_t>(std::int64_t{InternalFileHeader::kSize} + old.Size, newEnd, dataSize);
  InternalFileHeader header;
  header.Size = static_cast<std::int32_t>(contents.size());
  header.UncompressedSize = header.Size;
  const auto bytes = header.ToBytes();
  std::memcpy(data, bytes.data(), bytes.size());
  if (!contents.empty()) std::memcpy(data + InternalFileHeader::kSize, contents.data(), contents.size());
  std::memset(data + newEnd, 0, static_cast<std::size_t>(oldEnd - newEnd));
  // The range runs to the old end, not the new one, so the cleared bytes count as changed too.
  page->MarkChanged(static_cast<std::int32_t>(data - page->Buffer()), static_cast<std::int32_t>(oldEnd));
  return true;
}

void TLDBInternalDBTransactedAccessFile::WriteFile(std::int32_t sessionID, std::span<const std::uint8_t> contents,
                                                   std::uint8_t mode, std::uint8_t algorithm) {
  RequireOpen("WriteFile");
  // Empty contents take the short way whatever the algorithm, as there is nothing to compress.
  if ((algorithm == kCompressionNone || contents.empty()) && WriteIntoSinglePage(sessionID, contents)) return;
  const StoredInternalFile stored = EncodeInternalFile(contents, algorithm, mode);
  // This must come before the copying, which finds its pages through the links set here.
  SetSize(sessionID, stored.Header.Size, stored.Header.Compression, stored.Header.UncompressedSize);
  const auto areas = LayOutInternalFile(stored, pageManager_.PageDataSize());
  std::int32_t pageNo = startPage_;
  for (const auto& area : areas) {
    TLDBPinnedPage page(pageManager_, pageManager_.GetPage(sessionID, pageNo, static_cast<std::uint8_t>(type_)));
    // The copy starts at the beginning of the data area, so on the first page it also covers the
    // header SetSize wrote.
    std::memcpy(page->GetData(), area.data(), area.size());
    page->Dirty = true;
    pageNo = page->NextPageNo();
  }
}

}  // namespace ldb
