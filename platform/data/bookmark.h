#pragma once
// A bookmark: the identity of a record, as the concrete dataset spells it
// (a row number of an in-memory rowset, an engine record id). Bookmarks are
// plain values; an empty one marks no record.

#include <cstdint>
#include <vector>

namespace data {

class TBookmark {
 public:
  TBookmark() = default;
  explicit TBookmark(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // The bookmark of a dataset that numbers its records.
  static TBookmark FromNumber(std::uint64_t number);
  // The number FromNumber stored; 0 for a bookmark of another form.
  std::uint64_t Number() const;

  bool IsEmpty() const { return bytes_.empty(); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  void Clear() { bytes_.clear(); }
  bool operator==(const TBookmark&) const = default;

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace data
