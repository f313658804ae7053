/*
 * Keeps track of which pages are listed and finds their spans in the sequence of records. The
 * first kFirstPages numbers stay in a small sorted array; one more page moves them all to a
 * bitmap. Lookups read forward from the last page found.
 */
#include "dbengine/storage/file/journaled_page_parts.h"

#include "dbengine/storage/errors_memory/invariant.h"

namespace ldb {

void JournaledPageParts::MarkListed(std::int32_t pageNo) {
  LDB_INVARIANT(pageNo > lastListed_, "pages are listed in the order of their numbers");
  lastListed_ = pageNo;
  if (firstPageCount_ < kFirstPages) {
    firstPages_[firstPageCount_++] = pageNo;
    return;
  }
  const auto set = [&](std::int32_t listed) {
    // If the first page listed is 130, firstWord_ is 2, and page 200 is bit 8 of index 1.
    const auto index = static_cast<std::size_t>(listed / kPagesPerWord - firstWord_);
    if (index >= listed_.size()) listed_.resize(index + 1, 0);
    listed_[index] |= std::uint64_t{1} << (listed % kPagesPerWord);
  };
  if (listed_.empty()) {
    firstWord_ = firstPages_[0] / kPagesPerWord;
    // Contains looks only at the bits once there are any, so the first pages must be among them.
    for (const std::int32_t listed : firstPages_) set(listed);
  }
  set(pageNo);
}

void JournaledPageParts::ReadOnTo(std::int32_t pageNo) {
  if (pageNo < foundPageNo_) nextRecord_ = 0;
  Record record{};
  // The loop has no end of its own: Find calls this only for a page that Contains has confirmed.
  do {
    if (const std::uint8_t* held = records_.HeldAt(nextRecord_, sizeof record))
      std::memcpy(&record, held, sizeof record);
    else
      records_.Read(nextRecord_, &record, sizeof record);
    nextRecord_ += sizeof record;
    const std::size_t bytes = record.Spans * sizeof(PageSpan);
    if (record.PageNo == pageNo) {
      // found_ never shrinks here, so foundSpans_ tells how many of its entries count.
      if (found_.size() < record.Spans) found_.resize(record.Spans);
      if (const std::uint8_t* held = records_.HeldAt(nextRecord_, bytes))
        std::memcpy(found_.data(), held, bytes);
      else
        records_.Read(nextRecord_, found_.data(), bytes);
      foundSpans_ = record.Spans;
    }
    nextRecord_ += bytes;
  } while (record.PageNo != pageNo);
  foundPageNo_ = pageNo;
}

void JournaledPageParts::Clear() {
  firstPageCount_ = 0;
  listed_.clear();
  LetGoOfLargeRoom(listed_);
  firstWord_ = 0;
  lastListed_ = -1;
  records_.Clear();
  nextRecord_ = 0;
  foundPageNo_ = -1;
  foundSpans_ = 0;
  LetGoOfLargeRoom(found_);
}

}  // namespace ldb
