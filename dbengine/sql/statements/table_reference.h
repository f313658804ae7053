#pragma once
// TLDBTableReference: one node of a SELECT's FROM list: a stored table, a join of two
// references, or a derived table (a query expression in parentheses with an alias). Joins
// nest to the left: a JOIN b JOIN c is (a JOIN b) JOIN c.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/expressions/expression.h"

namespace ldb {

class TLDBSQLUnion;

class TLDBTableReference {
public:
  enum TKind : std::uint8_t { trTable = 0, trJoin = 1, trDerived = 2 };
  enum TJoinType : std::uint8_t { jtCross = 0, jtInner = 1, jtLeft = 2, jtRight = 3, jtFull = 4 };

  TLDBTableReference();
  ~TLDBTableReference();
  TLDBTableReference(const TLDBTableReference&) = delete;
  TLDBTableReference& operator=(const TLDBTableReference&) = delete;

  TKind Kind = trTable;
  std::string DatabaseFileName;  // written before the table name with a full stop
  std::string TableName;
  std::string Alias;
  std::string Password;  // opens the other database file; a table of the query's own has none
  bool InMemory = false;
  bool Natural = false;
  TJoinType JoinType = jtInner;
  std::unique_ptr<TLDBTableReference> Left;
  std::unique_ptr<TLDBTableReference> Right;
  std::vector<std::string> UsingFields;
  std::unique_ptr<TLDBExpression> OnCondition;
  std::unique_ptr<TLDBSQLUnion> Subquery;  // of a derived table

  bool IsOuterJoin() const { return Kind == trJoin && JoinType >= jtLeft; }
  // The reference's content moves into a new left side; the reference becomes the join of
  // it with `right`.
  void MakeJoin(std::unique_ptr<TLDBTableReference> right, TJoinType joinType,
                std::unique_ptr<TLDBExpression> onCondition, std::vector<std::string> usingFields,
                bool natural);
  // The name a column of this reference is qualified with: the alias, else the table name.
  const std::string& Qualifier() const { return Alias.empty() ? TableName : Alias; }
};

}  // namespace ldb
