#pragma once
// Tmove_order: the order import. It lists the purchase orders kept in the
// local database file "data_velto.ldb" (the working folder's, alias
// "d_mobile", through the engine's dataset components), shows the chosen
// order's header and lines, and imports it as a purchase with goods received
// into the business database: "ดำเนินการนำเข้าข้อมูลจากใบสั่งซื้อ" starts
// the import with the order's supplier, salesperson, term, reference and
// discount, the user may change them and the date, and Save writes the
// stock-in header and all the order's lines under the next number of the
// purchase series (numbered as the purchase window numbers), in one
// transaction, and marks the order received (fg_end "1") in a transaction of
// the local file committed right after it: either both are written or
// neither, unless the local commit fails after the business one, which is
// said and mended when the order's import is started again. The stock-in
// carries the order's number (ref_bill), and an order received already, by
// its mark or by such a stock-in, is refused.
//
// The local file's settings row of the office (keldasys) decides the kind:
// without VAT registration the orders "TORD5" become purchases of kind 3,
// with it "TORD6" become VAT purchases of kind 4.
//
// The window stands on the trade document design (trade_document_window.h):
// its party box is the supplier's, its discount field the document's.
//
// The handlers are grouped in files by what they serve:
//   move_order_form.cpp    the form description
//   move_order.cpp         activation, toolbar, the order list and the shown order
//   move_order_party.cpp   the supplier, salesperson and term, the search pages
//   move_order_import.cpp  the import: checks, totals, number and the writes

#include <memory>
#include <optional>
#include <string>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "platform/ado/ado_connection.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/db_navigator.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "trade/amounts_row.h"
#include "trade/trade_document_window.h"
#include "trade/trade_header.h"
#include "trade/trade_kind.h"
#include "trade/trade_numbering.h"
#include "common/trade_document_totals.h"

class Tmove_order : public TTradeDocumentWindow {
 public:
  explicit Tmove_order(vcl::TComponent* owner);

  // --- tool bar (with the search, cancel and exit buttons and the navigator) ---
  vcl::TButton* Button11;  // start the import of the shown order
  vcl::TButton* Button88;  // save the import

  // --- header (the supplier's) ---
  vcl::TLabel* Label24;  // document discount caption
  trade::AmountsRow amounts;
  vcl::TPanel* Panel3;  // grand total

  // --- search page ---
  vcl::TLabel* Label13;
  vcl::TEdit* Edit15;

  // --- the local file ---
  ldb::TLDBDatabase* Database1;
  ldb::TLDBQuery* Query3;    // settings row
  ldb::TLDBQuery* q_master;  // the order list
  data::TDataSource* Data_Master;
  ldb::TLDBQuery* Table3;  // the shown order's header
  ldb::TLDBQuery* Table4;  // its lines
  data::TDataSource* DataSource4;
  ldb::TLDBQuery* TBCust;     // a supplier
  ldb::TLDBQuery* list_cust;  // suppliers
  data::TDataSource* DataSource1;
  ldb::TLDBQuery* list_sale;  // salespersons
  ldb::TLDBQuery* Query_Search;
  data::TDataSource* DataSource5;
  ldb::TLDBQuery* QueryOrderMark;  // marks the imported order

  // --- the business database, which receives the stock-in ---
  ado::TADOConnection* BusinessDatabase;

  // --- window state ---
  EntryMode HeaderMode() const { return state_.Mode(); }
  int Kind() const { return kind_->kind; }

 private:
  // --- form description (move_order_form.cpp) ---
  void CreateToolbar();
  void ConnectHeader();
  void CreateSearchPage();
  void CreateDataAccess();

  // --- life, tool bar and the shown order (move_order.cpp) ---
  void FormCreate() override;
  void ActivateFirstTime() override;
  void WindowClosing() override;
  void ReadLocalSettings();
  void ReadSeriesHead();
  void ApplyKindLayout();
  void SetToolbarState(ToolbarState state) override;
  void LoadOrderList();
  void Data_MasterDataChange() override;
  void ShowOrder(const std::string& number);
  void ShowHeader();
  void ShowLastStoredDocument() override;

  // --- supplier, salesperson, term and search (move_order_party.cpp) ---
  // All its captions and messages are Thai.
  bool SpeaksEnglish() const override { return false; }
  void FindPartyByCode(const std::string& code) override;
  void UseSearchedParty() override;
  void TakeParty(const data::TDataSet& row);
  // The supplier whose code is `value` (`byCode`) or whose name is like it.
  void FindParty(bool byCode, const std::string& value);
  void AfterPartyFound();
  void SpeedButton5Click();
  void OpenOrderSearch();
  void RadioGroup3Click();
  void Edit15KeyPress(char32_t& key);
  void DBGrid4CellClick();
  void Button6Click();
  const char* SearchColumn() const;

  // --- the import (move_order_import.cpp) ---
  void Button11Click();
  void ImportOrderAsStockIn();
  // Says the order file's failure again and returns true when it could not be read.
  bool RefuseWithoutOrderFile();
  bool ImportChecksPass();
  // An order without lines, or with a line discount outside 0-100 %, is
  // refused with a message that names the line.
  bool OrderLinesPass();
  // The totals of the order's lines less the entered discount (header cust_disc).
  void ComputeDocumentTotals();
  // Writes the order's lines under `number` into the business database, and
  // marks the order received in the local file.
  void WriteImportedLines(const std::string& number);
  // Whether the shown order was received already, as far as that could be read.
  enum class OrderReceipt { NotReceived, Received, Unreadable };
  // Says so unless the shown order is known not to be received yet.
  OrderReceipt RefuseReceivedOrder();
  // The stock-in of the business database that carries the order's number, "" when none.
  std::string StockInOfOrder(const std::string& order);
  bool OrderMarkedReceived(const std::string& order);
  // Marks the order received in the local file; raises when it is gone or marked already.
  void MarkOrderReceived(const std::string& order);
  // Back to browsing, on the last order of the list.
  void AfterImportSaved();
  std::string SeriesHead() const;
  // The head of the local file's orders of the kind: "TORD5", or "TORD6" with VAT.
  std::string OrderHead() const { return kind_->WithVat() ? "TORD6" : "TORD5"; }

  const trade::TradeKind* kind_;
  std::unique_ptr<trade::TradeNumbering> numbering_;

  // Settings: the VAT rule of the local file's office row and the business purchase head.
  VatMode vatMode_ = VatMode::Unset;
  std::string seriesHead_;
  // What the order file's failure at activation said; empty while it reads.
  std::string orderFileFailure_;

  // The order shown, and the stock-in being prepared from it.
  std::string shownOrderNo_;
  std::string partyNo_;
  std::string partyName_;
  TradeDocumentTotals totals_;
};
