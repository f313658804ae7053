#pragma once
// TLDBAO: the base of the relational operators a SELECT runs as. It owns the operator's
// field links (its columns and where each value comes from), resolves column references,
// applies the select list, keeps the ORDER BY, DISTINCT and row-limit settings, opens a tree
// and reads field values. Every operator but the table operator produces its rows once, when
// it is opened (materialisation), and is read from them afterwards; a table operator is a
// live view of a stored table, and a join whose rows are walked once may make each as it is
// reached instead (see StreamsRows). The produced rows are held in memory, with an ORDER BY carried
// out on them there, and go into the operator's result table in the TEMP store, in the order
// they were produced and with the ORDER BY as the table's index, only when the table itself
// is asked for (a dataset browsing the result, a set operation, a row limit above): a result
// that is only walked never costs a stored record. Rows past the working memory (see
// TLDBMemoryManager::WorkingMemoryBudget) go to a temporary file instead: runs sorted on the
// ORDER BY and merged as they are walked where the order is carried out (runs in the order
// the rows came where there is none), else the result table at once. DISTINCT keeps the values
// it has met in memory; past the working memory it makes the rows again and finds the repeats
// by sorting them in runs, giving the first row of each value in the order the rows came.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/sql/expressions/expr_operator.h"
#include "dbengine/sql/operators/field_link.h"
#include "dbengine/sql/operators/held_row_order.h"
#include "dbengine/sql/operators/held_rows.h"
#include "dbengine/sql/operators/result_rows.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/sql/tables/engine_table.h"
#include "dbengine/storage/errors_memory/error_codes.h"

namespace ldb {

class TLDBDistinctSpill;
class TLDBOrderSpill;

class TLDBAO : public TLDBExprOperator {
public:
  virtual ~TLDBAO();
  TLDBAO(const TLDBAO&) = delete;
  TLDBAO& operator=(const TLDBAO&) = delete;

  // ---- rows: the operator's own production, used while it fills its result table ----
  virtual void DoFirst() {}
  virtual void DoNext() {}
  virtual bool DoEof() { return false; }
  virtual std::int64_t DoRecordCount();
  // Walks the operator's own rows, calling `row` with each one current, until it returns
  // false; the base walks DoFirst, DoNext and DoEof.
  virtual void ProduceRows(const std::function<bool()>& row);
  // ---- rows as parents and the query read them ----
  virtual void First();
  virtual void Next();
  virtual bool Eof();
  virtual std::int64_t RecordCount();

  // Each link gets its base name; a name that clashes with an earlier one (ignoring case)
  // gets "_1" appended, a further clash the next counter value: ID, ID_1, ID_12, ID_123.
  virtual void MakeUniqueFieldNames();
  // Opens the children, materialises an operator with children and applies the order. The
  // outer pair is the enclosing query's operator and cursor of a correlated subquery.
  virtual void Open(bool requestLive, TLDBExprOperator* outerOperator,
                    TLDBRecordSource* outerCursor);
  // Makes the items' columns visible in item order and adds a computed link per expression
  // item; with no items every column becomes visible. 10305 "Cannot find field %s".
  virtual void ApplySelectList(TLDBFields& items, bool distinct);
  // Appends the links a column reference (or "*") names to `found` (when given) and returns
  // their count; with `makeVisible` and not `searchOnly` they are made visible.
  virtual std::int32_t FindFields(std::string_view fieldName, std::string_view tableName,
                                  bool searchOnly, std::vector<std::int32_t>* found,
                                  bool makeVisible);
  // ";"-separated lists: the ORDER BY fields, those of them descending, those compared
  // ignoring letter case.
  virtual void SetOrderBy(std::string_view fields, std::string_view descFields,
                          std::string_view noCaseFields);

  void SetFilter(std::unique_ptr<TLDBExpression> filter) { Filter = std::move(filter); }
  // ";"-separated field names; an empty list turns DISTINCT off.
  void SetDistinct(std::string_view fields);
  // Keeps `rowCount` rows from the `firstRow`-th (1-based; negative: from the first); a
  // negative count keeps every row.
  void SetRowLimit(std::int64_t firstRow, std::int64_t rowCount);
  // Produces the rows into the result table and points the links at it (once).
  void Materialise();
  // Whether the opened operator produces its rows as they are walked instead of holding them
  // (see RowsWalkedOnce); its result table or its count then has them held first.
  virtual bool StreamsRows() const { return false; }
  // Whether this operator, producing its rows, walks the child's rows once, forward.
  virtual bool WalksChildOnce(const TLDBAO&) const { return true; }
  // Before the statement gives its table locks back: a result that would go on reading tables
  // other processes share as it is walked holds its rows now, so that a writer of the shared
  // file never waits on a reader's walk and the reader sees the rows as they were under the locks.
  void HoldRowsOfSharedTables();
  // Whether a table operator of the tree reads an open table whose locks other processes
  // share; a statement runs a tree without one without taking its tables' locks.
  bool ReadsSharedTable() const;

  // Around Open, over the whole tree: opens every table operator's table (false, with the
  // table closed again, when one cannot be opened); takes a shared lock on each open table
  // (2 tries, 20 ms apart; false when one is refused); gives the locks back (false when a
  // locked table was closed meanwhile). Each stops at the first failure.
  bool OpenTables();
  bool LockTables();
  bool UnlockTables();

  // ---- the same tree run again, for new parameter values ----
  // Whether the opened tree can produce its rows again: a chain of operators that pass their
  // child's rows through, materialised into memory (no result table made), over one table
  // operator without an order or DISTINCT of its own (a temporary index of its cursor).
  bool CanProduceAgain() const;
  // Lets go of every table operator's table, keeping its definitions; OpenTables takes them
  // up again. A table nobody else uses stays connected meanwhile, until anyone comes for it.
  // A table still locked by LockTables gives back its lock as it goes. The rows of a tree that
  // can produce again are held by its operators, so its tables may be dropped or altered in
  // between; DefinitionsUnchanged tells whether the tree still fits them.
  void LetGoOfTables();
  // Whether the definitions of every table read are those the tree was built on.
  virtual bool DefinitionsUnchanged() const;
  // Forgets the rows produced, so that opening the tree again produces them anew.
  void ForgetRows();

  // The link's value for the current row. 10307 for a link number out of range, 10309 for a
  // link without a source, 10310 for a hidden link unless `allowHidden`. With `mayRefer` the
  // value may refer to the row's data instead of a copy, for a caller that is done with it
  // before the row moves.
  // A result walked row by row is read inline, the way a query reads every value; the rest
  // (and the errors) take the general way.
  void GetFieldValue(TLDBVariant& value, std::int32_t linkNo, bool allowHidden, bool mayRefer = false) {
    if (const std::int32_t column = WalkedResultColumn(linkNo, allowHidden); column >= 0) {
      result_.CurrentInMemory()->GetValue(result_.Row(), static_cast<std::size_t>(column), value, !mayRefer);
      return;
    }
    GetFieldValueOtherwise(value, linkNo, allowHidden, mayRefer);
  }

  // ---- rows held in memory for a parent that walks them in an order of its own ----
  // Reads every row (First to Eof) into memory with the links the query reads (those not
  // hidden). Until ReleaseHeldRows the operator's current row is the held row SetHeldRow
  // chose, and its held links read from it.
  const TLDBHeldRows& HoldAllRows();
  void SetHeldRow(std::size_t row) { heldRow_ = row; }
  const TLDBHeldRows& HeldRows() const { return *heldRows_; }
  // The links a parent holds of each row (those the query reads), which become the held
  // columns in their order; rows held before are let go of. A parent that keeps rows its own
  // way makes one current with SetHeldValues, values of all held columns.
  std::vector<std::int32_t> HoldColumns();
  void SetHeldValues(const TLDBVariant* values) { heldValues_ = values; }
  // Walks every row (First to Eof), reading the held columns `links` (HoldColumns) of each into
  // one row of values, referring to the row, that `visit` takes; the walk stops early when
  // `visit` returns false. False when it stopped early.
  template <class Visit>
  bool VisitHeldColumns(const std::vector<std::int32_t>& links, Visit&& visit) {
    std::vector<TLDBVariant> values(links.size());
    for (First(); !Eof(); Next()) {
      for (std::size_t i = 0; i < links.size(); ++i) GetFieldValue(values[i], links[i], true, true);
      if (!visit(values)) return false;
    }
    return true;
  }
  // Takes rows of values of the held columns, read by a parent, as the held rows.
  void HoldRows(std::unique_ptr<TLDBHeldRows> rows);
  void ReleaseHeldRows();
  // Lets go of an operator's held rows when it goes out of scope.
  struct TReleasesHeldRows {
    TLDBAO& Holder;
    ~TReleasesHeldRows() { Holder.ReleaseHeldRows(); }
  };
  // The held column of link `linkNo`; -1 for a link that is not held.
  std::int32_t HeldColumnOfLink(std::int32_t linkNo) const {
    return static_cast<std::size_t>(linkNo) < heldColumnOfLink_.size()
               ? heldColumnOfLink_[static_cast<std::size_t>(linkNo)]
               : -1;
  }
  // The link's own name, or with `ownName` off the name of the column it comes from. 10306.
  std::string GetFieldName(std::int32_t linkNo, bool ownName);
  // The display name of the n-th (0-based) output column. 20243 beyond the output.
  std::string GetOrderByPositionName(std::int32_t n) const;
  std::int32_t GetVisibleLink(std::int32_t n) const { return VisibleLinks.at(static_cast<std::size_t>(n)); }
  // 10376, 10377, 10378 for a link number out of range.
  std::uint8_t GetFieldDataType(std::int32_t linkNo) const;
  std::int32_t GetFieldSize(std::int32_t linkNo) const;
  std::int32_t GetFieldPrecision(std::int32_t linkNo) const;
  std::int32_t LinkCount() const { return static_cast<std::int32_t>(Links.size()); }

  // ---- what expressions reach the operator through ----
  std::int32_t CountFields(std::string_view tableName, std::string_view fieldName) const override;
  std::int32_t FindField(std::string_view tableName, std::string_view fieldName) const override;
  TLDBOperatorField FieldInfo(std::int32_t fieldNo) const override;
  void GetFieldValue(std::int32_t fieldNo, TLDBVariant& value) const override;
  TLDBExprOperator* LeftChild() const override { return Left.get(); }
  TLDBExprOperator* RightChild() const override { return Right.get(); }
  bool IsOuterJoin() const override { return false; }
  // An operator over one child whose rows it passes through unchanged.
  virtual bool PassesRowsThrough() const { return false; }
  bool IsGroupBy() const override { return IsGroupOperator; }
  // Joins the condition to the operator's filter (AND).
  void AddCondition(std::unique_ptr<TLDBExpression> condition) override;

  // The result table: the rows of a materialised operator, the stored table of a table
  // operator. Null before a table operator opens its table. A materialised operator's rows
  // are stored into it here, on the first call; the operator walks the table from then on.
  TLDBEngineTable* ResultTable();

  bool RequestLive = false;
  bool IsTableOperator = false;
  bool IsGroupOperator = false;
  std::unique_ptr<TLDBExpression> Filter;
  std::int64_t TopCount = -1;
  std::int64_t FirstRow = -1;
  bool ProjectionApplied = false;
  std::string TableName;
  std::string TableAlias;
  bool Materialised = true;
  std::vector<std::int32_t> VisibleLinks;  // output columns in output order
  bool LeftIsNull = false;   // the current row has no left child row: its columns read null
  bool RightIsNull = false;
  std::vector<std::string> DistinctFields;
  std::vector<std::int32_t> DistinctLinks;
  std::vector<std::string> OrderFields;      // upper-cased
  std::vector<std::string> OrderDirections;  // "ASC" or "DESC"
  std::vector<std::string> OrderCases;       // "CASE" or "NO_CASE"
  bool HasComputedLinks = false;
  bool TableLocked = false;  // LockTables holds a lock on this table operator's table
  // Set before opening by whoever reads the rows: it walks them once, forward (a parent
  // producing its own rows, a statement's reader), so an operator able to make each row as it
  // is reached need not hold them.
  bool RowsWalkedOnce = false;
  std::vector<TLDBFieldLink> Links;
  std::unique_ptr<TLDBAO> Left;
  std::unique_ptr<TLDBAO> Right;

protected:
  // The children, the alias and the table name; result tables go to the TEMP store.
  TLDBAO(std::unique_ptr<TLDBAO> left, std::unique_ptr<TLDBAO> right, std::string tableAlias,
         std::string tableName);

  // A hidden link reading link `childLinkNo` of `child`, with its name and attributes.
  TLDBFieldLink CopyLink(TLDBAO& child, std::int32_t childLinkNo, const std::string& name) const;
  // The first link whose FieldName or DisplayName is `name` (ignoring case), or -1.
  std::int32_t LinkByName(std::string_view name) const;
  // The field of the result table link `linkNo` was copied into (after materialisation).
  std::string ResultFieldName(std::int32_t linkNo) const;
  // The result table fields of the ORDER BY names. 10305 for a name without a column.
  std::vector<std::string> OrderResultFields() const;
  // Makes the order lists the result table's order and clears them.
  void ApplyOrderIndex();
  bool HasOrder() const { return !OrderFields.empty(); }

  // Where a link that reads a child's link takes its value from: the child and its link, and
  // for a child that is a table operator the table and field it reads. Nothing for a computed
  // link or one of the operator's own result table.
  struct TColumnSource {
    const TLDBAO* Source = nullptr;
    std::int32_t SourceLinkNo = -1;
    const TLDBEngineTable* Table = nullptr;
    const TLDBFieldDef* Field = nullptr;
    std::int32_t FieldNo = -1;
  };
  std::vector<TColumnSource> ColumnSourcesOf(const std::vector<std::int32_t>& links) const;
  // The current row's values of the links, as GetFieldValue gives them (referring to the
  // row's data), read once per row of a walk. A child's value is read from where the child
  // keeps it (its held row, its table's record) at once, while this operator puts nothing else
  // in its place (held rows of its own, a missing child row).
  void ReadColumns(std::vector<TLDBVariant>& values, const std::vector<std::int32_t>& links,
                   const std::vector<TColumnSource>& sources);
  // Finds where each link's value comes from, once per tree, for an operator whose reader
  // reads every value of a row while the row is made (a join that streams its rows): each is
  // read from the child's row directly then.
  void KnowLinkSources();
  // Where the current row's value of a column a child gives lies, while this operator puts
  // nothing of its own in its place (ReadsChildRowsDirectly): read into `value` from the
  // child's held row (Read), in the child's table's current record (InRecord, the source's
  // table and field), or to be asked of the child (Elsewhere).
  enum class TChildValue { Elsewhere, Read, InRecord };
  static TChildValue ReadFromChild(const TColumnSource& column, TLDBVariant& value) {
    const TLDBAO* source = column.Source;
    if (source == nullptr) return TChildValue::Elsewhere;
    if (source->HasHeldRow()) {
      const std::int32_t held = source->HeldColumnOfLink(column.SourceLinkNo);
      if (held < 0) return TChildValue::Elsewhere;
      source->ReadHeldValue(static_cast<std::size_t>(held), value, false);
      return TChildValue::Read;
    }
    return column.Table != nullptr ? TChildValue::InRecord : TChildValue::Elsewhere;
  }
  // Whether a value a child gives is the child's own: no held row of this operator's and no
  // missing child row stands in its place.
  bool ReadsChildRowsDirectly() const { return !HasHeldRow() && !LeftIsNull && !RightIsNull; }
  // The value of link `linkNo`, a child's link the child has a row for, read straight from
  // where the child keeps it (its held row, its table's current record) as the child would
  // give it, once KnowLinkSources knows the links' sources; false when the child must give it.
  // Read for every value of a streamed join's rows and its key, so inline.
  bool ReadChildValue(TLDBVariant& value, std::int32_t linkNo, bool allowHidden, bool mayRefer) const {
    // Sources are known only for a join that streams its rows.
    if (static_cast<std::size_t>(linkNo) >= linkSources_.size()) return false;
    const TColumnSource& column = linkSources_[static_cast<std::size_t>(linkNo)];
    // A hidden link of the child is refused by the child itself.
    if (!allowHidden && column.Source->Links[static_cast<std::size_t>(column.SourceLinkNo)].Hidden) return false;
    switch (ReadFromChild(column, value)) {
      case TChildValue::Elsewhere:
        return false;
      case TChildValue::InRecord:
        column.Table->GetFieldValue(*column.Field, column.FieldNo, value);
        break;
      case TChildValue::Read:
        break;
    }
    if (!mayRefer) value.Assign(value, true);
    return true;
  }

  // Result tables live in the TEMP store; the session outlives the table it serves.
  TLDBLocalSession tempSession_;
  std::unique_ptr<TLDBEngineTable> resultTable_;

private:
  bool NamesThisOperator(std::string_view tableName) const;
  // Runs the step on each child, left first, while it succeeds; a call of its own for each
  // step, as it runs at every run of a statement.
  template <bool (TLDBAO::*Step)()>
  bool ForChildren() {
    return (!Left || (Left.get()->*Step)()) && (!Right || (Right.get()->*Step)());
  }
  // Checked on every value read, so the check itself is inline.
  void CheckLinkNo(std::int32_t linkNo, EngineError code) const {
    if (linkNo < 0 || linkNo >= LinkCount()) RaiseInvalidLinkNo(linkNo, code);
  }
  [[noreturn]] void RaiseInvalidLinkNo(std::int32_t linkNo, EngineError code) const;
  // GetFieldValue's errors, kept out of the read itself: each clears the value first.
  [[noreturn]] void RaiseHiddenLink(TLDBVariant& value, std::int32_t linkNo) const;
  [[noreturn]] void RaiseLinkWithoutSource(TLDBVariant& value, std::int32_t linkNo) const;
  // The links copied into the result table: the output columns, then every other visible one.
  std::vector<std::int32_t> ResultColumns() const;
  // The result table of the result columns, empty; made only when something asks for the
  // table or its field definitions, so that a result that is only walked never costs one.
  void CreateResultTable();
  // The result table with its fields, made when not yet there (rows stay held).
  const TLDBEngineTable& ResultTableDefinition() const;
  // Produces the rows into the result: held, sorted, past the working memory in runs or the
  // result table, with DISTINCT and the row limit applied.
  void FillResultTable();
  // Where the rows about to be produced into the result go, held in `rows` (empty) until they
  // outgrow `budget` bytes, and the row limit's count.
  TLDBOrderSpill StartResultSpill(std::unique_ptr<TLDBHeldRows> rows, std::size_t budget) const;
  // Takes the current row of the operator's own production into the result, unless the filter
  // or DISTINCT passes over it; false once the rows are to stop coming (the row limit has its
  // rows, or DISTINCT's values outgrew the working memory).
  bool ProduceResultRow(TLDBOrderSpill& spill, TLDBDistinctSpill* distinct);
  // After a row went into the held rows: rows that outgrew the working memory go on. False
  // once the row limit has its rows.
  bool RowHeld(TLDBOrderSpill& spill);
  // Takes a row into the result, past the rows skipped; false once the row limit has its rows.
  bool KeepRow(TLDBOrderSpill& spill, const std::vector<TLDBVariant>& values);
  // DISTINCT past the working memory: the rows made again and sorted, the first of each value
  // kept in the order the rows came until the row limit has its rows.
  void KeepDistinctRowsBySorting(TLDBDistinctSpill& distinct, TLDBOrderSpill& spill);
  // Takes the current row of the production made again, when it passes the filter, into
  // DISTINCT's sort; always true, for every row to come.
  bool AddRowToDistinctSort(TLDBDistinctSpill& distinct);
  void BindLinksToResult(const std::vector<std::int32_t>& columns);
  void OrderChildForRowLimit();

  // Whether the ORDER BY is carried out on all rows at once, in memory or in sorted runs; the
  // order lists then wait for the result table, which takes them as its index.
  bool SortsAllRows() const;
  // The ORDER BY as key columns of the result rows. 10305 for a name without a column.
  std::vector<TLDBKeyColumn> ResultOrderKey() const;
  // Stores the held rows into the result table, in the order they were produced, so that a
  // record keeps its place from one run of the statement to the next.
  void StoreResultRows();
  // Whether the current row is a held one, of held rows or of sorted runs.
  bool HasHeldRow() const { return heldRows_ || heldValues_; }
  // The current held row's value of a held column.
  void ReadHeldValue(std::size_t column, TLDBVariant& value, bool copy) const {
    if (heldValues_)
      value.Assign(heldValues_[column], copy);
    else
      heldRows_->GetValue(heldRow_, column, value, copy);
  }
  // The result column held in memory the link reads at the walk's row, or -1 when the value
  // comes another way (a held row of a parent's walk, rows in runs, past the last row, a link
  // the result does not carry, a hidden link not allowed).
  std::int32_t WalkedResultColumn(std::int32_t linkNo, bool allowHidden) const {
    const auto link = static_cast<std::size_t>(linkNo);
    if (!result_.CurrentInMemory() || HasHeldRow() || !Materialised || IsTableOperator ||
        link >= resultFieldOfLink_.size())
      return -1;
    if (!allowHidden && Links[link].Hidden) return -1;
    return resultFieldOfLink_[link];
  }
  // GetFieldValue's every way, the walked result row included.
  void GetFieldValueOtherwise(TLDBVariant& value, std::int32_t linkNo, bool allowHidden, bool mayRefer);
  // Whether the row passes the filter; its values are read when it does.
  bool ReadsFilteredRow(std::vector<TLDBVariant>& values, const std::vector<std::int32_t>& columns,
                        const std::vector<TColumnSource>& sources);
  // Whether the current row passes the filter.
  bool PassesFilter() { return !Filter || Filter->GetBooleanValue(); }
  // The table operator each of the sources reads a field of, none a BLOB, from its table's
  // record; null where any reads another way.
  static const TLDBAO* SoleTableSource(const std::vector<TColumnSource>& sources);
  // Copies into the held row the field each column reads of its table's current record, none a
  // BLOB, as ReadColumnsInto would for columns of a sole table source.
  static void HoldTableFields(TLDBHeldRows& rows, const std::vector<TColumnSource>& columns);
  // Reads the current row's value of each link as ReadColumns does and hands it on in turn:
  // a field of a table's current record as its table and field (sink.Field), any other value
  // once read into values[i] (sink.Value).
  template <class Sink>
  void ReadColumnsInto(Sink& sink, std::vector<TLDBVariant>& values, const std::vector<std::int32_t>& links,
                       const std::vector<TColumnSource>& sources);

  std::vector<std::int32_t> resultColumns_;    // the links copied into the result table
  std::vector<std::int32_t> resultFieldOfLink_;  // -1: not in the result table
  std::vector<TColumnSource> resultSources_;   // where each result column is read from
  std::vector<TLDBVariant> resultValues_;      // the row being produced, one value per column
  // The table operator every result column reads a field of, none a BLOB, straight from its
  // table's record; null where any column comes another way.
  const TLDBAO* soleTableSource_ = nullptr;
  bool resultColumnsKnown_ = false;            // the five above are made, once per tree
  std::vector<TColumnSource> linkSources_;     // of every link, see KnowLinkSources
  TLDBResultRows result_;  // the rows produced, one column per result table field, until stored
  std::unique_ptr<TLDBHeldRows> heldRows_;
  const TLDBVariant* heldValues_ = nullptr;  // the current row of rows a parent keeps its own way
  std::vector<std::int32_t> heldColumnOfLink_;  // -1: not held
  std::size_t heldRow_ = 0;
  std::vector<std::int32_t> distinctResultFields_;
};

}  // namespace ldb
