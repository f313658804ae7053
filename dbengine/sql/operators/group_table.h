#pragma once
// TLDBGroupTable: the groups of a GROUP BY made as its child's rows come, so that its time and
// memory follow the groups, not the rows. A row's group is found by its key values in the
// engine's one order of values (the order the groups come out in; nulls one group before every
// value, texts by the collation), through a table of the exact images of key values already
// met (a repeated key costs a hash), and made when it is new. Each group keeps its last row,
// which the group row reads its columns outside aggregates from, and the state of each
// aggregate of the query, which the aggregates are pointed at while the group's rows are taken
// in and while its group row is read. Everything is allocated through the engine's memory
// manager; HeldBytes tells when the groups outgrow the working memory.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dbengine/sql/expressions/expr_node_aggregated.h"
#include "dbengine/sql/operators/held_row_order.h"
#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb {

class TLDBGroupTable {
public:
  // Rows of `columnCount` values grouped on the `key` columns, for the aggregates given.
  TLDBGroupTable(std::size_t columnCount, std::vector<TLDBKeyColumn> key,
                 std::vector<TLDBExprNodeAggregated*> aggregates);
  // Points the aggregates back at their own states.
  ~TLDBGroupTable();
  TLDBGroupTable(const TLDBGroupTable&) = delete;
  TLDBGroupTable& operator=(const TLDBGroupTable&) = delete;

  // Takes in a row (its values may refer to the child's row): finds its group or makes it, its
  // aggregates reset; points the aggregates at the group's states for the row to accumulate;
  // and keeps a copy of the row as the group's last. A comparison that raises throws
  // TLDBKeyCompareFailure.
  void Enter(const std::vector<TLDBVariant>& row);
  // After the aggregates took the row in: counts the DISTINCT values they kept.
  void Accumulated();
  std::size_t GroupCount() const { return groups_.size(); }
  // The memory the groups take, in bytes.
  std::size_t HeldBytes() const { return heldBytes_; }
  // Visits the groups in key order, with the aggregates pointed at each group's states and its
  // last row, until `visit` answers false; merged with the rows that came after the groups
  // were made, which `nextRow` reads one by one into its values in key order (false after the
  // last). Those rows of a group's key are accumulated into it (`accumulate` takes the row in
  // with the aggregates pointed), after its own, and the last of them becomes its last row; the
  // rows of a key no group has make one, in the aggregates' own states reset for it.
  void VisitInOrder(const std::function<bool(std::vector<TLDBVariant>& row)>& nextRow,
                    const std::function<void(const TLDBVariant* row)>& accumulate,
                    const std::function<bool(const TLDBVariant* lastRow)>& visit);

private:
  template <class T>
  using TEngineVector = std::vector<T, EngineAllocator<T>>;
  struct TGroup {
    TEngineVector<TLDBVariant> Row;  // the group's last row
    TEngineVector<TLDBAggregateState> States;  // one per aggregate
    std::size_t RowBytes = 0;        // the bytes of the row's values
  };
  // Orders groups by their rows' key values, and a row not yet in a group among them.
  struct TKeyOrder {
    using is_transparent = void;
    const std::vector<TLDBKeyColumn>* Key;
    bool operator()(const TGroup* first, const TGroup* second) const { return Compare(first->Row, second->Row) < 0; }
    bool operator()(const TGroup* group, const std::vector<TLDBVariant>& row) const { return Compare(group->Row, row) < 0; }
    bool operator()(const std::vector<TLDBVariant>& row, const TGroup* group) const { return Compare(group->Row, row) > 0; }
    template <class First, class Second>
    int Compare(const First& first, const Second& second) const;
  };
  using TImage = std::basic_string<char, std::char_traits<char>, EngineAllocator<char>>;
  struct TImageHash {
    std::size_t operator()(const TImage& image) const { return std::hash<std::string_view>{}(image); }
  };

  // The row's key values as bytes: equal bytes are equal values, of one group.
  void MakeImage(const std::vector<TLDBVariant>& row);
  TGroup& FindOrMake(const std::vector<TLDBVariant>& row);
  void PointAggregatesAt(TGroup& group);
  // Points the aggregates at their own states, reset, for a group the table does not have.
  void ResetOwnStates();
  void KeepRow(TGroup& group, const std::vector<TLDBVariant>& row);

  std::size_t columnCount_;
  std::vector<TLDBKeyColumn> key_;
  std::vector<TLDBExprNodeAggregated*> aggregates_;
  bool countsDistinct_ = false;  // an aggregate keeps DISTINCT values
  std::deque<TGroup, EngineAllocator<TGroup>> groups_;
  std::set<TGroup*, TKeyOrder, EngineAllocator<TGroup*>> ordered_;
  std::unordered_map<TImage, TGroup*, TImageHash, std::equal_to<>, EngineAllocator<std::pair<const TImage, TGroup*>>>
      byImage_;
  TImage image_;                 // the image of the row being entered
  std::size_t distinctBytes_ = 0;  // of the entered group's aggregates, before they took the row
  std::size_t heldBytes_ = 0;
};

}  // namespace ldb
