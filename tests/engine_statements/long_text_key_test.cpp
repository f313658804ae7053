// Texts longer than the 20 bytes an index keeps of them: ORDER BY and comparisons give the same
// rows with and without an index, ordered by the locale's collation of the whole values, on
// both stores. Each case is a few values whose first 20 bytes alone would order them wrongly
// or not at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "dbengine/storage/values/engine_code_page.h"
#include "dbengine/storage/values/text_collation.h"
#include "support/query_database.h"

namespace ldb::statements_test {
namespace {

struct TextKeyCase {
  const char* Name;
  std::vector<std::string> Values;  // UTF-8, distinct; row i + 1 holds value i
};

const TextKeyCase kTextKeyCases[] = {
    {"a letter case difference before the 20th byte, letters after it",
     {"aaaaaaaaaaaaaaaaaaaaz", "Aaaaaaaaaaaaaaaaaaaab", "aaaaaaaaaaaaaaaaaaaac", "aaaaaaaaaaaaaaaaaaaa"}},
    {"a Thai leading vowel at the 20th character",
     {"สาขาอรุณี7ประเสริฐ ใจดี", "สาขาอรุณี7ประเสริฐ ทองคำ", "สาขาอรุณี7ประเสริฐ ขาว",
      "สาขาอรุณี7ประเสริฐ เกษม", "สาขาอรุณี7ประเสริฐ"}},
    {"equal for 20 bytes, then differing, ending or blank",
     {"abcdefghijklmnopqrst-2", "abcdefghijklmnopqrst-1", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst ",
      "abcdefghijklmnopqrsu"}},
    {"short values among long ones",
     {"abc", "ABC", "abcdefghijklmnopqrstuvwxyz", "abd", "Abcdefghijklmnopqrstuvwxyz"}},
};

// The same rows in "plain" (no index), "ix" (an index on s) and "ixd" (a descending one).
class LongTextKeys : public QueryDatabase {
protected:
  static constexpr const char* kTables[] = {"plain", "ix", "ixd"};

  LongTextKeys() {
    Create("plain", "id integer, s varchar(30)");
    Create("ix", "id integer, s varchar(30), index by_s (s)");
    Create("ixd", "id integer, s varchar(30), index by_s_desc (s desc)");
  }

  // Holds the case's values, in engine text, in every table.
  void Load(const TextKeyCase& c) {
    values_.clear();
    for (const std::string& value : c.Values) values_.push_back(Utf8ToEngineNarrow(value));
    for (const char* table : kTables) {
      Run(std::string("delete from ") + table);
      for (std::size_t i = 0; i < values_.size(); ++i)
        Run("insert into " + std::string(table) + " values (" + std::to_string(i + 1) + ", '" + values_[i] + "')");
    }
  }

  static int WholeOrder(const std::string& a, const std::string& b) {
    switch (CompareNarrowText(a, b, false, kUserDefaultLocale)) {
      case CollationResult::Less: return -1;
      case CollationResult::Greater: return 1;
      default: return 0;
    }
  }
  static bool Passes(int order, const std::string& op) {
    if (op == "=") return order == 0;
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    return order >= 0;
  }

  // The ids in the order of the values' collation.
  Rows SortedIds(bool descending) const {
    std::vector<std::size_t> positions(values_.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
      return WholeOrder(values_[a], values_[b]) < 0;
    });
    if (descending) std::reverse(positions.begin(), positions.end());
    Rows ids;
    for (std::size_t position : positions) ids.push_back({std::to_string(position + 1)});
    return ids;
  }
  Rows IdsWhere(const std::string& op, const std::string& bound) const {
    Rows ids;
    for (std::size_t i = 0; i < values_.size(); ++i)
      if (Passes(WholeOrder(values_[i], bound), op)) ids.push_back({std::to_string(i + 1)});
    return ids;
  }
  Rows SortedQuery(const std::string& sql) {
    Rows rows = Query(sql);
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return std::stoi(a[0]) < std::stoi(b[0]); });
    return rows;
  }

  std::vector<std::string> values_;  // engine text
};

TEST_P(LongTextKeys, OrderAndComparisonsFollowTheWholeValuesWithAndWithoutAnIndex) {
  for (const TextKeyCase& c : kTextKeyCases) {
    SCOPED_TRACE(c.Name);
    Load(c);
    std::vector<std::string> bounds = values_;
    bounds.push_back(values_.front().substr(0, 20));  // the stored prefix itself
    for (const char* table : kTables) {
      SCOPED_TRACE(table);
      EXPECT_EQ(Query(std::string("select id from ") + table + " order by s"), SortedIds(false));
      EXPECT_EQ(Query(std::string("select id from ") + table + " order by s desc"), SortedIds(true));
      for (const std::string& bound : bounds)
        for (const std::string op : {"=", "<", "<=", ">", ">="}) {
          const std::string sql = std::string("select id from ") + table + " where s " + op + " '" + bound + "'";
          SCOPED_TRACE(EngineNarrowToUtf8(sql));
          EXPECT_EQ(SortedQuery(sql), IdsWhere(op, bound));
        }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, LongTextKeys, ::testing::Values(Storage::File, Storage::Memory),
                         StorageName);

}  // namespace
}  // namespace ldb::statements_test
