// Rows past the working memory in sorted runs: whatever the budget, down to none, the merges
// write each row again about a logarithm of the runs' count times, and a run holds at least a
// block of rows, so that a small budget does not make a run of each row whose long text opens a
// block of bytes; the rows come back sorted, rows of equal keys in the order they came.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/operators/row_spill.h"
#include "dbengine/storage/values/data_types.h"

namespace ldb::operators_test {
namespace {

constexpr std::int64_t kRows = 20000;
constexpr std::int64_t kKeys = 97;

TEST(SortedRuns, MergesWriteEachRowALogarithmOfTheRunsTimesWhateverTheBudget) {
  for (const std::size_t budget : {std::size_t{0}, std::size_t{64} << 10, std::size_t{128} << 10, std::size_t{1} << 20}) {
    SCOPED_TRACE("a working memory of " + std::to_string(budget) + " bytes");
    // A key that repeats, the order the rows came in, and a text longer than a cell holds.
    TLDBRowSpill spill(budget, std::vector<TLDBKeyColumn>{{0, false, false}});
    auto batch = std::make_unique<TLDBHeldRows>(3);
    std::vector<TLDBVariant> row(3);
    for (std::int64_t n = 0; n < kRows; ++n) {
      row[0].SetAsLargeInt((n * 31) % kKeys);
      row[1].SetAsLargeInt(n);
      row[2].SetAsString("a text of the row, longer than a cell " + std::to_string(n));
      batch->Append(row.data());
      spill.SpillWhenFull(batch);
    }
    const std::unique_ptr<TLDBSortedRuns> runs = spill.TakeRuns(batch);
    std::int64_t count = 0;
    std::int64_t lastKey = -1;
    std::int64_t lastArrival = -1;
    for (; !runs->Eof(); runs->Next(), ++count) {
      const std::int64_t key = runs->Row()[0].AsLargeInt();
      const std::int64_t arrival = runs->Row()[1].AsLargeInt();
      ASSERT_TRUE(key > lastKey || (key == lastKey && arrival > lastArrival)) << "row " << count;
      EXPECT_EQ(runs->Row()[2].AsString(), "a text of the row, longer than a cell " + std::to_string(arrival));
      lastKey = key;
      lastArrival = arrival;
    }
    EXPECT_EQ(count, kRows);
    EXPECT_GT(runs->RunsWritten(), 1u);
    const double tiers = std::ceil(std::log2(static_cast<double>(runs->RunsWritten())));
    EXPECT_LE(static_cast<double>(runs->RowsMerged()), tiers * kRows);
  }
}

// The budget that leaves buffers for two runs only merges them in pairs, tier on tier.
TEST(SortedRuns, ASmallBudgetMergesRunsInTiersNotAllSoFarAgain) {
  TLDBRowSpill spill(0, std::vector<TLDBKeyColumn>{{0, true, false}});
  auto batch = std::make_unique<TLDBHeldRows>(1);
  TLDBVariant value;
  constexpr std::int64_t kManyRows = 64 * 4096;
  for (std::int64_t n = 0; n < kManyRows; ++n) {
    value.SetAsLargeInt(n);
    batch->Append(&value);
    spill.SpillWhenFull(batch);
  }
  const std::unique_ptr<TLDBSortedRuns> runs = spill.TakeRuns(batch);
  ASSERT_EQ(runs->RunsWritten(), 64u);
  // Pairs merged tier by tier: each row written again six times (64 = 2^6), against 32 times
  // over were all runs so far merged again at each pair.
  EXPECT_LE(runs->RowsMerged(), static_cast<std::size_t>(6 * kManyRows));
  std::int64_t expected = kManyRows - 1;
  for (; !runs->Eof(); runs->Next(), --expected) ASSERT_EQ(runs->Row()[0].AsLargeInt(), expected);
  EXPECT_EQ(expected, -1);
}

// The sort of a DISTINCT at a working memory of 256 KB, which gives each of its two sorts half:
// rows of a distinct value and the order they came in. The runs stay few however short or long
// the values: a run of each row, or of each few dozen, would cost a file write and a merge
// buffer apiece.
TEST(SortedRuns, ASmallBudgetWritesFewRunsWhateverTheValuesLength) {
  struct Values {
    const char* name;
    std::size_t textLength;
    // Held rows come in blocks of 4,096 cells: 20,000 rows of two values fill ten. Texts of
    // 2,000 bytes take 40 MB, a run about a megabyte.
    std::size_t mostRuns;
  };
  constexpr std::size_t kDistinctSortBudget = std::size_t{128} << 10;
  for (const Values& values : {Values{"short texts", 20, 10}, Values{"long texts", 2000, 48}}) {
    SCOPED_TRACE(values.name);
    TLDBRowSpill spill(kDistinctSortBudget, std::vector<TLDBKeyColumn>{{0, false, false}, {1, false, false}});
    auto batch = std::make_unique<TLDBHeldRows>(2);
    std::vector<TLDBVariant> row(2);
    for (std::int64_t n = 0; n < kRows; ++n) {
      std::string text = std::to_string((n * 7919) % kRows);
      text.resize(values.textLength, 'x');
      row[0].SetAsString(text);
      row[1].SetAsLargeInt(n);
      batch->Append(row.data());
      spill.SpillWhenFull(batch);
    }
    const std::unique_ptr<TLDBSortedRuns> runs = spill.TakeRuns(batch);
    EXPECT_LE(runs->RunsWritten(), values.mostRuns);
    std::int64_t count = 0;
    for (; !runs->Eof(); runs->Next()) ++count;
    EXPECT_EQ(count, kRows);
  }
}

// A row's values come back from the runs as they were held: a null of its type, a text short
// enough for its cell, one longer than a cell and a number, whatever the budget (256 KB among them) and however
// many runs end before the others in the merged walk.
TEST(SortedRuns, RowsComeBackWithTheirNullsShortAndLongValues) {
  for (const std::size_t budget : {std::size_t{0}, std::size_t{256} << 10}) {
    SCOPED_TRACE("a working memory of " + std::to_string(budget) + " bytes");
    const auto textOf = [](std::int64_t n) {
      return n % 3 == 0 ? std::to_string(n % 1000) : "a text longer than a cell, row " + std::to_string(n);
    };
    TLDBRowSpill spill(budget, std::vector<TLDBKeyColumn>{{0, true, false}});
    auto batch = std::make_unique<TLDBHeldRows>(3);
    std::vector<TLDBVariant> row(3);
    for (std::int64_t n = 0; n < kRows; ++n) {
      row[0].SetAsLargeInt((n * 7919) % kRows);  // every key once, in an order of their own
      if (n % 5 == 0)
        row[1].Clear(bdtString);
      else
        row[1].SetAsString(textOf(n));
      row[2].SetAsLargeInt(n);
      batch->Append(row.data());
      spill.SpillWhenFull(batch);
    }
    const std::unique_ptr<TLDBSortedRuns> runs = spill.TakeRuns(batch);
    EXPECT_GT(runs->RunsWritten(), 1u);
    std::int64_t expectedKey = kRows - 1;
    for (; !runs->Eof(); runs->Next(), --expectedKey) {
      const std::vector<TLDBVariant>& values = runs->Row();
      ASSERT_EQ(values[0].AsLargeInt(), expectedKey);
      const std::int64_t n = values[2].AsLargeInt();
      ASSERT_EQ((n * 7919) % kRows, expectedKey);
      if (n % 5 == 0) {
        EXPECT_TRUE(values[1].IsNull()) << "row " << n;
        EXPECT_EQ(values[1].DataType(), bdtString) << "row " << n;
      } else {
        EXPECT_EQ(values[1].AsString(), textOf(n)) << "row " << n;
      }
    }
    EXPECT_EQ(expectedKey, -1);
  }
}

}  // namespace
}  // namespace ldb::operators_test
