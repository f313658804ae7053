// Rows held in memory: values of every kind read back as appended, whether the block made
// room for the rows ahead of them or grew row by row, and past the room it made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/sql/operators/held_rows.h"

namespace ldb::operators_test {
namespace {

std::vector<TLDBVariant> HeldValues(std::int64_t number, const std::string& text) {
  std::vector<TLDBVariant> row(3);
  row[0].SetAsLargeInt(number);
  if (number % 3 != 0) row[1].SetAsString(text);
  row[2].SetAsDouble(static_cast<double>(number) / 4);
  return row;
}

TEST(HeldRows, ValuesReadBackAsAppendedWithAndWithoutRoomMadeAhead) {
  // Rows whose texts grow longer than the first row's, so that the room made from it is
  // too small for the bytes and the block still grows.
  struct Case {
    const char* name;
    std::size_t reservedAfterFirst;  // 0: no room made
  };
  for (const Case& c : {Case{"grown", 0}, Case{"room for some", 50}, Case{"room for all", 200},
                        Case{"room below the held", 1}}) {
    TLDBHeldRows rows(3);
    const auto textOf = [](std::int64_t i) { return std::string(static_cast<std::size_t>(1 + i % 40), 'a' + i % 26); };
    for (std::int64_t i = 0; i < 200; ++i) {
      const std::vector<TLDBVariant> row = HeldValues(i, textOf(i));
      rows.Append(row.data());
      if (i == 0 && c.reservedAfterFirst > 0) rows.Reserve(c.reservedAfterFirst);
    }
    ASSERT_EQ(rows.RowCount(), 200u) << c.name;
    TLDBVariant value;
    for (std::int64_t i = 0; i < 200; ++i) {
      rows.GetValue(static_cast<std::size_t>(i), 0, value);
      EXPECT_EQ(value.AsLargeInt(), i) << c.name;
      EXPECT_EQ(rows.IsNull(static_cast<std::size_t>(i), 1), i % 3 == 0) << c.name << " row " << i;
      if (i % 3 != 0) {
        rows.GetValue(static_cast<std::size_t>(i), 1, value, true);
        EXPECT_EQ(value.AsString(), textOf(i)) << c.name << " row " << i;
      }
      rows.GetValue(static_cast<std::size_t>(i), 2, value);
      EXPECT_EQ(value.AsDouble(), static_cast<double>(i) / 4) << c.name;
    }
  }
}

// A value larger than all the room made so far, and rows of nulls only, between small values.
TEST(HeldRows, ALargeValueAndRowsOfNullsKeepTheOtherValues) {
  TLDBHeldRows rows(2);
  const std::string large(5000, 'L');
  const std::vector<std::string> texts = {"a", "", large, "", "bc"};  // "": both values null
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::vector<TLDBVariant> row(2);
    if (!texts[i].empty()) {
      row[0].SetAsLargeInt(static_cast<std::int64_t>(i));
      row[1].SetAsString(texts[i]);
    }
    rows.Append(row.data());
  }
  ASSERT_EQ(rows.RowCount(), texts.size());
  TLDBVariant value;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(rows.IsNull(i, 0), texts[i].empty()) << i;
    EXPECT_EQ(rows.IsNull(i, 1), texts[i].empty()) << i;
    if (texts[i].empty()) continue;
    rows.GetValue(i, 0, value);
    EXPECT_EQ(value.AsLargeInt(), static_cast<std::int64_t>(i));
    rows.GetValue(i, 1, value, true);
    EXPECT_EQ(value.AsString(), texts[i]);
  }
}

}  // namespace
}  // namespace ldb::operators_test
