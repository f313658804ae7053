// The operator trees the SELECT planner builds: where conditions end up, which equalities
// become join keys, when grouping and table expressions are placed.

#include <gtest/gtest.h>

#include <memory>

#include "dbengine/sql/lexer/lexer.h"
#include "dbengine/sql/lexer/sql_params.h"
#include "dbengine/sql/operators/ao_join.h"
#include "dbengine/sql/statements/sql_union.h"
#include "support/query_database.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

// Builds operator trees from SELECT texts and checks their nodes, not the rows they would give.
// Plan parses a text and returns its tree, while the parsed statement stays in statement_, so a
// test can also read Root or ask AllConditionsApplied. The next Plan call replaces the lexer and
// the statement, so references into Root must be taken again after it.
class PlanShape : public QueryDatabase {
protected:
  PlanShape() {
    Create("pa", "id integer, x integer");
    Create("pb", "id integer, y integer");
  }

  // The tree of the statement, planned as the processor plans it unless told otherwise.
  std::unique_ptr<TLDBAO> Plan(const std::string& sql, bool allowUnapplied = false) {
    // The fixture holds the lexer because the statement is built on it and the tests read that
    // statement after Plan returns.
    lexer_ = std::make_unique<TLDBLexer>(sql, &params_);
    lexer_->NextCommand();
    statement_ = std::make_unique<TLDBSQLUnion>(*lexer_, context);
    // Has to be set before BuildOperatorTree, which otherwise fails on a condition that no
    // operator could take.
    statement_->Plan.AllowUnapplied = allowUnapplied;
    return statement_->BuildOperatorTree();
  }
  // A Filter object may exist and still be empty; that and a null Filter both count as unfiltered.
  static bool Filtered(const TLDBAO* op) { return op->Filter && !op->Filter->IsEmptyCondition(); }

  TLDBSQLParams params_;
  std::unique_ptr<TLDBLexer> lexer_;
  std::unique_ptr<TLDBSQLUnion> statement_;
};

TEST_P(PlanShape, FromListShapes) {
  Plan("select * from pa, pb");
  const auto& commaList = statement_->Root->Select->TableReferences;
  ASSERT_EQ(commaList.size(), 2u);
  EXPECT_EQ(commaList[1]->TableName, "pb");

  Plan("select * from pa a join pb b on a.id = b.id left outer join pa c on c.id = b.id");
  // Explicit joins fold into one entry of TableReferences with the last join written on top,
  // unlike the comma list, which gives one entry per table.
  const TLDBTableReference& joins = *statement_->Root->Select->TableReferences.front();
  EXPECT_EQ(joins.Kind, TLDBTableReference::trJoin);
  EXPECT_EQ(joins.JoinType, TLDBTableReference::jtLeft);
  EXPECT_EQ(joins.Right->Alias, "c");
  ASSERT_EQ(joins.Left->Kind, TLDBTableReference::trJoin);  // (a JOIN b) LEFT JOIN c
  EXPECT_EQ(joins.Left->Left->Alias, "a");
  EXPECT_EQ(joins.Left->Right->Alias, "b");

  Plan("select * from (select id from pa) x");
  const TLDBTableReference& derived = *statement_->Root->Select->TableReferences.front();
  EXPECT_EQ(derived.Kind, TLDBTableReference::trDerived);
  EXPECT_EQ(derived.Alias, "x");
}

TEST_P(PlanShape, CommaListJoinsOnTheWhereEqualityAndFiltersEachTable) {
  // pa.id = pb.id spans both tables and becomes the single key pair; pa.x > 1 needs only pa and
  // goes down to its filter, so nothing is left for the join itself.
  std::unique_ptr<TLDBAO> root = Plan("select pa.x from pa, pb where pa.id = pb.id and pa.x > 1");
  auto* join = dynamic_cast<TLDBAOJoin*>(root.get());
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->Kind, jkInner);
  EXPECT_EQ(join->LeftKeys.size(), 1u);
  EXPECT_TRUE(join->Left->IsTableOperator);
  EXPECT_TRUE(Filtered(join->Left.get()));
  EXPECT_FALSE(Filtered(join->Right.get()));
  EXPECT_FALSE(Filtered(join));

  root = Plan("select * from pa, pb");
  auto* cross = dynamic_cast<TLDBAOJoin*>(root.get());
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(cross->Kind, jkCross);
}

TEST_P(PlanShape, OuterJoinKeepsTheRestOfItsOnCondition) {
  // Only the equality becomes a key. As a filter on the joined rows, pb.y = 2 would drop the pa
  // rows without a partner, so it stays with the join as its residual.
  std::unique_ptr<TLDBAO> root = Plan("select * from pa left join pb on pa.id = pb.id and pb.y = 2");
  auto* left = dynamic_cast<TLDBAOJoin*>(root.get());
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->LeftKeys.size(), 1u);
  ASSERT_NE(left->ResidualCondition, nullptr);
  EXPECT_FALSE(Filtered(left->Right.get()));

  // In an inner join ON means the same as WHERE, so pb.y = 2 may go down to pb.
  root = Plan("select * from pa join pb on pa.id = pb.id and pb.y = 2");
  auto* inner = dynamic_cast<TLDBAOJoin*>(root.get());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->ResidualCondition, nullptr);
  EXPECT_TRUE(Filtered(inner->Right.get()));
}

TEST_P(PlanShape, GroupingAndComputedColumns) {
  std::unique_ptr<TLDBAO> root = Plan("select count(*) from pa");
  EXPECT_TRUE(root->IsGroupOperator);
  root = Plan("select x + 1 as s, count(*) from pa group by s");
  ASSERT_TRUE(root->IsGroupOperator);
  EXPECT_FALSE(root->Left->IsTableOperator);  // a table expression computes s first
  EXPECT_TRUE(root->Left->Left->IsTableOperator);
  root = Plan("select x from pa where x > 1");
  EXPECT_FALSE(root->IsTableOperator);
  EXPECT_TRUE(root->Left->IsTableOperator);
  EXPECT_TRUE(Filtered(root->Left.get()));
}

TEST_P(PlanShape, AConditionNoOperatorTakesStaysOnlyWhenAllowed) {
  EXPECT_EQ(session_test::CodeOf([&] { Plan("select * from pa where outer_col = 1"); }),
            EngineError::SearchConditionNotApplicable);
  Plan("select * from pa where outer_col = 1 and x = 2", true);
  EXPECT_FALSE(statement_->AllConditionsApplied());
  // Same flag, but pa has x, so the false above comes from outer_col and not from AllowUnapplied.
  Plan("select * from pa where x = 2", true);
  EXPECT_TRUE(statement_->AllConditionsApplied());
}

INSTANTIATE_TEST_SUITE_P(BothStores, PlanShape, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
