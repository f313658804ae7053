/*
 * Keeps each page either in a memory store or in a temporary file, and the page number alone
 * decides which, so a page stays where it was added. Adding assigns the number and sets its
 * allocation bit; reading and writing check that bit before they go to the store or the file. The
 * file is created when first needed.
 */
#include "dbengine/storage/temporary/temporary_page_manager.h"

#include <algorithm>
#include <cstring>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/pages/page.h"
#include "dbengine/storage/streams/checked_stream_io.h"
#include "dbengine/storage/streams/file_stream.h"

namespace ldb {

TLDBTemporaryPageManager::TLDBTemporaryPageManager(bool memoryOnly)
    : TLDBPageManager(kPageSize, 0), memoryOnly_(memoryOnly) {
  const std::int64_t pages = EngineMemoryManager.WorkingMemoryBudget() / kPageSize;
  // A budget of 1 MiB gives 256 pages, and one smaller than a page still gives 1.
  inMemoryPageLimit_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(pages, 1, INT32_MAX));
  // Pages of the file stay cached only as far as the working memory goes; a search holds no
  // more pages than a few levels of the tree.
  constexpr std::int32_t kFewestCachedPages = 16;
  // The cache limit is only ever lowered here: 4 pages of working memory cap it at 16, 1000 pages
  // cap it at 1000.
  if (!memoryOnly_) SetPageCacheLimit(std::min(PageCacheLimit(), std::max(inMemoryPageLimit_, kFewestCachedPages)));
}

TLDBTemporaryPageManager::~TLDBTemporaryPageManager() = default;

bool TLDBTemporaryPageManager::IsAllocated(std::int32_t pageNo) const {
  return pageNo >= 0 && pageNo < allocationBits_.BitCount() && allocationBits_.GetBit(pageNo);
}

std::string TLDBTemporaryPageManager::PageFileName() const {
  return pageFile_ ? pageFile_->FileName() : std::string();
}

TLDBFileStream& TLDBTemporaryPageManager::PageFile() {
  if (!pageFile_)
    pageFile_ = std::make_unique<TLDBFileStream>(TLDBFileStream::kNewTemporaryFile);
  return *pageFile_;
}

// The bit array grows before the bit is set, so the number is in range. A reused number leaves
// pageNumbers_ alone.
void TLDBTemporaryPageManager::MarkAllocated(std::int32_t pageNo) {
  if (pageNo >= pageNumbers_) pageNumbers_ = pageNo + 1;
  if (allocationBits_.BitCount() < pageNumbers_) allocationBits_.SetSize(pageNumbers_);
  allocationBits_.SetBit(pageNo, true);
  ++pageCount_;
}

void TLDBTemporaryPageManager::InternalAddPage(TLDBPage& page) {
  // pageNumbers_ does not go down when pages are removed, so once it reaches the limit every later
  // page goes to the file.
  if (!memoryOnly_ && pageNumbers_ >= inMemoryPageLimit_) {
    // What can fail comes before the number is marked taken.
    if (page.Buffer() == nullptr) page.AllocBuffer();
    TLDBFileStream& file = PageFile();
    const std::int32_t pageNo = pageNumbers_;
    const std::int64_t needed = (std::int64_t{pageNo} + 1) * kPageSize;
    // Growing by half as much again avoids a resize per page: page 100 needs 413696 bytes, and a
    // shorter file is set to 620544.
    if (file.GetSize() < needed) file.SetSize(needed + needed / 2);
    MarkAllocated(pageNo);
    page.PageNo = pageNo;
    return;
  }
  memoryPages_.InternalAddPage(page);
  MarkAllocated(page.PageNo);
}

void TLDBTemporaryPageManager::InternalRemovePage(std::int32_t pageNo) {
  if (!IsAllocated(pageNo)) return;
  allocationBits_.SetBit(pageNo, false);
  --pageCount_;
  // A file page only loses its bit; its place in the file stays unused.
  if (InMemory(pageNo)) memoryPages_.InternalRemovePage(pageNo);
}

bool TLDBTemporaryPageManager::InternalReadPage(TLDBPage& page) {
  if (!IsAllocated(page.PageNo))
    throw ELDBException(EngineError::TemporaryPageToReadNotAllocated, "Not released page is allocated");
  if (InMemory(page.PageNo)) return memoryPages_.InternalReadPage(page);
  if (!pageFile_) throw ELDBException(EngineError::TemporaryPagePointerInvalid, "Invalid pointer");
  // A buffer the page does not own is replaced first, since reading into it would overwrite memory
  // belonging to something else.
  if (page.Buffer() == nullptr || !page.OwnsBuffer()) page.AllocBuffer();
  SetStreamPositionChecked(*pageFile_, EngineError::CannotSeekTemporaryDataToRead,
                           std::int64_t{page.PageNo} * kPageSize);
  ReadStreamBuffer(page.Buffer(), kPageSize, *pageFile_, EngineError::CannotReadTemporaryData);
  return true;
}

void TLDBTemporaryPageManager::InternalWritePage(TLDBPage& page) {
  if (!IsAllocated(page.PageNo))
    throw ELDBException(EngineError::TemporaryPageToWriteNotAllocated, "Not released page is allocated");
  if (InMemory(page.PageNo)) {
    memoryPages_.InternalWritePage(page);
    return;
  }
  TLDBFileStream& file = PageFile();
  SetStreamPositionChecked(file, EngineError::CannotSeekTemporaryDataToWrite, std::int64_t{page.PageNo} * kPageSize);
  WriteTemporaryFileBuffer(page.Buffer(), kPageSize, file);
}

}  // namespace ldb
