/*
 * Carries the steps the trade report windows share, from creating the form to exporting its rows.
 * A window's constructor places controls through the Add functions; FormCreate and the first
 * FormActivate then prepare the connection and the window's own settings. A run goes from
 * ProcessButtonClick through RunQuery to the window's virtual Statement, BindParameters and
 * AfterRun. The free functions build SQL pieces whose parameters the Bind functions fill in, so
 * each condition and its binding must test the same values. Query_Temp is shared by the small
 * look-ups, one at a time.
 */
#include "reports/trade_report_form.h"

#include <stdexcept>

#include "common/csv_export.h"
#include "common/clock.h"
#include "common/schema/business_schema.h"
#include "common/thai_date.h"
#include "platform/data/errors.h"
#include "platform/data/field.h"
#include "platform/text/utf8.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"

namespace reports {

namespace {

constexpr char kCsvFolder[] = "CSV/";
// FillOfficeCombo puts these texts into the combo and OfficeFromCombo recognises them again, so
// both must use the same constants.
constexpr char kAllThai[] = "ทั้งหมด";
constexpr char kAllEnglish[] = "All";

// The hourglass and the detached grid while a statement runs; both come
// back however the run ends.
class RunScope {
 public:
  explicit RunScope(data::TDataSource& source) : source_(source) {
    vcl::Application->SetCursor(vcl::crHourGlass);
    // While the source is disabled the grid does not follow the walk over the rows.
    source_.SetEnabled(false);
  }
  ~RunScope() {
    source_.SetEnabled(true);
    vcl::Application->SetCursor(vcl::crDefault);
  }
  // A copy would restore the cursor and the grid a second time, possibly in the middle of the run.
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  data::TDataSource& source_;
};

}  // namespace

// The "all" entry is compared before trimming and must match exactly. " 01 " gives "01"; "All"
// without acceptsEnglish is taken as an office number; an empty text also means all offices.
std::string OfficeFromCombo(const std::string& text, bool acceptsEnglish) {
  if (text == kAllThai || (acceptsEnglish && text == kAllEnglish)) return {};
  return text::Trim(text);
}

// Positions count from 1, as in SQL. The column goes into the statement as plain text, so pass
// only column names fixed in the code. Substring("inv_no", 5, 1) gives substr(inv_no,5,1) for kind
// "3" and substring(inv_no,5,1) for kind "1".
std::string Substring(std::string_view column, int start, int length) {
  const std::string arguments =
      std::string(column) + "," + std::to_string(start) + "," + std::to_string(length) + ")";
  if (DatabaseKind == "3" || DatabaseKind == "4") return "substr(" + arguments;
  if (DatabaseKind == "1" || DatabaseKind == "2") return "substring(" + arguments;
  throw data::EDatabaseError("Database kind '" + DatabaseKind + "' has no report statements");
}

// Takes the day from position 1, the month from 4 and the year from 7, so "31/12/2567" becomes
// "25671231". With the year first and fixed widths, comparing keys as text compares dates.
std::string DateKeyOf(std::string_view column) {
  const std::string year = Substring(column, 7, 4);
  const std::string month = Substring(column, 4, 2);
  const std::string day = Substring(column, 1, 2);
  if (DatabaseKind == "2") return year + "+" + month + "+" + day;
  if (DatabaseKind == "1") return "concat(" + year + "," + month + "," + day + ")";
  // Only kinds "3" and "4" get here, since Substring has already raised for an unknown kind.
  return year + "||" + month + "||" + day;
}

TradeReportForm::TradeReportForm(vcl::TComponent* owner, const char* caption, int width, int height)
    : ReportWindow(owner, caption, width, height) {
  Query_Temp = Own<ado::TADOQuery>();
  Query_Temp->SetConnection(Database1);
  DataSource1->SetAutoEdit(false);
  DataSource1->OnDataChange = [this](data::TField*) { DataSource1DataChange(); };

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TradeReportForm::FormCreate() {
  // Each window has placed its close button by now.
  SetCloseButtons(CloseButton);
  // Closed first, so that the new connection string is set on a closed connection.
  Database1->Close();
  Database1->SetConnectionString(BusinessConnectionString);
  activationPending_ = true;
}

void TradeReportForm::FormActivate() {
  if (!activationPending_) return;
  for (vcl::TButton* button : rowButtons_) button->SetEnabled(false);
  FirstActivation();
  // Cleared last: if FirstActivation raises, the next activation tries again.
  activationPending_ = false;
}

void TradeReportForm::FormClose(vcl::TCloseAction& action) {
  Query1->Close();
  Query_Temp->Close();
  Database1->Close();
  // The form is destroyed after closing, so no pointer to it may be used afterwards.
  action = vcl::caFree;
}

void TradeReportForm::ProcessButtonClick() {
  // OfficeNo is shared beyond this window; a window without the combo leaves it as it stands.
  if (ComboBox2 != nullptr) OfficeNo = OfficeFromCombo(ComboBox2->Text(), translates_);
  RunQuery();
}

// The inner block ends the RunScope before AfterRun, so the grid is attached again when the
// window's own rules run. An exception leaves through the scope, which restores cursor and grid,
// and skips the button update and AfterRun.
void TradeReportForm::RunQuery() {
  {
    const RunScope scope(*DataSource1);
    OpenAndAddUp([this] { BindParameters(*Query1); });
  }
  DataSource1DataChange();
  AfterRun();
}

void TradeReportForm::BindParameters(ado::TADOQuery& query) { BindPeriod(query); }

// Needs both pickers, so a window that never calls AddPeriod must override BindParameters, as
// Tt_product_count does. Both days belong to the period; a start after the end selects nothing.
void TradeReportForm::BindPeriod(ado::TADOQuery& query) const {
  query.ParamByName("mBegin").SetAsString(DateKey(Picker1->Date()));
  query.ParamByName("mEnd").SetAsString(DateKey(Picker2->Date()));
}

void TradeReportForm::ExportButtonClick() {
  // ExportFileName is empty by default, which would leave only the folder as the path; a window
  // using this handler must override it.
  const std::string fileName = AppPath + kCsvFolder + ExportFileName();
  try {
    Query1->First();
    if (!ExportDataSetToCsv(fileName, *Query1)) return;
    vcl::ShowMessage(InEnglish() ? "Create file " + fileName + " complete..."
                                 : "ดำเนินการสร้างแฟ้ม " + fileName + " เรียบร้อยแล้ว...");
  } catch (const std::exception&) {
    vcl::ShowMessage(InEnglish() ? "Cannot process..." : "ไม่สามารถดำเนินการได้...");
  }
}

void TradeReportForm::CloseButtonClick() { Close(); }

void TradeReportForm::DataSource1DataChange() {
  // IsEmpty is asked only of an open query. This also runs on the data source's own change events,
  // so keep it cheap.
  const bool rows = Query1->Active() && !Query1->IsEmpty();
  for (vcl::TButton* button : rowButtons_) button->SetEnabled(rows);
}

vcl::TButton* TradeReportForm::AddRowButton(const char* name, const char* caption, int left, int top,
                                            int width) {
  vcl::TButton* button = NewButton(*this, this, name, caption, left, top, width, kReportButtonHeight);
  // The list is what FormActivate and DataSource1DataChange go through; a button made with
  // NewButton alone is not switched with the rows.
  rowButtons_.push_back(button);
  return button;
}

void TradeReportForm::AddProcessExportClose(const char* processCaption, int left, int top) {
  ProcessButton = NewButton(*this, this, "ProcessButton", processCaption, left, top, 100, kReportButtonHeight);
  ProcessButton->OnClick = [this] { ProcessButtonClick(); };
  ExportButton = AddRowButton("ExportButton", "Export CSV", left, top + 32);
  // Connects this class's export. A window with its own, such as Ttbuy_sale, places its buttons
  // itself.
  ExportButton->OnClick = [this] { ExportButtonClick(); };
  CloseButton = NewButton(*this, this, "CloseButton", "เ&ลิก", left, top + 64, 100, kReportButtonHeight);
  CloseButton->OnClick = [this] { CloseButtonClick(); };
}

void TradeReportForm::AddPeriod(const char* startCaption, const char* endCaption, int left, int top) {
  LabelBegin = NewLabel(*this, this, "LabelBegin", startCaption, left, top + 4, 96, kReportLabelHeight);
  Picker1 = Place<vcl::TDateTimePicker>(*this, this, "Picker1", left + 100, top, 110, kReportEntryHeight);
  LabelEnd = NewLabel(*this, this, "LabelEnd", endCaption, left, top + 32, 96, kReportLabelHeight);
  Picker2 = Place<vcl::TDateTimePicker>(*this, this, "Picker2", left + 100, top + 28, 110, kReportEntryHeight);
  // Both pickers start on today, a period of one day, until the window sets another.
  Picker1->SetDate(Today());
  Picker2->SetDate(Today());
}

// Here positions count from 0, so the month is at 3 and the year at 6, while DateKeyOf uses 4 and
// 7 for SQL. "15/03/2567" gives month 3 and year 2567, hence the 1st to the 31st. The year goes
// back through the same Thai text functions, so its era needs no conversion.
void TradeReportForm::SetPeriodToCurrentMonth() {
  const std::string today = DateToThaiText(Today());
  const int month = std::stoi(today.substr(3, 2));
  const int year = std::stoi(today.substr(6, 4));
  Picker1->SetDate(ThaiTextToDate(FirstDayOfMonthText(month, year)));
  Picker2->SetDate(ThaiTextToDate(LastDayOfMonthText(month, year)));
}

// Only the end moves: a start on 10 April sets Picker2 to 30 April.
void TradeReportForm::Picker1MonthEnd() {
  const std::string start = DateToThaiText(Picker1->Date());
  Picker2->SetDate(ThaiTextToDate(LastDayOfMonthText(std::stoi(start.substr(3, 2)), std::stoi(start.substr(6, 4)))));
}

void TradeReportForm::AddOfficeCombo(const char* caption, int left, int top) {
  Label31 = NewLabel(*this, this, "Label31", caption, left, top + 4, 96, kReportLabelHeight);
  ComboBox2 = Place<vcl::TComboBox>(*this, this, "ComboBox2", left + 100, top, 110, kReportEntryHeight);
  // The list style allows no typing, so the office can only be an entry FillOfficeCombo has added.
  ComboBox2->SetStyle(vcl::csDropDownList);
}

void TradeReportForm::AddGrid(int top, int height, const std::vector<GridColumn>& columns) {
  DBGrid1 = NewListGrid(*this, this, "DBGrid1", 4, top, ClientWidth() - 8, height);
  for (const GridColumn& column : columns) {
    vcl::TColumn& added = DBGrid1->AddColumn(column.field, column.title, column.width);
    if (!column.visible) added.SetVisible(false);
  }
  DBGrid1->SetDataSource(DataSource1);
  // The panel takes what is left under the grid, with 4 above and 4 below it. Top 108 and height
  // 420 place it at 532. AddTotal puts its labels on this panel, so AddGrid must come first.
  Panel1 = Place<vcl::TPanel>(*this, this, "Panel1", 4, top + height + 4, ClientWidth() - 8,
                              ClientHeight() - top - height - 8);
}

vcl::TLabel* TradeReportForm::AddTotal(const char* name, const char* caption, int left, int top) {
  // The suffix keeps the caption's component name apart from that of the value label, which is the
  // one returned.
  NewLabel(*this, Panel1, (std::string(name) + "Caption").c_str(), caption, left, top, 130, kReportLabelHeight);
  vcl::TLabel* value = NewLabel(*this, Panel1, name, "0.00", left + 132, top, 120, kReportLabelHeight);
  value->SetAlignment(vcl::taRightJustify);
  return value;
}

// Creates the fields in the order of names, which is also the order an export follows. An entry of
// calculated takes effect only if its name is in names too. A name found in neither place raises
// at once instead of at the first run.
void TradeReportForm::DeclareFields(ado::TADOQuery& query, std::string_view table,
                                    const std::vector<std::string_view>& names,
                                    const std::vector<CalculatedField>& calculated) {
  for (std::string_view qualified : names) {
    // "table.column" takes the column from another table than `table`.
    const std::size_t dot = qualified.find('.');
    // "invoice.cust_disc" splits at the dot into table invoice and field cust_disc; calculated
    // fields are matched by the part after the dot.
    const std::string_view name = dot == std::string_view::npos ? qualified : qualified.substr(dot + 1);
    const schema::Table& columns = schema::BusinessTable(dot == std::string_view::npos ? table : qualified.substr(0, dot));
    bool isCalculated = false;
    for (const CalculatedField& field : calculated) {
      if (field.name != name) continue;
      query.CreateField(std::string(name), field.size == 0 ? data::ftFloat : data::ftString, field.size,
                        data::TFieldKind::fkCalculated);
      isCalculated = true;
    }
    if (isCalculated) continue;
    const schema::Column* column = schema::FindColumn(columns, name);
    if (column == nullptr) throw std::logic_error("No column " + std::string(qualified));
    // Only text columns carry a width; the other types are created with size 0.
    const int size = column->type == schema::ColumnType::Text ? column->size : 0;
    query.CreateField(std::string(name), schema::FieldType(column->type), size);
  }
}

void TradeReportForm::SetCalculated(const std::string& field, double value) {
  Query1->FieldByName(field)->SetAsFloat(value);
}

void TradeReportForm::CalculateLineAmounts(const std::string& grossField, const std::function<void()>& alsoCalculate) {
  // The handler outlives this call, so it keeps copies of the field name and the function. It
  // replaces an earlier OnCalcFields, hence extra amounts belong in alsoCalculate. Unit price 50
  // and quantity 3 give a gross amount of 150, while price and tax are taken from the row as
  // stored.
  Query1->OnCalcFields = [this, grossField, alsoCalculate](data::TDataSet&) {
    SetCalculated(grossField, Number("unit_price") * Number("pro_qty"));
    SetCalculated("Total_price", Number("price"));
    SetCalculated("Total_rate_vat", Number("tax"));
    if (alsoCalculate) alsoCalculate();
  };
}

void TradeReportForm::FillOfficeCombo(std::string_view headerTable) {
  ComboBox2->Items().Clear();
  ComboBox2->Items().Add(InEnglish() ? kAllEnglish : kAllThai);
  Query_Temp->Close();
  Query_Temp->SQL().Clear();
  Query_Temp->SQL().Add(" select distinct(of_no) from " + std::string(headerTable) + " order by of_no ");
  Query_Temp->Open();
  for (Query_Temp->First(); !Query_Temp->Eof(); Query_Temp->Next()) {
    ComboBox2->Items().Add(Query_Temp->Fields()[0]->AsString());
  }
  Query_Temp->Close();
  // Entry 0 is the "all" entry added first, so a new window starts without an office filter.
  ComboBox2->SetItemIndex(0);
}

std::string TradeReportForm::FirstRowText(const std::string& statement, const std::string& column) {
  Query_Temp->Close();
  Query_Temp->SQL().Clear();
  Query_Temp->SQL().Add(statement);
  Query_Temp->Open();
  // The value is copied out before Close, when the row is still there. The statement is opened
  // without binding, so it must contain no parameters.
  const std::string value = Query_Temp->IsEmpty() ? std::string() : Query_Temp->FieldByName(column)->AsString();
  Query_Temp->Close();
  return value;
}

// For kind "3" and column d the text after lead is substr(d,7,4)||substr(d,4,2)||substr(d,1,2)
// between :mBegin and :mEnd.
std::string PeriodCondition(std::string_view lead, std::string_view column) {
  return std::string(lead) + DateKeyOf(column) + " between :mBegin and :mEnd ";
}

void AddOfficeCondition(std::vector<std::string>& statement, std::string_view column) {
  // Starts with "and", so the statement must already have a where condition.
  if (!OfficeNo.empty()) statement.push_back(" and " + std::string(column) + " = :mOffice ");
}

void AddKindCondition(std::vector<std::string>& statement, std::string_view numberColumn,
                                       const std::string& vatSwitch) {
  // Any other switch value adds nothing and both kinds are selected. BindOfficeAndKind tests the
  // same two values.
  if (vatSwitch == "0" || vatSwitch == "1") {
    statement.push_back(" and " + Substring(numberColumn, 5, 1) + " = :mKind ");
  }
}

// pieces must not be the same vector as statement, because insert does not allow a range out of
// the vector it extends.
void Append(std::vector<std::string>& statement, const std::vector<std::string>& pieces) {
  statement.insert(statement.end(), pieces.begin(), pieces.end());
}

// Use it only for a statement built with both AddOfficeCondition and AddKindCondition and the same
// switch. With kSales, switch "0" binds kind "1" and switch "1" binds "2"; with kPurchases they
// bind "3" and "4".
void TradeReportForm::BindOfficeAndKind(ado::TADOQuery& query, const TradeSide& side, const std::string& vatSwitch) {
  if (!OfficeNo.empty()) query.ParamByName("mOffice").SetAsString(OfficeNo);
  if (vatSwitch == "0") query.ParamByName("mKind").SetAsString(side.kindWithoutVat);
  if (vatSwitch == "1") query.ParamByName("mKind").SetAsString(side.kindWithVat);
}

}  // namespace reports
