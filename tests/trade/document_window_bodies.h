#pragma once
// Test bodies that hold for every trade document window alike. The purchase
// and the sales window both stand on one document window, so each runs these
// bodies with its own party, tables and number series instead of a copy.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trade/trade_header.h"

namespace trade_test {

// What a window's document of one menu kind is numbered from.
struct DocumentSeries {
  int menuKind;
  const char* party;        // a party the window accepts
  const char* headerTable;  // where the window saves its headers
  const char* counter;      // the column of que that keeps the series' last number
  const char* prefix;       // the series' head and kind digit, as "ORDN3"
  const char* otherNumber;  // a number of another series in the same table
};

// WindowTest is the window's fixture (its OpenWindow opens a Window for a menu kind).
template <class WindowTest, class Window>
class DocumentWindowBodies : public WindowTest {
 protected:
  // Two stations open a new document each while a third saves the next
  // number: each save still takes a number of its own, after the highest of
  // the series, whatever another series in the table holds.
  void ExpectTwoWindowsSavingAtOnceGetDifferentNumbers(const DocumentSeries& series) {
    auto number = [&](const char* digits) { return std::string(series.prefix) + digits; };
    this->Insert(series.headerTable, {{"inv_no", number("000041")}, {"of_no", "000"}});
    this->Insert(series.headerTable, {{"inv_no", series.otherNumber}, {"of_no", "000"}});  // saved last
    Window& first = this->OpenWindow(series.menuKind);
    StartDocument(first, series.party);
    Window& second = this->driver.template Open<Window>();
    this->driver.Activate(second);
    StartDocument(second, series.party);
    // Both documents are open; a third station saves the next number meanwhile.
    this->Insert(series.headerTable, {{"inv_no", number("000042")}, {"of_no", "001"}});
    this->driver.Activate(first);
    this->driver.Click(*first.Button88);
    this->driver.Activate(second);
    this->driver.Click(*second.Button88);
    std::vector<std::string> numbers;
    for (const trade::TradeHeader& header : this->Headers(series.headerTable)) numbers.push_back(header.inv_no);
    EXPECT_THAT(numbers, ::testing::ElementsAre(number("000041"), number("000042"), number("000043"),
                                                number("000044"), series.otherNumber));
    EXPECT_EQ(first.DocumentNo(), number("000043"));
    EXPECT_EQ(second.DocumentNo(), number("000044"));
    EXPECT_EQ(this->Query(std::string("select ") + series.counter + " from que"), number("000044"));
  }

 private:
  // New, the party code and Enter: the document is open, not yet saved.
  void StartDocument(Window& window, const char* party) {
    this->driver.Click(*window.SpeedButton1);
    this->driver.Type(*window.Edit2, party);
    this->driver.PressEnter();
  }
};

}  // namespace trade_test
