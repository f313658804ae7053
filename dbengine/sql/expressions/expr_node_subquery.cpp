/*
 * Evaluates a SELECT nested in an expression by moving the shared lexer back to the subquery's
 * text and letting the query runner work from there. The constructor notes that place, and
 * AtSubquery goes there and back around each later runner call. CanResolveIn finds out whether the
 * rows depend on the outer row; Rows then returns the rows it kept or runs the subquery against
 * the bound outer cursor and operator. The scalar, EXISTS, IN and quantified tests all read
 * through Rows.
 */
#include "dbengine/sql/expressions/expr_node_subquery.h"

#include "dbengine/sql/expressions/expr_node_comparison.h"
#include "dbengine/sql/expressions/record_source.h"
#include "dbengine/sql/lexer/lexer.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBExprNodeSubquery::TLDBExprNodeSubquery(bool requireOneField, TLDBLexer& lexer, TLDBQueryRunner& runner,
                                           bool requireOneRow)
    : TLDBExprNode(opNone, false, false),
      RequireOneField(requireOneField),
      RequireOneRow(requireOneRow),
      lexer_(lexer),
      runner_(runner),
      commandIndex_(lexer.CurrentCommand()),
      tokenIndex_(lexer.GetPosition()) {
  // The command and token numbers are taken in the initializers, before this call moves the lexer
  // past the subquery.
  runner_.SkipSubquery(lexer_);
}

template <class Call>
decltype(auto) TLDBExprNodeSubquery::AtSubquery(Call&& call) {
  const std::int32_t savedCommand = lexer_.CurrentCommand();
  const std::int32_t savedToken = savedCommand >= 0 && savedCommand < lexer_.CommandCount() ? lexer_.GetPosition() : 0;
  lexer_.SetCurrentCommand(commandIndex_);
  lexer_.SetPosition(tokenIndex_);
  // The destructor puts the lexer back also when the call throws. The command is selected before
  // the position, which is set only if that command exists.
  struct Restore {
    TLDBLexer& lexer;
    std::int32_t command, token;
    ~Restore() {
      lexer.SetCurrentCommand(command);
      if (command >= 0 && command < lexer.CommandCount()) lexer.SetPosition(token);
    }
  } restore{lexer_, savedCommand, savedToken};
  return call();
}

void TLDBExprNodeSubquery::BindToOperators(TLDBExprOperator* op, TLDBExprOperator*, TLDBRecordSource*) {
  outerOperator_ = op;
}

void TLDBExprNodeSubquery::BindToCursor(TLDBRecordSource* cursor, TLDBExprOperator*, TLDBRecordSource*) {
  outerCursor_ = cursor;
  outerRecordBuffer_ = cursor ? cursor->CurrentRecordBuffer() : nullptr;
}

void TLDBExprNodeSubquery::SetRecordBuffer(const std::uint8_t* buffer, std::int32_t) { outerRecordBuffer_ = buffer; }

bool TLDBExprNodeSubquery::CanResolveIn(TLDBExprOperator* op, TLDBExprOperator*, TLDBRecordSource*) {
  const bool resolves = AtSubquery([&] { return runner_.CanResolveSubquery(lexer_, op); });
  if (resolves && op != nullptr) {
    // Asked again without an outer operator: a subquery that resolves alone cannot depend on the
    // outer row, so its rows may be kept. Otherwise rows kept earlier are dropped.
    const bool standsAlone = AtSubquery([&] { return runner_.CanResolveSubquery(lexer_, nullptr); });
    Correlated = !standsAlone;
    if (Correlated) rows_.reset();
  }
  return resolves;
}

TLDBSubqueryRows& TLDBExprNodeSubquery::Rows() {
  if (!Correlated && rows_) return *rows_;
  rows_.reset();
  heldValues_.reset();
  std::uint8_t* savedBuffer = outerCursor_ ? outerCursor_->CurrentRecordBuffer() : nullptr;
  struct RestoreBuffer {
    TLDBRecordSource* cursor;
    std::uint8_t* buffer;
    ~RestoreBuffer() {
      if (cursor) cursor->SetCurrentRecordBuffer(buffer);
    }
  } restore{outerCursor_, savedBuffer};
  // During the run the outer cursor shows the bound outer row, from which a correlated subquery
  // takes its outer fields; `restore` then puts the cursor's own buffer back, also after an
  // exception.
  if (outerCursor_) outerCursor_->SetCurrentRecordBuffer(const_cast<std::uint8_t*>(outerRecordBuffer_));
  std::unique_ptr<TLDBSubqueryRows> rows =
      AtSubquery([&] { return runner_.RunSubquery(lexer_, outerCursor_, outerOperator_); });
  if (RequireOneField && rows->FieldCount() != 1)
    throw ELDBException::CreateFmt(EngineError::SubqueryHasManyFields,
                                   "Subquery must have only one result field, but subquery's FieldCount=%d",
                                   rows->FieldCount());
  if (RequireOneRow) {
    // First and then Next tell none, one and several rows apart. This moves the row position, so
    // the readers start over with First.
    if (!rows->First())
      throw ELDBException(EngineError::SubqueryMustHaveOneRow, "Subquery must have one row, but it contains 0 rows");
    if (rows->Next()) throw ELDBException(EngineError::SubqueryHasManyRows, "Subquery must have only one row");
  }
  // Stored after the checks, so a subquery of the wrong shape keeps nothing and is run and refused
  // again at the next call.
  rows_ = std::move(rows);
  return *rows_;
}

TLDBVariant& TLDBExprNodeSubquery::GetValue() {
  TLDBSubqueryRows& rows = Rows();
  Value.Clear(bdtNone);
  if (rows.First()) rows.ReadFirstField(Value);
  return Value;
}

std::uint8_t TLDBExprNodeSubquery::GetDataType() {
  return AtSubquery([&] { return runner_.SubqueryFieldType(lexer_); });
}

std::int32_t TLDBExprNodeSubquery::GetDataSize() {
  return AtSubquery([&] { return runner_.SubqueryFieldSize(lexer_); });
}

bool TLDBExprNodeSubquery::SubqueryHasRows() { return Rows().First(); }

// Tests "row op value" with the row on the left, so a caller holding "value op row" must mirror
// the operator first. The search stops at the first hit.
bool TLDBExprNodeSubquery::FindRow(std::uint8_t op, const TLDBVariant& value, bool rawNulls) {
  TLDBSubqueryRows& rows = Rows();
  for (bool more = rows.First(); more; more = rows.Next()) {
    rows.ReadFirstField(rowValue_);
    if (ComparisonHolds(op, rowValue_.Compare(value, rawNulls, false, false))) return true;
  }
  return false;
}

TLDBSortedValueSet& TLDBExprNodeSubquery::HeldValues() {
  // Rows must come before the test of heldValues_, because a new run discards the set made from
  // the old rows.
  TLDBSubqueryRows& rows = Rows();
  if (heldValues_) return *heldValues_;
  auto values = std::make_unique<TLDBSortedValueSet>(static_cast<std::size_t>(EngineMemoryManager.WorkingMemoryBudget()));
  for (bool more = rows.First(); more; more = rows.Next()) {
    rows.ReadFirstField(rowValue_);
    values->Add(rowValue_);
  }
  values->Seal();
  heldValues_ = std::move(values);
  return *heldValues_;
}

bool TLDBExprNodeSubquery::InSubquery(const TLDBVariant& value) {
  // Rows that change with the outer row are searched as they come; rows kept are looked up.
  if (Correlated) return FindRow(opEqual, value, false);
  return HeldValues().Contains(value);
}

bool TLDBExprNodeSubquery::QuantifiedSearch(std::uint8_t op, std::uint8_t quantifier, const TLDBVariant& value) {
  // The subquery's field stands on the other side of the operator.
  std::uint8_t search = MirrorOperator(op);
  // ALL is answered by looking for a counterexample. For 5 > ALL (1, 7) the operator is mirrored
  // to < and negated to >=; the row 7 >= 5 is found, so the result is false. Over (1, 3) nothing
  // is found and the result is true.
  if (quantifier == qtAll) search = NegateOperator(search);
  const bool found = Correlated ? FindRow(search, value, true) : HeldValueHolds(search, value);
  return quantifier == qtAll ? !found : found;
}

bool TLDBExprNodeSubquery::HeldValueHolds(std::uint8_t op, const TLDBVariant& value) {
  // Compared as FindRow compares with raw nulls: a null on either side holds for <> alone.
  TLDBSortedValueSet& held = HeldValues();
  const TLDBVariant* lowest = held.Lowest();
  const TLDBVariant* highest = held.Highest();
  const auto holds = [&](const TLDBVariant& row) { return ComparisonHolds(op, row.Compare(value, true, false, false)); };
  if (op == opNotEqual) {
    if (held.HasNull() || (value.IsNull() && lowest)) return true;
    // Some value differs unless the lowest and the highest both equal it.
    return lowest && (holds(*lowest) || holds(*highest));
  }
  if (value.IsNull() || !lowest) return false;
  switch (op) {
    case opEqual: return held.Contains(value);
    // If some value lies below the operand, the lowest one does: with 2, 6 and 9 held and an
    // operand of 4, testing 2 < 4 settles it. The highest does the same for > and >=.
    case opLess:
    case opLessOrEqual: return holds(*lowest);
    case opGreater:
    case opGreaterOrEqual: return holds(*highest);
    default: return FindRow(op, value, true);
  }
}

}  // namespace ldb
