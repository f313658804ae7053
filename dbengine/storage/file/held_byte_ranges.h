#pragma once
// The byte ranges one holder has locked, none overlapping another, in the order of their first
// byte. Every lock and release of a shared file looks here, a writer's commit a dozen times,
// among the few ranges a holder has at once (its sessions' slots, their table and record locks,
// the database's own lock bytes): they lie side by side in one array, found by halving, where a
// tree would allocate and rebalance for each.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace ldb {

class TLDBHeldByteRanges {
public:
  struct Range {
    std::int64_t First;
    std::int32_t Count;
    std::int64_t End() const { return First + Count; }
  };

  bool Overlaps(std::int64_t position, std::int32_t count) const {
    const auto after = FirstFrom(position + count);
    return after != ranges_.begin() && std::prev(after)->End() > position;
  }
  // Whether `counts` (first byte, length) takes a held range that overlaps the range.
  template <class Counts>
  bool AnyOverlapping(std::int64_t position, std::int32_t count, Counts&& counts) const {
    auto range = FirstFrom(position);
    if (range != ranges_.begin() && std::prev(range)->End() > position) --range;
    for (; range != ranges_.end() && range->First < position + count; ++range)
      if (counts(range->First, range->Count)) return true;
    return false;
  }
  // A range that overlaps none held.
  void Add(std::int64_t position, std::int32_t count) { ranges_.insert(FirstFrom(position), {position, count}); }
  // Adds the range where it overlaps none held and `take` then succeeds: true when added. One
  // search finds both whether it may be taken and where it goes.
  template <class Take>
  bool AddIfTaken(std::int64_t position, std::int32_t count, Take&& take) {
    const auto next = FirstFrom(position);
    if (next != ranges_.end() && next->First < position + count) return false;
    if (next != ranges_.begin() && std::prev(next)->End() > position) return false;
    if (!take()) return false;
    ranges_.insert(next, {position, count});
    return true;
  }
  // A range held exactly so, as one range.
  void Remove(std::int64_t position) { ranges_.erase(FirstFrom(position)); }
  // Removes the range where it is held exactly so, as one range, and `release` then succeeds:
  // true when removed, found with one search.
  template <class Release>
  bool RemoveIfReleased(std::int64_t position, std::int32_t count, Release&& release) {
    const auto range = FirstFrom(position);
    if (range == ranges_.end() || range->First != position || range->Count != count || !release()) return false;
    ranges_.erase(range);
    return true;
  }
  // Whether `first` and `second` (after it) are held exactly so, with nothing held between them.
  bool NextToEachOther(Range first, Range second) const {
    const auto range = FirstFrom(first.First);
    return range != ranges_.end() && std::next(range) != ranges_.end() && range->First == first.First &&
           range->Count == first.Count && std::next(range)->First == second.First &&
           std::next(range)->Count == second.Count;
  }
  void Clear() { ranges_.clear(); }

private:
  std::vector<Range>::const_iterator FirstFrom(std::int64_t position) const {
    return std::lower_bound(ranges_.begin(), ranges_.end(), position,
                            [](const Range& range, std::int64_t at) { return range.First < at; });
  }

  std::vector<Range> ranges_;
};

}  // namespace ldb
