#pragma once
// TLDBKeyPath: the position of one entry of a B-tree, as the page and entry followed on each
// level from the root (item 0) down to the leaf.

#include <array>
#include <cstdint>

namespace ldb {

struct KeyPathItem {
  std::int32_t PageNo = -1;
  std::int32_t EntryNo = 0;     // the entry in the page; on a node, the child followed
  std::int32_t EntryCount = 0;  // the page's entry count when the item was recorded
};

class TLDBKeyPath {
public:
  static constexpr std::int32_t kMaxLevels = 32;

  std::array<KeyPathItem, kMaxLevels> Items{};
  std::int32_t Count = 0;  // items in use: the depth of the position
  std::int32_t Level = 0;  // the item the next push writes

  void Clear() { Count = Level = 0; }
  void Assign(const TLDBKeyPath& other);
  // Writes item Level and moves one level down; a path deeper than kMaxLevels raises
  // std::out_of_range.
  void Push(std::int32_t pageNo, std::int32_t entryNo, std::int32_t entryCount);
  void Pop() { --Level, --Count; }
  void LevelUp() { --Level; }
  void LevelDown() { ++Level; }
  std::int32_t CurrentPageNo() const { return Items.at(static_cast<std::size_t>(Level)).PageNo; }

  // -1, 0 or 1 by position in the tree: the first level whose entries differ decides.
  // Paths of different depth raise 20051, paths through different pages 20052.
  static std::int32_t Compare(const TLDBKeyPath& a, const TLDBKeyPath& b);
  // How far through the tree the entry lies, in [0, 1).
  double GetFraction() const;
  // A number that orders entries like their paths, given the index's keys per page: the
  // entry numbers + 1 as digits in base keysPerPage + 1, the root's the most significant.
  std::int64_t ToPositionNumber(std::int32_t keysPerPage) const;
  // The path of such a number; only the entry numbers are known (pages -1, counts 0).
  void FromPositionNumber(std::int64_t number, std::int32_t keysPerPage);
};

}  // namespace ldb
