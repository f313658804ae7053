#include "dbengine/storage/pages/sorted_page_list.h"

#include <algorithm>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/pages/page.h"

namespace ldb {

TLDBPage* TLDBSortedPageList::Find(std::int32_t pageNo) const {
  const auto found = entries_.find(pageNo);
  return found == entries_.end() ? nullptr : found->second.Page;
}

void TLDBSortedPageList::Add(TLDBPage* page) {
  const auto [found, added] = entries_.try_emplace(page->PageNo, Entry{page, byUse_.end()});
  if (!added)
    throw ELDBException::CreateFmt(EngineError::CannotReadIndexColumnMaxSizeOrDuplicatePage,
                                   "TSortedPageList.Add - duplicate key = %d", page->PageNo);
  found->second.Use = byUse_.insert(byUse_.end(), page);
}

void TLDBSortedPageList::Delete(std::int32_t pageNo) {
  if (entries_.empty())
    throw ELDBException(EngineError::FreePageListEmpty, "TSortedPageList.Delete - no elements in array!");
  const auto found = entries_.find(pageNo);
  if (found == entries_.end())
    throw ELDBException::CreateFmt(EngineError::FreePageNotListed,
                                   "TSortedPageList.Delete - element not found, key = %d, itemCount = %d", pageNo,
                                   Count());
  byUse_.erase(found->second.Use);
  entries_.erase(found);
}

void TLDBSortedPageList::Touch(const TLDBPage* page) {
  // Records read one after another mostly share their page: the most recently used page
  // stays where it is without a look-up.
  if (!byUse_.empty() && byUse_.back() == page) return;
  const auto found = entries_.find(page->PageNo);
  if (found == entries_.end() || found->second.Page != page)
    throw ELDBException(EngineError::PageNotFound, "Page not found");
  byUse_.splice(byUse_.end(), byUse_, found->second.Use);
}

TLDBPage* TLDBSortedPageList::FindOldest() const {
  return byUse_.empty() ? nullptr : byUse_.front();
}

void TLDBSortedPageList::Clear() {
  entries_.clear();
  byUse_.clear();
}

std::vector<TLDBPage*> TLDBSortedPageList::Pages() const {
  std::vector<TLDBPage*> pages(byUse_.begin(), byUse_.end());
  std::sort(pages.begin(), pages.end(),
            [](const TLDBPage* a, const TLDBPage* b) { return a->PageNo < b->PageNo; });
  return pages;
}

}  // namespace ldb
