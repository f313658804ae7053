/*
 * Shows the whole customer table, loaded on first activation, and lets the user jump to a customer
 * by the beginning of a code or name. Searching does not query again: LocateBeginning walks the
 * loaded rows and leaves the cursor on the first match. The radio group decides which column is
 * searched. For print, a second line under each customer is put together by AddressLine just
 * before the band is printed.
 */
#include "rental_print/reports/rep_rent_per.h"

#include "platform/data/bookmark.h"
#include "platform/report/computed_text.h"
#include "platform/text/utf8.h"
#include "platform/vcl/form_builder.h"

using namespace rental_reports;

namespace {

const std::vector<std::string_view> kCustomerRecordFields = {
    "CUST_NO",       "CUST_HEAD",    "CUST_NAME",    "CUST_SEX",      "CUST_FLAG",        "CUST_BIRTH",
    "CUST_CARD",     "CUST_APPROVE", "CUST_EXPIRE",  "MEM_APPROVE",   "MEM_EXPIRE",       "CUST_ATTN",
    "CUST_ADD1",     "CUST_ADD2",    "CUST_ADD3",    "CUST_ADD4",     "CUST_ADD5",        "CUST_ZIP",
    "CUST_TEL",      "CUST_FAX",     "CUST_EMAIL",   "CUST_COUNTRY",  "CUST_TOUR",        "CUST_HOTEL",
    "CUST_PASSPORT", "CUST_CREDIT_CARD", "CUST_GROUP", "CUST_CRE",     "CUST_DISC",        "CUST_FAVORITE"};

// Position of the code choice in RadioGroup1; any other index is treated as a search by name.
constexpr int kByCode = 0;

}  // namespace

Trep_rent_per::Trep_rent_per(vcl::TComponent* owner) : RentalReportForm(owner, " ทะเบียนผู้เช่า", 900, 600) {
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", "  ค้นหาและจัดเรียงโดย  ", {"1. รหัส", "2. ชื่อ"}, 8, 4, 200, 64);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Label3 = NewLabel(*this, this, "Label3", "รหัสผู้เช่า ที่ต้องการค้นหา", 216, 8, 200, kReportLabelHeight);
  Edit1 = Place<vcl::TEdit>(*this, this, "Edit1", 216, 32, 200, kReportEntryHeight);
  Edit1->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
  SearchButton = NewButton(*this, this, "SearchButton", "ค้นหา", 424, 30, 80, kReportButtonHeight);
  SearchButton->OnClick = [this] { SearchButtonClick(); };
  ReportButton = NewButton(*this, this, "ReportButton", "พิมพ์รายงาน 1", 680, 4, 96, kReportButtonHeight);
  ReportButton->OnClick = [this] { ReportButtonClick(); };
  AddExportButton("รายชื่อลูกค้าที่เช่า - ยืม.csv", 680, 36);
  CloseButton = NewButton(*this, this, "CloseButton", "เลิก", 680, 68, 96, kReportButtonHeight);
  CloseButton->OnClick = [this] { CloseButtonClick(); };
  AddGrid(108, 440, {{"CUST_NO", "รหัสผู้เช่า", 80},
                     {"CUST_NAME", "ชื่อผู้เช่า", 180},
                     {"CUST_ADD1", "ที่อยู่", 140},
                     {"CUST_ADD2", "", 100},
                     {"CUST_ADD4", "จังหวัด", 80},
                     {"CUST_ZIP", "รหัส ปณ.", 60},
                     {"CUST_TEL", "โทร.", 80},
                     {"CUST_FAX", "FAX", 80},
                     {"CUST_EMAIL", "Email", 120}});
  DeclareFields("customer", kCustomerRecordFields);

  QuickRep1->SetTitle("ทะเบียนผู้เช่า");
  QuickRep1->NumberPagesAtTheFoot();
  auto* printDate = Create<report::TQRSysData>(QuickRep1->PageHeader, "QRPrintDate");
  printDate->SetBounds(400, 14, 120, 22);
  printDate->SetData(report::qrsDate);
  printDate->SetFont(ReportDataFont());
  QuickRep1->AddColumns({{"รหัสผู้เช่า", "CUST_NO", 100}, {"ชื่อผู้เช่า / ที่อยู่", "CUST_NAME", 560}});
  // The band is made taller to hold a second line: the address starts 22 down, below the
  // customer's code and name.
  QuickRep1->Detail->SetHeight(46);
  QRAddress = QuickRep1->AddText(QuickRep1->Detail, "QRAddress", "", 108, 22, 560);
  // The address is joined from several fields, so it cannot be a plain column; the caption is
  // rebuilt for each customer printed.
  QuickRep1->Detail->BeforePrint = [this](bool&) { QRAddress->SetCaption(AddressLine()); };
  // Every activation puts the window back at the top left of the main window.
  OnActivate = [this] {
    SetLeft(15);
    SetTop(5);
    // OnActivate holds a single handler, so the form's usual activation work has to be called from
    // this one.
    FormActivate();
  };
}

// The rows come in code order whichever search column is chosen, and there are no parameters to
// bind.
std::vector<std::string> Trep_rent_per::Statement() { return {" select * from customer ", " order by cust_no "}; }

void Trep_rent_per::FirstActivation() {
  Edit1->SetFocus();
  RadioGroup1->SetItemIndex(kByCode);
  setupPending_ = false;
  // The form has no process button, so the list is loaded here, and the buttons can be set only
  // afterwards, when it is known whether there are customers.
  RunQuery();
  const bool customers = !Query1->IsEmpty();
  ReportButton->SetEnabled(customers);
  ExportButton->SetEnabled(customers);
}

void Trep_rent_per::RadioGroup1Click() {
  Label3->SetCaption(RadioGroup1->ItemIndex() == kByCode ? "รหัสผู้เช่า ที่ต้องการค้นหา" : "ชื่อผู้เช่า ที่ต้องการค้นหา");
  // A code is of no use as the start of a name, so a change of search column begins with an empty
  // entry.
  Edit1->Clear();
  Edit1->SetFocus();
}

void Trep_rent_per::SearchButtonClick() {
  LocateBeginning(RadioGroup1->ItemIndex() == kByCode ? "CUST_NO" : "CUST_NAME", Edit1->Text());
}

void Trep_rent_per::Edit1KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // Clearing the key marks Enter as handled, so the edit box does not process it further.
  key = 0;
  SearchButtonClick();
}

// Finds the first row whose column begins with the text, with upper and lower case distinct. In
// code order, 10 stops at 1001 before 1010. An empty text matches any value, so it goes to the
// first row.
void Trep_rent_per::LocateBeginning(const std::string& column, const std::string& text) {
  // Leaves before the controls are disabled, so this early return needs no matching
  // EnableControls.
  if (!Query1->Active() || Query1->IsEmpty()) return;
  const data::TBookmark start = Query1->GetBookmark();
  // Keeps the grid from redrawing at each step of the walk. The loop ends through break, not
  // return, so that EnableControls below is still reached.
  Query1->DisableControls();
  bool found = false;
  for (Query1->First(); !Query1->Eof(); Query1->Next()) {
    if (Text(column).starts_with(text)) {
      found = true;
      break;
    }
  }
  // Without a match the walk ends past the last row, so the cursor goes back to where the user
  // was.
  if (!found) Query1->GotoBookmark(start);
  Query1->EnableControls();
}

std::string Trep_rent_per::AddressLine() const {
  std::string line;
  for (const char* column : {"CUST_ADD1", "CUST_ADD2", "CUST_ADD4", "CUST_ZIP"}) {
    // Each part adds its space even when it is blank, so a missing CUST_ADD2 leaves two spaces
    // between its neighbours.
    line += text::Trim(Text(column)) + " ";
  }
  line += " ";
  const std::string tel = text::Trim(Text("CUST_TEL"));
  // Telephone and fax get their captions only when they hold something besides blanks. A ZIP of
  // 10110 and a telephone of 021 end the line as 10110, two spaces, then Tel. 021.
  if (!tel.empty()) line += "Tel. " + tel;
  const std::string fax = text::Trim(Text("CUST_FAX"));
  if (!fax.empty()) line += " Fax. " + fax;
  return line;
}
