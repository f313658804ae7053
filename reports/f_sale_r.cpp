/*
 * Lists the invoices of a period with the commission each one earns, totals both amounts, and
 * prints or exports the list. LoadSalesPerformance starts the inherited run, for which this class
 * supplies the statement, the parameters and the totals. The commission is a calculated field of
 * each row, and the totals are kept as whole ten-thousandths. A run over all salespersons also
 * fills the name list through Query2, and one salesperson can be chosen only after a run that
 * found rows.
 */
#include "reports/f_sale_r.h"

#include <cmath>

#include "common/thai_date.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"

using namespace reports;

namespace {

// The outer join keeps invoices whose sale_no has no salesperson record; their rate is then null
// and their commission 0.
constexpr char kSelect[] = " select * from  invoice left outer join sale on invoice.sale_no = sale.sale_no ";

const std::vector<std::string_view> kInvoiceFields = {
    "INV_NO",   "OF_NO",    "RET_NO",   "REF_BILL", "P_BILL",   "INV_TYPE",  "INV_DATE",  "INV_TIME",
    "WARN_DATE", "RET_DATE", "CUST_NO", "CUST_NAME", "CUST_CARD", "CUST_BIRTH", "SALE_NO", "SALE_NAME",
    "REF_ORDER", "TAX_RATE", "TOTAL",   "DISCOUNT", "TAX",      "SUM_TOTAL", "DUE_DATE",  "GET_BILL",
    "FG_BILL",  "GET_MONEY", "FG_MONEY", "MONEY_OK", "FG_OK",   "CUST_CRE",  "CUST_DISC", "EARN",
    "FP",       "FG_END",   "FG_BYE"};
const std::vector<std::string_view> kSaleFields = {"SALE_COM",  "SALE_ADD1", "SALE_ADD2", "SALE_ADD3",
                                                   "SALE_ADD4", "SALE_ZIP",  "SALE_TEL",  "SALARY"};

// The commission of a document: its total, read in ten-thousandths, times the
// rate in percent, rounded to the nearest ten-thousandth.
std::int64_t CommissionOf(double total, double rate) {
  // A total of 1234.5678 at 2.5 percent is read as 12345678; times 2.5 / 100 that is 308641.95,
  // rounded to 308642, which stands for 30.8642.
  return std::llround(static_cast<double>(std::llround(total * 10000)) * rate / 100);
}

}  // namespace

TfSaleR::TfSaleR(vcl::TComponent* owner) : TradeReportForm(owner, " ผลงานพนักงานขาย", 940, 620) {
  AddPeriod("วันที่ส่งของตั้งแต่", "ถึงวันที่", 8, 8);
  Picker1->OnClick = [this] { Picker1MonthEnd(); };
  Picker1->OnCloseUp = [this] { Picker1MonthEnd(); };
  SetPeriodToCurrentMonth();
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", " แสดง ", {"0. ทั้งหมด", "1. เฉพาะราย"}, 236, 4, 120, 64, 0);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  NewLabel(*this, this, "LabelSalesperson", " ชื่อพนักงานต้องการให้แสดง ", 364, 4, 200, kReportLabelHeight);
  ComboBox1 = Create<vcl::TComboBox>(this, "ComboBox1");
  ComboBox1->SetBounds(364, 28, 200, 24);
  ComboBox1->SetStyle(vcl::csDropDownList);
  RadioGroup2 =
      NewRadioGroup(*this, this, "RadioGroup2", " เลือกตาม", {"ว.ด.ป.ที่ส่งของ", "ว.ด.ป.ที่ครบชำระ"}, 572, 4, 140, 64, 0);
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  ProcessButton = NewButton(*this, this, "SpeedButton3", "&ประมวลผล", 720, 4, 100, kReportButtonHeight);
  ProcessButton->OnClick = [this] { LoadSalesPerformance(); };
  SpeedButton2 = AddRowButton("SpeedButton2", "&รายงาน", 720, 36);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  ExportButton = AddRowButton("Button2", "Export CSV", 830, 4);
  ExportButton->OnClick = [this] { ExportButtonClick(); };
  CloseButton = NewButton(*this, this, "SpeedButton1", "เ&ลิก", 830, 36, 100, kReportButtonHeight);
  CloseButton->OnClick = [this] { CloseButtonClick(); };
  AddGrid(80, 440, {{"INV_NO", "เลขใบสำคัญ", 90},
                    {"INV_DATE", "วันที่ส่งของ", 80},
                    {"DUE_DATE", "วันครบชำระ", 80},
                    {"SALE_NAME", " ชื่อพนักงานขาย", 140},
                    {"TOTAL", "จำนวนเงิน", 90},
                    {"SALE_COM", "อัตราคอมฯ", 60},
                    {"Value_Com", "เงินค่าคอมฯ", 80},
                    {"CUST_NAME", "ชื่อลูกค้า", 160},
                    {"SALE_NO", "รหัสพนักงานขาย", 80}});
  DBGrid1->OnCellClick = [this](vcl::TColumn&) { DBGrid1CellClick(); };
  Label3 = AddTotal("Label3", "รวมเงินที่ขายสินค้า", 8, 8);
  Label4 = AddTotal("Label4", "รวมเงินค่าคอมมิสชั่น", 300, 8);

  Query2 = Own<ado::TADOQuery>();
  Query2->SetConnection(Database1);
  // Both queries run kSelect, so both need the same fields and the same calculation.
  for (ado::TADOQuery* query : {Query1, Query2}) {
    DeclareFields(*query, "invoice", kInvoiceFields);
    // The salesperson record's own number and name follow under numbered names.
    query->CreateField("SALE_NO_1", data::ftString, 10);
    query->CreateField("SALE_NAME_1", data::ftString, 80);
    DeclareFields(*query, "sale", kSaleFields);
    query->CreateField("Value_Com", data::ftFloat, 0, data::TFieldKind::fkCalculated);
    // The handler captures its own query's pointer by value, so each query calculates from its own
    // row. A null total or rate counts as 0.
    query->OnCalcFields = [query](data::TDataSet&) {
      const data::TField* total = query->FieldByName("TOTAL");
      const data::TField* rate = query->FieldByName("SALE_COM");
      const double commission =
          static_cast<double>(CommissionOf(total->IsNull() ? 0 : total->AsFloat(), rate->IsNull() ? 0 : rate->AsFloat())) /
          10000;
      // The division above has turned ten-thousandths back into currency units, so the field has
      // the same unit as TOTAL.
      query->FieldByName("Value_Com")->SetAsFloat(commission);
    };
  }
  Query1->FieldByName("TOTAL")->SetDisplayFormat(kPrintMask);

  qMak = Create<TTradeReportLayout>("qMak");
  qMak->SetDataSet(Query1);
  qMak->SetTitle("ผลงานพนักงานขาย");
  qMak->AddText(qMak->PageHeader, "QRPeriod", "", 4, 26, 500);
  qMak->AddColumns({{"เลขใบสำคัญ", "INV_NO", 84},
                    {"ชื่อพนักงานขาย", "SALE_NAME", 160},
                    {"จำนวนเงิน", "TOTAL", 90, kPrintMask, vcl::taRightJustify},
                    {"อัตราคอมฯ", "SALE_COM", 60, "", vcl::taRightJustify},
                    {"เงินค่าคอมฯ", "Value_Com", 80, kPrintMask, vcl::taRightJustify}});
  qMak->AddText(qMak->PageHeader, "QRNoteHeading", "หมายเหตุ", qMak->NextColumnLeft(), 48, 180, vcl::taLeftJustify, true);
  qMak->AddText(qMak->Detail, "QRNoteLine", "____________________________________", qMak->NextColumnLeft(), 2, 180);
  // The two total lines at 2 and 24 need the extra 48; the page caption and number move down to 50
  // to stay clear of them.
  qMak->PageFooter->SetHeight(qMak->PageFooter->Height() + 48);
  qMak->PageCaption->SetTop(50);
  qMak->PageNumber->SetTop(50);
  qMak->AddText(qMak->PageFooter, "QRSalesCaption", "รวมเงินที่ขายสินค้า", 200, 2, 140);
  qMak->AddText(qMak->PageFooter, "QRSales", "0.00", 344, 2, 100, vcl::taRightJustify);
  qMak->AddText(qMak->PageFooter, "QRCommissionCaption", "รวมเงินค่าคอมมิสชั่น", 200, 24, 140);
  qMak->AddText(qMak->PageFooter, "QRCommission", "0.00", 344, 24, 100, vcl::taRightJustify);
  // The period and the totals are known only after a run, so their labels are filled just before
  // printing.
  qMak->BeforePrint = [this](bool&) { BeforePrintCommission(); };

  // Until the first processing, every activation starts the choices afresh.
  OnActivate = [this] {
    // LoadSalesPerformance clears activationPending_; from then on, returning to the window keeps
    // the user's choices.
    if (activationPending_) FirstActivation();
  };
}

void TfSaleR::FirstActivation() {
  RadioGroup1->SetItemIndex(Everyone);
  RadioGroup2->SetItemIndex(DeliveryDate);
  // The names come from a finished run, so the list stays hidden until there is one.
  ComboBox1->SetVisible(false);
  LabelBegin->SetCaption("วันที่ส่งของตั้งแต่");
  SpeedButton2->SetEnabled(false);
  ExportButton->SetEnabled(false);
}

void TfSaleR::RadioGroup1Click() {
  if (RadioGroup1->ItemIndex() == OneSalesperson) {
    // Set by the last run. While it is false there are no names to offer, so the choice is put
    // back to all salespersons after the message.
    if (salesDataFound_) {
      ComboBox1->SetVisible(true);
      return;
    }
    ComboBox1->Items().Clear();
    ComboBox1->SetVisible(false);
    vcl::ShowMessage("ประมวลผลทั้งหมดก่อน หากพบข้อมูลจึงสามารถเลือกเฉพาะรายได้.");
    // If this assignment raises the click handler again, that pass takes the branch for all
    // salespersons and ends there.
    RadioGroup1->SetItemIndex(Everyone);
    return;
  }
  ComboBox1->Items().Clear();
  ComboBox1->SetVisible(false);
}

void TfSaleR::RadioGroup2Click() {
  // A change of the date column gives up the choice of one salesperson and renames the start date;
  // the list itself changes only with the next run.
  RadioGroup1->SetItemIndex(Everyone);
  ComboBox1->SetVisible(false);
  LabelBegin->SetCaption(RadioGroup2->ItemIndex() == DueDate ? "วันที่ครบชำระตั้งแต่" : "วันที่ส่งของตั้งแต่");
}

void TfSaleR::DBGrid1CellClick() {
  // Text reads the current row, so an open query with at least one row is checked first; the order
  // of the conditions matters.
  if (!Query1->Active() || Query1->IsEmpty() || Text("INV_NO").empty()) return;
  vcl::ShowMessage("หมายเลขใบส่งของ = " + Text("INV_NO"));
}

void TfSaleR::LoadSalesPerformance() {
  // Cleared before the run, so even a run that finds nothing ends the resetting of the choices on
  // activation.
  activationPending_ = false;
  RunQuery();
}

std::vector<std::string> TfSaleR::Statement() {
  std::vector<std::string> statement = {kSelect};
  if (RadioGroup1->ItemIndex() == OneSalesperson) {
    // Compares the name stored on the invoice, the same SALE_NAME that fills the list, and not the
    // one in the salesperson record.
    statement.emplace_back(" where invoice.sale_name = :mSale ");
    statement.push_back(PeriodCondition(" and ", DateColumnName()));
  } else {
    // The first argument joins the period to the statement: " where " here, as no condition
    // precedes it, and " and " after the name condition above.
    statement.push_back(PeriodCondition(" where ", DateColumnName()));
  }
  statement.emplace_back(" order by invoice.inv_No ");
  return statement;
}

void TfSaleR::BindParameters(ado::TADOQuery& query) {
  BindPeriod(query);
  // mSale is in the statement only for one salesperson, and only Query1 runs that statement; the
  // same test as in Statement keeps the two in step.
  if (&query == Query1 && RadioGroup1->ItemIndex() == OneSalesperson) {
    query.ParamByName("mSale").SetAsString(ComboBox1->Text());
  }
}

void TfSaleR::ClearTotals() {
  sales_ = 0;
  commission_ = 0;
}

void TfSaleR::AddRowToTotals() {
  // Whole numbers add up without binary rounding drift: 0.1 and 0.2 become 1000 and 2000, and
  // their sum 3000 is exactly 0.3.
  sales_ += std::llround(Number("TOTAL") * 10000);
  // Value_Com is already rounded to ten-thousandths, so the total equals the sum of the
  // commissions in the rows.
  commission_ += std::llround(Number("Value_Com") * 10000);
}

void TfSaleR::ShowTotals() {
  // RadioGroup1Click reads this to decide whether one salesperson may be chosen.
  salesDataFound_ = !Query1->IsEmpty();
  Label3->SetCaption(text::FormatFloat(kPrintMask, static_cast<double>(sales_) / 10000));
  Label4->SetCaption(text::FormatFloat(kPrintMask, static_cast<double>(commission_) / 10000));
}

void TfSaleR::AfterRun() {
  // A run for one salesperson leaves the list alone, so the chosen name and the other names stay
  // available.
  if (RadioGroup1->ItemIndex() == Everyone) FillSalespersonList();
}

// The distinct salesperson names of the period's deliveries, in name order.
void TfSaleR::FillSalespersonList() {
  ComboBox1->Items().Clear();
  Query2->Close();
  Query2->SQL().Clear();
  Query2->SQL().Add(kSelect);
  Query2->SQL().Add(PeriodCondition(" where ", "Inv_date"));
  // The order brings equal names together, which the comparison with the previous name below
  // depends on.
  Query2->SQL().Add(" order by invoice.sale_name ");
  BindPeriod(*Query2);
  Query2->Open();
  std::string previous;
  for (Query2->First(); !Query2->Eof(); Query2->Next()) {
    const std::string name = Query2->FieldByName("SALE_NAME")->AsString();
    // Rows named A, A, B, B add A and B once each; rows without a name add nothing.
    if (!name.empty() && name != previous) ComboBox1->Items().Add(name);
    previous = name;
  }
  Query2->Close();
  ComboBox1->SetItemIndex(0);
}

void TfSaleR::SpeedButton2Click() { qMak->Preview(); }

void TfSaleR::BeforePrintCommission() {
  const std::string from = RadioGroup2->ItemIndex() == DueDate ? "วันที่ครบชำระ ตั้งแต่วันที่ " : "วันที่ส่งของ ตั้งแต่วันที่ ";
  qMak->Find<report::TQRLabel>("QRPeriod")->SetCaption(from + DateToThaiText(Picker1->Date()) + " ถึงวันที่  " +
                                                       DateToThaiText(Picker2->Date()));
  // The totals are taken from the window's labels, so paper and screen show the same text.
  qMak->Find<report::TQRLabel>("QRSales")->SetCaption(Label3->Caption());
  qMak->Find<report::TQRLabel>("QRCommission")->SetCaption(Label4->Caption());
}
