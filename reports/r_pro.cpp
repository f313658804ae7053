/*
 * Shows the purchase or sale lines of a period in a grid, with totals, a filter on a clicked value
 * and printed reports. SpeedButton1Click drives it: RunQuery builds the statement from the kind,
 * the two pickers and the sort option, and SumTotals then walks the rows. Query1 is shared by the
 * grid and both report layouts, so its order and filter decide what they show. processed_ holds
 * the option handlers back until the first run, and amount_ and vat_ keep their values for the
 * report buttons.
 */
#include "reports/r_pro.h"

#include <cmath>
#include <stdexcept>

#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "common/money.h"
#include "platform/data/errors.h"
#include "platform/data/field.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form_builder.h"

using namespace reports;

namespace {

constexpr char kRunning[] = " ...กำลังประมวลผล...";
constexpr char kServerDriver[] = "MariaDB Unicode";

// Quantities are summed as whole ten-thousandths and become a decimal only here, for display:
// 12345 turns into 1.2345 before the mask is applied.
std::string Shown(std::int64_t tenThousandths) {
  return text::FormatFloat(kPrintMask, static_cast<double>(tenThousandths) / 10000);
}

// An ODBC value in braces, so that ";" and "=" in it are taken as they are.
std::string Braced(const std::string& value) {
  std::string braced = "{";
  for (const char c : value) {
    braced += c;
    // A closing brace inside the value is doubled, since a single one would end the value there:
    // a}b becomes {a}}b}.
    if (c == '}') braced += '}';
  }
  return braced + "}";
}

// "yyyymmdd" of a date's Buddhist-era text.
std::string DateKeyOfPicker(const vcl::TDateTimePicker& picker) {
  // The text is dd/mm/yyyy, so 05/03/2567 gives 2567 + 03 + 05 = 25670305. With the year first and
  // a fixed width, text order is date order.
  const std::string text = DateToThaiText(picker.Date());
  return text.substr(6, 4) + text.substr(3, 2) + text.substr(0, 2);
}

// The SQL counterpart of DateKeyOfPicker, for a column holding dd/mm/yyyy text. SQL counts
// characters from 1 and substr from 0, hence 7, 4 and 1 here against 6, 3 and 0 there. Both must
// give the same form of key, because RunQuery compares the two.
std::string KeyOf(const std::string& column) {
  return "concat(substring(" + column + " from 7 for 4), substring(" + column + " from 4 for 2), substring(" +
         column + " from 1 for 2))";
}

// A grid column that can serve as the filter. The field must match the grid column's field name to
// the letter, since DBGrid4CellClick looks it up that way; number makes RowPassesFilter compare
// values as numbers instead of text.
struct FilterColumn {
  const char* field;
  const char* prompt;
  bool number;
};

const FilterColumn kFilterColumns[] = {{"pro_no", "รหัสสินค้า =", false},   {"Pro_Name", "ชื่อสินค้า =", false},
                                       {"inv_no", "เลขใบสำคัญ =", false},   {"inv_Date", "วันที่ขาย =", false},
                                       {"Pro_Qty", "จำนวน =", true},         {"Price", "ราคา =", true}};

}  // namespace

// The data objects come first, then the controls, then the printouts, because later parts read
// earlier ones: the grid asks the query's fields for their type, and both layouts take Query1 as
// their data set. The form's own events are set last, when the controls they touch exist.
TrPro::TrPro(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("รายงานสินค้า");
  SetFormStyle(vcl::fsMDIChild);
  SetClientWidth(900);
  SetClientHeight(600);

  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(Database1);
  // The fields are created by hand so that the grid and the reports can bind to them while the
  // query is still closed.
  Query1->CreateField("pro_no", data::ftString, 15);
  Query1->CreateField("Pro_Name", data::ftString, 50);
  Query1->CreateField("Last_Buy", data::ftString, 10);
  Query1->CreateField("Last_Sale", data::ftString, 10);
  Query1->CreateField("Pro_Qty", data::ftFloat).SetDisplayFormat(kMoneyMask);
  Query1->CreateField("Price", data::ftFloat).SetDisplayFormat(kMoneyMask);
  Query1->CreateField("inv_no", data::ftString, 11);
  Query1->CreateField("inv_no_1", data::ftString, 11);
  Query1->CreateField("inv_Date", data::ftString, 10);
  Query1->CreateField("FInv_Date", data::ftString, 8);
  Query1->OnFilterRecord = [this](data::TDataSet&, bool& accept) { accept = RowPassesFilter(); };
  DataSource1 = Own<data::TDataSource>(Query1);
  DataSource1->SetAutoEdit(false);

  group1 = NewRadioGroup(*this, this, "group1", " สินค้าที่.....ในช่วงเวลาที่กำหนด ", {"ซื้อ", "ขาย"}, 8, 4, 200, 76, 0);
  group1->OnClick = [this] { group1Click(); };
  Label1 = NewLabel(*this, this, "Label1", "ช่วงเวลาเริ่มต้น", 216, 12, 90, 20);
  Picker1 = Create<vcl::TDateTimePicker>(this, "Picker1");
  Picker1->SetBounds(310, 8, 110, 24);
  Picker1->OnCloseUp = [this] { Picker1CloseUp(); };
  Picker1->OnDblClick = [this] { Picker1CloseUp(); };
  Label2 = NewLabel(*this, this, "Label2", "สิ้นสุด", 216, 44, 90, 20);
  Picker2 = Create<vcl::TDateTimePicker>(this, "Picker2");
  Picker2->SetBounds(310, 40, 110, 24);
  RadioGroup3 =
      NewRadioGroup(*this, this, "RadioGroup3", " เรียงลำดับโดย ", {"วันที่", "รหัสสินค้า", "ชื่อสินค้า"}, 430, 4, 130, 76, 0);
  RadioGroup3->OnClick = [this] { RadioGroup3Click(); };
  RadioGroup2 = NewRadioGroup(*this, this, "RadioGroup2", " กรองข้อมูล ", {"กรอง", "ไม่กรอง"}, 566, 4, 100, 76, 0);
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  RadioGroup2->OnExit = [this] { RadioGroup2Exit(); };
  GroupBox1 = Create<vcl::TGroupBox>(this, "GroupBox1");
  GroupBox1->SetBounds(8, 84, 420, 52);
  GroupBox1->SetCaption(" เงื่อนไขในการกรอง ");
  Label11 = NewLabel(*this, GroupBox1, "Label11", "เงื่อนไข", 8, 20, 100, 20);
  Edit1 = Create<vcl::TEdit>(GroupBox1, "Edit1");
  Edit1->SetBounds(112, 16, 300, 24);
  Edit1->SetReadOnly(true);
  SpeedButton1 = NewButton(*this, this, "SpeedButton1", "ประมวลผล", 676, 4, 100, 28);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton4 = NewButton(*this, this, "SpeedButton4", " รายงาน 1", 676, 36, 100, 28);
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  SpeedButton3 = NewButton(*this, this, "SpeedButton3", "รายงาน 2", 676, 68, 100, 28);
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton5 = NewButton(*this, this, "SpeedButton5", "สรุป", 786, 36, 100, 28);
  SpeedButton5->OnClick = [this] { SpeedButton5Click(); };
  SpeedButton2 = NewButton(*this, this, "SpeedButton2", "เลิก", 786, 4, 100, 28);
  SpeedButton2->OnClick = [this] { Close(); };
  SetCloseButtons(SpeedButton2);

  DBGrid4 = Create<vcl::TDBGrid>(this, "DBGrid4");
  DBGrid4->SetBounds(4, 144, 892, 400);
  DBGrid4->SetReadOnly(true);
  DBGrid4->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = false});
  for (const auto& [field, title, width] :
       {std::tuple{"pro_no", "รหัสสินค้า", 110}, {"Pro_Name", "ชื่อสินค้า", 250}, {"inv_no", "เลขที่ใบสำคัญ", 110},
        {"inv_Date", "วันที่", 90}, {"Pro_Qty", "จำนวน", 90}, {"Price", "ราคา", 110}}) {
    vcl::TColumn& column = DBGrid4->AddColumn(field, title, width);
    if (Query1->FieldByName(field)->DataType() == data::ftFloat) column.SetAlignment(vcl::taRightJustify);
  }
  DBGrid4->SetDataSource(DataSource1);
  DBGrid4->OnCellClick = [this](vcl::TColumn& column) { DBGrid4CellClick(column); };
  Panel3 = Create<vcl::TPanel>(this, "Panel3");
  Panel3->SetBounds(4, 548, 892, 48);
  NewLabel(*this, Panel3, "Label13Caption", "จำนวน / หน่วย :", 8, 12, 100, 20);
  Label13 = NewLabel(*this, Panel3, "Label13", "0.00", 110, 12, 120, 20);
  NewLabel(*this, Panel3, "Label5Caption", "ภาษี :", 260, 12, 60, 20);
  Label5 = NewLabel(*this, Panel3, "Label5", "0.00", 320, 12, 120, 20);
  NewLabel(*this, Panel3, "Label15Caption", "รวมเงิน", 480, 12, 60, 20);
  Label15 = NewLabel(*this, Panel3, "Label15", "0.00", 540, 12, 140, 20);
  for (vcl::TLabel* total : {Label13, Label5, Label15}) total->SetAlignment(vcl::taRightJustify);

  // QrPro2 picks from this list by position: 0, 1, 4 and 5 are number, date, quantity and amount.
  // Code and name are left out there because the product group prints them. A column inserted here
  // shifts those positions.
  const std::vector<ReportColumn> lines = {{"เลขใบส่งของ", "inv_no", 90},
                                           {"ว.ด.ป.ส่งของ", "inv_Date", 80},
                                           {"รหัสสินค้า", "pro_no", 90},
                                           {"สินค้า", "Pro_Name", 200},
                                           {"จำนวน", "Pro_Qty", 70, kMoneyMask, vcl::taRightJustify},
                                           {"จำนวนเงิน", "Price", 90, kMoneyMask, vcl::taRightJustify}};
  QrPro1 = Create<TTradeReportLayout>("QrPro1");
  QrPro1->SetDataSet(Query1);
  QrPro1->Page().SetDuplex(true);
  QrPro1->AddColumns(lines);
  QrPro2 = Create<TTradeReportLayout>("QrPro2");
  QrPro2->SetDataSet(Query1);
  QrPro2->AddColumns({lines[0], lines[1], lines[4], lines[5]});
  // Both layouts get labels under the same names, so that SetSummaryTotals can fill either one
  // through Find. The summary figures take the left edge of the Price column, to stand under the
  // amounts.
  for (TTradeReportLayout* report : {QrPro1, QrPro2}) {
    report->AddText(report->PageHeader, "QRPeriod", "", 4, 26, 600);
    report->AddText(report->PageFooter, "QRStatus", "สถานะ  0:ยังไม่ดำเนินการ  1:รับเงินแล้ว  2:รอเรียกเก็บ", 4, 2,
                    400);
    const report::TQRDBText* amount = report->ColumnText("Price");
    report->AddSummaryLine("QRVat", "ภาษี", 0, amount->Left());
    report->AddSummaryLine("QRAmount", report == QrPro1 ? "รวมเงิน" : "รวมเป็นเงินทั้งสิ้น", 1, amount->Left());
  }
  // This band prints the product above its lines. PreviewReport2 sets its break field before a
  // preview, since that depends on the sort option.
  auto* productGroup = QrPro2->Create<report::TQRGroup>("ProductGroup");
  productGroup->SetHeight(26);
  report::PlaceIn(*productGroup, *QrPro2);
  QrPro2->AddText(productGroup, "QRNameCaption", "** ชื่อสินค้า", 4, 4, 80, vcl::taLeftJustify, true);
  auto* name = QrPro2->Create<report::TQRDBText>(productGroup, "QRGroupName");
  name->SetBounds(88, 4, 260, 20);
  name->SetDataSet(Query1);
  name->SetDataField("Pro_Name");
  name->SetFont(rental_reports::ReportDataFont());
  QrPro2->AddText(productGroup, "QRCodeCaption", "รหัสสินค้า", 360, 4, 70, vcl::taLeftJustify, true);
  auto* code = QrPro2->Create<report::TQRDBText>(productGroup, "QRGroupCode");
  code->SetBounds(434, 4, 120, 20);
  code->SetDataSet(Query1);
  code->SetDataField("pro_no");
  code->SetFont(rental_reports::ReportDataFont());

  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

std::string TrPro::ServerConnectionString() {
  int port = 0;
  try {
    // stoi throws for text that starts with no number and for a number beyond int; both end up as
    // the data layer's error, with the setting's text in it.
    port = std::stoi(ServerReportPort);
  } catch (const std::exception&) {
    throw data::EDatabaseError("'" + ServerReportPort + "' is not a valid integer value");
  }
  return "DRIVER={" + std::string(kServerDriver) + "};SERVER=" + Braced(ServerReportHost) +
         ";PORT=" + std::to_string(port) + ";DATABASE=" + Braced(ServerReportDatabaseName) +
         ";UID=" + Braced(ServerReportUserName) + ";PWD=" + Braced(ServerReportPassword) +
         ";CONN_TIMEOUT=30;COMPRESSED_PROTO=1;";
}

// Presets the current month as the period. The year stays in the Buddhist era on its way through:
// 15/03/2567 gives month 3 and year 2567, and the pickers get the first and last day of that
// month.
void TrPro::FormCreate() {
  processed_ = false;
  const std::string today = DateToThaiText(Today());
  const int month = std::stoi(today.substr(3, 2));
  const int year = std::stoi(today.substr(6, 4));
  Picker1->SetDate(ThaiTextToDate(FirstDayOfMonthText(month, year)));
  Picker2->SetDate(ThaiTextToDate(LastDayOfMonthText(month, year)));
  group1->SetItemIndex(0);
  SetCaption(std::string("รายงานขาย ") + "สินค้าที่ขายได้");
}

// The window reaches its server as soon as it is on the screen.
void TrPro::FormShow() { ConnectToServer(); }

void TrPro::ConnectToServer() {
  // Closing first lets a form that is shown again connect with the settings as they are then.
  if (Database1->Connected()) Database1->Close();
  Database1->SetConnectionString(ServerConnectionString());
  Database1->Open();
}

// An MDI child is activated whenever the user comes back to it. After the first run the options
// and buttons hold the user's state, so the defaults are set only before it.
void TrPro::FormActivate() {
  if (processed_) return;
  RadioGroup2->SetItemIndex(1);
  RadioGroup3->SetItemIndex(0);
  for (vcl::TButton* button : {SpeedButton3, SpeedButton4, SpeedButton5}) button->SetEnabled(false);
}

// The query is closed before the connection it reads from. caFree has the form destroyed, so
// pointers to it are not valid afterwards.
void TrPro::FormClose(vcl::TCloseAction& action) {
  Query1->Close();
  Database1->Close();
  action = vcl::caFree;
}

std::string TrPro::KindText() const {
  return Purchases() ? "สินค้าที่ ซื้อ ในช่วงเวลาที่กำหนด" : "สินค้าที่ ขาย ในช่วงเวลาที่กำหนด";
}

std::string TrPro::PeriodText() const {
  return KindText() + " ระหว่างวันที่ " + DateToThaiText(Picker1->Date()) + " ถึงวันที่ " +
         DateToThaiText(Picker2->Date());
}

// A new start date moves the end to the last day of the same month, over any end picked earlier:
// 10/04/2567 gives 30/04/2567. A longer period therefore needs its end picked after its start.
void TrPro::Picker1CloseUp() {
  const std::string start = DateToThaiText(Picker1->Date());
  Picker2->SetDate(ThaiTextToDate(LastDayOfMonthText(std::stoi(start.substr(3, 2)), std::stoi(start.substr(6, 4)))));
}

// processed_ is set first, because the option handlers return early while it is false. RunQuery
// must come before SumTotals, which reads the rows it opened. Of the report buttons only
// SpeedButton4 is enabled here; the grouped ones depend on EnableGroupedReports.
void TrPro::SpeedButton1Click() {
  processed_ = true;
  SetCaption("รายงาน  " + KindText() + "  " + kRunning);
  RadioGroup2->SetItemIndex(1);
  RunQuery();
  SumTotals();
  Edit1->SetText(Query1->IsEmpty() ? std::string() : Query1->FieldByName("pro_no")->AsString());
  SetCaption("รายงาน  " + KindText() + "  ");
  SpeedButton4->SetEnabled(true);
}

// Both series of the kind count, whatever the VAT registration. Table names
// are written in lower case: the server compares them as written.
void TrPro::RunQuery() {
  const std::string header = Purchases() ? "order0" : "invoice";
  const std::string lines = Purchases() ? "order1" : "invoice1";
  // Indexed by RadioGroup3, so the order must stay that of its entries: date, code, name. With
  // nothing selected the index is -1, which max turns into 0, the date.
  const char* const sorts[] = {" order by FInv_Date DESC ", " order by product.Pro_No DESC ",
                               " order by product.Pro_Name DESC "};
  vcl::Application->SetCursor(vcl::crHourGlass);
  SpeedButton1->SetVisible(false);
  // The destructor runs on a normal return and when the query throws, so the button and the cursor
  // come back either way.
  struct Restore {
    TrPro& form;
    ~Restore() {
      form.SpeedButton1->SetVisible(true);
      vcl::Application->SetCursor(vcl::crDefault);
    }
  } restore{*this};
  Query1->Close();
  Query1->SQL().Clear();
  Query1->SQL().Add("select product.pro_no,product.Pro_Name,product.Last_Buy,product.Last_Sale," + lines +
                    ".Pro_Qty, " + lines + ".Price, " + lines + ".inv_no," + header + ".inv_no, " + header +
                    ".inv_Date, " + KeyOf(header + ".Inv_date") + " as FInv_Date ");
  Query1->SQL().Add(" from product," + lines + "," + header + " where product.pro_no=" + lines + ".Pro_no ");
  Query1->SQL().Add(" and " + lines + ".Inv_no = " + header + ".Inv_no ");
  // The fifth character of a document number is its kind digit. The two tests share one pair of
  // parentheses because "and" binds tighter than "or"; without them the join and the period would
  // each restrict only one half.
  Query1->SQL().Add(" and (substring(" + header + ".Inv_no from 5 for 1) = :mType1 ");
  Query1->SQL().Add(" or substring(" + header + ".Inv_no from 5 for 1) = :mType2) ");
  Query1->SQL().Add(" and (" + KeyOf(header + ".Inv_date") + " between :mBegin and :mEnd) " +
                    sorts[std::max(RadioGroup3->ItemIndex(), 0)]);
  Query1->ParamByName("mType1").SetAsString(Purchases() ? "3" : "1");
  Query1->ParamByName("mType2").SetAsString(Purchases() ? "4" : "2");
  // Both ends belong to the period, as "between" includes them: March 2567 runs from 25670301 to
  // 25670331.
  Query1->ParamByName("mBegin").SetAsString(DateKeyOfPicker(*Picker1));
  Query1->ParamByName("mEnd").SetAsString(DateKeyOfPicker(*Picker2));
  Query1->Open();
  Query1->First();
}

// Lines of documents with VAT (kind digits 2 and 4) add the VAT of their
// amount, to the satang, to the amount and to the VAT; other digits add to
// neither.
void TrPro::SumTotals() {
  quantity_ = 0;
  amount_.Clear();
  vat_.Clear();
  if (Query1->Active()) {
    // Keeps the grid from following the cursor through the loop. The loop meets only rows that
    // pass the filter, so the totals are those of the rows shown.
    Query1->DisableControls();
    for (Query1->First(); !Query1->Eof(); Query1->Next()) {
      const data::TField* quantity = Query1->FieldByName("Pro_Qty");
      const data::TField* price = Query1->FieldByName("Price");
      const double amount = price->IsNull() ? 0.0 : price->AsFloat();
      // The quantity counts whatever the kind digit is. Adding whole numbers keeps binary rounding
      // errors from building up over many rows.
      if (!quantity->IsNull()) quantity_ += TenThousandths(quantity->AsFloat());
      const std::string number = Query1->FieldByName("inv_no")->AsString();
      // Index 4 is the fifth character, the one RunQuery tests in SQL. A shorter number gets a
      // blank and adds to neither money total.
      const char kind = number.size() >= 5 ? number[4] : ' ';
      if (kind == '1' || kind == '3') amount_.Add(amount);
      if (kind == '2' || kind == '4') {
        // VAT is rounded line by line, so the total is a sum of rounded values. With a kVatPercent
        // of 7, an amount of 150.00 gives 10.50: amount_ grows by 160.50 and vat_ by 10.50.
        const double vat = ToSatang(amount * kVatPercent / 100);
        amount_.Add(amount);
        amount_.Add(vat);
        vat_.Add(vat);
      }
    }
    Query1->First();
    Query1->EnableControls();
  }
  Label13->SetCaption(Shown(quantity_));
  Label5->SetCaption(text::FormatFloat(kPrintMask, vat_.Value()));
  Label15->SetCaption(text::FormatFloat(kPrintMask, amount_.Value()));
}

// After a run, another kind means other tables, so rows and totals are both fetched anew; before
// it only the caption changes.
void TrPro::group1Click() {
  const std::string kind = Purchases() ? "สินค้าที่ซื้อ" : "สินค้าที่ขาย";
  if (!processed_) {
    SetCaption("รายงานขาย  " + kind);
    return;
  }
  SetCaption("รายงานขาย  " + kind + kRunning);
  RunQuery();
  SumTotals();
  SetCaption("รายงานขาย  " + kind);
}

void TrPro::RadioGroup3Click() {
  SetCaption("รายงานขาย  ");
  if (!processed_) return;
  // The order is part of the SQL, so a new choice runs the query again. The grouped reports need a
  // product's rows side by side, which the orders by code and by name give and the order by date
  // does not.
  RunQuery();
  EnableGroupedReports(RadioGroup3->ItemIndex() != 0);
}

void TrPro::EnableGroupedReports(bool enabled) {
  SpeedButton3->SetEnabled(enabled);
  SpeedButton5->SetEnabled(enabled);
}

bool TrPro::RowPassesFilter() {
  if (filterField_.empty()) return true;
  for (const FilterColumn& column : kFilterColumns) {
    if (filterField_ != column.field) continue;
    const data::TField* field = Query1->FieldByName(column.field);
    if (!column.number) return field->AsString() == filterValue_;
    // A clicked 12.5 is kept by DBGrid4CellClick as the text 12.500000 and read back here as 12.5,
    // so both sides are compared as numbers.
    return !field->IsNull() && field->AsFloat() == std::stod(filterValue_);
  }
  return true;
}

// The filter follows the option; without a condition there is nothing to
// filter by, and the option goes back to "ไม่กรอง".
void TrPro::ApplyFilterChoice(bool leaving) {
  if (!processed_) return;
  if (Edit1->Text().empty() && RadioGroup2->ItemIndex() == 0) {
    RadioGroup2->SetItemIndex(1);
    return;
  }
  const bool filtered = RadioGroup2->ItemIndex() == 0;
  // Off and on again, so that a condition changed while the filter was already on is applied to
  // the rows anew.
  Query1->SetFiltered(false);
  if (filtered) Query1->SetFiltered(true);
  // Choosing "no filter" disables the grouped reports, but merely leaving the option with no
  // filter set keeps the buttons as they were.
  if (filtered || !leaving) EnableGroupedReports(filtered);
  SumTotals();
}

void TrPro::DBGrid4CellClick(const vcl::TColumn& column) {
  if (!Query1->Active() || Query1->IsEmpty()) return;
  for (const FilterColumn& filter : kFilterColumns) {
    if (column.FieldName() != filter.field) continue;
    const data::TField* field = Query1->FieldByName(filter.field);
    filterField_ = filter.field;
    filterValue_ = filter.number ? std::to_string(field->IsNull() ? 0.0 : field->AsFloat()) : field->AsString();
    Label11->SetCaption(filter.prompt);
    Edit1->SetText(field->AsString());
    // With the filter already on, the option does not change, so the filter is applied directly.
    // Otherwise the option is switched on and its handler, RadioGroup2Click, is left to apply it.
    if (RadioGroup2->ItemIndex() == 0) {
      ApplyFilterChoice(false);
    } else {
      RadioGroup2->SetItemIndex(0);
    }
    return;
  }
}

// The labels are found by the names given in the constructor. A total of zero prints as blank, as
// the VAT does for a period with documents of kind 1 or 3 only.
void TrPro::SetSummaryTotals(TTradeReportLayout& report) {
  report.Find<report::TQRLabel>("QRPeriod")->SetCaption(PeriodText());
  const auto shownWhenAny = [](const MoneyTotal& total) {
    return total.Value() > 0 ? text::FormatFloat(kPrintMask, total.Value()) : std::string();
  };
  report.Find<report::TQRLabel>("QRVat")->SetCaption(shownWhenAny(vat_));
  report.Find<report::TQRLabel>("QRAmount")->SetCaption(shownWhenAny(amount_));
}

void TrPro::SpeedButton4Click() {
  QrPro1->SetTitle("รายงาน ");
  SetSummaryTotals(*QrPro1);
  QrPro1->Preview();
}

// The product groups break on the name when the rows come by code, and on
// the code otherwise.
void TrPro::PreviewReport2(bool withLines) {
  QrPro2->SetTitle("รายงาน");
  SetSummaryTotals(*QrPro2);
  QrPro2->Find<report::TQRGroup>("ProductGroup")->SetBreakField(RadioGroup3->ItemIndex() == 1 ? "Pro_Name" : "pro_no");
  // Both buttons share this layout, so what one hides the other must show again: detail lines,
  // headings and status text are set on every call. Without lines, the product groups and the
  // totals remain.
  QrPro2->ShowDetailLines(withLines);
  for (const char* field : {"inv_no", "inv_Date", "Pro_Qty", "Price"}) QrPro2->Heading(field)->SetVisible(withLines);
  QrPro2->Find<report::TQRLabel>("QRStatus")->SetVisible(withLines);
  QrPro2->Preview();
}
