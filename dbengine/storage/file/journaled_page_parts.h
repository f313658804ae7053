#pragma once
// The pages of a batch of which the journal holds the changed parts only, with the spans that
// write those parts: added in the order of their numbers, looked up by number, mostly in that
// order again as the batch writes them. Which pages are listed is, past a few dozen, a bit for
// each page number from the first listed to the last; each page's spans, a span inside a page of at most 65,535
// bytes taking four bytes, lie in a sequence that goes to a temporary file past a few blocks
// (TLDBSpillingByteSequence), so that a batch of many pages holds an eighth of a byte for each
// page of the file it spans, not a dozen bytes for each page it changes. What they hold is
// counted as the engine's memory and keeps its room from batch to batch as a batch's lists do
// (kept_room.h).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
  void Add(std::int32_t pageNo, std::span<const ByteRange> spans) {
    const Record record{pageNo, static_cast<std::uint32_t>(spans.size())};
    std::uint8_t* at = records_.Extend(sizeof record + spans.size() * sizeof(PageSpan));
    std::memcpy(at, &record, sizeof record);
    at += sizeof record;
    for (const ByteRange& span : spans) {
      const PageSpan written{static_cast<std::uint16_t>(span.Start), static_cast<std::uint16_t>(span.Length)};
      std::memcpy(at, &written, sizeof written);
      at += sizeof written;
    }
    MarkListed(pageNo);
  }
  // The spans of the page, valid until the next Find, or nothing when its parts are not
  // journaled. Pages looked up in the order they were listed are read on from the last one.
  std::optional<std::span<const PageSpan>> Find(std::int32_t pageNo) {
    if (!Contains(pageNo)) return std::nullopt;
    if (pageNo != foundPageNo_) ReadOnTo(pageNo);
    return std::span<const PageSpan>(found_.data(), foundSpans_);
  }
  bool Contains(std::int32_t pageNo) const {
    if (listed_.empty()) return std::binary_search(firstPages_.begin(), firstPages_.begin() + firstPageCount_, pageNo);
    const std::int64_t word = pageNo / kPagesPerWord - firstWord_;
    return pageNo >= 0 && word >= 0 && word < static_cast<std::int64_t>(listed_.size()) &&
           (listed_[static_cast<std::size_t>(word)] >> (pageNo % kPagesPerWord) & 1) != 0;
  }
  // Ends the batch's table; what a large batch took goes back.
  void Clear();

private:
  static constexpr std::int32_t kPagesPerWord = 64;
  void MarkListed(std::int32_t pageNo);
  // Reads the records on from the last page found, or from the first for a page before it,
  // until the page's, into found_.
  void ReadOnTo(std::int32_t pageNo);
  // A page's record in the sequence, followed by its spans.
  struct Record {
    std::int32_t PageNo;
    std::uint32_t Spans;
  };

  // The first pages listed, in order; past them, a bit for each page from page firstWord_ * 64
  // on, the first pages' among them: a commit of a few pages spread over a file sets no bits.
  static constexpr std::size_t kFirstPages = 32;
  std::array<std::int32_t, kFirstPages> firstPages_{};
  std::size_t firstPageCount_ = 0;
  BatchList<std::uint64_t> listed_;
  std::int64_t firstWord_ = 0;
  std::int32_t lastListed_ = -1;
  TLDBSpillingByteSequence records_;
  // Where Find reads on: the record after the page it found last, and that page's spans.
  std::uint64_t nextRecord_ = 0;
  std::int32_t foundPageNo_ = -1;
  BatchList<PageSpan> found_;
  std::size_t foundSpans_ = 0;
};

}  // namespace ldb
