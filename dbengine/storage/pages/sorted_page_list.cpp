#include "dbengine/storage/pages/sorted_page_list.h"

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/pages/page.h"

namespace ldb {

TLDBPage* TLDBSortedPageList::Find(std::int32_t pageNo) const {
  const auto found = entries_.find(pageNo);
  return found == entries_.end() ? nullptr : found->second.Page;
}

void TLDBSortedPageList::Add(TLDBPage* page) {
  const std::uint64_t stamp = ++clock_;
  if (!entries_.emplace(page->PageNo, Entry{page, stamp}).second)
    throw ELDBException::CreateFmt(20168, "TSortedPageList.Add - duplicate key = %d",
                                   page->PageNo);
  byAge_.emplace(stamp, page->PageNo);
}

void TLDBSortedPageList::Delete(std::int32_t pageNo) {
  if (entries_.empty())
    throw ELDBException(20165, "TSortedPageList.Delete - no elements in array!");
  const auto found = entries_.find(pageNo);
  if (found == entries_.end())
    throw ELDBException::CreateFmt(
        20166, "TSortedPageList.Delete - element not found, key = %d, itemCount = %d", pageNo,
        Count());
  byAge_.erase({found->second.Stamp, pageNo});
  entries_.erase(found);
}

void TLDBSortedPageList::Touch(const TLDBPage* page) {
  const auto found = entries_.find(page->PageNo);
  if (found == entries_.end() || found->second.Page != page)
    throw ELDBException(20167, "Page not found");
  byAge_.erase({found->second.Stamp, page->PageNo});
  found->second.Stamp = ++clock_;
  byAge_.emplace(found->second.Stamp, page->PageNo);
}

TLDBPage* TLDBSortedPageList::FindOldest() const {
  if (byAge_.empty()) return nullptr;
  return entries_.at(byAge_.begin()->second).Page;
}

void TLDBSortedPageList::Clear() {
  entries_.clear();
  byAge_.clear();
}

std::vector<TLDBPage*> TLDBSortedPageList::Pages() const {
  std::vector<TLDBPage*> pages;
  pages.reserve(entries_.size());
  for (const auto& [pageNo, entry] : entries_) pages.push_back(entry.Page);
  return pages;
}

}  // namespace ldb
