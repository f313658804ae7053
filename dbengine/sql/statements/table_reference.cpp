/*
 * Turns a FROM reference into a join in place, so whoever holds the node keeps the same object
 * while its old content becomes the left child.
 */
#include "dbengine/sql/statements/table_reference.h"

#include "dbengine/sql/statements/sql_union.h"

namespace ldb {

// Defined where TLDBSQLUnion is complete, as destroying Subquery requires.
TLDBTableReference::TLDBTableReference() = default;
TLDBTableReference::~TLDBTableReference() = default;

void TLDBTableReference::MakeJoin(std::unique_ptr<TLDBTableReference> right, TJoinType joinType,
                                  std::unique_ptr<TLDBExpression> onCondition,
                                  std::vector<std::string> usingFields, bool natural) {
  auto left = std::make_unique<TLDBTableReference>();
  left->Kind = Kind;
  left->DatabaseFileName = std::move(DatabaseFileName);
  left->TableName = std::move(TableName);
  left->Alias = std::move(Alias);
  left->Password = std::move(Password);
  left->InMemory = InMemory;
  left->Natural = Natural;
  left->JoinType = JoinType;
  // The old children move down before Left and Right are reassigned: a JOIN b, joined with c, ends
  // with (a JOIN b) on the left and c on the right.
  left->Left = std::move(Left);
  left->Right = std::move(Right);
  left->UsingFields = std::move(UsingFields);
  left->OnCondition = std::move(OnCondition);
  left->Subquery = std::move(Subquery);
  // A moved-from string has unspecified content, so each is emptied explicitly.
  DatabaseFileName.clear();
  TableName.clear();
  Alias.clear();
  Password.clear();
  InMemory = false;
  Kind = trJoin;
  Left = std::move(left);
  Right = std::move(right);
  JoinType = joinType;
  OnCondition = std::move(onCondition);
  UsingFields = std::move(usingFields);
  Natural = natural;
}

}  // namespace ldb
