#include "dbengine/sql/operators/group_table.h"

#include <algorithm>
#include <utility>

namespace ldb {

namespace {

// What the containers add to each group and each key image met, beyond their own bytes: the
// nodes of the order and of the table of images, and a bucket of the table.
constexpr std::size_t kOrderNodeBytes = sizeof(void*) * 5;
constexpr std::size_t kImageNodeBytes = sizeof(void*) * 4 + sizeof(TLDBVariant) / 2;

}  // namespace

template <class First, class Second>
int TLDBGroupTable::TKeyOrder::Compare(const First& first, const Second& second) const {
  for (std::size_t i = 0; i < Key->size(); ++i) {
    const TLDBKeyColumn& column = (*Key)[i];
    if (const int order = CompareKeyValues(first[column.Column], second[column.Column], column, i); order != 0)
      return order;
  }
  return 0;
}

TLDBGroupTable::TLDBGroupTable(std::size_t columnCount, std::vector<TLDBKeyColumn> key,
                               std::vector<TLDBExprNodeAggregated*> aggregates)
    : columnCount_(columnCount),
      key_(std::move(key)),
      aggregates_(std::move(aggregates)),
      countsDistinct_(std::any_of(aggregates_.begin(), aggregates_.end(),
                                  [](const TLDBExprNodeAggregated* aggregate) { return aggregate->Distinct; })),
      ordered_(TKeyOrder{&key_}) {}

TLDBGroupTable::~TLDBGroupTable() {
  for (TLDBExprNodeAggregated* aggregate : aggregates_) aggregate->UseState(nullptr);
}

void TLDBGroupTable::MakeImage(const std::vector<TLDBVariant>& row) {
  image_.clear();
  for (const TLDBKeyColumn& column : key_) {
    const TLDBVariant& value = row[column.Column];
    const bool null = value.IsNull();
    const auto size = null ? 0 : static_cast<std::uint32_t>(value.DataSize());
    image_.push_back(static_cast<char>(value.DataType()));
    image_.push_back(null ? 0 : 1);
    image_.append(reinterpret_cast<const char*>(&size), sizeof size);
    if (!null) image_.append(reinterpret_cast<const char*>(value.Data()), size);
  }
}

TLDBGroupTable::TGroup& TLDBGroupTable::FindOrMake(const std::vector<TLDBVariant>& row) {
  MakeImage(row);
  if (const auto met = byImage_.find(image_); met != byImage_.end()) return *met->second;
  // An image not met before may still be of a group made by another: a text in other letter
  // case where the order ignores it, a number of another type of the same value.
  TGroup* group = nullptr;
  const auto place = ordered_.lower_bound(row);
  if (place != ordered_.end() && ordered_.key_comp().Compare((*place)->Row, row) == 0) {
    group = *place;
  } else {
    group = &groups_.emplace_back();
    group->Row.resize(columnCount_);
    group->States.resize(aggregates_.size());
    KeepRow(*group, row);
    ordered_.insert(place, group);
    heldBytes_ += sizeof(TGroup) + kOrderNodeBytes + columnCount_ * sizeof(TLDBVariant) +
                  aggregates_.size() * sizeof(TLDBAggregateState);
    PointAggregatesAt(*group);
    for (TLDBExprNodeAggregated* aggregate : aggregates_) aggregate->ResetAggregate();
  }
  heldBytes_ += image_.size() + kImageNodeBytes;
  byImage_.emplace(image_, group);
  return *group;
}

void TLDBGroupTable::PointAggregatesAt(TGroup& group) {
  for (std::size_t i = 0; i < aggregates_.size(); ++i) aggregates_[i]->UseState(&group.States[i]);
}

void TLDBGroupTable::KeepRow(TGroup& group, const std::vector<TLDBVariant>& row) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < columnCount_; ++i) {
    group.Row[i].Assign(row[i], true);
    bytes += static_cast<std::size_t>(row[i].DataSize());
  }
  heldBytes_ += bytes;
  heldBytes_ -= group.RowBytes;
  group.RowBytes = bytes;
}

void TLDBGroupTable::Enter(const std::vector<TLDBVariant>& row) {
  TGroup& group = FindOrMake(row);
  PointAggregatesAt(group);
  KeepRow(group, row);
  if (!countsDistinct_) return;
  distinctBytes_ = 0;
  for (const TLDBExprNodeAggregated* aggregate : aggregates_) distinctBytes_ += aggregate->DistinctBytes();
}

void TLDBGroupTable::Accumulated() {
  if (!countsDistinct_) return;
  std::size_t bytes = 0;
  for (const TLDBExprNodeAggregated* aggregate : aggregates_) bytes += aggregate->DistinctBytes();
  heldBytes_ += bytes - distinctBytes_;
}

void TLDBGroupTable::ResetOwnStates() {
  for (TLDBExprNodeAggregated* aggregate : aggregates_) {
    aggregate->UseState(nullptr);
    aggregate->ResetAggregate();
  }
}

void TLDBGroupTable::VisitInOrder(const std::function<bool(std::vector<TLDBVariant>& row)>& nextRow,
                                  const std::function<void(const TLDBVariant* row)>& accumulate,
                                  const std::function<bool(const TLDBVariant* lastRow)>& visit) {
  const TKeyOrder order{&key_};
  // The row taken in last, and the next one, read before it is known whether it is of the
  // same group: the last row stays whole while its group row is read.
  std::vector<TLDBVariant> current(columnCount_);
  std::vector<TLDBVariant> next(columnCount_);
  bool more = nextRow(next);
  auto group = ordered_.begin();
  while (group != ordered_.end() || more) {
    const int side = group == ordered_.end() ? 1 : !more ? -1 : order.Compare((*group)->Row, next);
    TGroup* made = side <= 0 ? *group++ : nullptr;
    if (made)
      PointAggregatesAt(*made);
    else
      ResetOwnStates();
    const TLDBVariant* lastRow = made ? made->Row.data() : nullptr;
    if (side >= 0) {
      do {
        std::swap(current, next);
        accumulate(current.data());
        more = nextRow(next);
      } while (more && order.Compare(current, next) == 0);
      lastRow = current.data();
    }
    if (!visit(lastRow)) return;
    // Visited, a group lets go of the DISTINCT values it kept, so that the groups merged with
    // the rows after them hold no more than the groups made before.
    if (made)
      for (TLDBAggregateState& state : made->States) state.Seen.reset();
  }
}

}  // namespace ldb
