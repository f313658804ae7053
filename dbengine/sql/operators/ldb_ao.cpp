/*
 * Common part of a query's operator tree: it opens tables, resolves column names, applies the
 * select list, ORDER BY, DISTINCT and row limit, produces rows and reads their values. Open binds
 * the filter, opens the children and then materialises the rows unless the operator streams them.
 * Produced rows pass through a TLDBOrderSpill and end up in result_ (in memory or as runs) or in
 * resultTable_, and First, Next, Eof and the value reader look in that order before turning to the
 * live source. Links holds the columns and resultFieldOfLink_ maps them to result fields, so the
 * select list must be applied before the rows are filled.
 */
#include "dbengine/sql/operators/ldb_ao.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include "dbengine/sql/expressions/expr_operator_codes.h"
#include "dbengine/sql/operators/distinct_spill.h"
#include "dbengine/sql/operators/held_row_order.h"
#include "dbengine/sql/operators/order_spill.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/lock_wait.h"
#include "dbengine/storage/temporary/temporary_database_data.h"
#include "platform/text/ascii_case.h"

namespace ldb {

namespace {

constexpr std::string_view kStar = "*";
constexpr std::int32_t kSharedTableLock = 1;  // held while a statement reads the table
constexpr TLDBLockWait kSharedTableLockWait{2, std::chrono::milliseconds(20)};

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool ContainsName(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return text::SameText(n, name); });
}

// Builds the semicolon list that SetDistinct splits again: {"A", "B"} becomes "A;B". No separator
// is put in while the text is still empty.
std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ";") + name;
  return joined;
}

}  // namespace

TLDBAO::TLDBAO(std::unique_ptr<TLDBAO> left, std::unique_ptr<TLDBAO> right,
               std::string tableAlias, std::string tableName)
    : TableName(std::move(tableName)),
      TableAlias(std::move(tableAlias)),
      Left(std::move(left)),
      Right(std::move(right)) {
  // The session is merely named here. CreateResultTable connects it, so an operator whose rows
  // stay in memory never opens a session of its own.
  tempSession_.DatabaseName = "TEMP";
}

// TableLocked is tested first because it is set after the table was used for locking, so
// resultTable_ is not touched on an operator that never locked. An exception leaving a destructor
// would end the program, hence the catch of everything.
TLDBAO::~TLDBAO() {
  if (!TableLocked || !resultTable_->IsOpen()) return;
  try {
    resultTable_->Cursor().UnlockTable(kSharedTableLock, false);
  } catch (...) {
    // The lock goes with the session when it cannot be given back here.
  }
}

// An operator above the tables hands the call down; a table operator opens its own table. A
// failure comes back as false, not as an exception.
[[gnu::hot]] bool TLDBAO::OpenTables() {
  if (!IsTableOperator) return ForChildren<&TLDBAO::OpenTables>();
  try {
    // A table operator's readers start their walks with First.
    resultTable_->OpenForWalk();
    return true;
  } catch (const std::exception&) {
    // Closed again after a failed open, so that LockTables and ReadsSharedTable, which ask IsOpen,
    // do not take the table for a usable one.
    resultTable_->Close();
    return false;
  }
}

// A table that is not open counts as success, as there is nothing to lock. A lock not granted
// leaves TableLocked false, so no later step tries to give it back.
bool TLDBAO::LockTables() {
  if (!IsTableOperator) return ForChildren<&TLDBAO::LockTables>();
  if (!resultTable_->IsOpen()) return true;
  TableLocked = resultTable_->Cursor().LockTable(kSharedTableLock, kSharedTableLockWait);
  return TableLocked;
}

// Having no lock is success, but a lock noted on a table that has since closed is reported as
// false. TableLocked is cleared when the unlock succeeds, so after a failure another call or the
// destructor tries again.
bool TLDBAO::UnlockTables() {
  if (!IsTableOperator) return ForChildren<&TLDBAO::UnlockTables>();
  if (!TableLocked) return true;
  if (!resultTable_->IsOpen()) return false;
  if (resultTable_->Cursor().UnlockTable(kSharedTableLock, false)) TableLocked = false;
  return !TableLocked;
}

// Fills the result now instead of letting rows stream from a table whose locks are shared. Later
// reads then go to the held rows and no longer to the table.
[[gnu::hot]] void TLDBAO::HoldRowsOfSharedTables() {
  if (StreamsRows() && ReadsSharedTable()) Materialise();
}

// A table operator answers for its own open table without looking at children; the others ask
// downwards until one table says yes.
[[gnu::hot]] bool TLDBAO::ReadsSharedTable() const {
  if (IsTableOperator) return resultTable_ && resultTable_->IsOpen() && resultTable_->Cursor().SharesLocks();
  return (Left && Left->ReadsSharedTable()) || (Right && Right->ReadsSharedTable());
}

// True for a chain of pass-through operators that ends in a table operator, each of them
// materialised with its rows outside a result table and with no held row. Left is used without a
// test, so an operator that passes rows through must have a left child.
[[gnu::hot]] bool TLDBAO::CanProduceAgain() const {
  if (!PassesRowsThrough() || !Materialised || resultTable_ != nullptr || HasHeldRow()) return false;
  // A table operator's own order or DISTINCT is a temporary index of its cursor.
  if (Left->IsTableOperator) return Left->DistinctFields.empty() && !Left->HasHeldRow();
  return Left->CanProduceAgain();
}

// Reaches the table operators below. Clearing TableLocked when the lock went with the table keeps
// UnlockTables and the destructor from releasing it a second time.
[[gnu::hot]] void TLDBAO::LetGoOfTables() {
  if (IsTableOperator) {
    // The statement's shared lock, still held, goes with the table: where the table stays
    // connected idle, its byte and the open lock's go in one release.
    if (resultTable_->LetGo(TableLocked)) TableLocked = false;
    return;
  }
  if (Left) Left->LetGoOfTables();
  if (Right) Right->LetGoOfTables();
}

// A missing child counts as unchanged, so an operator with no children answers true here.
[[gnu::hot]] bool TLDBAO::DefinitionsUnchanged() const {
  return (!Left || Left->DefinitionsUnchanged()) && (!Right || Right->DefinitionsUnchanged());
}

// Makes the tree ready to produce its rows anew: the children forget first, then this operator. A
// table operator stops early because its resultTable_ is the source itself. The column bindings
// stay for the next Materialise. A result table is not dropped here, which is why CanProduceAgain
// turns down an operator that has one.
[[gnu::hot]] void TLDBAO::ForgetRows() {
  if (Left) Left->ForgetRows();
  if (Right) Right->ForgetRows();
  ReleaseHeldRows();
  if (IsTableOperator) return;
  Materialised = false;
  result_.Forget();
}

// Rows that are still streamed are not walked to be counted; the answer for them is 0.
std::int64_t TLDBAO::DoRecordCount() {
  if (result_.Holds()) return static_cast<std::int64_t>(result_.RowCount());
  return Materialised && resultTable_ ? resultTable_->RecordCount() : 0;
}

// result_ must be asked before Materialised: both are true once the rows are held in memory, and
// resultTable_ may then be null, or exist just for its column definitions without holding the
// rows.
[[gnu::hot]] void TLDBAO::First() {
  if (result_.Holds())
    result_.First();
  else if (Materialised)
    resultTable_->First();
  else
    DoFirst();
}

// Makes the same choice as First and Eof, in the same order. The three must stay in step, or a
// walk would start in one place and go on in another.
[[gnu::hot]] void TLDBAO::Next() {
  if (result_.Holds()) {
    result_.Next();
  } else if (Materialised) {
    resultTable_->Next();
  } else {
    DoNext();
  }
}

[[gnu::hot]] bool TLDBAO::Eof() {
  if (result_.Holds()) return result_.Eof();
  return Materialised ? resultTable_->Eof() : DoEof();
}

// Creates the table on demand for its definitions alone, while the rows may well stay in result_.
// CreateResultTable takes its fields from resultColumns_, so Materialise must have worked those
// out before.
const TLDBEngineTable& TLDBAO::ResultTableDefinition() const {
  if (!resultTable_) const_cast<TLDBAO*>(this)->CreateResultTable();
  return *resultTable_;
}

// For callers that need a real table, to index it for instance: streamed rows are materialised
// first, then rows held in result_ are moved over. The move repositions the rows, so it does not
// belong in the middle of a walk.
TLDBEngineTable* TLDBAO::ResultTable() {
  if (StreamsRows()) Materialise();
  if (result_.Holds()) StoreResultRows();
  return resultTable_.get();
}

void TLDBAO::StoreResultRows() {
  if (!resultTable_) CreateResultTable();
  // Rows walked in an order go in that order, which the table's index then keeps.
  const bool ordered = result_.Ordered();
  result_.MoveInto(*resultTable_);
  // Sorting held rows leaves OrderFields in place, so the index can still be built from them here.
  // ApplyOrderIndex empties them once the table keeps the order.
  if (ordered)
    ApplyOrderIndex();
  else
    resultTable_->First();
}

std::int64_t TLDBAO::RecordCount() {
  if (result_.Holds()) return static_cast<std::int64_t>(result_.RowCount());
  return Materialised ? resultTable_->RecordCount() : DoRecordCount();
}

// Gives each link the name its source has, or a generated one when that is empty, and then settles
// repeats in a second pass.
void TLDBAO::MakeUniqueFieldNames() {
  for (std::int32_t i = 0; i < LinkCount(); ++i) {
    std::string name = GetFieldName(i, false);
    Links[static_cast<std::size_t>(i)].FieldName =
        name.empty() ? GenerateUniqueName("Expr") : std::move(name);
  }
  // A link is compared with the links before it, whose names are already final, so one pass is
  // enough. The suffix grows on the same name: three links called ID become ID, ID_1 and ID_12,
  // the third passing through ID_1 and then taking a further 2.
  for (std::size_t i = 1; i < Links.size(); ++i) {
    std::string& name = Links[i].FieldName;
    const auto clashes = [&] {
      return std::any_of(Links.begin(), Links.begin() + static_cast<std::ptrdiff_t>(i),
                         [&](const TLDBFieldLink& earlier) {
                           return text::SameText(earlier.FieldName, name);
                         });
    };
    for (int counter = 1; clashes(); ++counter)
      name += (counter == 1 ? "_" : "") + std::to_string(counter);
  }
}

// The order of steps matters. The filter is bound before rows can be produced, the children are
// open before their rows are asked for, and a child is put in order for a row limit before
// Materialise applies that limit.
[[gnu::hot]] void TLDBAO::Open(bool requestLive, TLDBExprOperator* outerOperator,
                  TLDBRecordSource* outerCursor) {
  RequestLive = requestLive;
  if (!IsTableOperator && Filter) Filter->BindToOperators(this, outerOperator, outerCursor);
  const auto openChild = [&](TLDBAO& child) {
    // Set before the child opens, because the child may fill its own result during Open and can
    // then take into account how its rows will be walked.
    child.RowsWalkedOnce = WalksChildOnce(child);
    child.Open(false, outerOperator, outerCursor);
  };
  // A step of every run of a statement: the children one by one, no list made of them.
  if (Left) openChild(*Left);
  if (Right) openChild(*Right);
  // A TopCount of 0 is a limit too; a negative one means there is none. A FirstRow of 0 or 1 skips
  // nothing.
  if ((TopCount >= 0 || FirstRow > 1) && HasOrder() && Left) OrderChildForRowLimit();
  if (Left && !StreamsRows()) Materialise();
  // An order the held rows could not take is the result table's index at once.
  if (HasOrder() && !result_.Ordered()) {
    // Rows kept under DISTINCT or a row limit can still be in memory, unsorted, at this point.
    // They have to be in the table before it can be indexed.
    if (result_.Holds()) StoreResultRows();
    ApplyOrderIndex();
  }
}

// An empty table name fits any operator; otherwise either the name or the alias will do.
bool TLDBAO::NamesThisOperator(std::string_view tableName) const {
  return tableName.empty() || text::SameText(tableName, TableName) ||
         text::SameText(tableName, TableAlias);
}

// Returns how many own links match and appends their numbers to `found`. Names are resolved from
// the tables upwards: each child reports its matching links, and an own link matches when it reads
// one of them. A qualifier such as an alias is therefore recognised far below, although this
// operator does not bear that name.
std::int32_t TLDBAO::FindFields(std::string_view fieldName, std::string_view tableName,
                                bool searchOnly, std::vector<std::int32_t>* found,
                                bool makeVisible) {
  const bool reveal = makeVisible && !searchOnly;
  std::int32_t count = 0;
  const auto match = [&](std::int32_t linkNo, bool visible) {
    ++count;
    if (found) found->push_back(linkNo);
    if (visible) Links[static_cast<std::size_t>(linkNo)].Hidden = false;
  };
  // The own links that read one of the child's links found.
  const auto matchThrough = [&](TLDBAO* child, const std::vector<std::int32_t>& childLinks,
                                bool visible) {
    // Several own links may read the same child link, and each is a match. Expressions are left
    // out, since they are computed here and not read from a child's column.
    for (std::int32_t i = 0; i < LinkCount(); ++i) {
      const TLDBFieldLink& link = Links[static_cast<std::size_t>(i)];
      if (link.SourceOperator == child && !link.IsExpression && Contains(childLinks, link.SourceFieldNo))
        match(i, visible);
    }
  };

  if (fieldName != kStar) {
    // Both sides are asked even after the left one has matched, so an unqualified name that both
    // inputs of a join supply is counted twice.
    for (TLDBAO* child : {Left.get(), Right.get()}) {
      if (!child) continue;
      std::vector<std::int32_t> childLinks;
      child->FindFields(fieldName, tableName, false, &childLinks, makeVisible);
      matchThrough(child, childLinks, reveal);
    }
    if (!NamesThisOperator(tableName)) return count;
    for (std::int32_t i = 0; i < LinkCount(); ++i) {
      const TLDBFieldLink& link = Links[static_cast<std::size_t>(i)];
      if (!text::SameText(link.FieldName, fieldName) && !text::SameText(link.DisplayName, fieldName))
        continue;
      // A link already matched through a child is not counted a second time for bearing the name
      // itself.
      if (found && !Contains(*found, i)) {
        ++count;
        found->push_back(i);
      }
      if (reveal) Links[static_cast<std::size_t>(i)].Hidden = false;
      // The first own link with the name settles it, which lets FieldName and DisplayName overlap
      // between links without adding matches.
      break;
    }
    return count;
  }

  std::vector<std::int32_t> leftLinks;
  if (Left) Left->FindFields(kStar, tableName, false, &leftLinks, makeVisible);
  // Own links are walked in one pass so that computed columns and those from the left come out in
  // link order; the right child's columns follow.
  for (std::int32_t i = 0; i < LinkCount(); ++i) {
    const TLDBFieldLink& link = Links[static_cast<std::size_t>(i)];
    const bool computedHere = link.IsExpression && text::SameText(tableName, TableName);
    const bool fromLeft = Left && link.SourceOperator == Left.get() && !link.IsExpression &&
                          Contains(leftLinks, link.SourceFieldNo);
    // A star qualified by the alias of a derived table takes every column of it.
    const bool aliasedHere = !tableName.empty() && text::SameText(tableName, TableAlias);
    // A group operator lists the columns a star takes but does not reveal them.
    if (IsTableOperator || computedHere || fromLeft || aliasedHere) match(i, reveal && !IsGroupOperator);
  }
  if (Right) {
    std::vector<std::int32_t> rightLinks;
    Right->FindFields(kStar, tableName, false, &rightLinks, makeVisible);
    matchThrough(Right.get(), rightLinks, reveal);
  }
  return count;
}

// Turns the select list into VisibleLinks, in the order of the list; an empty list stands for all
// columns. A plain column reuses an existing link, while an expression becomes a new link at the
// end of Links. The expression is moved out of the item, so the list is changed by being applied.
void TLDBAO::ApplySelectList(TLDBFields& items, bool distinct) {
  if (items.empty()) FindFields(kStar, "", false, &VisibleLinks, true);
  for (TLDBSelectListItem& item : items) {
    // An aggregate is computed by a group operator. Elsewhere its item goes on to the lookup by
    // name below, and an item without a name is passed over.
    const bool computed = item.IsExpression && item.Expression &&
                          (IsGroupOperator || !item.Expression->IsAggregated());
    if (computed) {
      TLDBFieldLink link;
      link.Expression = std::move(item.Expression);
      // Bound before the type and size are asked for, because these can depend on the fields the
      // expression reads.
      link.Expression->BindToOperators(this, nullptr, nullptr);
      link.FieldName = item.Alias.empty() ? GenerateUniqueName("Expr") : item.Alias;
      link.DisplayName = link.FieldName;
      link.DataType = link.Expression->GetDataType();
      link.Size = link.Expression->GetDataSize();
      link.Hidden = false;
      link.IsExpression = true;
      link.IsAggregate = link.Expression->IsAggregated();
      if (!IsGroupOperator && !link.IsAggregate) {
        // Applying the same list again (to a wrapper) finds the column by its name.
        item.IsExpression = false;
        item.FieldName = link.FieldName;
      }
      Links.push_back(std::move(link));
      VisibleLinks.push_back(LinkCount() - 1);
      HasComputedLinks = true;
      continue;
    }
    const std::string name = item.AllFields ? std::string(kStar) : item.FieldName;
    if (name.empty()) continue;
    // FindFields appends to VisibleLinks, so the old length marks where this item's matches begin.
    // With 3 links before and 2 matches, the list is cut from 5 back to 4. The dropped link stays
    // revealed, so ResultColumns still adds it after the visible ones.
    const std::size_t before = VisibleLinks.size();
    const std::int32_t found = FindFields(name, item.TableName, false, &VisibleLinks, true);
    if (found == 0)
      throw ELDBException::CreateFmt(EngineError::RowLimitOrderFieldNotFound, "Cannot find field %s", name);
    if (item.AllFields) continue;
    VisibleLinks.resize(before + 1);  // the first match wins
    Links[static_cast<std::size_t>(VisibleLinks.back())].DisplayName =
        item.Alias.empty() ? name : item.Alias;
  }
  std::vector<std::string> visibleNames;
  for (std::int32_t linkNo : VisibleLinks) {
    TLDBFieldLink& link = Links[static_cast<std::size_t>(linkNo)];
    if (link.DisplayName.empty()) link.DisplayName = link.FieldName;
    // Collected by FieldName and not by the alias shown, since SetDistinct looks links up by
    // FieldName.
    visibleNames.push_back(link.FieldName);
  }
  if (distinct) SetDistinct(JoinNames(visibleNames));
  ProjectionApplied = true;
}

// `descFields` and `noCaseFields` name those of `fields` that differ from the default. The three
// lists built here run side by side: "A;B" with "B" descending gives the directions ASC, DESC.
void TLDBAO::SetOrderBy(std::string_view fields, std::string_view descFields,
                        std::string_view noCaseFields) {
  const std::vector<std::string> descending = SplitFieldNames(descFields);
  const std::vector<std::string> noCase = SplitFieldNames(noCaseFields);
  OrderFields = SplitFieldNames(fields);
  OrderDirections.clear();
  OrderCases.clear();
  for (const std::string& field : OrderFields) {
    OrderDirections.push_back(ContainsName(descending, field) ? "DESC" : "ASC");
    OrderCases.push_back(ContainsName(noCase, field) ? "NO_CASE" : "CASE");
  }
  // Looks up the link numbers of the DISTINCT fields again, against Links as they are now.
  if (!DistinctFields.empty()) SetDistinct(JoinNames(DistinctFields));
}

void TLDBAO::SetDistinct(std::string_view fields) {
  DistinctFields = SplitFieldNames(fields);
  DistinctLinks.clear();
  for (const std::string& name : DistinctFields) {
    const auto link = std::find_if(Links.begin(), Links.end(), [&](const TLDBFieldLink& l) {
      return text::SameText(l.FieldName, name);
    });
    DistinctLinks.push_back(link == Links.end() ? 0 : static_cast<std::int32_t>(link - Links.begin()));
  }
}

// Rows count from 1, so a first row of 11 with a count of 10 keeps rows 11 to 20. A negative row
// count means no limit, and a negative first row becomes 1.
void TLDBAO::SetRowLimit(std::int64_t firstRow, std::int64_t rowCount) {
  TopCount = rowCount;
  FirstRow = firstRow < 0 ? 1 : firstRow;
}

// Fills the result once; later calls return at once until ForgetRows.
[[gnu::hot]] void TLDBAO::Materialise() {
  if (Materialised) return;
  // A tree that produces again for new parameter values keeps its links: the columns, where
  // each comes from and the row they are read into stay those of its first run.
  if (!resultColumnsKnown_) {
    // Each step needs the one before: the columns give the link bindings and sources, and the
    // sources tell whether one table supplies everything. resultValues_ is a single row of values,
    // used again for each row.
    resultColumns_ = ResultColumns();
    BindLinksToResult(resultColumns_);
    resultSources_ = ColumnSourcesOf(resultColumns_);
    resultValues_.assign(resultColumns_.size(), TLDBVariant());
    soleTableSource_ = SoleTableSource(resultSources_);
    resultColumnsKnown_ = true;
  }
  FillResultTable();
  // Set after the filling and not before. GetFieldValueOtherwise takes values from the result once
  // this is true, but while rows are being produced it must still read the links' sources.
  Materialised = true;
}

// The select list comes first, in its own order, and a link selected twice gives two columns.
// Links that are not hidden but not selected follow, so that operators above can read them.
std::vector<std::int32_t> TLDBAO::ResultColumns() const {
  std::vector<std::int32_t> columns = VisibleLinks;
  for (std::int32_t i = 0; i < LinkCount(); ++i)
    if (!Links[static_cast<std::size_t>(i)].Hidden && !Contains(columns, i)) columns.push_back(i);
  // Rows whose columns nobody reads (COUNT(*) over a join) still need a column to be rows.
  if (columns.empty() && !Links.empty()) columns.push_back(0);
  return columns;
}

// Creates an empty table with one field for each of resultColumns_, in the same order, which is
// what lets a field number serve for result_ and the table alike.
void TLDBAO::CreateResultTable() {
  TemporaryDatabaseData();
  tempSession_.SetConnected(true);
  TLDBFieldDefs fields;
  for (std::int32_t linkNo : resultColumns_) {
    const TLDBFieldLink& link = Links[static_cast<std::size_t>(linkNo)];
    std::string name = link.DisplayName.empty() ? link.FieldName : link.DisplayName;
    const std::string base = name;
    // The counter is put on the base name each time, so three columns called ID become ID, ID_1
    // and ID_2.
    for (int counter = 1; fields.FindFieldDef(name); ++counter)
      name = base + "_" + std::to_string(counter);
    TLDBFieldDef& field = fields.AddFieldDef();
    field.Name = name;
    field.SetDataType(link.DataType, link.Size);
  }
  // Offsets depend on the types and sizes of the fields, so they are worked out when the last
  // field is in and before the table is created.
  fields.CalculateOffsets();
  resultTable_ = std::make_unique<TLDBEngineTable>(
      tempSession_, GenerateUniqueName("TEMPORARY_TABLE_"), true);
  resultTable_->Create(fields, TLDBIndexDefs());
}

// Inverts the column list into a map from link to result field, with -1 for a link the result
// lacks. Columns {2, 0, 2} over three links give {1, -1, 0}: the first field made from link 2 is
// the one it is read from. DISTINCT links outside the result are dropped.
void TLDBAO::BindLinksToResult(const std::vector<std::int32_t>& columns) {
  resultFieldOfLink_.assign(Links.size(), -1);
  for (std::size_t field = 0; field < columns.size(); ++field) {
    std::int32_t& target = resultFieldOfLink_[static_cast<std::size_t>(columns[field])];
    if (target < 0) target = static_cast<std::int32_t>(field);
  }
  distinctResultFields_.clear();
  for (std::int32_t linkNo : DistinctLinks)
    if (resultFieldOfLink_[static_cast<std::size_t>(linkNo)] >= 0)
      distinctResultFields_.push_back(resultFieldOfLink_[static_cast<std::size_t>(linkNo)]);
}

// The callback returns false to end the walk early, and the source is then not moved on. Starting
// with DoFirst lets the same rows be produced a second time.
[[gnu::hot]] void TLDBAO::ProduceRows(const std::function<bool()>& row) {
  for (DoFirst(); !DoEof(); DoNext())
    if (!row()) return;
}

// Works out once where each link's value comes from, so that this is not decided again for each
// row. An entry stays empty for an expression, a link on a dataset or one without a source. Table
// and Field are set when the source is a table operator; Field points into that table's
// definitions and depends on their staying in place.
std::vector<TLDBAO::TColumnSource> TLDBAO::ColumnSourcesOf(const std::vector<std::int32_t>& links) const {
  std::vector<TColumnSource> sources(links.size());
  for (std::size_t i = 0; i < links.size(); ++i) {
    const TLDBFieldLink& link = Links[static_cast<std::size_t>(links[i])];
    const TLDBAO* source = link.SourceOperator;
    if (link.SourceDataset || link.IsExpression || !source) continue;
    sources[i].Source = source;
    sources[i].SourceLinkNo = link.SourceFieldNo;
    if (!source->IsTableOperator) continue;
    const TLDBFieldLink& field = source->Links[static_cast<std::size_t>(link.SourceFieldNo)];
    if (field.SourceDataset) {
      sources[i].Table = field.SourceDataset;
      sources[i].Field = &field.SourceDataset->FieldDef(field.SourceFieldNo);
      sources[i].FieldNo = field.SourceFieldNo;
    }
  }
  return sources;
}

// The one table operator that supplies every column, or null. A null Table ends the test before
// Field is used. BLOB columns rule the short way out, because HoldFieldBytes copies the field
// bytes found in the record.
const TLDBAO* TLDBAO::SoleTableSource(const std::vector<TColumnSource>& sources) {
  if (sources.empty()) return nullptr;
  const TLDBAO* source = sources.front().Source;
  const bool sole = std::all_of(sources.begin(), sources.end(), [&](const TColumnSource& column) {
    return column.Source == source && column.Table && !IsBlobBaseType(column.Field->BaseType);
  });
  return sole ? source : nullptr;
}

template <class Sink>
void TLDBAO::ReadColumnsInto(Sink& sink, std::vector<TLDBVariant>& values, const std::vector<std::int32_t>& links,
                             const std::vector<TColumnSource>& sources) {
  // `links`, `sources` and `values` run side by side, one entry for each column. Asked once here,
  // as the answer holds for the whole row.
  const bool fromChildren = ReadsChildRowsDirectly();
  for (std::size_t i = 0; i < links.size(); ++i) {
    const TColumnSource& column = sources[i];
    switch (fromChildren ? ReadFromChild(column, values[i]) : TChildValue::Elsewhere) {
      case TChildValue::InRecord:
        // The value is still in the table's record and the sink fetches it itself. The `continue`
        // goes to the next column and so passes over sink.Value, which would add the column a
        // second time.
        sink.Field(*column.Table, *column.Field, column.FieldNo, values[i]);
        continue;
      case TChildValue::Elsewhere:
        // The value may refer to the bytes of the current row instead of owning them, so it has to
        // be used or copied before the source moves on.
        GetFieldValue(values[i], links[i], true, true);
        break;
      case TChildValue::Read:
        break;
    }
    sink.Value(values[i]);
  }
}

namespace {

// Leaves each value read in the row's values.
struct TRowValuesSink {
  static void Field(const TLDBEngineTable& table, const TLDBFieldDef& field, std::int32_t fieldNo,
                    TLDBVariant& value) {
    table.GetFieldValue(field, fieldNo, value);
  }
  // Nothing to do: the value has already been read into its place in the row.
  static void Value(const TLDBVariant&) {}
};

// Copies the field of the table's current record, not a BLOB, into the held row.
[[gnu::always_inline]] inline void HoldFieldBytes(TLDBHeldRows& rows, const TLDBEngineTable& table,
                                                  const TLDBFieldDef& field, std::int32_t fieldNo) {
  const TLDBFieldBytes bytes = table.FieldBytes(field, fieldNo);
  // A null pointer marks a null field. It still takes a cell, with its type, so that later columns
  // keep their places.
  if (bytes.Data == nullptr)
    rows.AddNull(bytes.Type);
  else
    rows.AddBytes(bytes.Data, bytes.Size, bytes.Type);
}

// Copies each value read into a held row, a field of a table's record straight from the record.
struct THeldRowSink {
  // The sink adds one cell for each column but does not end the row; ProduceResultRow calls EndRow
  // once all columns are in.
  TLDBHeldRows& Rows;
  void Field(const TLDBEngineTable& table, const TLDBFieldDef& field, std::int32_t fieldNo, TLDBVariant& value) {
    // A BLOB is read through a value, since copying the record's field bytes would not do for it.
    if (IsBlobBaseType(field.BaseType)) {
      table.GetFieldValue(field, fieldNo, value);
      Rows.AddValue(value);
      return;
    }
    HoldFieldBytes(Rows, table, field, fieldNo);
  }
  void Value(const TLDBVariant& value) { Rows.AddValue(value); }
};

}  // namespace

// Out of line: the step that produces a row is too large for the compiler to copy its fields
// inline there, and a call for each field costs more than one for the row.
[[gnu::hot, gnu::noinline]]
void TLDBAO::HoldTableFields(TLDBHeldRows& rows, const std::vector<TColumnSource>& columns) {
  // Needs Table and Field set and no BLOB in any column, which SoleTableSource has established.
  // The caller ends the row.
  for (const TColumnSource& column : columns) HoldFieldBytes(rows, *column.Table, *column.Field, column.FieldNo);
}

void TLDBAO::ReadColumns(std::vector<TLDBVariant>& values, const std::vector<std::int32_t>& links,
                         const std::vector<TColumnSource>& sources) {
  TRowValuesSink sink;
  ReadColumnsInto(sink, values, links, sources);
}

bool TLDBAO::ReadsFilteredRow(std::vector<TLDBVariant>& values, const std::vector<std::int32_t>& columns,
                              const std::vector<TColumnSource>& sources) {
  // The filter comes first, so a rejected row costs no reading of its result columns.
  if (!PassesFilter()) return false;
  ReadColumns(values, columns, sources);
  return true;
}

[[gnu::hot]] TLDBOrderSpill TLDBAO::StartResultSpill(std::unique_ptr<TLDBHeldRows> rows, std::size_t budget) const {
  // Rows past the working memory go to a temporary file: to runs sorted on the ORDER BY when
  // it is carried out on all rows, or in the order they come when there is none; else to the
  // result table in the TEMP store, which keeps what is past its own share of memory in its
  // file, and whose index then takes the order.
  const bool sorts = SortsAllRows();
  const auto past = sorts || !HasOrder() ? TLDBOrderSpill::TPast::SortedRuns : TLDBOrderSpill::TPast::ResultTable;
  // The spill takes the number of rows to pass over, not the first row wanted: a FirstRow of 11
  // gives 10, and 1 or less gives 0.
  return TLDBOrderSpill(std::move(rows), budget, past, sorts ? ResultOrderKey() : std::vector<TLDBKeyColumn>(),
                        TopCount, FirstRow > 1 ? FirstRow - 1 : 0);
}

// Called after a row has been added to the spill. When the spill can no longer hold its rows, they
// go through result_ into the result table, without a key, so that OrderFields survive for the
// index Open builds at the end. The result is handed back to ProduceRows, where false ends the
// walk.
[[gnu::hot]] bool TLDBAO::RowHeld(TLDBOrderSpill& spill) {
  if (!spill.Held()) {
    result_.Hold(spill.TakeRows(), nullptr);
    StoreResultRows();
  }
  return spill.Counted();
}

bool TLDBAO::KeepRow(TLDBOrderSpill& spill, const std::vector<TLDBVariant>& values) {
  // A row before the first one wanted is dropped, but the walk goes on.
  if (spill.Skips()) return true;
  // The rows have already moved to the result table, so this one joins them there.
  if (!spill.HoldsRows()) {
    resultTable_->Append(values);
    return spill.Counted();
  }
  spill.Rows().Append(values.data());
  return RowHeld(spill);
}

// The step for one produced row; false ends the walk, true goes on even if the row was rejected.
// The short way writes straight into the spill's cells. DISTINCT cannot use it because it compares
// values first, nor can rows being skipped, since a written row would count as held.
[[gnu::hot]] bool TLDBAO::ProduceResultRow(TLDBOrderSpill& spill, TLDBDistinctSpill* distinct) {
  if (spill.Full()) return false;
  const std::vector<std::int32_t>& columns = resultColumns_;
  const std::vector<TColumnSource>& sources = resultSources_;
  if (!distinct && !spill.Skipping() && spill.HoldsRows()) {
    // A row held as it comes is read into its cells, a table's field without a value between.
    if (!PassesFilter()) return true;
    TLDBHeldRows& held = spill.Rows();
    // A child standing on a held row has its values there and not in the table's current record,
    // so the copy straight from the record is not used then.
    if (soleTableSource_ && ReadsChildRowsDirectly() && !soleTableSource_->HasHeldRow()) {
      // Every column a field of one table's record, as ReadFromChild would find each.
      HoldTableFields(held, sources);
    } else {
      THeldRowSink sink{held};
      ReadColumnsInto(sink, resultValues_, columns, sources);
    }
    held.EndRow();
    return RowHeld(spill);
  }
  if (!ReadsFilteredRow(resultValues_, columns, sources)) return true;
  // DISTINCT passes over a repeated row; once the values it kept outgrow the working memory,
  // the rows are made again, their repeats found by sorting them (KeepDistinctRowsBySorting).
  if (distinct) {
    if (!distinct->AddInMemory(resultValues_)) return true;
    // Stopping here loses nothing, although the current row is not kept: FillResultTable throws
    // away what was gathered and produces all rows again.
    if (distinct->Outgrown()) return false;
  }
  return KeepRow(spill, resultValues_);
}

// Runs production and then decides where the rows live: in the result table, in sorted or
// arrival-order runs, or in memory, sorted if need be. Each way out leaves the rows where First
// will find them.
[[gnu::hot]] void TLDBAO::FillResultTable() {
  const std::size_t columnCount = resultColumns_.size();
  const auto budget = static_cast<std::size_t>(EngineMemoryManager.WorkingMemoryBudget());
  // Memory of an earlier run with the same number of columns is used again, which saves
  // allocations when a statement is repeated.
  TLDBOrderSpill spill = StartResultSpill(result_.TakeSpare(columnCount), budget);
  std::unique_ptr<TLDBDistinctSpill> distinct;
  if (!distinctResultFields_.empty())
    distinct = std::make_unique<TLDBDistinctSpill>(
        columnCount, std::vector<std::size_t>(distinctResultFields_.begin(), distinctResultFields_.end()), budget);
  // Handed over by reference, so that the step is not copied into an allocation of its own.
  const auto produce = [&] { return ProduceResultRow(spill, distinct.get()); };
  ProduceRows(std::ref(produce));
  if (distinct && distinct->Outgrown()) {
    // The rows kept so far come again out of the DISTINCT sort, so a table that already has some
    // of them is dropped and the spill starts empty. Without this they would appear twice.
    if (!spill.HoldsRows()) resultTable_.reset();
    spill = StartResultSpill(std::make_unique<TLDBHeldRows>(columnCount), budget);
    KeepDistinctRowsBySorting(*distinct, spill);
  }
  // Frees the values DISTINCT kept before the sort below needs memory.
  distinct.reset();
  if (!spill.HoldsRows()) {
    resultTable_->First();
    return;
  }
  if (spill.Spilled()) {
    result_.Hold(spill.TakeRuns());
    return;
  }
  // The ORDER BY carried out on all rows sorts them here.
  if (SortsAllRows()) {
    // The key names result fields, not links, to fit the columns of the held rows.
    const std::vector<TLDBKeyColumn> key = ResultOrderKey();
    result_.Hold(spill.TakeRows(), &key);
  } else {
    result_.Hold(spill.TakeRows(), nullptr);
  }
}

// True for each row, because the sort must see all of them. The row limit is applied later, when
// the distinct rows are read back.
bool TLDBAO::AddRowToDistinctSort(TLDBDistinctSpill& distinct) {
  if (ReadsFilteredRow(resultValues_, resultColumns_, resultSources_)) distinct.AddToSort(resultValues_);
  return true;
}

// Produces the rows a second time from the start, so the children must be able to begin their walk
// again. Repeats are removed by the sort, and KeepRow then applies the row limit to what remains.
void TLDBAO::KeepDistinctRowsBySorting(TLDBDistinctSpill& distinct, TLDBOrderSpill& spill) {
  distinct.StartSorting();
  ProduceRows([&] { return AddRowToDistinctSort(distinct); });
  for (distinct.First(); !distinct.Eof(); distinct.Next())
    if (!KeepRow(spill, distinct.Row())) break;
}

bool TLDBAO::SortsAllRows() const {
  // A row limit or DISTINCT keeps rows while they come, so their order is kept by an index.
  return HasOrder() && TopCount < 0 && FirstRow <= 1 && DistinctLinks.empty();
}

// Translates ORDER BY names to links and then to result fields, so BindLinksToResult must have
// run. A name without a link, or a link that is not in the result, is an error.
std::vector<TLDBKeyColumn> TLDBAO::ResultOrderKey() const {
  std::vector<TLDBKeyColumn> key;
  for (std::size_t i = 0; i < OrderFields.size(); ++i) {
    const std::int32_t linkNo = LinkByName(OrderFields[i]);
    const std::int32_t field =
        linkNo < 0 ? -1 : resultFieldOfLink_[static_cast<std::size_t>(linkNo)];
    if (field < 0)
      throw ELDBException::CreateFmt(EngineError::RowLimitOrderFieldNotFound, "Cannot find field %s", OrderFields[i]);
    key.push_back({static_cast<std::size_t>(field), OrderDirections[i] == "DESC", OrderCases[i] == "NO_CASE"});
  }
  return key;
}

// Picks the columns to hold and returns their link numbers, while heldColumnOfLink_ keeps the way
// back. With link 0 hidden and links 1 and 2 not, it returns {1, 2} and the map is {-1, 0, 1}. The
// release comes first because it clears that map.
std::vector<std::int32_t> TLDBAO::HoldColumns() {
  ReleaseHeldRows();
  std::vector<std::int32_t> links;
  heldColumnOfLink_.assign(Links.size(), -1);
  for (std::int32_t i = 0; i < LinkCount(); ++i) {
    if (Links[static_cast<std::size_t>(i)].Hidden) continue;
    heldColumnOfLink_[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(links.size());
    links.push_back(i);
  }
  return links;
}

// Rows gather in a local object and are installed when complete, so reads made during the visit do
// not meet a half-filled set. The reference returned lasts until the rows are released or
// replaced.
const TLDBHeldRows& TLDBAO::HoldAllRows() {
  const std::vector<std::int32_t> links = HoldColumns();
  auto rows = std::make_unique<TLDBHeldRows>(links.size());
  VisitHeldColumns(links, [&](const std::vector<TLDBVariant>& values) {
    rows->Append(values.data());
    return true;
  });
  HoldRows(std::move(rows));
  return *heldRows_;
}

void TLDBAO::HoldRows(std::unique_ptr<TLDBHeldRows> rows) {
  heldRows_ = std::move(rows);
  heldRow_ = 0;
}

void TLDBAO::ReleaseHeldRows() {
  heldRows_.reset();
  heldValues_ = nullptr;
  heldColumnOfLink_.clear();
  heldRow_ = 0;
}

// Gives the name as the table stores it, which can differ from the link's, such as ID_1 for a
// repeated ID. Asking for it may create the result table.
std::string TLDBAO::ResultFieldName(std::int32_t linkNo) const {
  const TLDBFieldLink& link = Links[static_cast<std::size_t>(linkNo)];
  std::int32_t field = -1;
  if (IsTableOperator && link.SourceDataset)
    field = link.SourceFieldNo;
  else if (static_cast<std::size_t>(linkNo) < resultFieldOfLink_.size())
    field = resultFieldOfLink_[static_cast<std::size_t>(linkNo)];
  if (field < 0)
    throw ELDBException::CreateFmt(EngineError::RowLimitOrderFieldNotFound, "Cannot find field %s", link.FieldName);
  return IsTableOperator ? resultTable_->FieldDef(field).Name : ResultTableDefinition().FieldDef(field).Name;
}

// The first link that matches by either name wins; -1 means none does.
std::int32_t TLDBAO::LinkByName(std::string_view name) const {
  for (std::int32_t i = 0; i < LinkCount(); ++i) {
    const TLDBFieldLink& link = Links[static_cast<std::size_t>(i)];
    if (text::SameText(link.FieldName, name) || text::SameText(link.DisplayName, name)) return i;
  }
  return -1;
}

// Keeps the order of OrderFields, since SetOrder gets the directions and cases as separate lists
// matched by position.
std::vector<std::string> TLDBAO::OrderResultFields() const {
  std::vector<std::string> names;
  for (const std::string& field : OrderFields) {
    const std::int32_t linkNo = LinkByName(field);
    if (linkNo < 0)
      throw ELDBException::CreateFmt(EngineError::RowLimitOrderFieldNotFound, "Cannot find field %s", field);
    names.push_back(ResultFieldName(linkNo));
  }
  return names;
}

void TLDBAO::ApplyOrderIndex() {
  if (!resultTable_ && result_.InMemory()) CreateResultTable();
  if (!resultTable_) throw ELDBException(EngineError::SearchIndexMissing, "Nil pointer occured");
  resultTable_->SetOrder(OrderResultFields(), OrderDirections, OrderCases, false);
  // The table keeps the order from here on. Emptying the three lists stops it from being applied
  // again.
  OrderFields.clear();
  OrderDirections.clear();
  OrderCases.clear();
}

void TLDBAO::OrderChildForRowLimit() {
  // The child delivers its rows in ORDER BY order, so that the limit keeps the first ones;
  // a child that streams holds its rows in its table first.
  TLDBEngineTable& childTable = *Left->ResultTable();
  std::vector<std::string> childFields;
  // Each ORDER BY name is followed from the own link to the child's link and on to the field name
  // in the child's table. The lists are not emptied, because the operator's own result is still to
  // be ordered afterwards.
  for (const std::string& field : OrderFields) {
    const std::int32_t linkNo = LinkByName(field);
    if (linkNo < 0)
      throw ELDBException::CreateFmt(EngineError::RowLimitOrderFieldNotFound, "Cannot find field %s", field);
    const TLDBFieldLink& link = Links[static_cast<std::size_t>(linkNo)];
    // An expression is computed here from the child's row, so the child has no column that could
    // be sorted on for it.
    if (link.SourceOperator != Left.get() || link.IsExpression)
      throw ELDBException::CreateFmt(EngineError::RowLimitOrderFieldNotFound, "Cannot find field %s", field);
    childFields.push_back(Left->ResultFieldName(link.SourceFieldNo));
  }
  childTable.SetOrder(childFields, OrderDirections, OrderCases, false);
}

void TLDBAO::RaiseInvalidLinkNo(std::int32_t linkNo, EngineError code) const {
  throw ELDBException::CreateFmt(code, "Invalid field number - FieldNo = %d, FieldCount = %d", linkNo, LinkCount());
}

// Looks for the value in the held row, then in the filled result, then at the link's own source.
// `mayRefer` allows a value that points into the row's bytes; without it a copy is made.
void TLDBAO::GetFieldValueOtherwise(TLDBVariant& value, std::int32_t linkNo, bool allowHidden, bool mayRefer) {
  CheckLinkNo(linkNo, EngineError::ReadFieldLinkInvalid);
  const TLDBFieldLink& link = Links[static_cast<std::size_t>(linkNo)];
  if (link.Hidden && !allowHidden) RaiseHiddenLink(value, linkNo);
  // Each way below sets the whole value (a null of its type included), once per value read.
  if (HasHeldRow()) {
    // A link that was not held gives -1 and is looked up in the places below.
    if (const std::int32_t column = HeldColumnOfLink(linkNo); column >= 0) {
      ReadHeldValue(static_cast<std::size_t>(column), value, !mayRefer);
      return;
    }
  }
  // A table operator is left out because its resultTable_ is the source its links read. The size
  // test sends a link added after the binding to its source instead of past the end of the map.
  if (Materialised && !IsTableOperator && static_cast<std::size_t>(linkNo) < resultFieldOfLink_.size()) {
    // Once filled, the rows are the result table's, whatever the link's source was.
    const std::int32_t field = resultFieldOfLink_[static_cast<std::size_t>(linkNo)];
    // The link is not among the result's columns, so it reads as a null of its type.
    if (field < 0)
      value.Clear(link.DataType);
    else if (!result_.Holds())
      resultTable_->GetFieldValue(field, value, !mayRefer);
    else if (!result_.GetValue(static_cast<std::size_t>(field), value, !mayRefer))
      value.Clear(ResultTableDefinition().FieldDef(field).AdvancedType);
    return;
  }
  if (link.SourceDataset) {
    link.SourceDataset->GetFieldValue(link.SourceFieldNo, value, !mayRefer);
  } else if (link.IsExpression) {
    // Cleared first because the expression may return no value, and the result must then be a null
    // of the link's type.
    value.Clear(link.DataType);
    if (const TLDBVariant* computed = link.Expression->GetValue(true)) value.Assign(*computed, !mayRefer);
  } else if (link.SourceOperator) {
    // When a side is marked as having no row, as for an unmatched row of an outer join, its
    // columns read as null and the child is not asked.
    const bool noRow = (LeftIsNull && link.SourceOperator == Left.get()) ||
                       (RightIsNull && link.SourceOperator == Right.get());
    if (noRow)
      value.Clear(link.DataType);
    else if (!ReadChildValue(value, linkNo, allowHidden, mayRefer))
      link.SourceOperator->GetFieldValue(value, link.SourceFieldNo, allowHidden, mayRefer);
  } else {
    RaiseLinkWithoutSource(value, linkNo);
  }
}

void TLDBAO::KnowLinkSources() {
  // The cache is renewed when the number of links changes. A link altered in place would keep its
  // old source.
  if (linkSources_.size() == Links.size()) return;
  std::vector<std::int32_t> links(Links.size());
  for (std::size_t i = 0; i < links.size(); ++i) links[i] = static_cast<std::int32_t>(i);
  linkSources_ = ColumnSourcesOf(links);
}

void TLDBAO::RaiseHiddenLink(TLDBVariant& value, std::int32_t linkNo) const {
  const TLDBFieldLink& link = Links[static_cast<std::size_t>(linkNo)];
  // The value is set to null before the exception, so that a caller who catches it does not go on
  // with the value of an earlier read.
  value.Clear(link.DataType);
  throw ELDBException::CreateFmt(
      EngineError::CannotAccessHiddenField,
      "Cannot access hidden field: table name = %s, field name = %s, display name = %s, FieldNo = %d", TableName,
      link.FieldName, link.DisplayName, linkNo);
}

void TLDBAO::RaiseLinkWithoutSource(TLDBVariant& value, std::int32_t linkNo) const {
  value.Clear(Links[static_cast<std::size_t>(linkNo)].DataType);
  throw ELDBException::CreateFmt(EngineError::InvalidFieldLink, "Invalid field link: table name = %s, FieldNo = %d",
                                 TableName, linkNo);
}

// Follows the link down to the name in the underlying table. With `ownName` set, a link to a child
// answers with its name at this level instead. A dataset that is the operator's own table also
// gives the link's name.
std::string TLDBAO::GetFieldName(std::int32_t linkNo, bool ownName) {
  CheckLinkNo(linkNo, EngineError::FieldNameLinkInvalid);
  const TLDBFieldLink& link = Links[static_cast<std::size_t>(linkNo)];
  if (link.SourceDataset)
    return link.SourceDataset == resultTable_.get() ? link.FieldName
                                                    : link.SourceDataset->FieldDef(link.SourceFieldNo).Name;
  if (ownName || link.IsExpression || !link.SourceOperator) return link.FieldName;
  return link.SourceOperator->GetFieldName(link.SourceFieldNo, false);
}

// `n` counts from 0 over the select list, while the message counts from 1 as the statement does:
// ORDER BY 2 arrives here as 1.
std::string TLDBAO::GetOrderByPositionName(std::int32_t n) const {
  if (n < 0 || static_cast<std::size_t>(n) >= VisibleLinks.size())
    throw ELDBException::CreateFmt(EngineError::InvalidOrderByFieldNumber,
                                   "Invalid field number in ORDER BY clause: %d", n + 1);
  return Links[static_cast<std::size_t>(VisibleLinks[static_cast<std::size_t>(n)])].DisplayName;
}

std::uint8_t TLDBAO::GetFieldDataType(std::int32_t linkNo) const {
  CheckLinkNo(linkNo, EngineError::FieldTypeLinkInvalid);
  return Links[static_cast<std::size_t>(linkNo)].DataType;
}

std::int32_t TLDBAO::GetFieldSize(std::int32_t linkNo) const {
  CheckLinkNo(linkNo, EngineError::FieldSizeLinkInvalid);
  return Links[static_cast<std::size_t>(linkNo)].Size;
}

std::int32_t TLDBAO::GetFieldPrecision(std::int32_t linkNo) const {
  CheckLinkNo(linkNo, EngineError::FieldPrecisionLinkInvalid);
  return Links[static_cast<std::size_t>(linkNo)].Precision;
}

// Makes a link that reads a child's column. It is not marked as an expression even where the child
// computes the column, so the work is done once, below. It points to the child without owning it.
TLDBFieldLink TLDBAO::CopyLink(TLDBAO& child, std::int32_t childLinkNo, const std::string& name) const {
  const TLDBFieldLink& source = child.Links[static_cast<std::size_t>(childLinkNo)];
  TLDBFieldLink link;
  link.FieldName = name;
  link.DataType = source.DataType;
  link.Size = source.Size;
  link.Precision = source.Precision;
  link.SourceOperator = &child;
  link.SourceFieldNo = childLinkNo;
  return link;
}

// ---- what expressions reach the operator through ----

std::int32_t TLDBAO::CountFields(std::string_view tableName, std::string_view fieldName) const {
  // The numbers are not used, but FindFields counts an own column found by name only when it has a
  // list to put it in.
  std::vector<std::int32_t> found;
  // A column an expression reads must reach this operator through every result table below.
  return const_cast<TLDBAO*>(this)->FindFields(fieldName, tableName, false, &found, true);
}

std::int32_t TLDBAO::FindField(std::string_view tableName, std::string_view fieldName) const {
  std::vector<std::int32_t> found;
  // Takes the first match, so columns from the left child come before those from the right, and
  // both before a column matched by the operator's own names.
  const_cast<TLDBAO*>(this)->FindFields(fieldName, tableName, false, &found, true);
  return found.empty() ? -1 : found.front();
}

TLDBOperatorField TLDBAO::FieldInfo(std::int32_t fieldNo) const {
  return {GetFieldDataType(fieldNo), GetFieldSize(fieldNo), GetFieldPrecision(fieldNo)};
}

void TLDBAO::GetFieldValue(std::int32_t fieldNo, TLDBVariant& value) const {
  // An expression is done with a field's value before the row moves.
  const_cast<TLDBAO*>(this)->GetFieldValue(value, fieldNo, true, true);
}

void TLDBAO::AddCondition(std::unique_ptr<TLDBExpression> condition) {
  // The condition becomes the filter when there is none or it has no root yet. Otherwise its root
  // node alone moves over, joined with AND. Open binds the filter to the operators, so conditions
  // belong before it.
  if (!Filter || !Filter->RootNode) {
    Filter = std::move(condition);
    return;
  }
  Filter->AndWith(std::move(condition->RootNode));
}

}  // namespace ldb
