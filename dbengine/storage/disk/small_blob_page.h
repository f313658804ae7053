#pragma once
// TLDBSmallBlobPage: the entries of one pinned shared BLOB page. The data area holds the
// number of entries, then the entries one after the other, each a 22-byte header (entry id,
// block count, stored size, plain size) followed by its stored bytes.

#include <cstdint>
#include <optional>

namespace ldb {

class TLDBPage;
struct BlobValue;

class TLDBSmallBlobPage {
public:
  static constexpr std::int32_t kEntryHeaderSize = 22;
  static constexpr std::int32_t kCountSize = 2;

  explicit TLDBSmallBlobPage(TLDBPage& page) : page_(page) {}

  std::int32_t GetEntryCount() const;
  // The id for a new entry: from the entry count upwards, the first one not in use (20172
  // when none is left).
  std::uint16_t NewEntryID() const;
  // 20173 when the entry does not fit; returns the entry id.
  std::uint16_t AddEntry(const BlobValue& value);
  // 20171 when the id is not on the page; returns the bytes the entry took.
  std::int32_t DeleteEntry(std::uint16_t entryID);
  // The value of the entry; none when the id is not on the page.
  std::optional<BlobValue> ReadEntry(std::uint16_t entryID) const;

private:
  // The data offset of the entry with the id, or of the end of the entries for -1; 20171 for
  // entries that run past the page.
  std::int32_t Find(std::int32_t entryID) const;
  std::int32_t EntrySize(std::int32_t offset) const;

  TLDBPage& page_;
};

}  // namespace ldb
