/*
 * Stores a record number as eight bytes, lowest first whatever the machine's byte order, and reads
 * it back.
 */
#include "platform/data/bookmark.h"

namespace data {

TBookmark TBookmark::FromNumber(std::uint64_t number) {
  std::vector<std::uint8_t> bytes(8);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The cast keeps the low eight bits: 258 becomes 2, 1 and six zeros.
    bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
  }
  return TBookmark(std::move(bytes));
}

std::uint64_t TBookmark::Number() const {
  if (bytes_.size() != 8) return 0;
  std::uint64_t number = 0;
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    number |= static_cast<std::uint64_t>(bytes_[i]) << (8 * i);
  }
  return number;
}

}  // namespace data
