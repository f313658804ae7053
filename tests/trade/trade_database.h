#pragma once
// A trade business database of each kind: the schema with its installation
// rows (office "000", heads ORDN/ORDV/PORD/QUOT), a data folder without
// pictures, supplier S0012 (a quote in its name) with a 30-day term and a 5 baht discount, staff
// "สมศรี" (S01), two products, the clock fixed on 10/01/2567, and the test
// driver standing in for the person at the purchase window.

#include <memory>
#include <string>
#include <vector>

#include "common/clock.h"
#include "platform/ado/ado_connection.h"
#include "platform/data/variant.h"
#include "platform/report/page.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/driver.h"
#include "tests/support/business_database.h"
#include "tests/support/table_rows.h"
#include "trade/instock.h"
#include "trade/trade_header.h"
#include "trade/trade_line.h"

namespace trade_test {

inline constexpr char kSupplier[] = "S0012";
// A quote in a name must reach the database as it is.
inline constexpr char kSupplierName[] = "บริษัท โอ'นีล จำกัด";
inline constexpr char kStaff[] = "สมศรี";
// A second staff member some tests add; the staff register lists it third,
// after the administrator and kStaff.
inline constexpr char kPickedStaff[] = "สมชาย";
inline constexpr int kPickedStaffRow = 3;
// P1: purchase price 100, VAT rate 7, warranty "1 ด."; P2: purchase price 50, rate 0.
inline constexpr char kProduct1[] = "P1";
inline constexpr char kProduct2[] = "P2";

class TradeDatabaseTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets a column of the office row.
  void SetOffice(const std::string& column, const data::Variant& value);
  void Insert(const std::string& table, const testsupport::ColumnValues& values);
  std::string Query(const std::string& sql);

  std::vector<trade::TradeHeader> Headers(const std::string& table);
  std::vector<trade::TradeLine> Lines(const std::string& table);
  // Stands in for another station deleting every header of `headerTable`
  // just after a line of `lineTable` is stored.
  void DeleteHeadersAfterALineIsStored(const std::string& headerTable, const std::string& lineTable);
  // Makes the database refuse the statement ("update" or "delete") on
  // `table` for the rows that meet the condition (every row without one).
  void RefuseOn(const std::string& table, const std::string& statement, const std::string& condition = "");

  std::unique_ptr<ado::TADOConnection> connection;
  std::unique_ptr<ScopedFixedClock> clock;
  std::string dataFolder;
  vcl::TestDriver driver;
};

// The purchase window driven as the person at it would.
class InstockWindowTest : public TradeDatabaseTest {
 protected:
  // Opens the window for the menu's kind (3 purchases, 5 purchase orders).
  Tinstock& OpenWindow(int menuKind = 3);
  // New, the party code and Enter, the term, then Save (answering the first
  // number question with 000001 when it comes).
  void SaveNewDocument(Tinstock& window, const std::string& term = "30 ว.");
  // Add line, the product code and Enter, quantity, price, discount, OK.
  void AddLine(Tinstock& window, const std::string& product, const std::string& quantity,
               const std::string& price, const std::string& discount = "0");
  // Logs in on the edit-permission panel as the fixture's editor.
  void AllowEditing(Tinstock& window);
};

std::string TextOf(const report::Page& page, std::string_view component);

// Enter in a document window's line grid walks its first six columns round,
// and leaves a column past them where it is.
void ExpectEnterWalksFirstSixColumns(vcl::TestDriver& driver, vcl::TDBGrid& lines);

// The steps a person takes at any trade document window; the purchase and the
// sales window share the controls they go through.

// New, the party code and Enter: the document is open, not yet saved.
template <class Window>
void StartNewDocument(vcl::TestDriver& driver, Window& window, const std::string& party) {
  driver.Click(*window.SpeedButton1);
  driver.Type(*window.Edit2, party);
  driver.PressEnter();
}

// A new document, the term, then Save (answering the first number question
// with 000001 when it comes).
template <class Window>
void SaveNewDocument(vcl::TestDriver& driver, Window& window, const std::string& party, const std::string& term) {
  StartNewDocument(driver, window, party);
  driver.Select(*window.ComboBox1, term);
  driver.AnswerInput("000001");
  driver.Click(*window.Button88);
}

// Add line, the product code and Enter, the quantity and Enter: the line
// panel stays open with the price the window proposes for the quantity.
template <class Window>
void StartLine(vcl::TestDriver& driver, Window& window, const std::string& product, const std::string& quantity) {
  driver.Click(*window.BitBtn1);
  driver.Type(*window.MaskEdit1, product);
  driver.PressEnter();
  driver.Type(*window.Edit5, quantity);
  driver.PressEnter();
}

// Add line, the product code and Enter, quantity, price, discount, OK.
template <class Window>
void AddLine(vcl::TestDriver& driver, Window& window, const std::string& product, const std::string& quantity,
             const std::string& price, const std::string& discount) {
  driver.Click(*window.BitBtn1);
  driver.Type(*window.MaskEdit1, product);
  driver.PressEnter();
  driver.Type(*window.Edit5, quantity);
  driver.Type(*window.Edit10, price);
  driver.Type(*window.Edit6, discount);
  driver.Click(*window.Button2);
}

}  // namespace trade_test
