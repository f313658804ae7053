#pragma once
// Stand-ins for the query execution layer in expression tests: a query runner whose
// subqueries return fixed rows, and a relational operator with named fields and a current
// row.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/expressions/expr_operator.h"
#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/expressions/query_runner.h"

namespace ldb::testing_support {

// "SELECT name" is the subquery named name; its rows are the values given for it (one
// field, or as many as FieldCounts says). The name outer_a stands for a subquery that
// refers to the outer row: its one row is the outer cursor's field a, or the outer
// operator's field a.
class FakeQueryRunner : public TLDBQueryRunner {
public:
  std::map<std::string, std::vector<TLDBVariant>> Rows;
  std::map<std::string, std::int32_t> FieldCounts;
  std::int32_t Runs = 0;
  std::int32_t RowReads = 0;  // rows read from any run's result

  std::string DatabaseName() const override { return "test"; }
  void SkipSubquery(TLDBLexer& lexer) override;
  bool CanResolveSubquery(TLDBLexer& lexer, TLDBExprOperator* outer) override;
  std::unique_ptr<TLDBSubqueryRows> RunSubquery(TLDBLexer& lexer, TLDBRecordSource* outerCursor,
                                                TLDBExprOperator* outerOperator) override;
  std::uint8_t SubqueryFieldType(TLDBLexer&) override { return aftInteger; }
  std::int32_t SubqueryFieldSize(TLDBLexer&) override { return 0; }

private:
  static std::string NameAt(TLDBLexer& lexer);
};

class FakeOperator : public TLDBExprOperator {
public:
  struct Field {
    std::string Table;
    std::string Name;
    std::uint8_t Type = aftInteger;
  };
  explicit FakeOperator(std::vector<Field> fields) : Fields(std::move(fields)) {}

  std::vector<Field> Fields;
  std::vector<TLDBVariant> Row;  // the current row
  FakeOperator* Left = nullptr;
  FakeOperator* Right = nullptr;
  bool OuterJoin = false;
  bool GroupBy = false;
  std::vector<std::unique_ptr<TLDBExpression>> Conditions;

  std::int32_t CountFields(std::string_view tableName, std::string_view fieldName) const override;
  std::int32_t FindField(std::string_view tableName, std::string_view fieldName) const override;
  TLDBOperatorField FieldInfo(std::int32_t fieldNo) const override;
  void GetFieldValue(std::int32_t fieldNo, TLDBVariant& value) const override;
  TLDBExprOperator* LeftChild() const override { return Left; }
  TLDBExprOperator* RightChild() const override { return Right; }
  bool IsOuterJoin() const override { return OuterJoin; }
  bool IsGroupBy() const override { return GroupBy; }
  void AddCondition(std::unique_ptr<TLDBExpression> condition) override {
    Conditions.push_back(std::move(condition));
  }
};

}  // namespace ldb::testing_support
