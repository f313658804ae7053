/*
 * Drives the shared life of a rental report window: process, look at rows and totals, then preview
 * or export the same rows. Query1 holds the listed rows for the printout and the export, while
 * Query2 serves short look-ups, so a look-up does not disturb the list. setupPending_ holds
 * RunQuery back until first activation or the process button clears it. A window builds itself
 * with the Add and Declare functions and supplies its own steps through the virtual methods, which
 * the button and form events call in a fixed order.
 */
#include "rental_print/reports/rental_report_form.h"

#include <cmath>
#include <stdexcept>

#include "common/clock.h"
#include "common/csv_export.h"
#include "common/globals.h"
#include "common/money.h"
#include "common/schema/business_schema.h"
#include "common/thai_date.h"
#include "platform/data/bookmark.h"
#include "platform/data/field.h"
#include "platform/text/ascii_case.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"

namespace rental_reports {

namespace {

// Ends in a slash because the file name is appended directly; AppPath must likewise end in a
// separator, as ExportButtonClick adds none.
constexpr char kCsvFolder[] = "CSV/";

// The money columns of the rental lines and the amounts the windows work out.
constexpr std::string_view kMoneyFields[] = {"P_PER_U",     "PRICE",          "EARN",      "TOTAL",
                                             "TAX",         "GRAND_TOTAL",    "FINE_BATH", "Total_Price",
                                             "Total_Rate_Vat", "Total_Vat",   "sum_total", "mrent_price"};

// How the grid (and so the export, which writes what the grid shows) shows a
// field: money through the money mask, the billed days through theirs.
void MaskForDisplay(data::TField& field) {
  // SameText ignores letter case, so a field declared as "price" gets the money mask of PRICE too.
  // A name in neither group keeps its default format.
  const std::string& name = field.FieldName();
  for (std::string_view money : kMoneyFields) {
    if (text::SameText(name, money)) field.SetDisplayFormat(kMoneyMask);
  }
  if (text::SameText(name, "count_day")) field.SetDisplayFormat(kDayCountMask);
}

// Only text columns carry a width; the other types pass 0.
void DeclareColumn(data::TDataSet& dataSet, std::string_view name, const schema::Column& column) {
  const int size = column.type == schema::ColumnType::Text ? column.size : 0;
  MaskForDisplay(dataSet.CreateField(std::string(name), schema::FieldType(column.type), size));
}

// fkCalculated marks a field that the statement does not return; its value is set in code for each
// row, as CalculateVatFields does.
void DeclareCalculated(data::TDataSet& dataSet, const CalculatedField& field) {
  MaskForDisplay(
      dataSet.CreateField(std::string(field.name), field.type, field.size, data::TFieldKind::fkCalculated));
}

// The first and last day of the month of a date, read from its text.
void MonthOf(data::TDateTime date, data::TDateTime& first, data::TDateTime& last) {
  // Counting from 0, the month sits at 3 to 4 and the year at 6 to 9: 15/02/2567 gives 2 and 2567,
  // so the bounds are 01/02/2567 and 29/02/2567. The year goes back in the form it was read, so no
  // calendar conversion is needed.
  const std::string text = DateToThaiText(date);
  const int month = std::stoi(text.substr(3, 2));
  const int year = std::stoi(text.substr(6, 4));
  first = ThaiTextToDate(FirstDayOfMonthText(month, year));
  last = ThaiTextToDate(LastDayOfMonthText(month, year));
}

// The hourglass while a statement runs.
class BusyCursor {
 public:
  explicit BusyCursor(bool shown) : shown_(shown) {
    if (shown_) vcl::Application->SetCursor(vcl::crHourGlass);
  }
  // Runs on an exception too, so a refused statement does not leave the hourglass up. It sets the
  // default cursor, not the one shown before.
  ~BusyCursor() {
    if (shown_) vcl::Application->SetCursor(vcl::crDefault);
  }
  // A copy would reset the cursor at its own end, perhaps while the statement is still running.
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool shown_;
};

}  // namespace

// Rounding happens per line, not on the sum: 1.4 added three times gives 3, though the plain sum
// 4.2 would round to 4. Likewise 2.5 and 3.5 add 2 and 4.
void QuantityTotal::Add(double quantity) {
  // The default rounding mode sends a half to the even neighbour.
  count_ += static_cast<std::int64_t>(std::nearbyint(quantity));
}

RentalReportForm::RentalReportForm(vcl::TComponent* owner, const char* caption, int width, int height)
    : ReportWindow(owner, caption, width, height) {
  // The connection gets its connection string only in FormCreate, so no look-up may run from a
  // window's constructor.
  Query2 = Own<ado::TADOQuery>();
  Query2->SetConnection(Database1);

  QuickRep1 = Create<TRentalReportLayout>("QuickRep1");
  // Must come before a window adds its columns, because AddColumns hands the layout's current
  // dataset to each text.
  QuickRep1->SetDataSet(Query1);

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void RentalReportForm::FormCreate() {
  // Each window has placed its close button by now.
  SetCloseButtons(CloseButton);
  // A window without an activation step must clear runsOnFirstActivation_ before this event;
  // RunQuery then works from the start.
  setupPending_ = runsOnFirstActivation_;
  Database1->SetConnectionString(BusinessConnectionString);
}

void RentalReportForm::FormActivate() {
  if (!runsOnFirstActivation_ || !setupPending_) return;
  FirstActivation();
  // Cleared only after FirstActivation returns: a RunQuery called inside it does nothing, and an
  // exception leaves the setup to be tried again at the next activation.
  setupPending_ = false;
}

void RentalReportForm::FormClose(vcl::TCloseAction& action) {
  // The queries close before the connection they read through.
  Query1->Close();
  Query2->Close();
  Database1->Close();
  // The form is freed after closing, so no pointer to it or its controls may be used afterwards.
  action = vcl::caFree;
}

void RentalReportForm::ProcessButtonClick() {
  // Cleared first, because RunQuery returns at once while the flag is set. An exception out of
  // RunQuery skips AfterProcess.
  setupPending_ = false;
  RunQuery();
  AfterProcess();
}

void RentalReportForm::ReportButtonClick() {
  BeforeReport();
  PreviewOnCurrentRow(*QuickRep1);
}

void RentalReportForm::PreviewOnCurrentRow(report::TQuickRep& layout) {
  const bool onRow = Query1->Active() && !Query1->IsEmpty();
  // An inactive or empty query has no row to mark, so an empty bookmark stands in and onRow
  // prevents its use.
  const data::TBookmark row = onRow ? Query1->GetBookmark() : data::TBookmark();
  layout.Preview();
  // The query's state is tested again because the preview ran in between; a row that can no longer
  // be found leaves the cursor where printing ended.
  if (onRow && Query1->Active() && Query1->BookmarkValid(row)) Query1->GotoBookmark(row);
}

void RentalReportForm::ExportButtonClick() {
  // Puts the cursor on the first row; unlike the preview, the export does not return to the row
  // the user had selected.
  Query1->First();
  const std::string fileName = AppPath + kCsvFolder + exportFileName_;
  if (ExportDataSetToCsv(fileName, *Query1)) {
    vcl::ShowMessage("ดำเนินการสร้างแฟ้ม " + fileName + " เรียบร้อยแล้ว...");
  }
}

void RentalReportForm::CloseButtonClick() { Close(); }

// Moves the period end to the last day of the start's month and leaves the start as picked:
// 10/02/2567 sets the end to 29/02/2567. A longer period therefore needs the end picked after the
// start.
void RentalReportForm::DateTimePicker1Click() {
  data::TDateTime first = 0;
  data::TDateTime last = 0;
  MonthOf(DateTimePicker1->Date(), first, last);
  DateTimePicker2->SetDate(last);
}

void RentalReportForm::RunQuery() {
  if (setupPending_) return;
  // Lives until the function returns, so the hourglass covers opening the statement as well as
  // adding up its rows.
  const BusyCursor busy(showsBusyCursor_);
  OpenAndAddUp([this] { BindParameters(); });
}

void RentalReportForm::BindParameters() {
  // A window that never called AddPeriod has no pickers and so no period keys to bind. AddPeriod
  // creates both pickers, so testing one is enough.
  if (DateTimePicker1 == nullptr) return;
  Query1->ParamByName("mBegin").SetAsString(DateKey(DateTimePicker1->Date()));
  Query1->ParamByName("mEnd").SetAsString(DateKey(DateTimePicker2->Date()));
}

void RentalReportForm::AddCommonButtons(const char* processCaption, const char* reportCaption,
                                        const char* closeCaption, int left, int top) {
  ProcessButton = NewButton(*this, this, "ProcessButton", processCaption, left, top, 96, kReportButtonHeight);
  ProcessButton->OnClick = [this] { ProcessButtonClick(); };
  ReportButton = NewButton(*this, this, "ReportButton", reportCaption, left, top + 32, 96, kReportButtonHeight);
  ReportButton->OnClick = [this] { ReportButtonClick(); };
  CloseButton = NewButton(*this, this, "CloseButton", closeCaption, left, top + 64, 96, kReportButtonHeight);
  CloseButton->OnClick = [this] { CloseButtonClick(); };
}

void RentalReportForm::AddExportButton(std::string fileName, int left, int top) {
  exportFileName_ = std::move(fileName);
  ExportButton = NewButton(*this, this, "ExportButton", "Export To CSV", left, top, 96, kReportButtonHeight);
  ExportButton->OnClick = [this] { ExportButtonClick(); };
}

void RentalReportForm::AddPeriod(const char* startCaption, const char* endCaption, int left, int top) {
  Label1 = NewLabel(*this, this, "Label1", startCaption, left, top + 4, 100, kReportLabelHeight);
  DateTimePicker1 =
      Place<vcl::TDateTimePicker>(*this, this, "DateTimePicker1", left + 104, top, 110, kReportEntryHeight);
  // Both events lead to the same handler, so the month-end rule applies on a click and again when
  // the calendar closes.
  DateTimePicker1->OnClick = [this] { DateTimePicker1Click(); };
  DateTimePicker1->OnCloseUp = [this] { DateTimePicker1Click(); };
  Label2 = NewLabel(*this, this, "Label2", endCaption, left, top + 32, 100, kReportLabelHeight);
  DateTimePicker2 =
      Place<vcl::TDateTimePicker>(*this, this, "DateTimePicker2", left + 104, top + 28, 110, kReportEntryHeight);
  data::TDateTime first = 0;
  data::TDateTime last = 0;
  MonthOf(Today(), first, last);
  DateTimePicker1->SetDate(first);
  DateTimePicker2->SetDate(last);
}

// The totals panel fills what the grid leaves, with 4-pixel gaps: a client height of 500, top 100
// and height 300 put it at 404 with height 92, ending at 496.
void RentalReportForm::AddGrid(int top, int height, const std::vector<GridColumn>& columns) {
  DBGrid1 = NewListGrid(*this, this, "DBGrid1", 4, top, ClientWidth() - 8, height);
  for (const GridColumn& column : columns) DBGrid1->AddColumn(column.field, column.title, column.width);
  DBGrid1->SetDataSource(DataSource1);
  DBGrid1->OnCellClick = [this](vcl::TColumn&) { DBGrid1CellClick(); };
  Panel1 = Place<vcl::TPanel>(*this, this, "Panel1", 4, top + height + 4, ClientWidth() - 8,
                              ClientHeight() - top - height - 8);
}

// Needs Panel1, so AddGrid must run first. The name must be unique in the window, since the
// caption and unit labels derive theirs from it.
vcl::TLabel* RentalReportForm::AddTotalLine(const char* name, const char* caption, const char* unit,
                                            int left, int top) {
  NewLabel(*this, Panel1, (std::string(name) + "Caption").c_str(), caption, left, top, 110, kReportLabelHeight);
  vcl::TLabel* value = NewLabel(*this, Panel1, name, "0", left + 112, top, 110, kReportLabelHeight);
  value->SetAlignment(vcl::taRightJustify);
  NewLabel(*this, Panel1, (std::string(name) + "Unit").c_str(), unit, left + 226, top, 50, kReportLabelHeight);
  return value;
}

// The order of `names` becomes the field order, which the export follows. A calculated field
// missing from `names` is not declared at all.
void RentalReportForm::DeclareFields(std::string_view table, const std::vector<std::string_view>& names,
                                     const std::vector<CalculatedField>& calculated) {
  const schema::Table& columns = schema::BusinessTable(table);
  for (std::string_view name : names) {
    bool isCalculated = false;
    for (const CalculatedField& field : calculated) {
      // Calculated fields are tried before the schema, so one that shares a column's name replaces
      // it. This comparison is case-sensitive, and a name should occur once in `calculated`
      // because each match is declared.
      if (field.name != name) continue;
      DeclareCalculated(*Query1, field);
      isCalculated = true;
    }
    if (isCalculated) continue;
    const schema::Column* column = schema::FindColumn(columns, name);
    // A misspelt field name stops the window here instead of leaving a field without a type.
    if (column == nullptr) throw std::logic_error("No column " + std::string(name) + " in " + std::string(table));
    DeclareColumn(*Query1, name, *column);
  }
}

void RentalReportForm::DeclareAllFields(std::string_view table,
                                        const std::vector<CalculatedField>& calculated) {
  for (const schema::Column& column : schema::BusinessTable(table).columns) {
    DeclareColumn(*Query1, column.name, column);
  }
  for (const CalculatedField& field : calculated) DeclareCalculated(*Query1, field);
}

void RentalReportForm::ReadHaveVat() { haveVat_ = FirstRowText("select * from keldasys ", "HAVE_VAT"); }

// PRICE and FINE_BATH are rounded before adding: 10.004 and 0.004 give 10.00, where 10.008 would
// print as 10.01.
void RentalReportForm::CalculateVatFields() {
  // Each figure from the ones the row shows, to the satang, so that a row's
  // columns and a column's rows add up as they print, over lines stored
  // with fractions of a satang as well.
  const double totalPrice = ToSatang(ToSatang(Number("PRICE")) + ToSatang(Number("FINE_BATH")));
  // With "1", PRICE 1000, FINE_BATH 50 and TAX_RATE 7 give 1050, 73.50 and 1123.50. With any other
  // value the tax stays 0 and M_DISPER percent comes off instead: 10 gives 945 in Total_Vat.
  double rateVat = 0;
  double withVat = 0;
  if (haveVat_ == "1") {
    rateVat = ToSatang(totalPrice * Number("TAX_RATE") / 100);
    withVat = ToSatang(totalPrice + rateVat);
  } else {
    withVat = ToSatang(totalPrice - totalPrice * Number("M_DISPER") / 100);
  }
  Query1->FieldByName("Total_Price")->SetAsFloat(totalPrice);
  Query1->FieldByName("Total_Rate_Vat")->SetAsFloat(rateVat);
  Query1->FieldByName("Total_Vat")->SetAsFloat(withVat);
}

// Reuses Query2 for each call, so any result still open on it is lost. The value is copied out
// before the query closes.
std::string RentalReportForm::FirstRowText(const std::string& statement, const std::string& column) {
  Query2->Close();
  Query2->SQL().Clear();
  Query2->SQL().Add(statement);
  Query2->Open();
  const std::string value = Query2->IsEmpty() ? std::string() : Query2->FieldByName(column)->AsString();
  Query2->Close();
  return value;
}

// Puts year, month and day in that order so that keys compare correctly as text: 15/02/2567
// becomes 25670215. `lead` and `column` enter the SQL as they stand, so they must be names from
// the code, not typed text.
std::vector<std::string> RentalReportForm::DateKeyPieces(std::string_view lead, std::string_view column) {
  const std::string c(column);
  if (DatabaseKind == "2") {
    return {std::string(lead) + "substring(" + c + ",7,4)+ ", " substring(" + c + ",4,2)+ ",
            " substring(" + c + ",1,2)  "};
  }
  return {std::string(lead) + "substr(" + c + ",7,4)|| ", " substr(" + c + ",4,2)|| ",
          " substr(" + c + ",1,2)  "};
}

// Both ends of the period are included. The parameter names must match those BindParameters sets.
std::vector<std::string> RentalReportForm::DateRange(std::string_view lead, std::string_view column) {
  std::vector<std::string> pieces = DateKeyPieces(lead, column);
  pieces.emplace_back(" between :mBegin and :mEnd ");
  return pieces;
}

// The two lists must be different objects, since a vector may not insert its own range into
// itself.
void RentalReportForm::Append(std::vector<std::string>& statement, const std::vector<std::string>& pieces) {
  statement.insert(statement.end(), pieces.begin(), pieces.end());
}

}  // namespace rental_reports
