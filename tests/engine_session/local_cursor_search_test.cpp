// Filters and Locate of the local cursor: the same rows whether or not an index serves them.

#include <gtest/gtest.h>

#include "dbengine/sql/expressions/expr_operator_codes.h"
#include "support/memory_session.h"
#include "tests/support/engine_error.h"

namespace ldb::session_test {
namespace {

using Ints = std::vector<std::int32_t>;

// Two tables hold the same rows, one without an index and one with two, and the helpers run each
// search on both. A search served by an index that gives other rows than a plain scan therefore
// fails in the helper, even where the expected list is right for one table.
class LocalCursorSearch : public MemorySession {
protected:
  LocalCursorSearch() {
    // The same rows in a table without index and in one indexed on NAME and on QTY.
    const auto fields =
        MakeFields({{"ID", aftInteger}, {"NAME", aftString, 20}, {"QTY", aftInteger}});
    CreateTable(session, table, *fields);
    auto indexes = MakeIndex("BY_NAME", "NAME");
    // BY_QTY is added to the same definitions that MakeIndex returned with BY_NAME in them.
    TLDBIndexDef& byQty = indexes->AddIndexDef();
    byQty.Name = "BY_QTY";
    byQty.Columns.push_back({"QTY"});
    CreateTable(session, otherTable, *fields, *indexes);
    plain = std::make_unique<TableCursor>(session, table);
    indexed = std::make_unique<TableCursor>(session, otherTable);
    // The rows are chosen for ties and edges: QTY 12 and the name "Anan" occur twice, "Somchai"
    // and "somchai" differ only in letter case, and row 5 has no name.
    const struct {
      std::int32_t Id;
      const char* Name;
      std::int32_t Qty;
    } rows[] = {{1, "Somchai", 5}, {2, "Anan", 12}, {3, "somchai", 12}, {4, "Suda", 0},
                {5, "", 7},        {6, "Anan", 3}};
    for (const auto& row : rows)
      for (TableCursor* cursor : {plain.get(), indexed.get()}) {
        FieldValues values{{"ID", Int(row.Id)}, {"QTY", Int(row.Qty)}};
        // An empty name is not set at all, so the field stays null and row 5 is the one that IS
        // NULL finds.
        if (*row.Name != '\0') values.emplace_back("NAME", Text(row.Name));
        EXPECT_EQ(cursor->Insert(values), crDone);
      }
  }

  // The ids a filter lets through, on both tables; they must agree.
  Ints Filtered(const std::string& text, bool caseInsensitive = false) {
    (*plain)->SetFilter(text, caseInsensitive, true);
    (*indexed)->SetFilter(text, caseInsensitive, true);
    const Ints ids = plain->Integers("ID");
    EXPECT_EQ(indexed->Integers("ID"), ids) << text;
    // The count has to follow the filter too, not give the table's six rows.
    EXPECT_EQ((*indexed)->GetRecordCount(), static_cast<std::int64_t>(ids.size())) << text;
    return ids;
  }
  // The id Locate finds on both tables (they must agree), 0 for none.
  std::int32_t Located(const std::vector<std::string>& names, const std::vector<TLDBVariant>& keys,
                       bool partial = false, bool caseInsensitive = false) {
    // 0 can stand for "not found" because the ids begin at 1; -1 would mean a located record whose
    // ID is null.
    std::int32_t found[2] = {0, 0};
    TableCursor* cursors[2] = {plain.get(), indexed.get()};
    for (int i = 0; i < 2; ++i)
      if ((*cursors[i])->Locate(names, keys, partial, caseInsensitive))
        found[i] = cursors[i]->Integer("ID").value_or(-1);
    EXPECT_EQ(found[0], found[1]);
    return found[0];
  }

  std::unique_ptr<TableCursor> plain;
  std::unique_ptr<TableCursor> indexed;
};

TEST_F(LocalCursorSearch, FiltersGiveTheSameRowsWithAndWithoutAnIndex) {
  EXPECT_EQ(Filtered("QTY = 12"), (Ints{2, 3}));
  // Leaves 5 and 7, rows 1 and 5: the lower bound is included, while 12 is shut out by the upper
  // one.
  EXPECT_EQ(Filtered("QTY >= 5 AND QTY < 12"), (Ints{1, 5}));
  EXPECT_EQ(Filtered("NAME = 'Anan'"), (Ints{2, 6}));
  EXPECT_EQ(Filtered("NAME = 'somchai'", true), (Ints{1, 3}));
  // The star at the end matches any rest, and letter case counts here, so "Somchai" and "Suda"
  // pass but "somchai" does not.
  EXPECT_EQ(Filtered("NAME = 'S*'"), (Ints{1, 4}));
  EXPECT_EQ(Filtered("NAME IS NULL"), (Ints{5}));
  EXPECT_EQ(Filtered("QTY > 100"), Ints{});
  // Constants that an integer key cannot hold exactly.
  EXPECT_EQ(Filtered("QTY = 12.5"), Ints{});
  EXPECT_EQ(Filtered("QTY >= 11.5"), (Ints{2, 3}));
  // Rows with 0 and 3 pass. Cutting the bound to 3 and still asking for less would lose row 6,
  // whose QTY is exactly 3.
  EXPECT_EQ(Filtered("QTY < 3.5"), (Ints{4, 6}));
  (*plain)->CancelFilter();
  EXPECT_EQ(plain->Integers("ID"), (Ints{1, 2, 3, 4, 5, 6}));
}

TEST_F(LocalCursorSearch, AFilterThatDoesNotParseLeavesTheFormerOneInPlace) {
  (*plain)->SetFilter("QTY = 12", false, false);
  EXPECT_NE(CodeOf([&] { (*plain)->SetFilter("QTY = = 3", false, false); }), 0);
  // Still the rows of QTY = 12, so the failed call replaced nothing.
  EXPECT_EQ(plain->Integers("ID"), (Ints{2, 3}));
}

TEST_F(LocalCursorSearch, LocateFindsTheSameRecordWithAndWithoutAnIndex) {
  // Rows 2 and 3 both have 12; the earlier one is expected from the index as well.
  EXPECT_EQ(Located({"QTY"}, {Int(12)}), 2);
  // All keys must match: row 2 is also "Anan" but has QTY 12, so the answer is 6.
  EXPECT_EQ(Located({"NAME", "QTY"}, {Text("Anan"), Int(3)}), 6);
  EXPECT_EQ(Located({"NAME"}, {Text("SOMCHAI")}, false, true), 1);
  EXPECT_EQ(Located({"NAME"}, {Text("Su")}, true), 4);
  // A null key finds the null name, unlike a comparison with = in SQL.
  EXPECT_EQ(Located({"NAME"}, {TLDBVariant()}), 5);
  EXPECT_EQ(Located({"QTY"}, {Int(13)}), 0);
}

TEST_F(LocalCursorSearch, ALocateThatFindsNothingKeepsThePosition) {
  ASSERT_TRUE(plain->MoveTo("ID", 4));
  EXPECT_FALSE((*plain)->Locate({"QTY"}, {Int(1000)}, false, false));
  EXPECT_EQ(plain->Integer("ID"), 4);
  // Reading on gives row 5, so the failed search restored the reading position and not just the
  // buffer.
  EXPECT_EQ((*plain)->GetRecord(grmNext), grDone);
  EXPECT_EQ(plain->Integer("ID"), 5);
}

TEST_F(LocalCursorSearch, ALocatedRecordIsTheOneAnEditChanges) {
  for (TableCursor* cursor : {plain.get(), indexed.get()}) {
    // The cursor first stands on another record, so an edit that used the position from before
    // Locate would change row 6 instead of row 2.
    ASSERT_TRUE(cursor->MoveTo("ID", 6));
    ASSERT_TRUE((*cursor)->Locate({"ID"}, {Int(2)}, false, false));
    EXPECT_EQ(cursor->Update({{"QTY", Int(40)}}), crDone);
    ASSERT_TRUE(cursor->MoveTo("ID", 2));
    EXPECT_EQ(cursor->Integer("QTY"), 40);
    ASSERT_TRUE(cursor->MoveTo("ID", 6));
    EXPECT_EQ(cursor->Integer("QTY"), 3);
  }
}

TEST_F(LocalCursorSearch, LocateValueComparesOneField) {
  ASSERT_TRUE((*indexed)->LocateValue("QTY", opGreater, Int(10)));
  // Rows 2 and 3 both exceed 10, and the first of them is taken.
  EXPECT_EQ(indexed->Integer("ID"), 2);
  EXPECT_EQ(CodeOf([&] { (*indexed)->LocateValue("NO_FIELD", opEqual, Int(1)); }), EngineError::FieldToBindNotFound);
}

}  // namespace
}  // namespace ldb::session_test
