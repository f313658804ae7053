// The form description of the credit-note window: toolbar, pages, header
// fields, line grid, totals, the line-entry panel with its picker of
// credited lines, the search pages and their queries, and which handler
// each event runs.

#include <string>
#include <utility>

#include "common/window_query.h"
#include "platform/vcl/events.h"
#include "platform/vcl/form_builder.h"
#include "trade/creditnote1.h"

// Builds the credit-note window once, in the constructor, and ties each control's event to a
// member function through a lambda that holds this window. The toolbar comes first because it
// creates Shape2, which the mode callback recolours. Header, line panel and search pages follow,
// and the queries are attached after them, since their data sources need finished grids. At run
// time the handlers move data between these controls, the queries on Database1 and the window's
// header and line records. The Enter-key moves come last, when every control they link exists.
Tcreditnote1::Tcreditnote1(vcl::TComponent* owner) : TTradeDocumentWindow(owner) {
  CreateFrame("ใบลดหนี้");
  CreateToolbar();
  // The header's mode shows in its colour.
  state_.ShowModeBy([this](EntryMode mode) { Shape2->SetBrushColor(ModeColour(mode)); });
  Panel6 = vcl::Place<vcl::TPanel>(*this, TabSheet1, "Panel6", 0, 0, 1002, 152);
  CreateHeader(Panel6, {.partyCode = "รหัสลูกค้า", .partyName = "ชื่อลูกค้า ", .reference = "อ้างถึงใบสั่งซื้อ",
                        .referenceLength = 100});
  // ConnectHeader sets handlers on combos, edits and line buttons that it does not create itself,
  // so they must exist by this point.
  ConnectHeader();
  totalsPanel = trade::CreditNoteTotalsPanel::Create(*this, TabSheet1);
  CreateLinePanel();
  CreateSearchPage();
  CreatePartySearchPage("รหัส", "ชื่อ");
  CreateDataAccess();
  // A line open on the line panel is finished there first.
  NameCloseButtons({Button2, Button1});
  ConnectEnterMoves();
}

void Tcreditnote1::CreateToolbar() {
  SpeedButton5 = AddToolButton("SpeedButton5", "ค้นหา", 55, [this] { SpeedButton5Click(); });
  // The ampersand in a caption makes the character after it the button's Alt shortcut and is not
  // shown.
  SpeedButton1 = AddToolButton("SpeedButton1", "เ&พิ่ม", 55, [this] { SpeedButton1Click(); });
  SpeedButton11 = AddToolButton("SpeedButton11", "ฝาก&ต่อ", 60, [this] { SpeedButton11Click(); });
  // With only the four moving buttons the navigator can change the current row but offers no
  // insert, edit, delete or post; a new header is saved through SpeedButton8Click.
  DBNavigator1 = AddNavigator(200, {vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast});
  SpeedButton6 = AddToolButton("SpeedButton6", "ไ&ม่บันทึก", 60, [this] { SpeedButton6Click(); });
  SpeedButton8 = AddToolButton("SpeedButton8", "บัน&ทึก", 55, [this] { SpeedButton8Click(); });
  SpeedButton9 = AddToolButton("SpeedButton9", "ใบส่งสิน&ค้า/ใบกำกับ", 120, [this] { SpeedButton9Click(); });
  AddExitButton(55);
  Shape2 = vcl::Place<vcl::TShape>(*this, Panel2, "Shape2", 690, 12, 16, 16);
}

// The customer's discount with its caption, the salesperson confirming like
// the term, the due date after the date, and the line buttons with the mode
// of the line beside them.
void Tcreditnote1::ConnectHeader() {
  // The empty entry lets the term be left blank on screen, but HeaderChecksPass refuses to save a
  // header without a term.
  ComboBox1->Items().Add("");
  ComboBox3->OnCloseUp = [this] { ComboBox1Click(); };
  Label24 = CreateDiscountCaption(Panel6, "Label24", "ส่วนลดรวม (บาท)");
  DBEdit1->OnKeyPress = [this](char32_t& key) {
    // Outside adding, Enter is left to the edit's normal handling. While adding, setting key to 0
    // swallows it, so the edit does not also act on it after the focus has moved.
    if (key != vcl::kKeyEnter || !state_.IsAdding()) return;
    key = 0;
    DBEdit4->SetFocus();
  };
  Shape1 = vcl::Place<vcl::TShape>(*this, TabSheet1, "Shape1", 8, 520, 260, 32);
  Shape3 = vcl::Place<vcl::TShape>(*this, TabSheet1, "Shape3", 276, 530, 16, 16);
  // ShowDocument enables these three buttons only for a numbered document whose inv_type is "0",
  // so on a tax invoice of the series they stay disabled.
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  BitBtn3->OnClick = [this] { BitBtn3Click(); };
  BitBtn2->OnClick = [this] { BitBtn2Click(); };
}

// The left side finds and picks a sold line in DBGrid3; the right side takes the figures to
// credit. Button2Click checks those figures, and SaveDocumentLine joins them with the picked row
// of list_part.
void Tcreditnote1::CreateLinePanel() {
  Panel8 = vcl::Place<vcl::TPanel>(*this, TabSheet1, "Panel8", 181, 35, 810, 470);
  Label20 = vcl::NewLabel(*this, Panel8, "Label20", "เลขใบสำคัญ", 4, 10, 90);
  MaskEdit2 = vcl::NewField<vcl::TMaskEdit>(*this, Panel8, "MaskEdit2", 96, 6, 130, 11);
  Button10 = vcl::NewButton(*this, Panel8, "Button10", "ค้นหา", 230, 5, 70);
  Button10->OnClick = [this] { Button10Click(); };
  Button11 = vcl::NewButton(*this, Panel8, "Button11", "ดูทั้งหมด", 304, 5, 80);
  Button11->OnClick = [this] { Button11Click(); };
  RadioGroup1 = vcl::Place<vcl::TRadioGroup>(*this, Panel8, "RadioGroup1", 4, 34, 380, 40);
  RadioGroup1->SetCaption("ค้นหาโดย");
  RadioGroup1->SetColumns(2);
  RadioGroup1->Items().Assign({"รหัสสินค้า", "ชื่อสินค้า"});
  // The default is set before OnClick is attached, so it cannot run RadioGroup1Click while the
  // panel is half built.
  RadioGroup1->SetItemIndex(0);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Label14 = vcl::NewLabel(*this, Panel8, "Label14", "รหัสสินค้า ", 4, 84, 90);
  MaskEdit1 = vcl::NewField<vcl::TMaskEdit>(*this, Panel8, "MaskEdit1", 96, 80, 200, 15);
  // Entering the product box makes the grid usable again if it was disabled.
  MaskEdit1->OnEnter = [this] { DBGrid3->SetEnabled(true); };
  DBGrid3 = vcl::Place<vcl::TDBGrid>(*this, Panel8, "DBGrid3", 4, 108, 560, 318);
  DBGrid3->AddColumn("inv_no", "อ้างถึงเลขใบสำคัญ", 110);
  DBGrid3->AddColumn("pro_no", "รหัสสินค้า", 100);
  DBGrid3->AddColumn("pro_name", "ชื่อสินค้า", 190);
  DBGrid3->AddColumn("attrib", "Lot No. - SN", 90);
  DBGrid3->AddColumn("pro_qty", "จำนวน", 60);
  // The grid only picks: product, lot, unit and tax rate are copied from its current row when the
  // line is saved.
  DBGrid3->SetReadOnly(true);
  DBGrid3->OnCellClick = [this](vcl::TColumn&) { DBGrid3CellClick(); };

  Image2 = vcl::Place<vcl::TImage>(*this, Panel8, "Image2", 680, 4, 120, 100);
  Image2->SetStretch(true);
  Label13 = vcl::NewLabel(*this, Panel8, "Label13", "", 680, 108, 120);
  Label22 = vcl::NewLabel(*this, Panel8, "Label22", "มูลค่าเดิม", 572, 134, 100);
  Edit5 = vcl::NewField(*this, Panel8, "Edit5", 676, 130, 124, 15);
  Label18 = vcl::NewLabel(*this, Panel8, "Label18", "จำนวนที่ขายได้", 572, 162, 100);
  Edit8 = vcl::NewField(*this, Panel8, "Edit8", 676, 158, 124, 15);
  Label23 = vcl::NewLabel(*this, Panel8, "Label23", "จำนวนลดหนี้", 572, 190, 100);
  Edit15 = vcl::NewField(*this, Panel8, "Edit15", 676, 186, 124, 15);
  Label30 = vcl::NewLabel(*this, Panel8, "Label30", "หน่วยนับ", 572, 218, 100);
  Edit7 = vcl::NewField(*this, Panel8, "Edit7", 676, 214, 124, 10);
  Label27 = vcl::NewLabel(*this, Panel8, "Label27", "ราคา/หน่วย", 572, 246, 100);
  Edit10 = vcl::NewField(*this, Panel8, "Edit10", 676, 242, 124, 15);
  Label26 = vcl::NewLabel(*this, Panel8, "Label26", "ลด%", 572, 274, 100);
  Edit6 = vcl::NewField(*this, Panel8, "Edit6", 676, 270, 124, 8);
  Button2 = vcl::NewButton(*this, Panel8, "Button2", "ตกลง", 572, 310, 110);
  Button2->OnClick = [this] { Button2Click(); };
  Button1 = vcl::NewButton(*this, Panel8, "Button1", "ยกเลิก", 690, 310, 110);
  Button1->OnClick = [this] { Button1Click(); };
  Panel8->Hide();
}

void Tcreditnote1::CreateSearchPage() {
  // The class name is needed because this method hides the base class's method of the same name.
  // The order of the choices must match kNoteSearchColumns: picking the second one gives ItemIndex
  // 1 and so searches inv_date. SpeedButton5Click also retitles the grid column at index 2, so
  // cust_name must stay third.
  Edit19 = TTradeDocumentWindow::CreateSearchPage(
      {"เลขใบสำคัญ", "วันที่", "ชื่อ"}, "Label9", "ข้อมูลที่ค้นหา", "Edit19",
      {{"inv_no", "เลขใบสำคัญ", 110}, {"inv_date", "วันที่", 90}, {"cust_name", "ลูกค้า", 380}}, "กลับรายการหลัก");
  Label9 = SearchCaption();
  RadioGroup3->OnClick = [this] { RadioGroup3Click(); };
  Edit19->OnKeyPress = [this](char32_t& key) { Edit19KeyPress(key); };
  DBGrid4->OnCellClick = [this](vcl::TColumn&) { DBGrid4CellClick(); };
  // Enter on a row does what a click does, copying the row's key into Edit19, and then moves to
  // Button6, which returns to the document page.
  DBGrid4->OnKeyPress = [this](char32_t& key) {
    if (key != vcl::kKeyEnter) return;
    key = 0;
    DBGrid4CellClick();
    Button6->SetFocus();
  };
  Button6->OnClick = [this] { Button6Click(); };
}

void Tcreditnote1::CreateDataAccess() {
  // The connection comes first because every query below is created on it. Sharing it also puts
  // query_temp's writes inside the transaction that WriteWithHeader runs on Database1.
  Database1 = OwnBusinessConnection();
  q_master = NewWindowQuery(*this, Database1);
  // The search page lists the notes themselves.
  Data_Master = ConnectDocumentList(q_master);
  // The search grid shows q_master itself, the list Edit19KeyPress searches, so a row found or
  // clicked there is already the list's current row when the user goes back.
  DBGrid4->SetDataSource(Data_Master);
  // Table3 is opened and closed again for each header shown, while Table4 stays open under the
  // line grid, because deleting a line reads the key from its current row.
  Table3 = NewWindowQuery(*this, Database1);
  Table4 = NewWindowQuery(*this, Database1);
  DataSource4 = ConnectLines(Table4, {{"inv_ref", "อ้างถึงเลขใบสำคัญ", 100}, {"pro_no", "รหัสสินค้า", 100},
                                      {"pro_name", "ชื่อสินค้า", 220}, {"attrib", "Lot No. - SN", 90}, {"pro_sale", "ขาย", 60},
                                      {"pro_qty", "ลดหนี้", 60}, {"pro_unit", "หน่วยนับ", 60}, {"unit_price", "ราคา/หน่วย", 90},
                                      {"discount", "ลด%", 50}, {"price", "เป็นเงิน", 100}});
  TBCust = NewWindowQuery(*this, Database1);
  list_part = NewWindowQuery(*this, Database1);
  Data_List_Part = OwnSource(list_part, DBGrid3);
  list_cust = NewWindowQuery(*this, Database1);
  DataSource1 = ConnectPartyList(list_cust);
  list_sale = NewWindowQuery(*this, Database1);
  query_temp = NewWindowQuery(*this, Database1);
}

void Tcreditnote1::ConnectEnterMoves() {
  // The first element spells out the pair type, and the bare braces after it take the same type.
  // Enter runs from Edit5 through Edit8 and Edit15 straight to Button2, passing over unit, price
  // and discount, which have their own chain ending at the same button.
  for (auto [from, to] : {std::pair<vcl::TWinControl*, vcl::TWinControl*>{Edit5, Edit8}, {Edit8, Edit15},
                          {Edit15, Button2}, {Edit7, Edit10}, {Edit10, Edit6}, {Edit6, Button2},
                          {MaskEdit1, Button10}, {MaskEdit2, Button10}})
    vcl::MoveOnEnter(from, to);
}
