#pragma once
// The pages of a batch of which the journal holds the changed parts only, with the spans that
// write those parts: added in the order of their numbers, looked up by number. The pages and
// their spans lie in two lists, a page naming where its spans begin, so that a batch of many
// pages takes two lists, not a list for each page, and a span, inside a page of at most 65,535
// bytes, takes four bytes; both are counted as the engine's memory and keep their room from
// batch to batch as a batch's lists do (kept_room.h).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "dbengine/storage/errors_memory/kept_room.h"
#include "dbengine/storage/file/changed_byte_ranges.h"

namespace ldb {

// A span of bytes within a page.
struct PageSpan {
  std::uint16_t Start;
  std::uint16_t Length;
};

class JournaledPageParts {
public:
  // Room for `pages` pages of a span or so each, taken at once for a batch's pages rather than
  // doubled as they come.
  void Reserve(std::size_t pages) {
    pages_.reserve(pages);
    spans_.reserve(pages);
  }
  // Lists a page numbered above every page listed so far, with the spans that write its parts.
  void Add(std::int32_t pageNo, std::span<const ByteRange> spans) {
    pages_.push_back({pageNo, static_cast<std::uint32_t>(spans_.size())});
    for (const ByteRange& span : spans)
      spans_.push_back({static_cast<std::uint16_t>(span.Start), static_cast<std::uint16_t>(span.Length)});
  }
  // The spans of the page, or nothing when its parts are not journaled.
  std::optional<std::span<const PageSpan>> Find(std::int32_t pageNo) const {
    const auto found = std::lower_bound(pages_.begin(), pages_.end(), pageNo,
                                        [](const Page& page, std::int32_t no) { return page.PageNo < no; });
    if (found == pages_.end() || found->PageNo != pageNo) return std::nullopt;
    const std::size_t end = found + 1 == pages_.end() ? spans_.size() : found[1].FirstSpan;
    return std::span<const PageSpan>(spans_.data() + found->FirstSpan, end - found->FirstSpan);
  }
  bool Contains(std::int32_t pageNo) const { return !pages_.empty() && Find(pageNo).has_value(); }
  // Ends the batch's table; what a large batch took goes back.
  void Clear() {
    pages_.clear();
    spans_.clear();
    LetGoOfLargeRoom(pages_);
    LetGoOfLargeRoom(spans_);
  }

private:
  struct Page {
    std::int32_t PageNo;
    std::uint32_t FirstSpan;  // where its spans begin in spans_; they end where the next page's begin
  };
  BatchList<Page> pages_;
  BatchList<PageSpan> spans_;
};

}  // namespace ldb
