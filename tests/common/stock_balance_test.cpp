// The stock balance every stock-keeping window counts, of a product's lot
// and over all its lots.

#include "common/stock_balance.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ado/ado_query.h"
#include "tests/support/business_tables_test.h"

namespace common_test {
namespace {

// Product "P1" under lots "A" and "B", with the lines of every kind that must
// count and of every kind that must not.
class StockBalanceTest : public testsupport::BusinessTablesTest {
 protected:
  void SetUp() override {
    BusinessTablesTest::SetUp();
    if (IsSkipped()) return;
    qStk_Post.SetConnection(&connection);
    Received("P1", "A", 4, 2);
    Received("P1", "A", 6, 2);
    Received("P1", "A", 100, 0);  // not goods in
    Received("P1", "B", 5, 2);
    Received("P2", "A", 50, 2);  // another product
    Received("P1", data::Variant(), 7, 2);   // no lot: never counted
    Received("P1", "A", data::Variant(), 2);  // no quantity: counts as 0
    Sold("P1", "A", 2, 1);
    Sold("P1", "A", 9, 0);  // not goods out
    Sold("P1", "C", 1, 1);
    Rented("P1", "A", 2, 1);
    Rented("P1", "A", 1, 1);
    Rented("P1", "A", 8, 0);  // returned
    Rented("P1", "C", 2, 1);
    Rented("P1", data::Variant(), 3, 1);
    InsertRow("service1", {{"spr_no", "P1"}, {"attrib", "A"}, {"qty", 1.0}, {"stk_post", 0.0}});
    InsertRow("service1", {{"spr_no", "P1"}, {"attrib", "A"}, {"qty", 0.5}, {"stk_post", 1.0}});
    InsertRow("service1", {{"spr_no", "P1"}, {"attrib", "B"}, {"qty", 2.0}});
  }

  void Received(const char* product, const data::Variant& lot, const data::Variant& qty,
                double stkPost) {
    InsertRow("order1", {{"pro_no", product}, {"attrib", lot}, {"pro_qty", qty}, {"stk_post", stkPost}});
  }
  void Sold(const char* product, const char* lot, double qty, double stkPost) {
    InsertRow("invoice1", {{"pro_no", product}, {"attrib", lot}, {"pro_qty", qty}, {"stk_post", stkPost}});
  }
  void Rented(const char* product, const data::Variant& lot, double qty, double stkPost) {
    InsertRow("v_rent", {{"v_code", product}, {"attrib", lot}, {"qty", qty}, {"stk_post", stkPost}});
  }
  void SetStockFlag(double stkPost) {
    ado::TADOQuery update;
    update.SetConnection(&connection);
    update.SQL().Add("update v_rent set stk_post = :flag where qty = 8");
    update.ParamByName("flag").SetAsFloat(stkPost);
    update.ExecSQL();
  }

  ado::TADOQuery qStk_Post;
};

struct BalanceCase {
  std::optional<std::string> lot;  // none: every lot
  ServiceUse serviceUse;
  double expected;
};

double BalanceOf(ado::TADOQuery& query, const std::string& product, const std::optional<std::string>& lot,
                 ServiceUse serviceUse) {
  return lot ? LotStockBalance(query, product, *lot, serviceUse) : ProductStockBalance(query, product, serviceUse);
}

TEST_P(StockBalanceTest, ReceivedLessSoldLessUsedLessOutOnRent) {
  const BalanceCase cases[] = {
      {"A", ServiceUse::NotCounted, 10 - 2 - 3},
      {"B", ServiceUse::NotCounted, 5},
      {"A", ServiceUse::Subtracted, 10 - 2 - 1.5 - 3},
      {"B", ServiceUse::Subtracted, 5 - 2},
      // A lot that no goods-received line carries.
      {"C", ServiceUse::NotCounted, 0 - 1 - 2},
      {"a", ServiceUse::NotCounted, 0},
      {"", ServiceUse::NotCounted, 0},
      // Over every lot the lines without one count too.
      {std::nullopt, ServiceUse::NotCounted, 22 - 3 - 8},
      {std::nullopt, ServiceUse::Subtracted, 22 - 3 - 3.5 - 8},
  };
  for (const BalanceCase& c : cases) {
    SCOPED_TRACE(c.lot ? "lot \"" + *c.lot + "\"" : std::string("every lot"));
    EXPECT_DOUBLE_EQ(BalanceOf(qStk_Post, "P1", c.lot, c.serviceUse), c.expected);
  }
  EXPECT_FALSE(qStk_Post.Active());
}

TEST_P(StockBalanceTest, FollowsReturnsAndUndoneReturns) {
  SetStockFlag(1);  // the return of the 8 units undone
  EXPECT_DOUBLE_EQ(LotStockBalance(qStk_Post, "P1", "A", ServiceUse::NotCounted), 5 - 8);
  SetStockFlag(0);
  EXPECT_DOUBLE_EQ(LotStockBalance(qStk_Post, "P1", "A", ServiceUse::NotCounted), 5);
}

TEST_P(StockBalanceTest, TakesCodeAndLotAsValuesNotAsSql) {
  Received("P'1", "A' or 'x'='x", 3, 2);
  EXPECT_DOUBLE_EQ(LotStockBalance(qStk_Post, "P'1", "A' or 'x'='x", ServiceUse::Subtracted), 3);
  EXPECT_DOUBLE_EQ(LotStockBalance(qStk_Post, "P1", "A' or 'x'='x", ServiceUse::Subtracted), 0);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(StockBalanceTest);

}  // namespace
}  // namespace common_test
