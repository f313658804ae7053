// The form description of the purchase window: toolbar, pages, header
// fields, line grid, line panel, permission panel and their queries, and
// which handler each event runs.

#include <string>
#include <utility>

#include "common/globals.h"
#include "common/window_query.h"
#include "platform/vcl/events.h"
#include "platform/vcl/form_builder.h"
#include "trade/instock.h"

// The window starts as kind 3, and ReadSettings settles the real kind later. The order of the
// calls matters, because each step uses pointers set by earlier ones: ConnectHeader hooks up the
// line buttons and header boxes, CreateDataAccess ties its sources to DBGrid3 and DBGrid4, and the
// parts made last take the connection, the queries and the buttons. A new control must be created
// before the first step that reads its pointer.
Tinstock::Tinstock(vcl::TComponent* owner)
    : TKindDocumentWindow(owner, trade::TradeKindOf(3), InstockOpen, "Supply") {
  CreateFrame("ซื้อสินค้า");
  CreateToolbar();
  Panel14 = vcl::Place<vcl::TPanel>(*this, this, "Panel14", 380, 260, 250, 40);
  Panel14->SetCaption("กำลัง Load ข้อมูล ...");
  CreateHeader(TabSheet1, {.partyCode = "รหัสผู้ขาย",
                           .partyName = "ชื่อผู้ขาย",
                           .number = "เลขที่",
                           .term = "กำหนดชำระ",
                           .dueDate = "วันครบกำหนด",
                           .staff = "พนักงาน",
                           .reference = "อ้างอิง"});
  ConnectHeader();
  CreateLinePanel();
  CreateOldPricePanel();
  // Made before CreateDataAccess, which connects this panel's buttons to the database.
  supervisor = trade::SupervisorPanel::Create(*this, TabSheet1, "ac10", StockInEditAllowed);
  CreateSearchPage();
  CreatePartySearchPage("รหัสผู้ขาย", "ชื่อผู้ขาย");
  CreateDataAccess();
  linePage.emplace(trade::LineEntryPage::ControlsOf(*this), *this, Database1);
  // Dereferences Database1 and query_temp, so it can only follow CreateDataAccess, which sets
  // both.
  lineSave_.emplace(*Database1, *query_temp, kind_, vatMode_);
  // ButtonsOf copies the pointers as they stand, so the whole tool bar and Button10 must exist by
  // now; a button created again later would not be known to it. The four listed here are the ones
  // hidden while a header is written.
  toolbar_.emplace(trade::DocumentToolbar::ButtonsOf(*this, {BitBtn1, BitBtn2, BitBtn3, Shape1}));
  // A line open on the line panel, or its old prices, is finished there first.
  NameCloseButtons({Button2, Button1, Button14, Button13});
  ConnectEnterMoves();
}

void Tinstock::CreateToolbar() {
  SpeedButton1 = AddToolButton("SpeedButton1", "เ&พิ่ม", 60, [this] { SpeedButton1Click(); });
  // EditShownDocument, like SpeedButton6Click and Button22Click below, is inherited; Tinstock
  // declares no handler of its own for these buttons.
  SpeedButton4 = AddToolButton("SpeedButton4", "แ&ก้ไข", 60, [this] { EditShownDocument(); });
  SpeedButton3 = AddToolButton("SpeedButton3", "&ลบ", 60, [this] { SpeedButton3Click(); });
  SpeedButton6 = AddToolButton("SpeedButton6", "ไ&ม่บันทึก", 60, [this] { SpeedButton6Click(); });
  Button88 = AddToolBarButton("Button88", "บัน&ทึก", 60, [this] { SaveDocumentHeader(); });
  SpeedButton5 = AddToolButton("SpeedButton5", "ค้&นหา", 60, [this] { SpeedButton5Click(); });
  SpeedButton9 = AddToolButton("SpeedButton9", "ใบนำเข้า", 80, [this] { SpeedButton9Click(); });
  // Has no handler and starts hidden, yet it must exist, as SpeedButton7 must: the tool bar takes
  // both pointers, and ApplyKindCaptions and SetToolbarState use them without a null check.
  SpeedButton10 = AddToolButton("SpeedButton10", "------", 60, nullptr);
  SpeedButton10->Hide();
  SpeedButton7 = AddToolButton("SpeedButton7", "------", 60, nullptr);
  SpeedButton7->Hide();
  AddExitButton(60);
  // Only the four moves are offered; adding, deleting and saving go through the window's own
  // buttons and their checks.
  DBNavigator1 = AddNavigator(200, {vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast});
  Button22 = AddToolBarButton("Button22", "Refresh", 70, [this] { Button22Click(); });
  Image2 = vcl::Place<vcl::TImage>(*this, Panel2, "Image2", 960, 4, 36, 36);
  Image2->OnClick = [this] { Image2Click(); };
}

// The supplier and staff registers beside their boxes, the document
// discount with its caption, the line buttons in their frame and the totals.
void Tinstock::ConnectHeader() {
  Button10 = vcl::NewButton(*this, TabSheet1, "Button10", "ค้น/เพิ่ม", 224, 5, 70);
  Button10->OnClick = [this] { Button10Click(); };
  Button26 = vcl::NewButton(*this, TabSheet1, "Button26", "?", 784, 101, 25);
  Button26->OnClick = [this] { Button26Click(); };
  ComboBox3->OnExit = [this] { ComboBox3->SetColor(vcl::clWhite); };
  // Enter goes from the staff box to the reference, whose own handler below decides where it goes
  // next.
  vcl::MoveOnEnter(ComboBox3, DBEdit3);
  Label24 = CreateDiscountCaption(TabSheet1, "Label24", "ส่วนลด บาท");
  // Only a document without VAT takes a discount: Enter passes from the
  // reference to it, and from it to the save.
  DBEdit3->OnKeyPress = [this](char32_t& key) {
    // Other keys pass through untouched. Setting the key to 0 consumes Enter, so the edit does not
    // handle it a second time.
    if (key != vcl::kKeyEnter) return;
    key = 0;
    // The lambda reads haveVat_ at each key press, so it sees the value ReadSettings stores long
    // after this handler is connected.
    if (haveVat_ == "0") DBEdit6->SetFocus();
  };
  DBEdit6->OnKeyPress = [this](char32_t& key) {
    if (key != vcl::kKeyEnter) return;
    key = 0;
    // Saving is off while browsing, so the focus moves to the button only while a header is being
    // written.
    if (!state_.IsBrowsing()) Button88->SetFocus();
  };
  Shape1 = vcl::Place<vcl::TShape>(*this, TabSheet1, "Shape1", 8, 520, 260, 32);
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  BitBtn3->OnClick = [this] { BitBtn3Click(); };
  BitBtn2->OnClick = [this] { BitBtn2Click(); };
  amounts = trade::AmountsRow::Create(*this, TabSheet1);
  // A second pointer to the row's own panel, not another panel; ApplyKindCaptions clears the
  // caption through it, so it must be set before activation.
  Panel3 = amounts.Panel3;
}

// The product grid, its search choice and the buttons stand on the left, the entry fields on the
// right. Field rows are 24 pixels apart down to the balance: boxes at 4, 28, 52, 76, 100 and 124,
// each label 4 pixels lower. The quantity starts a second block at 168 with the same step, leaving
// room for Label15.
void Tinstock::CreateLinePanel() {
  Panel8 = vcl::Place<vcl::TPanel>(*this, TabSheet1, "Panel8", 439, 186, 560, 330);
  DBGrid3 = vcl::Place<vcl::TDBGrid>(*this, Panel8, "DBGrid3", 4, 4, 300, 200);
  // The first argument is the field name in list_part, which is joined to this grid only in
  // CreateDataAccess; the product query has to deliver these three fields.
  DBGrid3->AddColumn("pro_no", "รหัสสินค้า", 90);
  DBGrid3->AddColumn("pro_name", "ชื่อสินค้า", 150);
  DBGrid3->AddColumn("pro_group", "กลุ่ม", 50);
  DBGrid3->SetReadOnly(true);
  DBGrid3->OnCellClick = [this](vcl::TColumn&) { DBGrid3CellClick(); };
  DBGrid3->OnKeyPress = [this](char32_t& key) { DBGrid3KeyPress(key); };
  RadioGroup1 = vcl::Place<vcl::TRadioGroup>(*this, Panel8, "RadioGroup1", 4, 208, 300, 40);
  RadioGroup1->SetCaption("ค้นหาโดย");
  RadioGroup1->SetColumns(3);
  RadioGroup1->Items().Assign({"รหัสสินค้า", "ชื่อสินค้า", "กลุ่มสินค้า"});
  RadioGroup1->SetItemIndex(0);
  // Connected after the first choice is set, so that setting it cannot run the handler while the
  // queries do not exist yet.
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Panel9 = vcl::Place<vcl::TPanel>(*this, Panel8, "Panel9", 4, 292, 250, 33);
  Button1 = vcl::NewButton(*this, Panel9, "Button1", "จบ/ยกเลิก", 0, 4, 80);
  Button1->OnClick = [this] { Button1Click(); };
  Button2 = vcl::NewButton(*this, Panel9, "Button2", "ตกลง", 86, 4, 80);
  Button2->OnClick = [this] { Button2Click(); };
  Button11 = vcl::NewButton(*this, Panel9, "Button11", "Refresh", 172, 4, 70);
  Button11->OnClick = [this] { Button11Click(); };

  Label20 = vcl::NewLabel(*this, Panel8, "Label20", "รหัสสินค้า ", 312, 8, 90);
  MaskEdit1 = vcl::NewField<vcl::TMaskEdit>(*this, Panel8, "MaskEdit1", 410, 4, 140, 50);
  MaskEdit1->OnEnter = [this] { MaskEdit1Enter(); };
  MaskEdit1->OnKeyPress = [this](char32_t& key) { MaskEdit1KeyPress(key); };
  Label21 = vcl::NewLabel(*this, Panel8, "Label21", "Lot No. / SN : ", 312, 32, 90);
  DBEdit17 = vcl::NewField<vcl::TDBEdit>(*this, Panel8, "DBEdit17", 410, 28, 140, 40);
  Label22 = vcl::NewLabel(*this, Panel8, "Label22", "รายละเอียด S/N 2", 312, 56, 90);
  DBEdit18 = vcl::NewField<vcl::TDBEdit>(*this, Panel8, "DBEdit18", 410, 52, 140, 40);
  Label23 = vcl::NewLabel(*this, Panel8, "Label23", "วันสิ้นอายุ", 312, 80, 90);
  Edit8 = vcl::NewField(*this, Panel8, "Edit8", 410, 76, 140, 10);
  Label12 = vcl::NewLabel(*this, Panel8, "Label12", "รับประกัน", 312, 104, 90);
  DBEdit19 = vcl::NewField<vcl::TDBEdit>(*this, Panel8, "DBEdit19", 410, 100, 140, 10);
  Label54 = vcl::NewLabel(*this, Panel8, "Label54", "คงเหลือ", 312, 128, 90);
  Edit1 = vcl::NewField(*this, Panel8, "Edit1", 410, 124, 140);
  Edit1->SetReadOnly(true);
  Label15 = vcl::NewLabel(*this, Panel8, "Label15", "", 312, 148, 240);
  Label15->Hide();
  Label26 = vcl::NewLabel(*this, Panel8, "Label26", "จำนวน", 312, 172, 90);
  Edit5 = vcl::NewField(*this, Panel8, "Edit5", 410, 168, 140, 15);
  // The quantity has its own key handler, which is why ConnectEnterMoves gives it no next field.
  Edit5->OnKeyPress = [this](char32_t& key) { Edit5KeyPress(key); };
  Label27 = vcl::NewLabel(*this, Panel8, "Label27", "หน่วยนับ", 312, 196, 90);
  Edit7 = vcl::NewField(*this, Panel8, "Edit7", 410, 192, 140, 10);
  Label28 = vcl::NewLabel(*this, Panel8, "Label28", "ราคา/หน่วย", 312, 220, 90);
  Edit10 = vcl::NewField(*this, Panel8, "Edit10", 410, 216, 140, 15);
  Label30 = vcl::NewLabel(*this, Panel8, "Label30", "ลด%", 312, 244, 90);
  Edit6 = vcl::NewField(*this, Panel8, "Edit6", 410, 240, 140, 8);
  Button12 = vcl::NewButton(*this, Panel8, "Button12", "ราคาเดิม", 312, 268, 80);
  Button12->OnClick = [this] { Button12Click(); };
  Button23 = vcl::NewButton(*this, Panel8, "Button23", "เปิด Lot-S/N", 396, 268, 90);
  Button23->OnClick = [this] { Button23Click(); };
  // Takes exactly the place of the product grid DBGrid3, so the lot list covers it when shown; it
  // starts hidden to leave the products visible.
  DBGrid6 = vcl::Place<vcl::TDBGrid>(*this, Panel8, "DBGrid6", 4, 4, 300, 200);
  DBGrid6->AddColumn("attrib", "Serial Number (S/N)", 250);
  DBGrid6->SetReadOnly(true);
  DBGrid6->OnCellClick = [this](vcl::TColumn&) { DBGrid6CellClick(); };
  DBGrid6->OnKeyPress = [this](char32_t& key) { DBGrid6KeyPress(key); };
  DBGrid6->Hide();
  Shape4 = vcl::Place<vcl::TShape>(*this, Panel8, "Shape4", 312, 298, 16, 16);
  Label25 = vcl::NewLabel(*this, Panel8, "Label25", "<Update Stock>", 332, 300, 150);
  Panel19 = vcl::Place<vcl::TPanel>(*this, TabSheet1, "Panel19", 439, 150, 300, 30);
  Panel19->Hide();
  Timer1 = Create<vcl::TTimer>("Timer1");
  // Created stopped, so Timer1Timer cannot run before something switches the timer on; from then
  // on it fires every 500 milliseconds until switched off.
  Timer1->SetEnabled(false);
  Timer1->SetInterval(500);
  Timer1->OnTimer = [this] { Timer1Timer(); };
}

// The panel belongs to TabSheet1, not to Panel8, though it overlaps that panel's upper left part:
// it reaches from 380 to 580 across, and Panel8 begins at 439. Hiding the line panel therefore
// does not hide the old prices; they need their own Hide.
void Tinstock::CreateOldPricePanel() {
  Panel18 = vcl::Place<vcl::TPanel>(*this, TabSheet1, "Panel18", 380, 138, 200, 220);
  DBGrid5 = vcl::Place<vcl::TDBGrid>(*this, Panel18, "DBGrid5", 4, 4, 192, 170);
  DBGrid5->AddColumn("unit_price", "ราคาเดิม", 150);
  DBGrid5->SetReadOnly(true);
  Button14 = vcl::NewButton(*this, Panel18, "Button14", "ใช้ราคานี้", 4, 184, 90);
  Button14->OnClick = [this] { Button14Click(); };
  Button13 = vcl::NewButton(*this, Panel18, "Button13", "ยกเลิก", 100, 184, 90);
  Button13->OnClick = [this] { Button13Click(); };
  Panel18->Hide();
}

void Tinstock::CreateSearchPage() {
  // The class name is needed: the parameterless CreateSearchPage of this class hides the inherited
  // one, and an unqualified call would not find it. The three fields are those in kListColumns, so
  // the two must change together.
  Edit15 = TTradeDocumentWindow::CreateSearchPage(
      {"เลขใบสำคัญ", "วันที่", "ชื่อผู้ขาย"}, "Label13", "ค้นหา ...", "Edit15",
      {{"inv_no", "เลขใบสำคัญ", 120}, {"inv_date", "วันที่", 100}, {"cust_name", "ชื่อผู้ขาย", 300}}, "กลับ");
  Label13 = SearchCaption();
  Edit15->OnKeyPress = [this](char32_t& key) { Edit15KeyPress(key); };
  // DBGrid4 and Button6 are inherited members, connected only after the inherited call above has
  // set up the page.
  DBGrid4->OnCellClick = [this](vcl::TColumn&) { DBGrid4CellClick(); };
  DBGrid4->OnKeyPress = [this](char32_t& key) { DBGrid4KeyPress(key); };
  Button6->OnClick = [this] { Button6Click(); };
  Button25 = vcl::NewButton(*this, Inv_Seek, "Button25", "ดูรายการ", 660, 114, 110);
  Button25->OnClick = [this] { Button25Click(); };
  Button24 = vcl::NewButton(*this, Inv_Seek, "Button24", "ดูทั้งหมด", 660, 144, 110);
  Button24->OnClick = [this] { Button24Click(); };
}

// The connection comes first because each query is made on it. List, header, lines, products and
// search result each have a query of their own, so reading one does not move another; query_temp
// is for short reads that finish before its next use.
void Tinstock::CreateDataAccess() {
  Database1 = OwnBusinessConnection();
  q_master = NewWindowQuery(*this, Database1);
  Data_Master = ConnectDocumentList(q_master);
  Query1 = NewWindowQuery(*this, Database1);
  Table1 = NewWindowQuery(*this, Database1);
  // The column order also fixes the English titles, which ApplyLanguage assigns by position.
  DataSource4 = ConnectLines(Table1,
                             {{"pro_no", "รหัสสินค้า", 100}, {"pro_name", "ชื่อสินค้า", 250}, {"attrib", "Lot No - S/N", 120},
                              {"exp_date", "วันสิ้นอายุ", 80}, {"pro_qty", "จำนวน", 70}, {"pro_unit", "หน่วย", 60},
                              {"unit_price", "ราคา/หน่วย", 90}, {"discount", "ลด%", 50}, {"price", "จำนวนเงิน", 100}},
                             [this] { DataSource4DataChange(); });
  list_part = NewWindowQuery(*this, Database1);
  // Needs the grid from CreateLinePanel, which is why the data access is built after the pages.
  DataSource3 = OwnSource(list_part, DBGrid3);
  list_cust = NewWindowQuery(*this, Database1);
  DataSource1 = ConnectPartyList(list_cust);
  list_sale = NewWindowQuery(*this, Database1);
  q_seek = NewWindowQuery(*this, Database1);
  DataSource5 = OwnSource(q_seek, DBGrid4);
  supervisor.ConnectButtons(*this, Database1);
  query_temp = NewWindowQuery(*this, Database1);
}

// Enter leads from the lot to the second lot text and straight on to the quantity, passing over
// expiry and warranty; whoever enters those two is led to the quantity as well. From the unit it
// goes on to price, discount and the confirm button. Only the first pair spells out its type,
// which the bare pairs after it then take.
void Tinstock::ConnectEnterMoves() {
  for (auto [from, to] : {std::pair<vcl::TWinControl*, vcl::TWinControl*>{DBEdit17, DBEdit18}, {DBEdit18, Edit5},
                          {Edit8, DBEdit19}, {DBEdit19, Edit5}, {Edit7, Edit10}, {Edit10, Edit6}, {Edit6, Button2}})
    vcl::MoveOnEnter(from, to);
}
