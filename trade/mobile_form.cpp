// The form description of the sales window: toolbar, pages, header fields,
// line grid, totals, unlock panel, line-entry panel and their queries, and
// which handler each event runs.

#include <string>

#include "common/globals.h"
#include "common/window_query.h"
#include "platform/vcl/events.h"
#include "platform/vcl/form_builder.h"
#include "trade/mobile.h"

// Builds the whole sales window once, when it is constructed: every control is placed in code,
// each event is bound to its handler, and the queries are created and tied to their grids. The
// order of the constructor's calls matters. The frame and header supply pages and boxes that later
// steps use, the line and search panels make the grids that CreateDataAccess binds, and that call
// makes the connection and scratch query that the line page and line save are built on. Enter
// moves come last, because they join controls from several panels. Kind 1 is the starting kind.
Tmobile::Tmobile(vcl::TComponent* owner)
    : TKindDocumentWindow(owner, trade::TradeKindOf(1), MobileOpen, "Customer") {
  CreateFrame("ขายสินค้า");
  help_inv = vcl::HiddenTabPage(*this, PageControl1, "help_inv");
  CreateToolbar();
  // The loading notice has the form itself as its parent, not a tab page, so it does not depend on
  // which page is shown.
  Panel14 = vcl::Place<vcl::TPanel>(*this, this, "Panel14", 380, 260, 250, 40);
  Panel14->SetCaption("กำลัง Load ข้อมูล ...");
  CreateHeader(TabSheet1, {.partyCode = "รหัสลูกค้า", .partyName = "ชื่อลูกค้า "});
  ConnectHeader();
  CreateTotals();
  supervisor = trade::SupervisorPanel::Create(*this, TabSheet1, "ac12", SaleEditAllowed);
  CreateLinePanel();
  CreateSearchPage();
  CreatePartySearchPage("รหัส", "ชื่อ");
  CreateHelpPage();
  CreateDataAccess();
  // Both objects take what the earlier steps made: the line page collects the window's controls,
  // and the line save dereferences Database1 and query_temp. Built before CreateDataAccess, they
  // would work on unset pointers.
  linePage.emplace(trade::LineEntryPage::ControlsOf(*this), *this, Database1);
  lineSave_.emplace(*Database1, *query_temp, kind_, vatMode_);
  toolbar_.emplace(trade::DocumentToolbar::ButtonsOf(*this, {BitBtn1, BitBtn2, BitBtn3}));
  // A line open on the line panel, or its earlier prices, is finished there first.
  NameCloseButtons({Button2, Button1, Button14, Button13});
  ConnectEnterMoves();
}

// Edit, cancel and refresh run inherited handlers (EditShownDocument, SpeedButton6Click,
// Button22Click), while add, delete, save, search and the print buttons run handlers this window
// declares. An & in a caption marks the letter that follows it as the Alt shortcut.
void Tmobile::CreateToolbar() {
  SpeedButton1 = AddToolButton("SpeedButton1", "เ&พิ่ม", 55, [this] { SpeedButton1Click(); });
  SpeedButton4 = AddToolButton("SpeedButton4", "แ&ก้ไข", 55, [this] { EditShownDocument(); });
  SpeedButton3 = AddToolButton("SpeedButton3", "&ลบ", 55, [this] { SpeedButton3Click(); });
  SpeedButton6 = AddToolButton("SpeedButton6", "ไ&ม่บันทึก", 60, [this] { SpeedButton6Click(); });
  Button88 = AddToolBarButton("Button88", "บัน&ทึก", 55, [this] { Button88Click(); });
  SpeedButton5 = AddToolButton("SpeedButton5", "ค้นหา", 55, [this] { SpeedButton5Click(); });
  SpeedButton9 = AddToolButton("SpeedButton9", "ใบส่งของ", 95, [this] { SpeedButton9Click(); });
  SpeedButton10 = AddToolButton("SpeedButton10", "ใบเสร็จ", 85, [this] { SpeedButton10Click(); });
  SpeedButton7 = AddToolButton("SpeedButton7", "------", 70, [this] { SpeedButton7Click(); });
  AddExitButton(55);
  // The navigator gets the four moving buttons alone. Insert, delete and post are left off, so
  // documents change through the tool bar commands and their checks.
  DBNavigator1 = AddNavigator(200, {vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast});
  // The paged buttons stand where the navigator does; the window keeps them hidden.
  const int paged = DBNavigator1->Left();
  Button20 = vcl::NewButton(*this, Panel2, "Button20", "[<", paged, 8, 30);
  Button18 = vcl::NewButton(*this, Panel2, "Button18", "<", paged + 32, 8, 30);
  Button19 = vcl::NewButton(*this, Panel2, "Button19", ">", paged + 64, 8, 30);
  Button21 = vcl::NewButton(*this, Panel2, "Button21", ">]", paged + 96, 8, 30);
  // The paged strip ends at paged + 126 (96 plus a width of 30), so Button22 at paged + 206 stands
  // clear of it.
  Button22 = vcl::NewButton(*this, Panel2, "Button22", "Refresh", paged + 206, 8, 70);
  Button22->OnClick = [this] { Button22Click(); };
}

// The customer and salesperson registers beside their boxes; the discount
// field stays hidden, so the reference is the last header field.
void Tmobile::ConnectHeader() {
  Button10 = vcl::NewButton(*this, TabSheet1, "Button10", "ค้น/เพิ่ม", 224, 5, 70);
  Button10->OnClick = [this] { Button10Click(); };
  Button27 = vcl::NewButton(*this, TabSheet1, "Button27", "ค้น", 784, 101, 30);
  Button27->OnClick = [this] { Button27Click(); };
  ComboBox3->OnEnter = [this] { ComboBox3Enter(); };
  // OnExit fires however the box is left, so the white background comes back after a mouse click
  // or Tab as well as after Enter.
  ComboBox3->OnExit = [this] { ComboBox3->SetColor(vcl::clWhite); };
  // OnCloseUp also fires when the list is closed without a new choice, so the focus moves on to
  // the reference in that case too.
  ComboBox3->OnCloseUp = [this] { DBEdit3->SetFocus(); };
  vcl::MoveOnEnter(ComboBox3, DBEdit3);
  // There is no further header field to move to. Setting the key to 0 swallows Enter, so the focus
  // stays here and the edit control does not beep.
  DBEdit3->OnKeyPress = [](char32_t& key) {
    if (key == vcl::kKeyEnter) key = 0;
  };
  DBEdit6->Hide();
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  BitBtn3->OnClick = [this] { BitBtn3Click(); };
  BitBtn2->OnClick = [this] { BitBtn2Click(); };
}

// The amount labels start empty and right-justified, so that figures of different length line up
// at the unit text beside them.
void Tmobile::CreateTotals() {
  Panel12 = vcl::Place<vcl::TPanel>(*this, TabSheet1, "Panel12", 270, 518, 728, 76);
  Label53 = vcl::NewLabel(*this, Panel12, "Label53", "รวม", 6, 10, 40);
  Label55 = vcl::NewLabel(*this, Panel12, "Label55", "", 46, 10, 100);
  Label55->SetAlignment(vcl::taRightJustify);
  Button26 = vcl::NewButton(*this, Panel12, "Button26", "ส่วนลดรวม(บาท)", 150, 4, 100);
  Button26->OnClick = [this] { Button26Click(); };
  Label19 = vcl::NewLabel(*this, Panel12, "Label19", "", 252, 10, 80);
  Label19->SetAlignment(vcl::taRightJustify);
  Label44 = vcl::NewLabel(*this, Panel12, "Label44", "บาท", 334, 10, 30);
  Label60 = vcl::NewLabel(*this, Panel12, "Label60", "ภาษี", 370, 10, 40);
  Label16 = vcl::NewLabel(*this, Panel12, "Label16", "", 410, 10, 80);
  Label16->SetAlignment(vcl::taRightJustify);
  Label62 = vcl::NewLabel(*this, Panel12, "Label62", "บาท", 492, 10, 30);
  Label11 = vcl::NewLabel(*this, Panel12, "Label11", "รวมสุทธิ", 530, 10, 60);
  // Panel3 is an inherited member, but this window creates it, inside its own totals panel.
  Panel3 = vcl::Place<vcl::TPanel>(*this, Panel12, "Panel3", 592, 4, 130, 28);
  Label50 = vcl::NewLabel(*this, Panel12, "Label50", "", 400, 40, 320);
  Label50->SetAlignment(vcl::taRightJustify);

  // The cash discount box lies from 470 to 510, just above the totals at 518, in the area the line
  // panel also covers. It starts hidden.
  Panel20 = vcl::Place<vcl::TPanel>(*this, TabSheet1, "Panel20", 420, 470, 250, 40);
  Label48 = vcl::NewLabel(*this, Panel20, "Label48", "ลดเงินสด", 8, 12, 60);
  Edit8 = vcl::NewField(*this, Panel20, "Edit8", 70, 8, 120, 15);
  Edit8->OnKeyPress = [this](char32_t& key) { Edit8KeyPress(key); };
  Label24 = vcl::NewLabel(*this, Panel20, "Label24", "บาท", 196, 12, 40);
  Panel20->Hide();
}

// The panel runs from 160 to 516 (160 + 356) and ends at 998 on the right, as the totals panel
// does. It covers the line grid's area but leaves the totals at 518 in view while lines are
// entered.
void Tmobile::CreateLinePanel() {
  Panel8 = vcl::Place<vcl::TPanel>(*this, TabSheet1, "Panel8", 300, 160, 698, 356);
  RadioGroup1 = vcl::Place<vcl::TRadioGroup>(*this, Panel8, "RadioGroup1", 4, 4, 330, 40);
  RadioGroup1->SetCaption("ค้นหาโดย");
  RadioGroup1->SetColumns(3);
  RadioGroup1->Items().Assign({"รหัสสินค้า", "ชื่อสินค้า", "กลุ่มสินค้า"});
  // The first choice, product code, is set before OnClick is attached. Setting it therefore cannot
  // run RadioGroup1Click while list_part does not exist yet.
  RadioGroup1->SetItemIndex(0);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Label14 = vcl::NewLabel(*this, Panel8, "Label14", "ข้อมูลที่ต้องการค้นหา", 4, 50, 120);
  MaskEdit1 = vcl::NewField<vcl::TMaskEdit>(*this, Panel8, "MaskEdit1", 128, 46, 206, 50);
  MaskEdit1->OnChange = [this] { MaskEdit1Change(); };
  MaskEdit1->OnEnter = [this] { MaskEdit1Enter(); };
  MaskEdit1->OnKeyPress = [this](char32_t& key) { MaskEdit1KeyPress(key); };
  DBGrid3 = vcl::Place<vcl::TDBGrid>(*this, Panel8, "DBGrid3", 4, 72, 330, 240);
  DBGrid3->AddColumn("pro_no", "รหัสสินค้า", 90);
  DBGrid3->AddColumn("pro_name", "ชื่อสินค้า", 170);
  DBGrid3->AddColumn("pro_group", "กลุ่มสินค้า", 50);
  DBGrid3->SetReadOnly(true);
  // The clicked column is ignored: a click anywhere in a row takes that row's product.
  DBGrid3->OnCellClick = [this](vcl::TColumn&) { ShowProductOnLine(); };
  DBGrid3->OnKeyPress = [this](char32_t& key) { DBGrid3KeyPress(key); };
  // The lot list has exactly the product list's rectangle, so the two take turns. Code that shows
  // one has to hide the other.
  DBGrid6 = vcl::Place<vcl::TDBGrid>(*this, Panel8, "DBGrid6", 4, 72, 330, 240);
  DBGrid6->AddColumn("attrib", "Serial Number (S/N)", 280);
  DBGrid6->SetReadOnly(true);
  DBGrid6->OnCellClick = [this](vcl::TColumn&) { DBGrid6CellClick(); };
  DBGrid6->OnKeyPress = [this](char32_t& key) { DBGrid6KeyPress(key); };
  DBGrid6->Hide();

  Label1 = vcl::NewLabel(*this, Panel8, "Label1", "Lot No. / SN : ", 342, 8, 110);
  DBEdit17 = vcl::NewField<vcl::TDBEdit>(*this, Panel8, "DBEdit17", 456, 4, 150, 40);
  // The lot cannot be typed here; it reaches the line through code, such as a choice in the lot
  // list.
  DBEdit17->SetReadOnly(true);
  Label18 = vcl::NewLabel(*this, Panel8, "Label18", "รายละเอียด S/N 2", 342, 32, 110);
  DBEdit18 = vcl::NewField<vcl::TDBEdit>(*this, Panel8, "DBEdit18", 456, 28, 150, 40);
  Label12 = vcl::NewLabel(*this, Panel8, "Label12", "ราคาซื้อ", 342, 56, 110);
  DBEdit19 = vcl::NewField<vcl::TDBEdit>(*this, Panel8, "DBEdit19", 456, 52, 150, 15);
  Label54 = vcl::NewLabel(*this, Panel8, "Label54", "คงเหลือ", 342, 80, 110);
  Edit1 = vcl::NewField(*this, Panel8, "Edit1", 456, 76, 150);
  Edit1->SetReadOnly(true);
  Label22 = vcl::NewLabel(*this, Panel8, "Label22", "จำนวน", 342, 104, 110);
  Edit5 = vcl::NewField(*this, Panel8, "Edit5", 456, 100, 150, 15);
  Edit5->OnKeyPress = [this](char32_t& key) { Edit5KeyPress(key); };
  // Edit5Exit also covers leaving the quantity by mouse or Tab, when no Enter reaches
  // Edit5KeyPress.
  Edit5->OnExit = [this] { Edit5Exit(); };
  Label30 = vcl::NewLabel(*this, Panel8, "Label30", "หน่วยนับ", 342, 128, 110);
  Edit7 = vcl::NewField(*this, Panel8, "Edit7", 456, 124, 150, 10);
  Label27 = vcl::NewLabel(*this, Panel8, "Label27", "ราคา/หน่วย", 342, 152, 110);
  Edit10 = vcl::NewField(*this, Panel8, "Edit10", 456, 148, 150, 15);
  Label23 = vcl::NewLabel(*this, Panel8, "Label23", "ลด%", 342, 176, 110);
  Edit6 = vcl::NewField(*this, Panel8, "Edit6", 456, 172, 150, 8);
  Shape4 = vcl::Place<vcl::TShape>(*this, Panel8, "Shape4", 342, 202, 16, 16);
  Label25 = vcl::NewLabel(*this, Panel8, "Label25", "  <Update Stock>", 362, 204, 160);
  Image2 = vcl::Place<vcl::TImage>(*this, Panel8, "Image2", 612, 4, 80, 80);
  Image2->SetStretch(true);
  Label58 = vcl::NewLabel(*this, Panel8, "Label58", "กด Enter ว่าง สำหรับคีย์ข้อมูลสด", 342, 226, 340);
  Button12 = vcl::NewButton(*this, Panel8, "Button12", "ราคาเดิม", 342, 250, 80);
  Button12->OnClick = [this] { Button12Click(); };
  Button23 = vcl::NewButton(*this, Panel8, "Button23", "เปิด Lot-S/N", 428, 250, 100);
  Button23->OnClick = [this] { Button23Click(); };
  Panel9 = vcl::Place<vcl::TPanel>(*this, Panel8, "Panel9", 4, 316, 690, 36);
  Button2 = vcl::NewButton(*this, Panel9, "Button2", "ตกลง", 4, 5, 90);
  Button2->OnClick = [this] { Button2Click(); };
  Button1 = vcl::NewButton(*this, Panel9, "Button1", "จบ/ยกเลิก", 100, 5, 90);
  Button1->OnClick = [this] { Button1Click(); };
  Button11 = vcl::NewButton(*this, Panel9, "Button11", "Refresh", 196, 5, 70);
  Button11->OnClick = [this] { OpenProductList(); };

  // The earlier prices open over the entry fields, from 60 to 310, and stop short of Panel9 at
  // 316, so the OK and cancel buttons are not covered.
  Panel18 = vcl::Place<vcl::TPanel>(*this, Panel8, "Panel18", 342, 60, 220, 250);
  DBGrid5 = vcl::Place<vcl::TDBGrid>(*this, Panel18, "DBGrid5", 4, 4, 212, 200);
  DBGrid5->AddColumn("unit_price", "ราคาเดิม", 150);
  DBGrid5->SetReadOnly(true);
  Button14 = vcl::NewButton(*this, Panel18, "Button14", "ใช้ราคานี้", 4, 214, 100);
  Button14->OnClick = [this] { Button14Click(); };
  Button13 = vcl::NewButton(*this, Panel18, "Button13", "ยกเลิก", 110, 214, 100);
  Button13->OnClick = [this] { Button13Click(); };
  // Hiding Panel8 alone is not enough: without its own Hide, the price list would appear together
  // with the line panel the first time that opens.
  Panel18->Hide();
  Panel8->Hide();

  // The saved notice belongs to the page, not to Panel8, so it can show with the line panel
  // closed. It ends at 160 (130 + 30), where that panel begins.
  Panel19 = vcl::Place<vcl::TPanel>(*this, TabSheet1, "Panel19", 400, 130, 300, 30);
  Panel19->SetCaption("บันทึกเสร็จแล้ว");
  Panel19->Hide();
  Timer1 = Create<vcl::TTimer>("Timer1");
  // A VCL timer is enabled from its creation, so it is switched off first and ticks only once code
  // enables it, half a second later.
  Timer1->SetEnabled(false);
  Timer1->SetInterval(500);
  Timer1->OnTimer = [this] { Timer1Timer(); };
}

void Tmobile::CreateSearchPage() {
  // The qualified name is needed because this method hides the base's method of the same name. The
  // search choices and the grid columns follow the same order: number, name, date, time, amount.
  Edit15 = TTradeDocumentWindow::CreateSearchPage(
      {"เลขใบสำคัญ", "ชื่อ", "วันที่", "เวลา ", "จำนวนเงิน"}, "Label13", "ข้อมูลที่ค้นหา", "Edit15",
      {{"inv_no", "เลขใบสำคัญ", 110}, {"cust_name", "ชื่อ", 250}, {"inv_date", "วันที่", 90},
       {"inv_time", "เวลา", 80}, {"sum_total", "จำนวนเงิน", 100}},
      "กลับ");
  Label13 = SearchCaption();
  RadioGroup3->OnClick = [this] { RadioGroup3Click(); };
  DBGrid4->OnCellClick = [this](vcl::TColumn&) { DBGrid4CellClick(); };
  DBGrid4->OnKeyPress = [this](char32_t& key) { DBGrid4KeyPress(key); };
  // The inherited button is moved to 144 to continue the column of Button24 at 84 and Button25 at
  // 114, in steps of 30.
  Button6->SetTop(144);
  Button6->OnClick = [this] { Button6Click(); };
  Button24 = vcl::NewButton(*this, Inv_Seek, "Button24", "ดูทั้งหมด", 660, 84, 110);
  Button24->OnClick = [this] { Button24Click(); };
  Button25 = vcl::NewButton(*this, Inv_Seek, "Button25", "ดูรายการที่ค้นหา", 660, 114, 110);
  Button25->OnClick = [this] { Button25Click(); };
  Button25->OnKeyPress = [this](char32_t& key) {
    if (key == vcl::kKeyEnter) Button6->SetFocus();
  };
  Image3 = vcl::Place<vcl::TImage>(*this, Inv_Seek, "Image3", 660, 184, 40, 40);
  Image3->SetHint("help");
  Image3->OnClick = [this] { Image3Click(); };
}

// The help tab is a hidden one, so the page carries its own button back to the document.
void Tmobile::CreateHelpPage() {
  Button4 = vcl::NewButton(*this, help_inv, "Button4", "กลับหน้าหลัก", 720, 8, 100);
  Button4->OnClick = [this] { ShowDocumentPage(); };
}

// The connection comes first because each query is created on it. No statement is set here; the
// handlers do that later.
void Tmobile::CreateDataAccess() {
  Database1 = OwnBusinessConnection();
  q_master = NewWindowQuery(*this, Database1);
  Data_Master = ConnectDocumentList(q_master);
  Table3 = NewWindowQuery(*this, Database1);
  Table4 = NewWindowQuery(*this, Database1);
  // The callback runs as the current line changes, not just on a click, so it also fires while
  // code opens or moves through Table4.
  DataSource4 = ConnectLines(Table4,
                             {{"pro_no", "รหัสสินค้า", 100}, {"pro_name", "ชื่อสินค้า", 250}, {"attrib", "S/N", 110},
                              {"attrib2", "S/N 2", 90}, {"pro_qty", "จำนวน", 70}, {"pro_unit", "หน่วยนับ", 70},
                              {"unit_price", "ราคา/หน่วย", 90}, {"discount", "ลด%", 50}, {"price", "เป็นเงิน", 110}},
                             [this] { DataSource4DataChange(); });
  TBCust = NewWindowQuery(*this, Database1);
  TBPart = NewWindowQuery(*this, Database1);
  list_part = NewWindowQuery(*this, Database1);
  DataSource3 = OwnSource(list_part, DBGrid3);
  list_cust = NewWindowQuery(*this, Database1);
  DataSource1 = ConnectPartyList(list_cust);
  list_sale = NewWindowQuery(*this, Database1);
  Query_Search = NewWindowQuery(*this, Database1);
  DataSource7 = OwnSource(Query_Search, DBGrid4);
  // The supervisor panel was placed before the connection existed, so its buttons can be connected
  // only now.
  supervisor.ConnectButtons(*this, Database1);
  query_temp = NewWindowQuery(*this, Database1);
}

void Tmobile::ConnectEnterMoves() {
  // Enter walks DBEdit17, DBEdit18, Edit5, and then Edit7, Edit10, Edit6 to the OK button. Edit5
  // starts no pair because it has its own key handler. Only the first pair spells out its type;
  // the others take it from there.
  for (auto [from, to] : {std::pair<vcl::TWinControl*, vcl::TWinControl*>{Edit15, Button25}, {Edit7, Edit10}, {Edit10, Edit6}, {Edit6, Button2},
                          {DBEdit17, DBEdit18}, {DBEdit18, Edit5}})
    vcl::MoveOnEnter(from, to);
}
