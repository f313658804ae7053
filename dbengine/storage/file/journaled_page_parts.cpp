#include "dbengine/storage/file/journaled_page_parts.h"

#include <cstring>

#include "dbengine/storage/errors_memory/invariant.h"

namespace ldb {

void JournaledPageParts::Add(std::int32_t pageNo, std::span<const ByteRange> spans) {
  LDB_INVARIANT(pageNo > lastListed_, "pages are listed in the order of their numbers");
  // The record goes in one piece, which the sequence takes whole or not at all; the page
  // counts as listed only once it is kept.
  const Record record{pageNo, static_cast<std::uint32_t>(spans.size())};
  recordBytes_.resize(sizeof record + spans.size() * sizeof(PageSpan));
  std::memcpy(recordBytes_.data(), &record, sizeof record);
  std::uint8_t* at = recordBytes_.data() + sizeof record;
  for (const ByteRange& span : spans) {
    const PageSpan written{static_cast<std::uint16_t>(span.Start), static_cast<std::uint16_t>(span.Length)};
    std::memcpy(at, &written, sizeof written);
    at += sizeof written;
  }
  records_.Append(recordBytes_.data(), recordBytes_.size());
  const std::int64_t word = pageNo / kPagesPerWord;
  if (listed_.empty()) firstWord_ = word;
  if (word - firstWord_ >= static_cast<std::int64_t>(listed_.size()))
    listed_.resize(static_cast<std::size_t>(word - firstWord_ + 1), 0);
  listed_[static_cast<std::size_t>(word - firstWord_)] |= std::uint64_t{1} << (pageNo % kPagesPerWord);
  lastListed_ = pageNo;
}

std::optional<std::span<const PageSpan>> JournaledPageParts::Find(std::int32_t pageNo) {
  if (!Contains(pageNo)) return std::nullopt;
  if (pageNo != foundPageNo_) {
    // A page before the one found last is looked for from the first record on.
    if (pageNo < foundPageNo_) nextRecord_ = 0;
    Record record{};
    do {
      records_.Read(nextRecord_, &record, sizeof record);
      nextRecord_ += sizeof record;
      found_.resize(record.Spans);
      records_.Read(nextRecord_, found_.data(), record.Spans * sizeof(PageSpan));
      nextRecord_ += record.Spans * sizeof(PageSpan);
    } while (record.PageNo != pageNo);
    foundPageNo_ = pageNo;
  }
  return std::span<const PageSpan>(found_.data(), found_.size());
}

void JournaledPageParts::Clear() {
  listed_.clear();
  LetGoOfLargeRoom(listed_);
  firstWord_ = 0;
  lastListed_ = -1;
  records_.Clear();
  nextRecord_ = 0;
  foundPageNo_ = -1;
  found_.clear();
  LetGoOfLargeRoom(found_);
  LetGoOfLargeRoom(recordBytes_);
}

}  // namespace ldb
