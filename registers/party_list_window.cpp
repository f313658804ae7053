/*
 * Drives a search window for parties, whose table, captions, fields and file names come from a
 * TListDesign. RunSearch is the centre: it builds the statement from the two radio groups, binds
 * the text of Edit1 and reopens Query1, which feeds the grid, the printed list and the CSV export.
 * The tables at the top are indexed by the radio groups' item numbers or by the grid columns'
 * places, so their order has to match the items and columns. The print and export buttons follow
 * the state of Query1 through EnableOutput.
 */
#include "registers/party_list_window.h"

#include <array>

#include "common/csv_export.h"
#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/vcl/dialogs.h"
#include "registers/party_list_report.h"

namespace registers {

namespace {

// The index of the last item in RadioGroup1, and also the number of entries in kSearchModes: a
// mode below it has a search column, this one has none.
constexpr int kAllRows = 6;
// One caption for each item of RadioGroup1, in the same order.
constexpr std::array<const char*, 7> kModeCaptions{
    "ชื่อ ที่ต้องการค้นหา",        "ส่วนหนึ่งของชื่อ ที่ต้องการค้นหา", "รหัส ที่ต้องการค้นหา",
    "ส่วนหนึ่งของรหัส ที่ต้องการค้นหา", "กลุ่ม ที่ต้องการค้นหา",         "ส่วนหนึ่งของจังหวัด ที่ต้องการค้นหา",
    "ทั้งหมด"};
// The column each search mode compares, and whether it looks for a part.
struct TSearchMode {
  // Becomes part of the SQL text itself, so it must come from this table and not from what the
  // user types.
  const char* column;
  bool part;
};
// In the order of the first six items of RadioGroup1. Index 3, for example, looks for a part of
// cust_no.
constexpr std::array<TSearchMode, 6> kSearchModes{{{"cust_name", false},
                                                   {"cust_name", true},
                                                   {"cust_no", false},
                                                   {"cust_no", true},
                                                   {"cust_group", false},
                                                   {"cust_add4", true}}};
// Indexed by RadioGroup2: name, code, group.
constexpr std::array<const char*, 3> kOrders{" order by  Cust_Name ", " order by  Cust_No ", " order by  Cust_Group "};

struct TGridColumn {
  const char* field;
  // Left empty for the first two columns, whose titles come from the design.
  const char* title;
  int width;
};
// The columns of the result grid; the supplier list shows the first nine.
constexpr std::array<TGridColumn, 12> kGridColumns{{{"CUST_NO", "", 70},
                                                    {"CUST_NAME", "", 180},
                                                    {"CUST_GROUP", "กลุ่ม", 40},
                                                    {"CUST_ADD1", "ที่อยู่", 160},
                                                    {"CUST_ADD2", "ตำบล  / อำเภอ", 140},
                                                    {"CUST_ADD4", "จังหวัด", 100},
                                                    {"CUST_ZIP", "รหัสไปรษณีย์", 70},
                                                    {"CUST_TEL", "โทร.", 90},
                                                    {"CUST_FAX", "แฟกซ์", 90},
                                                    {"cust_email", "E-mail", 140},
                                                    {"CUST_CRE", "เครดิต", 60},
                                                    {"CUST_DISC", " ส่วนลด %", 60}}};
// What a click in a column puts into the search box: the code, the name or
// the group, by the column's place.
constexpr std::array<const char*, 7> kClickCopies{"CUST_NO", "CUST_NAME", "CUST_NO", "CUST_NO",
                                                  "CUST_NO", "CUST_NO",   "CUST_GROUP"};

}  // namespace

// The design is moved into design_, so the body must read design_ and not the parameter. The
// handlers are attached last, when the controls and the query they use exist.
TPartyListWindow::TPartyListWindow(vcl::TComponent* owner, TListDesign design)
    : vcl::TForm(owner), design_(std::move(design)) {
  SetCaption(design_.caption);
  SetFormStyle(vcl::fsMDIChild);
  SetBorderStyle(vcl::bsSingle);
  SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
  SetClientWidth(780);
  SetClientHeight(560);

  RadioGroup1 = Create<vcl::TRadioGroup>(this, "RadioGroup1");
  RadioGroup1->SetBounds(8, 4, 560, 64);
  RadioGroup1->SetCaption(" ค้นหาโดย ");
  RadioGroup1->SetColumns(4);
  RadioGroup1->Items().Assign({"1. ชื่อ", "2. ส่วนของชื่อ", "3. รหัส", "4. ส่วนของรหัส", "5. กลุ่ม",
                               "6. ส่วนของจังหวัด", "7. ทั้งหมด"});
  RadioGroup2 = Create<vcl::TRadioGroup>(this, "RadioGroup2");
  RadioGroup2->SetBounds(576, 4, 196, 64);
  RadioGroup2->SetCaption(" จัด เรียงโดย  ");
  RadioGroup2->SetColumns(3);
  RadioGroup2->Items().Assign({"ชื่อ", "รหัส", "กลุ่ม"});
  // The sort order is preset here, while the search mode is chosen in FormActivate.
  RadioGroup2->SetItemIndex(0);
  Label1 = Create<vcl::TLabel>(this, "Label1");
  Label1->SetBounds(8, 74, 300, 16);
  Edit1 = Create<vcl::TEdit>(this, "Edit1");
  Edit1->SetBounds(8, 92, 300, 21);
  Button1 = Create<vcl::TButton>(this, "Button1");
  Button1->SetBounds(316, 90, 90, 25);
  Button1->SetCaption("ประมวลผล");
  SpeedButton8 = Create<vcl::TSpeedButton>(this, "SpeedButton8");
  SpeedButton8->SetBounds(414, 90, 80, 25);
  SpeedButton8->SetCaption("พิมพ์");
  Button2 = Create<vcl::TButton>(this, "Button2");
  Button2->SetBounds(502, 90, 90, 25);
  Button2->SetCaption("Export CSV");
  SpeedButton2 = Create<vcl::TSpeedButton>(this, "SpeedButton2");
  SpeedButton2->SetBounds(600, 90, 80, 25);
  SpeedButton2->SetCaption("เลิก");
  DBGrid2 = Create<vcl::TDBGrid>(this, "DBGrid2");
  DBGrid2->SetBounds(8, 122, 764, 340);
  DBGrid2->SetReadOnly(true);
  DBGrid2->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  // gridColumns must not exceed the 12 entries of kGridColumns, since the index is not checked.
  // Column 0 takes the design's code caption, column 1 its name caption, and column 2 the table's
  // own title.
  for (int i = 0; i < design_.gridColumns; ++i) {
    const TGridColumn& column = kGridColumns[static_cast<std::size_t>(i)];
    const char* title = i == 0 ? design_.codeCaption : i == 1 ? design_.nameCaption : column.title;
    DBGrid2->AddColumn(column.field, title, column.width);
  }

  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(Database1);
  for (const TListField& field : design_.fields) Query1->CreateField(field.name, field.type, field.size);
  DataSource1 = Own<data::TDataSource>(Query1);
  DBGrid2->SetDataSource(DataSource1);

  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Edit1->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
  Button1->OnClick = [this] { Button1Click(); };
  SpeedButton8->OnClick = [this] { SpeedButton8Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  SetCloseButtons(SpeedButton2);
  DBGrid2->OnCellClick = [this](vcl::TColumn& column) { DBGrid2CellClick(column); };
  // A null field means that the row as a whole changed, such as after a move or a reopened query;
  // changes to a single field are ignored.
  DataSource1->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) DataSource1DataChange();
  };
  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

// Only sets the string; the connection is opened by the first Query1->Open in RunSearch.
void TPartyListWindow::FormCreate() { Database1->SetConnectionString(BusinessConnectionString); }

// The window returns to its place at each activation, but the search runs at the first one only,
// so coming back keeps the rows found before.
void TPartyListWindow::FormActivate() {
  SetTop(5);
  SetLeft(15);
  if (!firstActivation_) return;
  firstActivation_ = false;
  Edit1->SetFocus();
  RadioGroup1->SetItemIndex(0);
  RunSearch();
  // Has to follow RunSearch, which switches the buttons by its result; here they are switched off
  // whatever was found.
  EnableOutput(false);
}

void TPartyListWindow::FormClose(vcl::TCloseAction& action) {
  Query1->Close();
  Database1->Close();
  // Makes closing destroy the window instead of hiding it, so no pointer to it may be used
  // afterwards.
  action = vcl::caFree;
}

void TPartyListWindow::RadioGroup1Click() {
  const int mode = RadioGroup1->ItemIndex();
  // With no item chosen the index is -1, and the caption stays as it is.
  if (mode >= 0 && mode < static_cast<int>(kModeCaptions.size())) Label1->SetCaption(kModeCaptions[mode]);
  Edit1->SetFocus();
}

// Mode 4 gives a condition "where cust_group like :search"; mode 6 or no choice gives no condition
// and so lists the whole table. The :search parameter exists only in the first case.
std::string TPartyListWindow::SearchStatement() const {
  const int mode = RadioGroup1->ItemIndex();
  std::string statement = std::string(" select * from ") + design_.table + " ";
  if (mode >= 0 && mode < kAllRows) {
    statement += std::string("where ") + kSearchModes[static_cast<std::size_t>(mode)].column + " like :search ";
  }
  return statement;
}

void TPartyListWindow::RunSearch() {
  const int mode = RadioGroup1->ItemIndex();
  Query1->Close();
  Query1->SQL().Clear();
  Query1->SQL().Add(SearchStatement());
  const int order = RadioGroup2->ItemIndex();
  // An index outside 0 to 2 falls back to sorting by name.
  Query1->SQL().Add(kOrders[order >= 0 && order < 3 ? static_cast<std::size_t>(order) : 0]);
  // The same test as in SearchStatement, because binding a parameter that the statement lacks
  // would fail. Change the two together.
  if (mode >= 0 && mode < kAllRows) {
    const bool part = kSearchModes[static_cast<std::size_t>(mode)].part;
    // For a part, "som" becomes "%som%"; otherwise the text is compared as typed. The text travels
    // as a parameter, so quotes in it cannot break the statement.
    Query1->ParamByName("search").SetAsString(part ? "%" + Edit1->Text() + "%" : Edit1->Text());
  }
  Query1->Open();
  EnableOutput(!Query1->IsEmpty());
}

void TPartyListWindow::Edit1KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // Clearing the key keeps the edit box from handling Enter as well.
  key = 0;
  RunSearch();
}

void TPartyListWindow::Button1Click() {
  RunSearch();
  Edit1->SetFocus();
}

void TPartyListWindow::EnableOutput(bool enabled) {
  SpeedButton8->SetEnabled(enabled);
  Button2->SetEnabled(enabled);
}

void TPartyListWindow::DataSource1DataChange() {
  // The state is tested first, because this also runs when the query closes and there is no row to
  // show.
  if (!Query1->Active() || Query1->IsEmpty()) {
    EnableOutput(false);
    return;
  }
  ShowRow();
  EnableOutput(true);
}

void TPartyListWindow::DBGrid2CellClick(vcl::TColumn& column) {
  for (int i = 0; i < DBGrid2->ColumnCount() && i < static_cast<int>(kClickCopies.size()); ++i) {
    // The clicked column is found by its address, which gives its place in the grid. Columns
    // beyond the entries of kClickCopies copy nothing and only return the focus to Edit1.
    if (&DBGrid2->Columns(i) != &column) continue;
    if (!Query1->IsEmpty()) Edit1->SetText(Query1->FieldByName(kClickCopies[static_cast<std::size_t>(i)])->AsString());
  }
  Edit1->SetFocus();
}

// A new report is made for each print. It walks Query1 itself, so it lists the rows of the last
// search in their sort order.
void TPartyListWindow::SpeedButton8Click() {
  auto* list = Create<TPartyListReport>("QuickRep1");
  list->ListParties(Query1, design_.reportTitle, design_.codeCaption, design_.nameCaption);
  // Set before Preview so that the report is destroyed once its preview ends; otherwise each print
  // would leave one more behind in the window.
  list->AfterPreview = [this, list] { DestroyComponent(*list); };
  list->Preview();
}

void TPartyListWindow::Button2Click() {
  const std::string file = AppPath + "CSV/" + design_.csvFile;
  try {
    Query1->First();
    // The success message appears only on a true result. A standard exception leads to the failure
    // message below, and a false result shows nothing.
    if (ExportDataSetToCsv(file, *Query1)) {
      vcl::ShowMessage("ดำเนินการสร้างแฟ้ม " + file + " เรียบร้อยแล้ว...");
    }
  } catch (const std::exception&) {
    vcl::ShowMessage("ไม่สามารถดำเนินการได้...");
  }
}

// Goes through Close, so FormClose still shuts the query and the connection.
void TPartyListWindow::SpeedButton2Click() { Close(); }

}  // namespace registers
