#pragma once
// Test bodies that hold for every trade document window alike. The purchase
// and the sales window both stand on one document window, so each runs these
// bodies with its own party, tables and number series instead of a copy.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "tests/trade/trade_database.h"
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

// Where a new document's party comes from when the party and staff registers
// open by themselves, one after the other.
struct AutoPilotPicks {
  int menuKind;
  const char* partyRegister;  // the register's class
  int partyRow;               // the row the person picks (1-based)
  const char* party;          // the party on that row
  const char* headerTable;
  const char* dueDate;  // today plus the picked party's term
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
    StartNewDocument(this->driver, first, series.party);
    Window& second = this->driver.template Open<Window>();
    this->driver.Activate(second);
    StartNewDocument(this->driver, second, series.party);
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

  // With the auto pilot on, New opens the party register and then the staff
  // register; both picks land in the document, which saves with them.
  // WindowTest::PickRowWhenShown picks a row in the next register shown.
  void ExpectAutoPilotTakesBothPicksInARow(const AutoPilotPicks& picks) {
    AutoPilot = "1";
    Window& window = this->OpenWindow(picks.menuKind);
    this->PickRowWhenShown(picks.partyRegister, picks.partyRow);
    this->PickRowWhenShown("TRef_Sale_Sql", kPickedStaffRow);
    this->driver.Click(*window.SpeedButton1);
    EXPECT_EQ(window.Edit2->Text(), picks.party);
    EXPECT_EQ(window.ComboBox3->Text(), kPickedStaff);
    this->driver.AnswerInput("000001");
    this->driver.Click(*window.Button88);
    const std::vector<trade::TradeHeader> headers = this->Headers(picks.headerTable);
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0].cust_no, picks.party);
    EXPECT_EQ(headers[0].sale_no, "S02");
    EXPECT_EQ(headers[0].due_date, picks.dueDate);
  }
};

}  // namespace trade_test
