#pragma once
// A nested SELECT: a scalar value, the rows of IN and EXISTS, or the rows a quantified
// comparison (ALL, ANY, SOME) is tested against. The subquery is run through the query
// runner. One that does not depend on the outer row is run once and its rows kept, and IN,
// ANY and ALL look a value up among its values held sorted; one that does (correlated) runs
// again at every evaluation, and its rows are searched.

#include <memory>

#include "dbengine/sql/expressions/expr_node.h"
#include "dbengine/sql/expressions/query_runner.h"
#include "dbengine/sql/operators/sorted_value_set.h"

namespace ldb {

class TLDBLexer;

class TLDBExprNodeSubquery : public TLDBExprNode {
public:
  // Records where the subquery starts and has the runner parse it, which leaves the lexer
  // on the first token after it.
  TLDBExprNodeSubquery(bool requireOneField, TLDBLexer& lexer, TLDBQueryRunner& runner, bool requireOneRow);

  bool RequireOneField;
  bool RequireOneRow;
  bool Correlated = true;

  TLDBVariant& GetValue() override;
  std::uint8_t GetDataType() override;
  std::int32_t GetDataSize() override;
  void BindToOperators(TLDBExprOperator* op, TLDBExprOperator* outerOp, TLDBRecordSource* cursor) override;
  void BindToCursor(TLDBRecordSource* cursor, TLDBExprOperator* op, TLDBRecordSource* outerCursor) override;
  void SetRecordBuffer(const std::uint8_t* buffer, std::int32_t kind) override;
  bool CanResolveIn(TLDBExprOperator* op, TLDBExprOperator* outerOp, TLDBRecordSource* cursor) override;

  bool SubqueryHasRows();
  // Whether a row's first field equals the value (exact, letter case counts, a null equal to
  // a null).
  bool InSubquery(const TLDBVariant& value);
  // "value op ANY/ALL (rows)": ANY holds when some row satisfies it; ALL when no row fails
  // it, so ALL over no rows holds. Rows kept are answered from their lowest and highest value.
  bool QuantifiedSearch(std::uint8_t op, std::uint8_t quantifier, const TLDBVariant& value);

private:
  // Runs the subquery when it must run again, checks its shape, and gives its rows.
  TLDBSubqueryRows& Rows();
  // Puts the lexer on the subquery's first token for the call, then back where it was.
  template <class Call>
  decltype(auto) AtSubquery(Call&& call);
  bool FindRow(std::uint8_t op, const TLDBVariant& value, bool rawNulls);
  // The values of the first field of the rows kept, held sorted once.
  TLDBSortedValueSet& HeldValues();
  // Whether some value held satisfies "value op `value`", as FindRow with raw nulls finds it.
  bool HeldValueHolds(std::uint8_t op, const TLDBVariant& value);

  TLDBLexer& lexer_;
  TLDBQueryRunner& runner_;
  std::int32_t commandIndex_;
  std::int32_t tokenIndex_;
  TLDBExprOperator* outerOperator_ = nullptr;
  TLDBRecordSource* outerCursor_ = nullptr;
  const std::uint8_t* outerRecordBuffer_ = nullptr;
  std::unique_ptr<TLDBSubqueryRows> rows_;
  TLDBVariant rowValue_;
  std::unique_ptr<TLDBSortedValueSet> heldValues_;  // of rows_, made on the first IN test
};

}  // namespace ldb
