// The import of the shown purchase order as a purchase with goods received:
// starting it, its checks and totals, its number, and the writes: the
// stock-in header and lines into the business database and the order's mark
// into the local file, all or nothing, reported once written.
//
// An order is imported once. It counts as received when the local file marks
// it so, or when a stock-in of the business database carries its number in
// ref_bill: the second covers an import whose local mark was lost between
// the two commits, and the mark is then written after all.

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "common/clock.h"
#include "common/thai_date.h"
#include "platform/ado/ado_query.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "trade/document_line_save.h"
#include "trade/document_queries.h"
#include "trade/line_amounts_restatement.h"
#include "trade/instock_messages.h"
#include "trade/mobile_fields.h"
#include "trade/move_order.h"
#include "trade/order_file_queries.h"
#include "trade/trade_line.h"
#include "common/trade_document_totals.h"

bool Tmove_order::RefuseWithoutOrderFile() {
  if (orderFileFailure_.empty()) return false;
  vcl::ShowMessage(orderFileFailure_);
  return true;
}

void Tmove_order::Button11Click() {
  if (RefuseWithoutOrderFile() || RefuseReceivedOrder() != OrderReceipt::NotReceived) return;
  state_.StartNew();
  UnlockHeaderFields();
  state_.SetToolbar(ToolbarState::Writing);
  tempNo_ = NewTemporaryNumber();
  DBEdit2->SetText(tempNo_);
  header_.inv_no = tempNo_;
  DBEdit1->SetText(header_.inv_date);
  // The due date counts from today until another date is entered.
  header_.inv_date = DateToThaiText(Today());
  header_.inv_type = kind_->Digit();
  header_.fg_ok = trade::kPaymentNotProcessed;
  Edit2->SetFocus();
}

bool Tmove_order::ImportChecksPass() {
  // The order import speaks Thai only: the English texts are never shown.
  if (!HeaderFieldsPresent({"", "", ""})) return false;
  if (PageControl1->ActivePage() != TabSheet1) PageControl1->SetActivePage(TabSheet1);
  const bool headerPasses = TermPartyAndStaffPass(partyNo_, {.noPartyThai = "ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ ",
                                                             .noPartyEnglish = "",
                                                             .staffEnglish = "",
                                                             .staffLast = false});
  const bool discountPasses = DiscountFieldPasses("");
  return headerPasses && discountPasses && OrderLinesPass();
}

bool Tmove_order::OrderLinesPass() {
  if (Table4->IsEmpty()) {
    vcl::ShowMessage("ใบสั่งซื้อเลขที่ " + shownOrderNo_ + " ไม่มีรายการสินค้า ไม่สามารถนำเข้าได้ ...");
    return false;
  }
  int number = 0;
  for (Table4->First(); !Table4->Eof(); Table4->Next()) {
    ++number;
    const trade::TradeLine line = trade::ReadTradeLine(*Table4);
    if (line.discount >= 0 && line.discount <= 100) continue;
    vcl::ShowMessage("ใบสั่งซื้อเลขที่ " + shownOrderNo_ + " รายการที่ " + std::to_string(number) + " (" +
                     line.pro_no + ") ส่วนลด " + data::FloatToText(line.discount) +
                     " % ไม่ถูกต้อง ส่วนลดต้องอยู่ระหว่าง 0 ถึง 100 % ไม่สามารถนำเข้าได้ ...");
    return false;
  }
  return true;
}

void Tmove_order::ComputeDocumentTotals() {
  std::vector<TradeTotalsLine> lines;
  for (Table4->First(); !Table4->Eof(); Table4->Next()) {
    const trade::TradeLine line = trade::ReadTradeLine(*Table4);
    lines.push_back({line.pro_qty, line.unit_price, line.discount, line.tax_rate});
  }
  // The VAT rule is the local file's office's, which the order was written under.
  totals_ = ComputeTradeDocumentTotals(lines, kind_->WithVat(), vatMode_, header_.cust_disc);
  amounts.Show(totals_.total, totals_.discount, totals_.vat, totals_.grandTotal);
}

std::string Tmove_order::StockInOfOrder(const std::string& order) {
  ado::TADOQuery query;
  query.SetConnection(BusinessDatabase);
  trade::OpenDocumentsOfReference(query, kind_->headerTable, order);
  return query.IsEmpty() ? std::string() : trade::FieldText(query, "inv_no");
}

bool Tmove_order::OrderMarkedReceived(const std::string& order) {
  ldb::TLDBQuery query;
  query.SetDatabaseName(Database1->DatabaseName());
  return trade::LocalOrderMarkedReceived(query, order);
}

void Tmove_order::MarkOrderReceived(const std::string& order) { trade::MarkLocalOrderReceived(*QueryOrderMark, order); }

Tmove_order::OrderReceipt Tmove_order::RefuseReceivedOrder() {
  if (shownOrderNo_.empty()) return OrderReceipt::NotReceived;
  std::string stockIn;
  bool marked = false;
  try {
    stockIn = StockInOfOrder(shownOrderNo_);
    marked = OrderMarkedReceived(shownOrderNo_);
  } catch (const std::exception&) {
    vcl::ShowMessage("ไม่สามารถตรวจสอบได้ว่าใบสั่งซื้อเลขที่ " + shownOrderNo_ +
                     " รับสินค้าเข้าแล้วหรือไม่ ... รอสักครู่ และดำเนินการใหม่อีกครั้ง");
    return OrderReceipt::Unreadable;
  }
  if (stockIn.empty() && !marked) return OrderReceipt::NotReceived;
  // A stock-in whose order lost its mark: the mark follows now. Should the
  // local file refuse it, the order stays refused by its stock-in and the
  // next check tries the mark again.
  if (!marked) {
    try {
      MarkOrderReceived(shownOrderNo_);
    } catch (const std::exception&) {
    }
  }
  vcl::ShowMessage("ใบสั่งซื้อเลขที่ " + shownOrderNo_ + " รับสินค้าเข้าแล้ว" +
                   (stockIn.empty() ? std::string() : " เป็นใบซื้อเลขที่ " + stockIn) +
                   " ไม่สามารถนำเข้าซ้ำได้ ...");
  return OrderReceipt::Received;
}

void Tmove_order::ImportOrderAsStockIn() {
  if (RefuseWithoutOrderFile() || !ImportChecksPass()) return;
  header_.cust_disc = trade::NumberOrZero(DBEdit6->Text());
  ComputeDocumentTotals();
  const std::optional<std::string> firstRunning = FirstRunningOf(*numbering_, SeriesHead());
  if (!firstRunning) return;
  header_.inv_time = PadTimeText(CurrentTimeText());
  header_.inv_type = kind_->Digit();
  header_.cust_no = partyNo_;
  header_.cust_name = partyName_;
  TakeHeaderFields();
  trade::SetHeaderTotals(header_, totals_);
  // The stock-in names its order, which makes a second import recognisable.
  header_.ref_bill = shownOrderNo_;

  trade::TradeNumbering::NewHeaderResult result = trade::TradeNumbering::NewHeaderResult::Failed;
  try {
    Database1->Open();
    Database1->StartTransaction();
    result = numbering_->SaveNewDocument(SeriesHead(), *firstRunning, header_,
                                         [this](const std::string& number) { WriteImportedLines(number); });
    if (result == trade::TradeNumbering::NewHeaderResult::Saved)
      Database1->Commit(true);
    else
      Database1->Rollback();
  } catch (const std::exception&) {
    if (Database1->Connected() && Database1->InTransaction()) Database1->Rollback();
    // The stock-in may stand without its order's mark only if the local
    // file refused the commit after the business database took it.
    if (result == trade::TradeNumbering::NewHeaderResult::Saved) {
      vcl::ShowMessage("นำข้อมูลเข้าเลขที่ " + header_.inv_no +
                       " แล้ว แต่ยังไม่สามารถบันทึกสถานะใบสั่งซื้อได้ ...");
      AfterImportSaved();
      return;
    }
    result = trade::TradeNumbering::NewHeaderResult::Failed;
  }
  switch (result) {
    case trade::TradeNumbering::NewHeaderResult::Saved:
      vcl::ShowMessage(std::string("นำข้อมูลเข้า  โดยเปิด") +
                       (kind_->WithVat() ? "ใบซื้อ-นำเข้า โดยภาษีมูลค่าเพิ่ม" : "ใบซื้อ-นำเข้า โดยภาษีเหมาจ่าย") +
                       "...เลขที่ " + header_.inv_no + "  เรียบร้อยแล้ว");
      AfterImportSaved();
      return;
    case trade::TradeNumbering::NewHeaderResult::NoNumber:
      vcl::ShowMessage("ไม่สามารถบันทึกข้อมูลได้...");
      break;
    case trade::TradeNumbering::NewHeaderResult::Failed:
      // Another station may have received the order meanwhile; when that
      // cannot be read, which is said, the import stays open.
      switch (RefuseReceivedOrder()) {
        case OrderReceipt::Received:
          SpeedButton6Click();
          return;
        case OrderReceipt::NotReceived:
          vcl::ShowMessage(trade::kLockedMessage);
          break;
        case OrderReceipt::Unreadable:
          break;
      }
      break;
  }
  // Nothing was written: the import stays open for another try.
  header_.inv_no = tempNo_;
}

void Tmove_order::WriteImportedLines(const std::string& number) {
  ado::TADOQuery insert;
  insert.SetConnection(BusinessDatabase);
  for (Table4->First(); !Table4->Eof(); Table4->Next()) {
    trade::TradeLine line = trade::ReadTradeLine(*Table4);
    line.inv_no = number;
    line.stk_post = kind_->stockPost;
    // The stock-in's lines belong to its office, date and supplier, as the
    // purchase window's lines do.
    line.of_no = header_.of_no;
    line.inv_date = header_.inv_date;
    line.inv_time = header_.inv_time;
    line.cust_no = header_.cust_no;
    // The line's amounts are the ones the header's totals were computed from.
    trade::SetLineAmounts(line, kind_->WithVat(), vatMode_);
    trade::PrepareLineInsert(insert, kind_->lineTable, line);
    insert.ExecSQL();
  }
  trade::RestateLineAmounts(insert, kind_->lineTable, number, kind_->WithVat(), vatMode_);
  MarkOrderReceived(shownOrderNo_);
}

void Tmove_order::AfterImportSaved() {
  LockHeaderFields();
  DataSource4->SetEnabled(true);
  DBGrid2->SetReadOnly(true);
  state_.Browse();
  state_.SetToolbar(ToolbarState::Saved);
  DBEdit2->SetFocus();
  LoadOrderList();
}
