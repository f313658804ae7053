// Dataset filters and key searches built on a cursor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/sql/expressions/expression.h"
#include "support/expression_eval.h"
#include "support/test_table.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using namespace testing_support;
using Rows = std::vector<std::int32_t>;

// Five rows that the tests refer to by position, 0 to 4. They cover a full name, a name shorter
// than the key, a name with a real asterisk, a name that differs only in case, and a null.
class Names : public ::testing::Test {
protected:
  Names() : table({{"Name", aftString, 10}, {"Grade", aftInteger}}) {
    table.AddRow({Text("Smith"), Int(1)});
    table.AddRow({Text("S"), Int(2)});
    table.AddRow({Text("Sm*"), Null()});
    table.AddRow({Text("smith"), Int(1)});
    table.AddRow({Null(), Null()});
  }

  // Runs an already parsed condition over the whole table and collects the positions it accepts. A
  // condition that is null for a row counts as false there, so the row is left out.
  Rows Matching(TLDBExpression& expression) {
    Rows rows;
    for (std::int32_t row = 0; row < table.RowCount(); ++row) {
      expression.SetRecordBuffer(table.Row(row), rbkOwnRow);
      if (expression.GetBooleanValue()) rows.push_back(row);
    }
    return rows;
  }
  Rows Filter(const std::string& text, bool partial, bool caseInsensitive) {
    TLDBExpression expression;
    // The table is passed along with the text so that the names in the filter can be bound to its
    // columns.
    expression.ParseFilter(&table, text, partial, caseInsensitive);
    return Matching(expression);
  }
  // The names come as one text separated by semicolons, and the keys must match them in number and
  // order.
  Rows Locate(const std::string& names, const std::vector<data::Variant>& keys, bool partial, bool caseInsensitive) {
    TLDBExpression expression;
    expression.BuildLocateCondition(&table, names, keys, partial, caseInsensitive);
    return Matching(expression);
  }

  TestTable table;
};

TEST_F(Names, FilterWithPartialCompareMatchesThePrefixOnly) {
  // A name shorter than the key is no match: 'S' does not begin with 'Sm'.
  EXPECT_EQ(Filter("Name = 'Sm*'", true, false), (Rows{0, 2}));
  // The key with the asterisk may stand on either side of the equals sign.
  EXPECT_EQ(Filter("'Sm*' = Name", true, false), (Rows{0, 2}));
  EXPECT_EQ(Filter("Name = 'Sm*'", true, true), (Rows{0, 2, 3}));
  // Without partial compare the asterisk is an ordinary character, so only the row that really
  // contains 'Sm*' matches.
  EXPECT_EQ(Filter("Name = 'Sm*'", false, false), (Rows{2}));
  EXPECT_EQ(Filter("Name = 'smith'", false, true), (Rows{0, 3}));
}

TEST_F(Names, LocateFindsByOneOrSeveralFields) {
  EXPECT_EQ(Locate("Name", {data::Variant(std::string("Smith"))}, false, false), (Rows{0}));
  // The names are given in the wrong case and with spaces around them. Both keys must match, and
  // ignoring case lets 'Smith' and 'smith' through, each with grade 1.
  EXPECT_EQ(Locate(" name ; GRADE ", {data::Variant(std::string("smith")), data::Variant(1)}, false, true),
            (Rows{0, 3}));
  // A partial key search takes the key itself as the prefix, with no asterisk. 'Sm*' fails at the
  // third character and 'smith' fails on case.
  EXPECT_EQ(Locate("Name", {data::Variant(std::string("Smi"))}, true, false), (Rows{0}));
  // The key is longer than any stored name, and a name that is merely the beginning of the key is
  // no match.
  EXPECT_EQ(Locate("Name", {data::Variant(std::string("Smithers"))}, true, false), (Rows{}));
  // In a key search a null key finds the null fields.
  EXPECT_EQ(Locate("Grade", {data::Variant()}, false, false), (Rows{2, 4}));
}

TEST_F(Names, LocateCountsNamesAgainstValues) {
  try {
    Locate("Name;Grade", {data::Variant(std::string("Smith"))}, false, false);
    // Reaching this line means nothing was thrown, which would otherwise let the test pass
    // unnoticed.
    ADD_FAILURE() << "accepted";
  } catch (const ELDBException& e) {
    EXPECT_EQ(e.NativeError(), EngineError::KeyValueCountMismatch);
    EXPECT_NE(e.Message().find("(2) not equal counts of KeyValues (1)"), std::string::npos) << e.Message();
  }
  // One name and one key agree in number, so the error comes from looking up the field.
  EXPECT_EQ(ErrorCodeOf([&] { Locate("Missing", {data::Variant(1)}, false, false); }),
            EngineError::FieldToBindNotFound);
}

TEST(SplitFieldNames, TrimsAndUpperCases) {
  // The empty part between two semicolons is kept as an empty name, while the semicolon at the end
  // adds none.
  EXPECT_EQ(SplitFieldNames(" a ; b;;c;"), (std::vector<std::string>{"A", "B", "", "C"}));
  EXPECT_TRUE(SplitFieldNames("").empty());
}

TEST(Expression, EmptyExpressionsAndNullConditions) {
  TLDBExpression empty;
  // An expression with nothing parsed gives no value at all, a null pointer, whereas a condition
  // that evaluates to null gives a variant for which IsNull is true.
  EXPECT_EQ(empty.GetValue(true), nullptr);
  EXPECT_EQ(ErrorCodeOf([&] { empty.GetBooleanValue(); }), EngineError::BooleanValueIsNull);
  EXPECT_TRUE(empty.IsEmptyCondition());
  TestTable table({{"x", aftInteger}});
  table.AddRow({Null()});
  TLDBExpression condition;
  condition.ParseFilter(&table, "x IN (1)", false, false);
  EXPECT_TRUE(condition.GetValue(true)->IsNull());
  EXPECT_FALSE(condition.GetBooleanValue());  // a null condition rejects the row
  std::string tableName, fieldName;
  // The condition is an IN test and not a plain field, so it has no field name to report.
  EXPECT_EQ(ErrorCodeOf([&] { condition.GetFieldName(tableName, fieldName); }), EngineError::NodeNotField);
}

}  // namespace
}  // namespace ldb
