#pragma once
// The pages of a batch of which the journal holds the changed parts only, with the spans that
// write those parts: added in the order of their numbers, looked up by number, mostly in that
// order again as the batch writes them. Which pages are listed is a bit for each page number
// from the first listed to the last; each page's spans, a span inside a page of at most 65,535
// bytes taking four bytes, lie in a sequence that goes to a temporary file past a few blocks
// (TLDBSpillingByteSequence), so that a batch of many pages holds an eighth of a byte for each
// page of the file it spans, not a dozen bytes for each page it changes. What they hold is
// counted as the engine's memory and keeps its room from batch to batch as a batch's lists do
// (kept_room.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "dbengine/storage/errors_memory/kept_room.h"
#include "dbengine/storage/file/changed_byte_ranges.h"
#include "dbengine/storage/streams/spilling_byte_sequence.h"

namespace ldb {

// A span of bytes within a page.
struct PageSpan {
  std::uint16_t Start;
  std::uint16_t Length;
};

class JournaledPageParts {
public:
  // Lists a page numbered above every page listed so far, with the spans that write its parts;
  // 10104 or 10125 when the temporary folder cannot take what goes to it (nothing is listed).
  void Add(std::int32_t pageNo, std::span<const ByteRange> spans);
  // The spans of the page, valid until the next Find, or nothing when its parts are not
  // journaled. Pages looked up in the order they were listed are read on from the last one.
  std::optional<std::span<const PageSpan>> Find(std::int32_t pageNo);
  bool Contains(std::int32_t pageNo) const {
    const std::int64_t word = pageNo / kPagesPerWord - firstWord_;
    return pageNo >= 0 && word >= 0 && word < static_cast<std::int64_t>(listed_.size()) &&
           (listed_[static_cast<std::size_t>(word)] >> (pageNo % kPagesPerWord) & 1) != 0;
  }
  // Ends the batch's table; what a large batch took goes back.
  void Clear();

private:
  static constexpr std::int32_t kPagesPerWord = 64;
  // A page's record in the sequence, followed by its spans.
  struct Record {
    std::int32_t PageNo;
    std::uint32_t Spans;
  };

  BatchList<std::uint64_t> listed_;  // a bit for each page from page firstWord_ * 64 on
  std::int64_t firstWord_ = 0;
  std::int32_t lastListed_ = -1;
  TLDBSpillingByteSequence records_;
  BatchBytes recordBytes_;  // the record being added
  // Where Find reads on: the record after the page it found last, and that page's spans.
  std::uint64_t nextRecord_ = 0;
  std::int32_t foundPageNo_ = -1;
  BatchList<PageSpan> found_;
};

}  // namespace ldb
