// Index key conditions from the comparisons of a search condition, and the comparisons
// taken out of the condition while a scan runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/definitions/scan_search_condition_array.h"
#include "support/expression_eval.h"
#include "support/test_table.h"

namespace ldb {
namespace {

using namespace testing_support;
using Kind = ScanConditionKind;

// A key condition as the tests compare it: index, kind and the key values shown.
struct KeyCondition {
  std::int32_t IndexID;
  Kind ConditionKind;
  std::vector<std::string> Key;
  friend bool operator==(const KeyCondition&, const KeyCondition&) = default;
};

std::ostream& operator<<(std::ostream& out, const KeyCondition& c) {
  out << "{index " << c.IndexID << " kind " << int(c.ConditionKind) << " key";
  for (const auto& k : c.Key) out << " " << k;
  return out << "}";
}

class ScanConditions : public ::testing::Test {
protected:
  ScanConditions()
      : table({{"a", aftInteger}, {"b", aftInteger}, {"s", aftString, 5}, {"sm", aftSmallInt}, {"t", aftString, 5}}) {
    table.AddRow({Int(1), Int(2), Text("x"), Int(3), Text("y")});
    AddIndex(1, {"a"});
    AddIndex(2, {"a", "b"});
    AddIndex(3, {"b"}, /*descending=*/true);
    AddIndex(4, {"s"}, false, /*caseInsensitive=*/true);
    AddIndex(5, {"sm"});
    AddIndex(6, {"t"});
  }

  void AddIndex(std::int32_t id, const std::vector<std::string>& fields, bool descending = false,
                bool caseInsensitive = false) {
    TLDBIndexDef& def = indexes.AddIndexDef();
    def.Name = "i" + std::to_string(id);
    def.ObjectID = id;
    for (const std::string& field : fields) def.Columns.push_back({field, descending, caseInsensitive});
  }

  void Parse(const std::string& filter, bool caseInsensitive = false) {
    expression.ParseFilter(&table, filter, false, caseInsensitive);
  }

  std::vector<KeyCondition> Conditions() {
    conditions = TLDBScanSearchConditionArray();
    conditions.AddExpression(&expression);
    conditions.FillFromExpressions(indexes, 0);
    std::vector<KeyCondition> found;
    for (std::int32_t i = 0; i < conditions.Count(); ++i) {
      const TLDBScanSearchCondition& c = conditions[i];
      if (c.IsExpressionCondition()) continue;
      KeyCondition shown{c.IndexID, c.Kind, {}};
      const TLDBIndexDef& def = *indexes.FindByID(c.IndexID);
      for (std::int32_t column = 0; column < c.KeyFieldCount; ++column)
        shown.Key.push_back(Show(table.ReadField(table.FindField(def.Columns[column].FieldName), c.Key())));
      found.push_back(shown);
    }
    return found;
  }

  TestTable table;
  TLDBIndexDefs indexes;
  TLDBExpression expression;
  TLDBScanSearchConditionArray conditions;
};

TEST_F(ScanConditions, ComparisonsBecomeKeys) {
  struct Case {
    std::string Filter;
    std::vector<KeyCondition> Expected;
  };
  const std::vector<Case> cases{
      {"a > 5", {{1, Kind::Greater, {"5"}}, {2, Kind::Greater, {"5"}}}},
      {"5 < a", {{1, Kind::Greater, {"5"}}, {2, Kind::Greater, {"5"}}}},
      {"b > 5", {{3, Kind::Less, {"5"}}}},  // descending index
      {"5 < b", {{3, Kind::Less, {"5"}}}},
      {"b <= 5", {{3, Kind::GreaterOrEqual, {"5"}}}},
      {"a = 1 AND b = 2", {{1, Kind::Equal, {"1"}}, {2, Kind::Equal, {"1", "2"}}, {3, Kind::Equal, {"2"}}}},
      {"a > 1 AND b = 2", {{1, Kind::Greater, {"1"}}, {2, Kind::Greater, {"1"}}, {3, Kind::Equal, {"2"}}}},
      {"a = 1 AND (b = 2 OR b = 3)", {{1, Kind::Equal, {"1"}}, {2, Kind::Equal, {"1"}}}},
      {"a IS NULL", {{1, Kind::Equal, {"NULL"}}, {2, Kind::Equal, {"NULL"}}}},
      {"a IS NOT NULL", {{1, Kind::Greater, {"NULL"}}, {2, Kind::Greater, {"NULL"}}}},
      {"a = 1 AND b IS NULL", {{1, Kind::Equal, {"1"}}, {2, Kind::Equal, {"1", "NULL"}}, {3, Kind::Equal, {"NULL"}}}},
      {"a <> 5", {}},
      {"NOT (a = 5)", {}},
      {"a = 5 OR b = 1", {}},
      {"t LIKE 'x%'", {}},
      {"a = b", {}},
      {"t = 'abc'", {{6, Kind::Equal, {"abc"}}}},
      {"t = 'abcdef'", {}},  // longer than the column
      {"s = 'abc'", {}},     // case-sensitive text on a case-insensitive index
      // The key must be the constant itself in the column's type, or the index would find
      // other rows than the comparison: 5.5 is no INTEGER, 70000 no SMALLINT.
      {"a = 5.5", {}},
      {"a >= 5.5", {}},
      {"a = 5.0", {{1, Kind::Equal, {"5"}}, {2, Kind::Equal, {"5"}}}},
      {"sm = 70000", {}},
      {"sm = 32767", {{5, Kind::Equal, {"32767"}}}},
      {"sm = 32768", {}},
      {"a > '10'", {}},  // compared as text per row ('9' > '10'), by number in the index
      {"t = 5", {}},
      {"sm < 7", {{5, Kind::Less, {"7"}}}},
      {"a = NULL", {}},  // in SQL no row equals null, while a null key finds the null rows
  };
  for (const Case& c : cases) {
    Parse(c.Filter);
    EXPECT_EQ(Conditions(), c.Expected) << c.Filter;
  }
}

TEST_F(ScanConditions, CaseInsensitiveFilterUsesCaseInsensitiveIndex) {
  Parse("s = 'abc'", true);
  EXPECT_EQ(Conditions(), (std::vector<KeyCondition>{{4, Kind::Equal, {"abc"}}}));
}

TEST_F(ScanConditions, KeyedComparisonsLeaveTheConditionDuringTheScan) {
  Parse("a = 1 AND b = 2 AND t LIKE 'y%'");
  Conditions();
  // Choose the two-column condition on index 2.
  std::int32_t chosen = -1;
  for (std::int32_t i = 0; i < conditions.Count(); ++i)
    if (conditions[i].IndexID == 2) chosen = i;
  ASSERT_GE(chosen, 0);
  std::int32_t none = -1;
  conditions.RemoveCoveredConditions(chosen, none);
  conditions.DetachCoveredNodes(chosen, none);
  ASSERT_EQ(expression.RootNode->OperandCount(), 1u);  // only the LIKE is tested per record
  EXPECT_TRUE(expression.GetBooleanValue());
  conditions.RestoreDetachedNodes(chosen, none);
  EXPECT_EQ(expression.RootNode->OperandCount(), 3u);
  // A second scan finds the same conditions again.
  EXPECT_EQ(Conditions().size(), 3u);
}

TEST_F(ScanConditions, WholeConditionTakenAndPutBack) {
  Parse("a = 1");
  Conditions();
  std::int32_t first = 0, second = -1;
  while (conditions[first].IndexID != 1) ++first;
  conditions.DetachCoveredNodes(first, second);
  EXPECT_TRUE(expression.IsEmptyCondition());
  conditions.RestoreDetachedNodes(first, second);
  EXPECT_FALSE(expression.IsEmptyCondition());
  EXPECT_TRUE(expression.GetBooleanValue());
}

TEST_F(ScanConditions, TemporaryIndexesServeTheirOwnSession) {
  TLDBIndexDefs temporary;
  TLDBIndexDef& def = temporary.AddIndexDef();
  def.ObjectID = 9;
  def.Temporary = 1;
  def.OwnerSessionID = 7;
  def.Columns.push_back({"a"});
  Parse("a = 1");
  TLDBScanSearchConditionArray array;
  array.AddExpression(&expression);
  array.FillFromExpressions(temporary, 0);
  EXPECT_EQ(array.Count(), 1);  // only the expression itself
  array.FillFromExpressions(temporary, 7);
  EXPECT_EQ(array.Count(), 2);
}

}  // namespace
}  // namespace ldb
