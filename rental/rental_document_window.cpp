// The parts every rental document window is built of, and the handlers they
// share.

#include "rental/rental_document_window.h"

#include "common/globals.h"
#include "platform/vcl/events.h"
#include "platform/vcl/form_builder.h"
#include "rental/rental_line.h"
#include "common/clock.h"
#include "platform/vcl/dialogs.h"
#include "rental/rent_new_messages.h"
#include "rental/rental_document_queries.h"

TRentalDocumentWindow::TRentalDocumentWindow(vcl::TComponent* owner) : vcl::TForm(owner) {
  // The connection first: the search pages and the login list through it.
  Database1 = Own<ado::TADOConnection>();
  // Otherwise opening the connection would first show a database login dialog.
  Database1->SetLoginPrompt(false);
}

TRentalDocumentWindow::~TRentalDocumentWindow() = default;

// --- the form description ---

void TRentalDocumentWindow::CreateHeader(vcl::TWinControl* parent, const std::vector<std::string>& modes,
                                         const std::string& finishCaption) {
  // Create returns the finished part, and assigning it to the base class makes its controls
  // members of the window. Until this has run, those members point to nothing usable.
  static_cast<rental::WindowHeader&>(*this) = rental::WindowHeader::Create(*this, parent, modes, finishCaption);
}

// Has to run before the product row, the totals row and the search pages are created, since they
// are placed on the tabs made here.
void TRentalDocumentWindow::CreatePages(vcl::TWinControl* parent, int width, int height,
                                        const std::string& lineCaption) {
  PageControl2 = vcl::Place<vcl::TPageControl>(*this, parent, "PageControl2", 0, 96, width, height);
  TabSheet3 = vcl::HiddenTabPage(*this, PageControl2, "TabSheet3", lineCaption);
  find_member = vcl::HiddenTabPage(*this, PageControl2, "find_member");
  find_product = vcl::HiddenTabPage(*this, PageControl2, "find_product");
}

void TRentalDocumentWindow::CreateProductEntryRow(int top) {
  static_cast<rental::ProductEntryRow&>(*this) = rental::ProductEntryRow::Create(*this, TabSheet3, top);
}

void TRentalDocumentWindow::CreateTotalsRow() {
  static_cast<rental::TotalsRow&>(*this) = rental::TotalsRow::Create(*this, TabSheet3);
}

void TRentalDocumentWindow::CreatePeriodPanel(vcl::TWinControl* parent) {
  period = rental::PeriodPanel::Create(*this, parent);
  period.Edit8->OnKeyPress = [this](char32_t& key) { Edit8KeyPress(key); };
  // Both calendars share one handler because the day count depends on both dates.
  period.MonthCalendar1->OnClick = [this] { MonthCalendar1Click(); };
  period.MonthCalendar2->OnClick = [this] { MonthCalendar1Click(); };
  period.ComboBox1->OnCloseUp = [this] { Edit2->SetFocus(); };
  period.Button39->OnClick = [this] { Button39Click(); };
}

void TRentalDocumentWindow::CreateSearchPages(ServiceUse serviceUse) {
  // Stored for Balance, which the product search page calls back for the stock it shows.
  serviceUse_ = serviceUse;
  // The callback goes through the virtual Button14Click, so a window that overrides it gets its
  // own handling of the chosen customer.
  customerSearch = std::make_unique<rental::CustomerSearchPage>(*this, find_member, Database1,
                                                                [this] { Button14Click(); });
  productSearch = std::make_unique<rental::ProductSearchPage>(
      *this, find_product, Database1,
      [this](const std::string& code, const std::string& lot) { return Balance(code, lot); });
}

void TRentalDocumentWindow::CreateLineListData() {
  static_cast<rental::LineListData&>(*this) = rental::LineListData::Create(*this, Database1);
  Table1->OnCalcFields = [this](data::TDataSet&) { Table1CalcFields(); };
  // A null field means that the current row or the whole list changed. A change to a single field
  // passes that field and is ignored here.
  DataSource1->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) DataSource1DataChange();
  };
  DBGrid1->SetDataSource(DataSource1);
}

// --- the handlers ---

void TRentalDocumentWindow::FormClose(vcl::TCloseAction& action) {
  RentEditAllowed = false;  // the edit permission ends with the window
  Database1->Close();
  // The form is freed once closing is done, so no pointer to the window may be used afterwards.
  action = vcl::caFree;
}

void TRentalDocumentWindow::Button11Click() { Close(); }

void TRentalDocumentWindow::Edit1KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // Clearing the key stops the edit control from handling Enter itself. It happens before the test
  // for an empty code, so Enter is swallowed in that case too.
  key = 0;
  if (Edit1->Text().empty()) return;
  PageControl2->SetActivePage(TabSheet3);
  LoadCustomerLines();
}

void TRentalDocumentWindow::Button21Click() {
  PageControl2->SetActivePage(find_member);
  customerSearch->Open();
}

void TRentalDocumentWindow::Button14Click() {
  PageControl2->SetActivePage(TabSheet3);
  // With nothing chosen, Edit1 keeps its code and the lines of that customer are loaded again.
  if (const std::string code = customerSearch->ChosenCode(); !code.empty()) Edit1->SetText(code);
  LoadCustomerLines();
}

void TRentalDocumentWindow::MonthCalendar1Click() { period.Edit58->SetText(std::to_string(period.DayCount())); }

void TRentalDocumentWindow::Edit8KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  Edit2->SetFocus();
}

void TRentalDocumentWindow::Table1CalcFields() { rental::SetPeriodMark(*Table1); }

void TRentalDocumentWindow::ShowWindowPicture() {
  try {
    Image3->Picture().LoadFromFile(AppPath + "rent.jpg");
  } catch (const std::exception& error) {
    vcl::ShowException(error);
  }
}

// Nothing here enables the buttons again. The code that completes the load has to switch on those
// that apply.
void TRentalDocumentWindow::HoldHeaderWhileLoading() {
  for (vcl::TButton* button : {Button11, Button12, Button15, Button13}) button->SetEnabled(false);
  Edit2->Clear();
}


// LinesTable is virtual, so the same call lists vouchers, contracts, quotations or bookings
// depending on the window.
void TRentalDocumentWindow::OpenDocumentList(const std::string& number) {
  rental::OpenDocumentLines(*Table1, LinesTable(), number);
}

void TRentalDocumentWindow::ReloadAfterLineEdit(const rental::LineEditPage& page, bool wholeDocument,
                                                std::int64_t lineAuto) {
  page.Panel4->Hide();
  PageControl2->SetActivePage(TabSheet3);
  if (wholeDocument) {
    OpenDocumentList(numbering_->RentNo());
  } else {
    OpenCustomerList();
    // Reopening the list loses the old position, so the saved line is looked up again by its key.
    // The result is not checked, because the line may no longer belong to the mode's list.
    Table1->Locate("auto", lineAuto, {});
  }
  Edit2->Clear();
  Panel12->SetEnabled(true);
  Button11->SetEnabled(true);
  if (!Button12->Enabled()) Button15->SetCaption("กลับ");
}

bool TRentalDocumentWindow::StoreNewLine(rental::RentalLine& line, bool recheckNumber) {
  // Without `recheckNumber` the numbering is not asked again, and the line goes under the number
  // already held.
  if (recheckNumber && !numbering_->RecheckRentNumber()) {
    vcl::ShowMessage(rental::kNoNumberMessage);
    return false;
  }
  // Read after the recheck, so the line carries the number as it stands then. It is set in the
  // caller's own line object and stays there even if the insert fails.
  line.V_BILL = numbering_->RentNo();
  try {
    InsertLine(line);
  } catch (const std::exception&) {
    vcl::ShowMessage(rental::kSaveFailedMessage);
    // Only a failed insert resets the calendars. When no number is free, the chosen period stays.
    period.MonthCalendar1->SetDate(Today());
    period.MonthCalendar2->SetDate(Today() + 1);
    return false;
  }
  return true;
}

void TRentalDocumentWindow::DeleteUnfinishedDocument(bool writingNew) {
  // Each test guards the ones after it: the list must be open before it can be tested for rows,
  // and it needs a row before the document number can be read from it below.
  if (!writingNew || numbering_->VoucherNotNumbered() || !Table1->Active() || Table1->IsEmpty()) return;
  // The keys are collected first because DeleteLine uses the same query. Deleting inside the
  // reading loop would replace the rows still being walked.
  std::vector<std::int64_t> lines;
  rental::OpenDocumentLines(*query_temp, LinesTable(), Table1->FieldByName("v_bill")->AsString());
  for (; !query_temp->Eof(); query_temp->Next()) lines.push_back(query_temp->FieldByName("auto")->AsInteger());
  query_temp->Close();
  // Each delete is a statement of its own. If one raises, the exception leaves this method and the
  // lines after it stay stored.
  for (const std::int64_t line : lines) rental::DeleteLine(*query_temp, LinesTable(), line);
}

// Works through qStk_Post rather than the list's own query, so checking stock does not move or
// close the line list.
double TRentalDocumentWindow::Balance(const std::string& productCode, const std::string& lot) {
  return LotStockBalance(*qStk_Post, productCode, lot, serviceUse_);
}
