// The window modes read from the office settings row: every text a row
// holds, and the texts no row should hold, which keep the modes' first
// behaviour.

#include <gtest/gtest.h>

#include <string>

#include "shell/office_modes.h"

namespace shelltest {
namespace {

TEST(OfficeModesTest, TheStockLotSettingNamesTheLotOfNewLines) {
  struct Case {
    std::string stored;
    StockLot expected;
  };
  for (const Case& c : {Case{"0", StockLot::LotZero}, Case{"1", StockLot::OfficeLot}, Case{"", StockLot::OfficeLot},
                        Case{"2", StockLot::OfficeLot}, Case{" 0", StockLot::OfficeLot}}) {
    EXPECT_EQ(shell::StockLotOf(c.stored), c.expected) << '"' << c.stored << '"';
  }
}

TEST(OfficeModesTest, TheNavigationSettingNamesTheSalesWindowsNavigation) {
  struct Case {
    std::string stored;
    DocumentNavigation expected;
  };
  for (const Case& c : {Case{"0", DocumentNavigation::Navigator}, Case{"1", DocumentNavigation::PagedButtons},
                        Case{"", DocumentNavigation::Navigator}, Case{"2", DocumentNavigation::Navigator},
                        Case{"1 ", DocumentNavigation::Navigator}}) {
    EXPECT_EQ(shell::NavigationOf(c.stored), c.expected) << '"' << c.stored << '"';
  }
}

}  // namespace
}  // namespace shelltest
