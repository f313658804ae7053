// The sticker window's form: the component tree and its wiring.

#include "platform/vcl/form_builder.h"
#include "registers/print_barcode.h"

namespace {

// The left column's groups take 8 pixels less than this. The page control starts at 238 and is 548
// wide, so it ends at 786 in the 790 pixel client area.
constexpr int kColumnWidth = 230;
constexpr int kPositionColumns = 3;

}  // namespace

// Creates the controls, then the data objects, and connects the events last. Until then no handler
// can run, so setting the first item of RadioGroup6 cannot call OpenProducts while Query1 does not
// exist yet. Control positions are fixed pixels, so moving one group means checking its
// neighbours.
Tprint_barcode::Tprint_barcode(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption(" สร้างรหัสบาร์โค๊ดเอง");
  SetFormStyle(vcl::fsMDIChild);
  SetBorderStyle(vcl::bsSingle);
  SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
  SetClientWidth(790);
  SetClientHeight(560);

  auto* eanCaption = Create<vcl::TLabel>(this, "Label1");
  eanCaption->SetBounds(8, 6, 100, 16);
  eanCaption->SetCaption("Ean13");
  Ean1 = Create<vcl::TImage>(this, "Ean1");
  Ean1->SetBounds(8, 24, 200, 70);
  auto* code128Caption = Create<vcl::TLabel>(this, "Label2");
  code128Caption->SetBounds(8, 98, 100, 16);
  code128Caption->SetCaption("Code128");
  Ean2 = Create<vcl::TImage>(this, "Ean2");
  Ean2->SetBounds(8, 116, 200, 70);

  auto* codeCaption = Create<vcl::TLabel>(this, "Label3");
  codeCaption->SetBounds(8, 194, 80, 16);
  codeCaption->SetCaption("รหัสสินค้า");
  Edit1 = Create<vcl::TEdit>(this, "Edit1");
  Edit1->SetBounds(90, 192, 130, 21);
  // The user cannot type a code here; it comes from the chosen product, and only the completion of
  // the 13th digit changes it afterwards.
  Edit1->SetReadOnly(true);
  Edit1->SetMaxLength(15);
  auto* nameCaption = Create<vcl::TLabel>(this, "Label4");
  nameCaption->SetBounds(8, 220, 80, 16);
  nameCaption->SetCaption("ชื่อสินค้า");
  Edit4 = Create<vcl::TEdit>(this, "Edit4");
  Edit4->SetBounds(90, 218, 130, 21);
  Edit4->SetReadOnly(true);
  Edit4->SetMaxLength(25);

  // The handlers go by item position, not by caption: index 0 is off and 1 is on in this group and
  // the next two. Reordering the items would reverse the options.
  RadioGroup2 = NewChoice("RadioGroup2", " กำหนดรหัสหลักที่ 13 อัตโนมัติ", {"ไม่กำหนด", "กำหนด"}, 0, 246, 44);
  RadioGroup1 = NewChoice("RadioGroup1", "  พิมพ์เส้น  ", {"ไม่พิมพ์", "พิมพ์"}, 0, 294, 44);
  RadioGroup3 = NewChoice("RadioGroup3", "  พิมพ์ชื่อสินค้า  ", {"ไม่พิมพ์", "พิมพ์"}, 0, 342, 44);
  RadioGroup4 = NewChoice("RadioGroup4", "  ตำแหน่งพิมพ์  ", {"ชิดซ้าย", "ตรงกลาง", "ชิดขวา"}, 1, 390, 44);
  // Overrides the two columns NewChoice sets, so that the three alignments fit on one line. The
  // group starts at index 1, centred.
  RadioGroup4->SetColumns(3);

  GroupBox1 = Create<vcl::TGroupBox>(this, "GroupBox1");
  GroupBox1->SetBounds(8, 440, kColumnWidth - 8, 80);
  GroupBox1->SetCaption("  การตั้งค่าเครื่องพิมพ์  ");
  auto* topCaption = Create<vcl::TLabel>(GroupBox1, "Label5");
  topCaption->SetBounds(8, 22, 140, 16);
  topCaption->SetCaption("ระยะกั้นบน (Top)");
  Edit2 = Create<vcl::TEdit>(GroupBox1, "Edit2");
  Edit2->SetBounds(150, 20, 40, 21);
  Edit2->SetMaxLength(3);
  // The margins start with texts that convert to numbers, so a print works without touching them.
  // Three characters leave room for a value such as 2.5.
  Edit2->SetText("2");
  auto* leftCaption = Create<vcl::TLabel>(GroupBox1, "Label6");
  leftCaption->SetBounds(8, 50, 140, 16);
  leftCaption->SetCaption("ระยะกั้นซ้าย (Left)");
  Edit3 = Create<vcl::TEdit>(GroupBox1, "Edit3");
  Edit3->SetBounds(150, 48, 40, 21);
  Edit3->SetMaxLength(3);
  Edit3->SetText("6");

  PageControl1 = Create<vcl::TPageControl>(this, "PageControl1");
  PageControl1->SetBounds(kColumnWidth + 8, 4, 790 - kColumnWidth - 12, 552);
  Tab_Data = Create<vcl::TTabSheet>(PageControl1, "Tab_Data");
  Tab_Data->SetCaption("ข้อมูลสินค้า    ");
  RadioGroup6 = Create<vcl::TRadioGroup>(Tab_Data, "RadioGroup6");
  RadioGroup6->SetBounds(8, 4, 200, 44);
  RadioGroup6->SetCaption("  ค้นหาโดย  ");
  // SearchColumn takes index 0 as the code and the other as the name, so the order here must match
  // it. The search starts with the name.
  RadioGroup6->Items().Assign({"รหัส", "ชื่อ"});
  RadioGroup6->SetColumns(2);
  RadioGroup6->SetItemIndex(1);
  auto* searchCaption = Create<vcl::TLabel>(Tab_Data, "Label7");
  searchCaption->SetBounds(220, 8, 120, 16);
  searchCaption->SetCaption("ต้องการค้นหา");
  Edit5 = Create<vcl::TEdit>(Tab_Data, "Edit5");
  Edit5->SetBounds(220, 26, 280, 21);
  DBGrid1 = Create<vcl::TDBGrid>(Tab_Data, "DBGrid1");
  DBGrid1->SetBounds(8, 56, 520, 460);
  DBGrid1->SetReadOnly(true);
  // The grid only selects: a click marks the whole row and nothing can be edited in place.
  DBGrid1->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid1->AddColumn("pro_no", "รหัส", 130);
  DBGrid1->AddColumn("pro_name", "ชื่อ", 340);

  // The row count and first box number of the three pages must not overlap, since they make the
  // component names: 1 to 30 for A9, 31 to 54 for A10 and 55 to 84 for A4.
  TabSheet5 = NewPositionsPage("TabSheet5", "พิมพ์ขนาด A4 ", "กระดาษหรือสติกเกอร์แผ่น ขนาด A4 ", 10, 55, A4Positions);
  // The buttons at 450 stay clear of the boxes: the tenth row starts at 52 + 9 * 38 = 394 and ends
  // at 415.
  Button1 = NewButton(*this, TabSheet5, "Button1", "พิมพ์ A4 EAN13", 8, 450, 160, 30);
  Button6 = NewButton(*this, TabSheet5, "Button6", "พิมพ์ A4 Code128", 180, 450, 160, 30);
  TabSheet1 = NewPositionsPage("TabSheet1", "พิมพ์ขนาด A9 ", "ป้ายสติกเกอร์อเนกประสงค์ ขนาด A4 / A9", 10, 1,
                               A9Positions);
  Button2 = NewButton(*this, TabSheet1, "Button2", "พิมพ์ A9 EAN13", 8, 450, 160, 30);
  Button7 = NewButton(*this, TabSheet1, "Button7", "พิมพ์ A9 Code128", 180, 450, 160, 30);
  TabSheet2 = NewPositionsPage("TabSheet2", "พิมพ์ขนาด A10", "ป้ายสติกเกอร์อเนกประสงค์ ขนาด A10", 8, 31,
                               A10Positions);
  Button3 = NewButton(*this, TabSheet2, "Button3", "พิมพ์ A10 EAN13", 8, 450, 160, 30);
  Button4 = NewButton(*this, TabSheet2, "Button4", "พิมพ์ A10 Code128", 180, 450, 160, 30);

  Database1 = Own<ado::TADOConnection>();
  // Without this, opening the connection could ask the user for a name and password.
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(Database1);
  // The field names must match the columns selected in OpenProducts, and the grid and FieldByName
  // rely on them too. The sizes are in characters.
  Query1->CreateField("pro_no", data::ftString, 15);
  Query1->CreateField("pro_name", data::ftString, 50);
  // The data source links the grid to Query1, so the grid's marked row follows each Locate and the
  // fields read the same row.
  DataSource1 = Own<data::TDataSource>(Query1);
  DBGrid1->SetDataSource(DataSource1);

  RadioGroup6->OnClick = [this] { RadioGroup6Click(); };
  Edit5->OnKeyPress = [this](char32_t& key) { Edit5KeyPress(key); };
  // The column is ignored: a click in either column picks the row, and the handler takes the value
  // of the current search column.
  DBGrid1->OnCellClick = [this](vcl::TColumn&) { DBGrid1CellClick(); };
  Edit1->OnExit = [this] { Edit1Exit(); };
  Button1->OnClick = [this] { Button1Click(); };
  Button6->OnClick = [this] { Button6Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  Button7->OnClick = [this] { Button7Click(); };
  Button3->OnClick = [this] { Button3Click(); };
  Button4->OnClick = [this] { Button4Click(); };
  // FormCreate sets the connection string, which FormActivate needs when it opens the product
  // list.
  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

// Adds a group to the left column at a fixed left edge and width, so callers give only top and
// height. Two columns suit a pair of choices; a caller with more items sets its own number
// afterwards.
vcl::TRadioGroup* Tprint_barcode::NewChoice(const char* name, const char* caption, std::vector<std::string> items,
                                            int itemIndex, int top, int height) {
  auto* choice =
      NewRadioGroup(*this, this, name, caption, std::move(items), 8, top, kColumnWidth - 8, height, itemIndex);
  choice->SetColumns(2);
  return choice;
}

// Builds one sheet size's page with rows * 3 boxes and appends them to positions in reading order.
// That order matters: PrintSheet uses a box's index in the vector as the index of its flag. The
// vector must be empty on entry, or the indexes would shift.
vcl::TTabSheet* Tprint_barcode::NewPositionsPage(const char* name, const char* caption, const char* title, int rows,
                                                 int firstCheckBox, std::vector<vcl::TCheckBox*>& positions) {
  auto* page = Create<vcl::TTabSheet>(PageControl1, name);
  page->SetCaption(caption);
  auto* titleLabel = Create<vcl::TLabel>(page, std::string(name) + "Title");
  titleLabel->SetBounds(8, 6, 500, 18);
  titleLabel->SetCaption(title);
  auto* prompt = Create<vcl::TLabel>(page, std::string(name) + "Prompt");
  prompt->SetBounds(8, 28, 300, 16);
  prompt->SetCaption("กำหนดตำแหน่งที่พิมพ์");
  for (int position = 0; position < rows * kPositionColumns; ++position) {
    auto* box = Create<vcl::TCheckBox>(page, "CheckBox" + std::to_string(firstCheckBox + position));
    // The remainder gives the column and the quotient the row: position 7 is column 1, row 2, so
    // its box stands at 170, 128 and is captioned 8.
    box->SetBounds(30 + (position % kPositionColumns) * 140, 52 + (position / kPositionColumns) * 38, 100, 21);
    box->SetCaption(std::to_string(position + 1));
    positions.push_back(box);
  }
  return page;
}
