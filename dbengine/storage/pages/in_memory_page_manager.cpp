/*
 * Stores pages as byte vectors keyed by page number. Adding a page only assigns its number and
 * buffer; an image first appears when the page is written, so until then a read reports false.
 * Reads and writes copy whole pages between the page's buffer and its image. Removing a page drops
 * the image and makes its number free for the next page added.
 */
#include "dbengine/storage/pages/in_memory_page_manager.h"

#include <cstring>

namespace ldb {

TLDBInMemoryPageManager::TLDBInMemoryPageManager(std::uint16_t pageSize,
                                                 std::uint16_t pageHeaderSize,
                                                 std::int32_t cacheLimit)
    : TLDBPageManager(pageSize, pageHeaderSize) {
  if (cacheLimit > 0) SetPageCacheLimit(cacheLimit);
}

std::vector<std::uint8_t>* TLDBInMemoryPageManager::StoredPage(std::int32_t pageNo) {
  const auto found = images_.find(pageNo);
  return found == images_.end() ? nullptr : &found->second;
}

void TLDBInMemoryPageManager::InternalAddPage(TLDBPage& page) {
  // The buffer before the number, which memory running out would otherwise leave taken.
  page.AllocBuffer();
  // Freed numbers are handed out again first, lowest first, as a file reuses free pages.
  if (freeNumbers_.empty()) {
    page.PageNo = nextPageNo_++;
  } else {
    // The set is ordered: after pages 5 and 2 are freed, the next pages get 2, then 5, then
    // nextPageNo_.
    page.PageNo = *freeNumbers_.begin();
    freeNumbers_.erase(freeNumbers_.begin());
  }
  allocated_.insert(page.PageNo);
  ++pageCount_;
}

void TLDBInMemoryPageManager::InternalRemovePage(std::int32_t pageNo) {
  // A number not allocated changes nothing, so a second removal neither lowers pageCount_ again
  // nor frees the number twice.
  if (allocated_.erase(pageNo) == 0) return;
  images_.erase(pageNo);
  freeNumbers_.insert(pageNo);
  --pageCount_;
}

bool TLDBInMemoryPageManager::InternalReadPage(TLDBPage& page) {
  ++readCount_;
  const auto found = images_.find(page.PageNo);
  if (found == images_.end()) return false;
  if (page.Buffer() == nullptr) page.AllocBuffer();
  std::memcpy(page.Buffer(), found->second.data(), PageSize());
  return true;
}

void TLDBInMemoryPageManager::InternalWritePage(TLDBPage& page) {
  ++writeCount_;
  // The image is a copy: later changes to the page's buffer reach it only with the next write.
  images_[page.PageNo].assign(page.Buffer(), page.Buffer() + PageSize());
}

}  // namespace ldb
