// The product register's form: the component tree and its wiring.

#include "registers/ref_part_sql.h"

// Builds the window: its controls, its queries and the lambdas that hand events to the form's
// methods. The order of the builders matters. PageControl1 is the parent of both pages,
// CreateDataAccess binds the navigator and the grid made before it, and ConnectEnterOrder links
// fields that must already exist. The base class then receives the button groups, the close
// buttons and the product query. Two data paths result: Table1 drives DataSource6 and the
// navigator, List_Part drives Data_List_Part and the search grid.
TRef_Part_Sql::TRef_Part_Sql(vcl::TComponent* owner) : registers::RefRegisterForm(owner) {
  SetCaption(" ทะเบียน สินค้า");
  SetFormStyle(vcl::fsMDIChild);
  SetBorderStyle(vcl::bsSingle);
  SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
  SetClientWidth(764);
  SetClientHeight(641);
  CreateToolbar();
  CreateLotPanel();
  PageControl1 = Create<vcl::TPageControl>(this, "PageControl1");
  PageControl1->SetBounds(0, 110, 764, 531);
  CreateDetailsPage();
  CreateSearchPage();
  CreateDataAccess();
  ConnectEnterOrder();

  // The second group is cancel and save; SpeedButton5 counts with the first group although it sits
  // on the details page.
  SetToolbar({SpeedButton1, SpeedButton7, SpeedButton3, SpeedButton4, SpeedButton11, Button1, Button2,
              SpeedButton2, SpeedButton5},
             {SpeedButton6, Button8});
  SetCloseButtons(SpeedButton2, SpeedButton6);
  SetList(*Table1, {DBNavigator1});

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

// The positions are worked out by hand: each control starts where the one before it ends, or 2
// pixels later. SpeedButton1 covers 3 to 53, where SpeedButton7 starts; the navigator covers 300
// to 392 and SpeedButton6 starts at 394. The row ends at 762 of 764, so a wider button means
// moving all to its right.
void TRef_Part_Sql::CreateToolbar() {
  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, 764, 33);
  SpeedButton1 = NewToolButton(*this, Panel1, "SpeedButton1", "เ&พิ่ม", 3, 50);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton7 = NewToolButton(*this, Panel1, "SpeedButton7", "เพิ่ม Copy ข้อมูล", 53, 95);
  SpeedButton7->OnClick = [this] { SpeedButton7Click(); };
  SpeedButton3 = NewToolButton(*this, Panel1, "SpeedButton3", "แ&ก้ไข", 148, 50);
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton4 = NewToolButton(*this, Panel1, "SpeedButton4", "ล&บ", 198, 45);
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  SpeedButton11 = NewToolButton(*this, Panel1, "SpeedButton11", "Refresh", 243, 55);
  SpeedButton11->OnClick = [this] { SpeedButton11Click(); };
  DBNavigator1 = Create<vcl::TDBNavigator>(Panel1, "DBNavigator1");
  DBNavigator1->SetBounds(300, 4, 92, 25);
  // Only the moves are offered; inserting, editing and deleting go through the register's own
  // buttons and the add_edit query.
  DBNavigator1->SetVisibleButtons({vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast});
  SpeedButton6 = NewToolButton(*this, Panel1, "SpeedButton6", "&ยกเลิก", 394, 50);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  Button8 = Create<vcl::TButton>(Panel1, "Button8");
  Button8->SetBounds(446, 4, 55, 25);
  Button8->SetCaption("บัน&ทึก");
  Button8->OnClick = [this] { Button8Click(); };
  Button1 = Create<vcl::TButton>(Panel1, "Button1");
  Button1->SetBounds(503, 4, 110, 25);
  Button1->SetCaption("พิมพ์บาร์โค๊ด Ean 13");
  Button1->OnClick = [this] { Button1Click(); };
  Button2 = Create<vcl::TButton>(Panel1, "Button2");
  Button2->SetBounds(615, 4, 100, 25);
  Button2->SetCaption("พิมพ์บาร์โค๊ด อื่น ๆ");
  Button2->OnClick = [this] { Button2Click(); };
  SpeedButton2 = NewToolButton(*this, Panel1, "SpeedButton2", "เ&ลิก", 717, 45);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
}

void TRef_Part_Sql::CreateLotPanel() {
  Panel2 = Create<vcl::TPanel>(this, "Panel2");
  Panel2->SetBounds(0, 35, 764, 73);
  LotPanelCaption = NewLabel(*this, Panel2, "", "Lot หรือ S/N ", 8, 6, 100);
  LotPanelNote = NewLabel(*this, Panel2, "", " ค่าปริยายที่เลือกใช้ในการขาย", 8, 22, 200);
  ComboBox1 = Create<vcl::TComboBox>(Panel2, "ComboBox1");
  ComboBox1->SetBounds(8, 40, 200, 21);
  ComboBox1->SetEnabled(false);
  BalanceCaption = NewLabel(*this, Panel2, "", "จำนวนคงเหลือ", 420, 6, 120);
  AllLotsCaption = NewLabel(*this, Panel2, "", "ทั้งหมดทุก LOT", 420, 22, 120);
  Label7 = NewLabel(*this, Panel2, "", "", 420, 42, 120);
  Label7->SetName("Label7");
  Label31 = NewLabel(*this, Panel2, "", "Lot No. - S/N :", 570, 22, 190);
  Label31->SetName("Label31");
  Label32 = NewLabel(*this, Panel2, "", "", 570, 42, 120);
  Label32->SetName("Label32");
}

void TRef_Part_Sql::CreateDetailsPage() {
  TabSheet1 = Create<vcl::TTabSheet>(PageControl1, "TabSheet1");
  TabSheet1->SetCaption("สินค้า / การขายแบบมีจำนวน");
  // With no tab to click, the user changes pages through SpeedButton5 and Button12, whose handlers
  // also open the list and switch the tool bar off and on.
  TabSheet1->SetTabVisible(false);

  DBEdit6 = NewField(*this, TabSheet1, "DBEdit6", "รหัสสินค้า", 8, 8, false, 130, RegisterCaption(90));
  // 13 characters hold a full EAN-13 code; a code typed with 12 leaves room for its check digit.
  DBEdit6->SetMaxLength(13);
  CodeNote = NewLabel(*this, TabSheet1, "", "( ไม่เกิน 13 หลัก )", 240, 12, 120);
  RadioGroup2 = Create<vcl::TRadioGroup>(TabSheet1, "RadioGroup2");
  RadioGroup2->SetBounds(380, 2, 370, 36);
  RadioGroup2->SetCaption(" กำหนดรหัสหลักที่ 13 อัตโนมัติ");
  RadioGroup2->SetColumns(2);
  RadioGroup2->Items().Add("ไม่กำหนด");
  RadioGroup2->Items().Add("กำหนด");
  // Item 0 leaves the code as typed, item 1 turns the check digit on. The group starts at 0 and
  // hidden.
  RadioGroup2->SetItemIndex(0);
  RadioGroup2->Hide();
  DBEdit7 = NewField(*this, TabSheet1, "DBEdit7", "ชื่อสินค้า", 8, 34, false, 300, RegisterCaption(90));
  DBEdit7->SetMaxLength(40);
  SpeedButton5 = NewToolButton(*this, TabSheet1, "SpeedButton5", "ค้นหา", 410, 60);
  // NewToolButton takes only a left and a width, so the button is moved down to the row of the
  // name here.
  SpeedButton5->SetTop(34);
  SpeedButton5->OnClick = [this] { SpeedButton5Click(); };
  Image2 = Create<vcl::TImage>(TabSheet1, "Image2");
  Image2->SetBounds(700, 40, 40, 40);
  Image2->OnClick = [this] { Image2Click(); };
  DBEdit2 = NewField(*this, TabSheet1, "DBEdit2", "หน่วยนับ", 8, 60, false, 80, RegisterCaption(90));
  DBEdit2->SetMaxLength(10);
  DBEdit2->OnChange = [this] { DBEdit2Change(); };
  DBEdit14 = NewField(*this, TabSheet1, "DBEdit14", "กลุ่มสินค้า", 200, 60, false, 60, RegisterCaption(70));
  DBEdit14->SetMaxLength(5);
  DBEdit1 = NewField(*this, TabSheet1, "DBEdit1", "อัตราภาษี %", 350, 60, false, 40, RegisterCaption(70));
  DBEdit1->SetMaxLength(5);
  Edit1 = NewField(*this, TabSheet1, "Edit1", "การตัด STOCK", 470, 60, false, 25, RegisterCaption(80));
  Edit1->SetMaxLength(1);
  StockNote = NewLabel(*this, TabSheet1, "", "0 = ไม่ตัด   1 = ตัด", 585, 64, 110);
  Edit2 = Create<vcl::TComboBox>(TabSheet1, "Edit2");
  // The brand list is not made by NewField, so its label is created and kept directly; the
  // description below does the same.
  BrandCaption = NewLabel(*this, TabSheet1, "", "ยี่ห้อ", 8, 90, 90);
  Edit2->SetBounds(102, 86, 200, 21);
  Edit3 = NewField(*this, TabSheet1, "Edit3", "รุ่น", 320, 86, false, 300, RegisterCaption(40));
  Edit3->SetMaxLength(100);
  DescriptionCaption = NewLabel(*this, TabSheet1, "", "รายละเอียด", 8, 116, 90);
  Memo1 = Create<vcl::TMemo>(TabSheet1, "Memo1");
  Memo1->SetBounds(102, 112, 520, 40);
  Memo1->SetMaxLength(100);
  DBEdit11 = NewField(*this, TabSheet1, "DBEdit11", "ราคาซื้อ", 8, 160, false, 90, RegisterCaption(90));
  CreatePriceRows(TabSheet1);
  DBEdit3 = NewField(*this, TabSheet1, "DBEdit3", "จำนวนต่ำสุดที่ต้องสั่งซื้อ", 8, 440, false, 90, RegisterCaption(150));
  ReorderUnit = NewLabel(*this, TabSheet1, "", "", 260, 444, 80);
  DBComboBox3 = Create<vcl::TComboBox>(TabSheet1, "DBComboBox3");
  DBComboBox3->SetBounds(400, 440, 80, 21);
  // The terms run from 3 days to 3 years: ว. stands for days, ด. for months and ป. for years.
  for (const char* term : {"3 ว.", "7 ว.", "30 ว.", "45 ว.", "90 ว.", "120 ว.", "180 ว.", "1 ด.", "2 ด.", "3 ด.",
                           "4 ด.", "5 ด.", "6 ด.", "1 ป.", "2 ป.", "3 ป."})
    DBComboBox3->Items().Add(term);
  // Hidden from the user, but the control still exists and its text can be read and set by code.
  DBComboBox3->Hide();
  DBEdit21 = Create<vcl::TEdit>(TabSheet1, "DBEdit21");
  DBEdit21->SetBounds(500, 440, 30, 21);
  DBEdit21->Hide();

  // The labels beside the fields that NewField made, found by their text.
  const auto captionOf = [this](const char* caption) -> vcl::TLabel* {
    // Walks the page's controls and returns the first label whose text equals the caption exactly,
    // so two labels with the same text could not be told apart.
    for (vcl::TControl* control : TabSheet1->Controls())
      if (auto* label = dynamic_cast<vcl::TLabel*>(control); label != nullptr && label->Caption() == caption)
        return label;
    // A caption that matches no label leaves a null pointer in the member.
    return nullptr;
  };
  // These texts repeat the ones passed to NewField above and must change together with them. The
  // search also has to run while the labels still carry their Thai text.
  CodeCaption = captionOf("รหัสสินค้า");
  NameCaption = captionOf("ชื่อสินค้า");
  UnitCaption = captionOf("หน่วยนับ");
  GroupCaption = captionOf("กลุ่มสินค้า");
  TaxCaption = captionOf("อัตราภาษี %");
  StockCaption = captionOf("การตัด STOCK");
  ModelCaption = captionOf("รุ่น");
  BuyPriceCaption = captionOf("ราคาซื้อ");
  ReorderCaption = captionOf("จำนวนต่ำสุดที่ต้องสั่งซื้อ");
}

// Builds three rows of five price fields from one table. The position in a row is the price level
// less one, so fields, names and level labels must keep the same order: entry 0 is level 1.
void TRef_Part_Sql::CreatePriceRows(vcl::TWinControl* page) {
  struct Row {
    const char* caption;
    // Pointers to members let the loop store each new field in the form's own named member.
    std::array<vcl::TEdit* TRef_Part_Sql::*, 5> fields;
    std::array<const char*, 5> names;
    std::array<vcl::TLabel*, 5>* levels;
    int top;
  };
  const Row rows[] = {
      {"ราคาขาย",
       {&TRef_Part_Sql::DBEdit4, &TRef_Part_Sql::DBEdit9, &TRef_Part_Sql::DBEdit10, &TRef_Part_Sql::DBEdit12,
        &TRef_Part_Sql::DBEdit13},
       {"DBEdit4", "DBEdit9", "DBEdit10", "DBEdit12", "DBEdit13"},
       &SaleLevelCaptions,
       206},
      {"ราคาให้เช่า / ยืม รายวัน",
       {&TRef_Part_Sql::Edit4, &TRef_Part_Sql::Edit9, &TRef_Part_Sql::Edit10, &TRef_Part_Sql::Edit11,
        &TRef_Part_Sql::Edit12},
       {"Edit4", "Edit9", "Edit10", "Edit11", "Edit12"},
       &DayLevelCaptions,
       256},
      {"ราคาให้เช่า / ยืม รายเดือน",
       {&TRef_Part_Sql::Edit8, &TRef_Part_Sql::Edit13, &TRef_Part_Sql::Edit14, &TRef_Part_Sql::Edit15,
        &TRef_Part_Sql::Edit16},
       {"Edit8", "Edit13", "Edit14", "Edit15", "Edit16"},
       &MonthLevelCaptions,
       306},
  };
  for (const Row& row : rows) {
    vcl::TLabel* caption = NewLabel(*this, page, "", row.caption, 8, row.top + 4, 150);
    // The address of the level array tells which row this is; only the sale row's caption is kept
    // in a member.
    if (row.levels == &SaleLevelCaptions) SalePriceCaption = caption;
    for (int level = 0; level < 5; ++level) {
      // Fields are 90 wide at steps of 100: level index 0 starts at 160, index 4 at 560 and ends
      // at 650.
      const int left = 160 + level * 100;
      (*row.levels)[level] = NewLabel(*this, page, "", "x ", left, row.top - 16, 90);
      auto* field = Create<vcl::TEdit>(page, row.names[level]);
      field->SetBounds(left, row.top, 90, 21);
      // For the sale row and level index 1 this sets DBEdit9.
      this->*row.fields[level] = field;
    }
  }
  // Connected after the loop, because the loop creates DBEdit4.
  DBEdit4->OnKeyPress = [this](char32_t& key) { DBEdit4KeyPress(key); };
  Edit6 = NewField(*this, page, "Edit6", "อัตราค่าปรับรายวัน", 8, 350, false, 90, RegisterCaption(150));
  Edit17 = NewField(*this, page, "Edit17", "อัตราค่าปรับรายเดือน", 380, 350, false, 90, RegisterCaption(150));
  Edit7 = NewField(*this, page, "Edit7", "ราคาเงินประกันรายวัน", 8, 380, false, 90, RegisterCaption(150));
  Edit18 = NewField(*this, page, "Edit18", "ราคาเงินประกันรายเดือน", 380, 380, false, 90, RegisterCaption(150));
}

void TRef_Part_Sql::CreateSearchPage() {
  TabSheet2 = Create<vcl::TTabSheet>(PageControl1, "TabSheet2");
  TabSheet2->SetTabVisible(false);
  SearchCaption = NewLabel(*this, TabSheet2, "", "รายการที่ค้นหา", 8, 8, 150);
  Edit5 = Create<vcl::TEdit>(TabSheet2, "Edit5");
  Edit5->SetBounds(8, 24, 300, 21);
  Edit5->SetMaxLength(40);
  Edit5->OnKeyPress = [this](char32_t& key) { Edit5KeyPress(key); };
  Edit5->OnChange = [this] { Edit5Change(); };
  RadioGroup1 = Create<vcl::TRadioGroup>(TabSheet2, "RadioGroup1");
  RadioGroup1->SetBounds(320, 4, 260, 42);
  RadioGroup1->SetCaption("ค้นหาโดย");
  RadioGroup1->SetColumns(3);
  // The order of the items is the order of the cases in OrderColumn: 0 code, 1 name, 2 group.
  for (const char* item : {"รหัส", "ชื่อ", "กลุ่ม"}) RadioGroup1->Items().Add(item);
  // Chosen before OnClick is connected, so RadioGroup1Click cannot run here; List_Part is not
  // created until CreateDataAccess.
  RadioGroup1->SetItemIndex(0);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  DBGrid4 = Create<vcl::TDBGrid>(TabSheet2, "DBGrid4");
  DBGrid4->SetBounds(8, 52, 480, 440);
  DBGrid4->SetReadOnly(true);
  DBGrid4->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  // The column names must be among the fields that OpenSearchList selects.
  DBGrid4->AddColumn("pro_no", "รหัส", 120);
  DBGrid4->AddColumn("pro_name", "ชื่อ", 260);
  DBGrid4->AddColumn("pro_group", "กลุ่ม", 60);
  // The clicked column does not matter: the handler takes the value of the column that the list is
  // ordered by.
  DBGrid4->OnCellClick = [this](vcl::TColumn&) { DBGrid4CellClick(); };
  DBGrid4->OnKeyPress = [this](char32_t& key) { DBGrid4KeyPress(key); };
  PictureCaption = NewLabel(*this, TabSheet2, "", "รูปภาพ", 500, 52, 100);
  Image1 = Create<vcl::TImage>(TabSheet2, "Image1");
  Image1->SetBounds(500, 70, 250, 250);
  Image1->SetStretch(true);
  Label_Pict = NewLabel(*this, TabSheet2, "", "", 500, 326, 250);
  Label_Pict->SetName("Label_Pict");
  Button12 = Create<vcl::TButton>(TabSheet2, "Button12");
  Button12->SetBounds(500, 350, 160, 25);
  Button12->SetCaption("ดูรายละเอียดสินค้า");
  Button12->OnClick = [this] { Button12Click(); };
}

void TRef_Part_Sql::CreateDataAccess() {
  // One connection serves all the queries below.
  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Table1 = Own<ado::TADOQuery>();
  Table1->SetConnection(Database1);
  DeclareTableFields(*Table1, "product");
  List_Part = Own<ado::TADOQuery>();
  List_Part->SetConnection(Database1);
  Query_Dup = Own<ado::TADOQuery>();
  Query_Dup->SetConnection(Database1);
  add_edit = Own<ado::TADOQuery>();
  add_edit->SetConnection(Database1);
  Query_Brand = Own<ado::TADOQuery>();
  Query_Brand->SetConnection(Database1);
  Query_Scale = Own<ado::TADOQuery>();
  Query_Scale->SetConnection(Database1);
  // Shared by the balances and the lot list, so one result has to be finished with before the next
  // is opened.
  Query_Bal = Own<ado::TADOQuery>();
  Query_Bal->SetConnection(Database1);
  DataSource6 = Own<data::TDataSource>(Table1);
  // A data source passes a field when just that field changed, and null when the whole row may
  // have changed, as after a move. Only the second case has to show the product again.
  DataSource6->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) DataSource6DataChange();
  };
  Data_List_Part = Own<data::TDataSource>(List_Part);
  Data_List_Part->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) Data_List_PartDataChange();
  };
  // The grid follows the search list while the navigator moves the product query, so the two can
  // stand on different products.
  DBGrid4->SetDataSource(Data_List_Part);
  DBNavigator1->SetDataSource(DataSource6);
}

// Chains the fields so that Enter moves on to the next one. The code, the brand list, sale price 1
// and the reorder point have handlers of their own instead of a link.
void TRef_Part_Sql::ConnectEnterOrder() {
  MoveOnEnter(DBEdit7, DBEdit2);
  MoveOnEnter(DBEdit2, DBEdit14);
  MoveOnEnter(DBEdit14, DBEdit1);
  MoveOnEnter(DBEdit1, Edit1);
  MoveOnEnter(Edit1, Edit2);
  // Enter is consumed and the focus stays in the brand list; the next link starts at the model.
  Edit2->OnKeyPress = [](char32_t& key) {
    if (key == vcl::kKeyEnter) key = 0;
  };
  MoveOnEnter(Edit3, Memo1);
  MoveOnEnter(Memo1, DBEdit11);
  MoveOnEnter(DBEdit11, DBEdit4);
  // Sale price 1 has a handler of its own, which copies the price.
  vcl::TWinControl* const order[] = {DBEdit9, DBEdit10, DBEdit12, DBEdit13, Edit4,  Edit9,  Edit10,
                                     Edit11,  Edit12,   Edit8,    Edit13,   Edit14, Edit15, Edit16,
                                     Edit6,   Edit17,   Edit7,    Edit18,   DBEdit3};
  // Links each field to its successor. The bound stops one short of the end, so 19 fields give 18
  // links and DBEdit3, the last, is only a target.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) MoveOnEnter(order[i], order[i + 1]);
  // End of the chain: while editing, Enter leads to the save button; otherwise it returns to the
  // code, ready for another product.
  DBEdit3->OnKeyPress = [this](char32_t& key) {
    if (key != vcl::kKeyEnter) return;
    key = 0;
    if (Editing()) {
      Button8->SetFocus();
    } else {
      DBEdit6->SetFocus();
    }
  };
  DBEdit6->OnKeyPress = [this](char32_t& key) { DBEdit6KeyPress(key); };
}
