// The form description of the order import: tool bar, pages, header fields,
// line grid and totals, the search pages, the local file's queries and the
// business connection, and which handler each event runs.

#include <string>

#include "platform/vcl/events.h"
#include "platform/vcl/form_builder.h"
#include "trade/move_order.h"

// Kind 3 stands in kind_ until ReadLocalSettings picks one from the office's row, so Kind and
// OrderHead have a kind to read even when the order file cannot be opened and activation stops
// early. CreateDataAccess follows the pages because it binds Query_Search to DBGrid4.
Tmove_order::Tmove_order(vcl::TComponent* owner) : TTradeDocumentWindow(owner), kind_(&trade::TradeKindOf(3)) {
  CreateFrame("  นำเข้าข้อมูลจากใบสั่งซื้อ");
  CreateToolbar();
  CreateHeader(TabSheet1, {.partyCode = "รหัสผู้ขาย",
                           .partyName = "ชื่อผู้ขาย",
                           .number = "เลขที่",
                           .term = "กำหนดชำระ",
                           .dueDate = "วันครบกำหนด",
                           .staff = "พนักงาน"});
  ConnectHeader();
  CreateSearchPage();
  CreatePartySearchPage("รหัส", "ชื่อ");
  CreateDataAccess();
  NameCloseButtons();
}

void Tmove_order::CreateToolbar() {
  Button11 = AddToolBarButton("Button11", "ดำเนินการนำเข้าข้อมูลจากใบสั่งซื้อ", 240, [this] { Button11Click(); });
  Button88 = AddToolBarButton("Button88", "บัน&ทึก", 70, [this] { ImportOrderAsStockIn(); });
  // ImportOrderAsStockIn runs the same cancel handler when a failed save turns out to be an order
  // received already.
  SpeedButton6 = AddToolButton("SpeedButton6", "ไ&ม่บันทึก", 70, [this] { SpeedButton6Click(); });
  SpeedButton5 = AddToolButton("SpeedButton5", "ค้นหา", 60, [this] { SpeedButton5Click(); });
  SpeedButton5->SetHint("ค้นหา");
  AddExitButton(60);
  // Moving and refreshing only: no button here inserts, edits or deletes an order of the local
  // file.
  DBNavigator1 = AddNavigator(250, {vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast, vcl::nbRefresh});
}

// The staff box passes to the reference, the document discount with its
// caption leads to the save, the line buttons are never enabled, and the
// totals stand under the lines.
void Tmove_order::ConnectHeader() {
  ComboBox3->OnCloseUp = [this] { DBEdit3->SetFocus(); };
  vcl::MoveOnEnter(ComboBox3, DBEdit3);
  vcl::MoveOnEnter(DBEdit3, DBEdit6);
  Label24 = CreateDiscountCaption(TabSheet1, "Label24", "ส่วนลด บาท");
  // Enter is consumed in either mode, but focus moves on only while an import is prepared, because
  // SetToolbarState enables Button88 in the Writing state alone.
  DBEdit6->OnKeyPress = [this](char32_t& key) {
    if (key != vcl::kKeyEnter) return;
    key = 0;
    if (state_.IsAdding()) Button88->SetFocus();
  };
  for (vcl::TBitBtn* line : {BitBtn1, BitBtn3, BitBtn2}) line->SetEnabled(false);
  // The order import names no office.
  Label29->Hide();
  amounts = trade::AmountsRow::Create(*this, TabSheet1);
  Panel3 = amounts.Panel3;
}

void Tmove_order::CreateSearchPage() {
  // The base class must be named, as this class's own CreateSearchPage hides the one with
  // parameters. The three radio captions keep the order of kOrderSearchLabels and of the columns
  // in SearchColumn.
  Edit15 = TTradeDocumentWindow::CreateSearchPage(
      {"เลขใบสำคัญ", "วันที่", "ชื่อ"}, "Label13", "ค้นหาเลขใบสำคัญ", "Edit15",
      {{"inv_no", "เลขใบสำคัญ", 120}, {"inv_date", "วันที่", 100}, {"cust_name", "ชื่อ", 300}}, "กลับรายการหลัก");
  Label13 = SearchCaption();
  RadioGroup3->OnClick = [this] { RadioGroup3Click(); };
  Edit15->OnKeyPress = [this](char32_t& key) { Edit15KeyPress(key); };
  DBGrid4->OnCellClick = [this](vcl::TColumn&) { DBGrid4CellClick(); };
  Button6->OnClick = [this] { Button6Click(); };
}

void Tmove_order::CreateDataAccess() {
  Database1 = Own<ldb::TLDBDatabase>();
  // The name is relative, so the file is looked for in the working folder; ActivateFirstTime makes
  // it absolute for the failure message.
  Database1->SetDatabaseFileName("data_velto.ldb");
  Database1->SetDatabaseName("d_mobile");
  Database1->SetSessionName("Default");
  Database1->SetMultiUser(true);
  Database1->SetExclusive(false);
  Database1->SetMaxConnections(100);
  // Queries find the file by this alias, not by a pointer to Database1, so it must equal the name
  // set above.
  const auto query = [this] {
    ldb::TLDBQuery* created = Own<ldb::TLDBQuery>();
    created->SetDatabaseName("d_mobile");
    return created;
  };
  Query3 = query();
  q_master = query();
  Data_Master = ConnectDocumentList(q_master);
  Table3 = query();
  Table4 = query();
  // These are the amounts kept in the order file; WriteImportedLines computes them again with
  // SetLineAmounts before storing the stock-in's lines.
  DataSource4 = ConnectLines(Table4, {{"pro_no", "รหัสสินค้า", 100}, {"pro_name", "ชื่อสินค้า", 250},
                                      {"attrib", "Lot No - S/N", 120}, {"pro_qty", "จำนวน", 70}, {"pro_unit", "หน่วย", 60},
                                      {"unit_price", "ราคา/หน่วย", 90}, {"discount", "ลด%", 50}, {"price", "จำนวนเงิน", 100}});
  TBCust = query();
  list_cust = query();
  DataSource1 = ConnectPartyList(list_cust);
  list_sale = query();
  Query_Search = query();
  DataSource5 = OwnSource(Query_Search, DBGrid4);
  // The mark has its own query, so writing it leaves Table4 open on the order's lines.
  QueryOrderMark = query();

  BusinessDatabase = OwnBusinessConnection();
}
