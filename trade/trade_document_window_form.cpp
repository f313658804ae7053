// The form description of what the trade document windows share: the frame
// with its tool bar panel and pages, the party box and document fields, the
// line grid with its buttons, and the two search pages.

#include "platform/vcl/events.h"
#include "platform/vcl/form_builder.h"
#include "trade/trade_document_window.h"

namespace {

// The tool bar's buttons stand in one row, this far apart.
constexpr int kToolGap = 2;
// Distance from the top of Panel2, which is 44 high. Buttons and the navigator both use it, so
// they line up in one row.
constexpr int kToolTop = 8;

}  // namespace

// Only hooks the state object to SetToolbarState. No control is created here; CreateFrame and the
// Create and Add methods build them afterwards.
TTradeDocumentWindow::TTradeDocumentWindow(vcl::TComponent* owner) : vcl::TForm(owner) {
  state_.ShowToolbarBy([this](ToolbarState state) { SetToolbarState(state); });
}

TTradeDocumentWindow::~TTradeDocumentWindow() = default;

// Call this before the other building methods: Panel2 is the parent of every tool bar control, and
// the three pages are the parents of the line grid and the search controls. The page control
// starts at 44, right where Panel2 ends.
void TTradeDocumentWindow::CreateFrame(const std::string& caption) {
  SetCaption(caption);
  SetFormStyle(vcl::fsMDIChild);
  SetBounds(2, 1, 1010, 690);
  Panel2 = vcl::Place<vcl::TPanel>(*this, this, "Panel2", 0, 0, 1010, 44);
  PageControl1 = vcl::Place<vcl::TPageControl>(*this, this, "PageControl1", 0, 44, 1010, 640);
  TabSheet1 = vcl::HiddenTabPage(*this, PageControl1, "TabSheet1");
  Inv_Seek = vcl::HiddenTabPage(*this, PageControl1, "Inv_Seek");
  fine_cust_mobile = vcl::HiddenTabPage(*this, PageControl1, "fine_cust_mobile");
  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

// Places the button at nextToolLeft_ and then moves that position on, so the order of calls is the
// order on screen from left to right. With nextToolLeft_ at 50 and a width of 60, the next control
// starts at 50 + 60 + 2 = 112.
vcl::TSpeedButton* TTradeDocumentWindow::AddToolButton(const char* name, const std::string& caption, int width,
                                                       std::function<void()> onClick) {
  auto* button = vcl::NewButton<vcl::TSpeedButton>(*this, Panel2, name, caption, nextToolLeft_, kToolTop, width);
  button->OnClick = std::move(onClick);
  nextToolLeft_ += width + kToolGap;
  return button;
}

// The same step for a plain TButton, which unlike a speed button can take the focus. It shares
// nextToolLeft_ with AddToolButton, so both kinds can be mixed in one row.
vcl::TButton* TTradeDocumentWindow::AddToolBarButton(const char* name, const std::string& caption, int width,
                                                     std::function<void()> onClick) {
  vcl::TButton* button = vcl::NewButton(*this, Panel2, name, caption, nextToolLeft_, kToolTop, width);
  button->OnClick = std::move(onClick);
  nextToolLeft_ += width + kToolGap;
  return button;
}

// Close() raises OnClose, so leaving by this button also runs FormClose, which CreateFrame hooked
// up.
void TTradeDocumentWindow::AddExitButton(int width) {
  SpeedButton2 = AddToolButton("SpeedButton2", "เ&ลิก", width, [this] { Close(); });
}

// Leaves a double gap on both sides. If the last button ended at 98, nextToolLeft_ is 100; a
// navigator 200 wide then starts at 102, ends at 302, and the next control starts at 306. The
// navigator is only returned here, while ConnectDocumentList reaches it through DBNavigator1, so
// that member must be set before that call.
vcl::TDBNavigator* TTradeDocumentWindow::AddNavigator(int width, vcl::TNavigateButtons buttons) {
  nextToolLeft_ += kToolGap;
  auto* navigator =
      vcl::Place<vcl::TDBNavigator>(*this, Panel2, "DBNavigator1", nextToolLeft_, kToolTop, width, vcl::kButtonHeight);
  navigator->SetVisibleButtons(buttons);
  nextToolLeft_ += width + 2 * kToolGap;
  return navigator;
}

// The party box fills the left column and the document fields the right one, in rows 24 apart. The
// words differ by kind of document, but the component names stay fixed, so the other methods can
// rely on them. Needs CreateFrame first, because the grid and line buttons go on TabSheet1
// whatever the parent is.
void TTradeDocumentWindow::CreateHeader(vcl::TWinControl* parent, const HeaderWords& words) {
  Label17 = vcl::NewLabel(*this, parent, "Label17", words.partyCode, 8, 10, 90);
  Edit2 = vcl::NewField(*this, parent, "Edit2", 100, 6, 120, 13);
  // Enter in the party code goes to its own handler. For that reason Edit2 is not among the pairs
  // given to MoveOnEnter below.
  Edit2->OnKeyPress = [this](char32_t& key) { Edit2KeyPress(key); };
  Label2 = vcl::NewLabel(*this, parent, "Label2", words.partyName, 8, 34, 90);
  Edit3 = vcl::NewField(*this, parent, "Edit3", 100, 30, 400, 100);
  Label31 = vcl::NewLabel(*this, parent, "Label31", "       ที่อยู่", 8, 58, 90);
  Edit4 = vcl::NewField(*this, parent, "Edit4", 100, 54, 400, 80);
  Edit9 = vcl::NewField(*this, parent, "Edit9", 100, 78, 400, 80);
  Label32 = vcl::NewLabel(*this, parent, "Label32", "   จังหวัด", 8, 106, 90);
  Edit11 = vcl::NewField(*this, parent, "Edit11", 100, 102, 400, 80);
  Label33 = vcl::NewLabel(*this, parent, "Label33", "รหัสไปรษณีย์", 8, 130, 90);
  Edit12 = vcl::NewField(*this, parent, "Edit12", 100, 126, 80, 25);
  Label34 = vcl::NewLabel(*this, parent, "Label34", "       โทร.", 184, 130, 50);
  Edit13 = vcl::NewField(*this, parent, "Edit13", 236, 126, 110, 25);
  Label35 = vcl::NewLabel(*this, parent, "Label35", "โทร. / Fax", 348, 130, 54);
  Edit14 = vcl::NewField(*this, parent, "Edit14", 402, 126, 98, 25);

  Label3 = vcl::NewLabel(*this, parent, "Label3", words.number, 520, 10, 90);
  DBEdit2 = vcl::NewField<vcl::TDBEdit>(*this, parent, "DBEdit2", 610, 6, 130, 11);
  Label5 = vcl::NewLabel(*this, parent, "Label5", "วันที่", 520, 34, 90);
  DBEdit1 = vcl::NewField<vcl::TDBEdit>(*this, parent, "DBEdit1", 610, 30, 130, 10);
  // Runs whenever the focus leaves the date, whether by mouse, Tab or the Enter move to ComboBox1.
  DBEdit1->OnExit = [this] { DBEdit1Exit(); };
  Label7 = vcl::NewLabel(*this, parent, "Label7", words.term, 520, 58, 90);
  ComboBox1 = vcl::Place<vcl::TComboBox>(*this, parent, "ComboBox1", 610, 54, 130, vcl::kFieldHeight);
  ComboBox1->SetTabStop(true);
  FillTermBox(false);
  // Hooked to the closing of the drop-down list, not to each change of the selection, so moving
  // through the open list does not run it. Keys typed in the box go to ComboBox1KeyPress.
  ComboBox1->OnCloseUp = [this] { ComboBox1Click(); };
  ComboBox1->OnKeyPress = [this](char32_t& key) { ComboBox1KeyPress(key); };
  ComboBox1->OnEnter = [this] { ComboBox1Enter(); };
  Label4 = vcl::NewLabel(*this, parent, "Label4", words.dueDate, 520, 82, 90);
  DBEdit4 = vcl::NewField<vcl::TDBEdit>(*this, parent, "DBEdit4", 610, 78, 130, 10);
  Label6 = vcl::NewLabel(*this, parent, "Label6", words.staff, 520, 106, 90);
  ComboBox3 = vcl::Place<vcl::TComboBox>(*this, parent, "ComboBox3", 610, 102, 170, vcl::kFieldHeight);
  ComboBox3->SetTabStop(true);
  Label8 = vcl::NewLabel(*this, parent, "Label8", words.reference, 520, 130, 90);
  DBEdit3 = vcl::NewField<vcl::TDBEdit>(*this, parent, "DBEdit3", 610, 126, 170, words.referenceLength);
  DBEdit6 = vcl::NewField<vcl::TDBEdit>(*this, parent, "DBEdit6", 882, 126, 100, 15);
  Label29 = vcl::NewLabel(*this, parent, "Label29", "สนง.", 830, 10, 160);
  Image1 = vcl::Place<vcl::TImage>(*this, parent, "Image1", 830, 30, 160, 90);
  Image1->SetStretch(true);

  // Starts at 156, below the last field row at 126. That only fits if the parent's origin matches
  // that of TabSheet1, so check both when moving either.
  DBGrid2 = vcl::Place<vcl::TDBGrid>(*this, TabSheet1, "DBGrid2", 8, 156, 990, 360);
  DBGrid2->SetTabStop(true);
  DBGrid2->OnKeyPress = [this](char32_t& key) { DBGrid2KeyPress(key); };
  // The three line buttons get a place and a caption here but no OnClick.
  BitBtn1 = vcl::NewButton<vcl::TBitBtn>(*this, TabSheet1, "BitBtn1", "&1.เพิ่ม", 12, 524, 80);
  BitBtn3 = vcl::NewButton<vcl::TBitBtn>(*this, TabSheet1, "BitBtn3", "&2.แก้ไข", 96, 524, 80);
  BitBtn2 = vcl::NewButton<vcl::TBitBtn>(*this, TabSheet1, "BitBtn2", "&3.ลบ", 180, 524, 80);

  // Enter moves along the party box and the document fields.
  for (auto [from, to] : {std::pair<vcl::TWinControl*, vcl::TWinControl*>{Edit3, Edit4}, {Edit4, Edit9},
                          {Edit9, Edit11}, {Edit11, Edit12}, {Edit12, Edit13}, {Edit13, Edit14}, {DBEdit2, DBEdit1},
                          {DBEdit1, ComboBox1}, {DBEdit4, ComboBox3}})
    vcl::MoveOnEnter(from, to);
}

// Sits in the row of DBEdit6 and ends at 790 + 90 = 880, just before that field at 882. The caller
// chooses the component name and keeps the returned label.
vcl::TLabel* TTradeDocumentWindow::CreateDiscountCaption(vcl::TWinControl* parent, const char* name,
                                                        const std::string& caption) {
  return vcl::NewLabel(*this, parent, name, caption, 790, 130, 90);
}

void TTradeDocumentWindow::CreatePartySearchPage(const std::string& codeTitle, const std::string& nameTitle) {
  RadioGroup2 = vcl::NewRadioGroup(*this, fine_cust_mobile, "RadioGroup2", "ค้นหาโดย", {"รหัส", "ชื่อ"}, 8, 8, 300, 40);
  RadioGroup2->SetColumns(2);
  // Item 1 is the name. It is selected before OnClick is assigned, so this first choice cannot run
  // RadioGroup2Click.
  RadioGroup2->SetItemIndex(1);
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  Label43 = vcl::NewLabel(*this, fine_cust_mobile, "Label43", "ข้อมูลการค้นหา", 8, 58, 90);
  Edit26 = vcl::NewField(*this, fine_cust_mobile, "Edit26", 100, 54, 300, 100);
  Edit26->OnKeyPress = [this](char32_t& key) { Edit26KeyPress(key); };
  DBGrid1 = vcl::Place<vcl::TDBGrid>(*this, fine_cust_mobile, "DBGrid1", 8, 84, 600, 420);
  // The code comes first and the name second; ApplyEnglishCaptions retitles the columns by that
  // position.
  DBGrid1->AddColumn("cust_no", codeTitle, 120);
  DBGrid1->AddColumn("cust_name", nameTitle, 400);
  DBGrid1->SetReadOnly(true);
  DBGrid1->OnCellClick = [this](vcl::TColumn&) { DBGrid1CellClick(); };
  // Enter takes two steps: the first press moves to Button7, and a second one there accepts the
  // party. Setting the key to 0 stops it from being handled further. Button7 is created below,
  // which is fine because the handler reads the member only when a key is pressed.
  DBGrid1->OnKeyPress = [this](char32_t& key) {
    if (key != vcl::kKeyEnter) return;
    key = 0;
    Button7->SetFocus();
  };
  Button7 = vcl::NewButton(*this, fine_cust_mobile, "Button7", "ใช้ข้อมูลนี้", 620, 84, 90);
  Button7->OnClick = [this] { Button7Click(); };
  Button3 = vcl::NewButton(*this, fine_cust_mobile, "Button3", "ยกเลิก", 620, 114, 90);
  Button3->OnClick = [this] { Button3Click(); };
}

// Builds the Inv_Seek page from what the caller passes in, as the search choices and columns
// differ between windows. The search field is returned rather than stored, and the field,
// RadioGroup3, DBGrid4 and Button6 get no event handlers here.
vcl::TEdit* TTradeDocumentWindow::CreateSearchPage(const std::vector<std::string>& choices,
                                                   const char* captionName, const std::string& caption,
                                                   const char* fieldName, const std::vector<GridColumn>& columns,
                                                   const std::string& backCaption) {
  // More than three choices need the wider box: three share 400, about 133 each, and four share
  // 500, or 125 each.
  const int choicesWidth = choices.size() > 3 ? 500 : 400;
  RadioGroup3 = vcl::NewRadioGroup(*this, Inv_Seek, "RadioGroup3", "  ค้นหาโดย  ", choices, 8, 8, choicesWidth, 40);
  // One column per choice keeps them all on one line. The first is then selected, so the list must
  // not be empty.
  RadioGroup3->SetColumns(static_cast<int>(choices.size()));
  RadioGroup3->SetItemIndex(0);
  searchCaption_ = vcl::NewLabel(*this, Inv_Seek, captionName, caption, 8, 58, 150);
  vcl::TEdit* field = vcl::NewField(*this, Inv_Seek, fieldName, 160, 54, 200, 100);
  DBGrid4 = vcl::Place<vcl::TDBGrid>(*this, Inv_Seek, "DBGrid4", 8, 84, 640, 420);
  for (const GridColumn& column : columns) DBGrid4->AddColumn(column.field, column.title, column.width);
  DBGrid4->SetReadOnly(true);
  Button6 = vcl::NewButton(*this, Inv_Seek, "Button6", backCaption, 660, 84, 110);
  return field;
}

// Every control named here is used without a null check, so call it only after the header, both
// search pages, SpeedButton6 and the exit button exist. The choices of RadioGroup3, the search
// caption and the titles of DBGrid4 and DBGrid2 are not changed here.
void TTradeDocumentWindow::ApplyEnglishCaptions(const std::string& party, const std::string& partyShort) {
  const auto set = [](auto* control, const std::string& caption) { control->SetCaption(caption); };
  set(SpeedButton6, "&Cancel");
  set(SpeedButton2, "E&xit");
  set(BitBtn1, "&1.Add");
  set(BitBtn3, "&2.Edit");
  set(BitBtn2, "&3.Delete");
  set(Label17, party + " No.");
  set(Label2, party + " Name");
  set(Label31, "Address");
  set(Label32, "Province");
  set(Label33, "Zip");
  set(Label34, "Tel");
  set(Label35, "Fax");
  set(Label3, "Bill No.");
  set(Label5, "Bill Date");
  set(Label7, "Credit");
  set(Label4, "Due Date");
  set(Label6, "Sales");
  set(Label8, "Referenace");
  set(Button6, "Exit");
  RadioGroup3->SetCaption(" Search By ");
  set(Button7, "Use Data");
  set(Button3, "Cancel");
  set(Label43, "Search");
  RadioGroup2->SetCaption(" Search By ");
  // Keeps the order of the Thai items, code then name, so that an item index means the same in
  // both languages.
  RadioGroup2->Items().Assign({partyShort + " No.", partyShort + " Name"});
  // Replacing the items can drop the selection, so the name is chosen again.
  RadioGroup2->SetItemIndex(1);
  SetColumnTitles(*DBGrid1, {party + " No", party + " Name"});
}

// Goes by position and stops at the shorter of the two: with five columns and three titles, the
// last two columns keep their titles.
void TTradeDocumentWindow::SetColumnTitles(vcl::TDBGrid& grid, const std::vector<std::string>& titles) {
  for (int column = 0; column < grid.ColumnCount() && column < static_cast<int>(titles.size()); ++column)
    grid.Columns(column).SetTitleCaption(titles[static_cast<std::size_t>(column)]);
}

// Creates the connection without opening it. With the login prompt off, opening it shows no
// password dialog, so the credentials must come with the connection settings.
ado::TADOConnection* TTradeDocumentWindow::OwnBusinessConnection() {
  auto* connection = Own<ado::TADOConnection>();
  connection->SetLoginPrompt(false);
  businessConnection_ = connection;
  return connection;
}

// A null grid gives a source that feeds no grid, as for the document list, which is moved through
// with the navigator.
data::TDataSource* TTradeDocumentWindow::OwnSource(data::TDataSet* dataSet, vcl::TDBGrid* grid) {
  auto* source = Own<data::TDataSource>(dataSet);
  if (grid != nullptr) grid->SetDataSource(source);
  return source;
}

// The data source passes a null field when the row as a whole changes and a field when a single
// value is edited. Filtering on null keeps Data_MasterDataChange from running on each edited
// value.
data::TDataSource* TTradeDocumentWindow::ConnectDocumentList(data::TDataSet* list) {
  data::TDataSource* master = OwnSource(list);
  master->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) Data_MasterDataChange();
  };
  DBNavigator1->SetDataSource(master);
  return master;
}

// Needs DBGrid2 from CreateHeader. An empty rowChanged is allowed and leaves OnDataChange unset;
// otherwise it runs on row changes only, as in ConnectDocumentList. Columns are appended, so a
// second call would show them twice.
data::TDataSource* TTradeDocumentWindow::ConnectLines(data::TDataSet* lines, const std::vector<GridColumn>& columns,
                                                      std::function<void()> rowChanged) {
  data::TDataSource* source = OwnSource(lines, DBGrid2);
  if (rowChanged) {
    source->OnDataChange = [rowChanged = std::move(rowChanged)](data::TField* field) {
      if (field == nullptr) rowChanged();
    };
  }
  for (const GridColumn& column : columns) DBGrid2->AddColumn(column.field, column.title, column.width);
  return source;
}

// Remembers the list in partyList_ and shows it in DBGrid1, so CreatePartySearchPage must have
// run.
data::TDataSource* TTradeDocumentWindow::ConnectPartyList(data::TDataSet* list) {
  partyList_ = list;
  return OwnSource(list, DBGrid1);
}
