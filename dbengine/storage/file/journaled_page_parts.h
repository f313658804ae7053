#pragma once
// The pages of a batch of which the journal holds the changed parts only, with the spans that
// write those parts: added in the order of their numbers, looked up by number. The table is
// kept from batch to batch, each page's spans with their room, so that a commit of a few pages
// allocates nothing for it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dbengine/storage/file/changed_byte_ranges.h"

namespace ldb {

class JournaledPageParts {
public:
  // The spans of a page numbered above every page added so far, to be filled by the caller.
  std::vector<ByteRange>& Add(std::int32_t pageNo) {
    if (count_ == pages_.size()) pages_.emplace_back();
    Page& page = pages_[count_++];
    page.PageNo = pageNo;
    return page.Spans;
  }
  // The spans of the page, or nothing when its parts are not journaled.
  const std::vector<ByteRange>* Find(std::int32_t pageNo) const {
    const auto end = pages_.begin() + static_cast<std::ptrdiff_t>(count_);
    const auto found =
        std::lower_bound(pages_.begin(), end, pageNo, [](const Page& page, std::int32_t no) { return page.PageNo < no; });
    return found != end && found->PageNo == pageNo ? &found->Spans : nullptr;
  }
  bool Contains(std::int32_t pageNo) const { return count_ > 0 && Find(pageNo) != nullptr; }
  // Ends the batch's table; what a large batch took goes back.
  void Clear() {
    count_ = 0;
    if (pages_.size() > kKeptPages) pages_ = std::vector<Page>();
  }

private:
  static constexpr std::size_t kKeptPages = 64;
  struct Page {
    std::int32_t PageNo = -1;
    std::vector<ByteRange> Spans;
  };
  std::vector<Page> pages_;
  std::size_t count_ = 0;  // the pages of this batch, the first of pages_
};

}  // namespace ldb
