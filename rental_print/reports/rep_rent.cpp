/*
 * Lists the v_rent rows borrowed in a chosen period, sorted as the user picks, with rent, fine and
 * VAT for each. The constructor builds the window and the printed list and hooks the VAT
 * calculation to the query. Statement turns the period and the sort choice into SQL. The total
 * hooks keep three running sums, and ShowTotals derives the grand total from them. The report and
 * export buttons follow whether the last run found rows.
 */
#include "rental_print/reports/rep_rent.h"

#include "platform/text/format_mask.h"
#include "platform/vcl/form_builder.h"

using namespace rental_reports;

namespace {

// The grid, the printed columns and the totals name their fields from this list, so an entry that
// is renamed or dropped here has to be changed there as well.
const std::vector<std::string_view> kRentLineFields = {
    "AUTO",        "V_BILL",      "V_MEDIA",     "R_BILL",      "F_BILL",      "S_BILL",
    "REF_ORDER",   "V_CODE",      "V_NAME",      "V_TYPE",      "M_CODE",      "M_NAME",
    "ATTRIB",      "ATTRIB2",     "M_DRIVER",    "RENT_D",      "QTY",         "RATE",
    "P_PER_U",     "PRICE",       "M_DISPER",    "M_DISBATH",   "M_F_VAT",     "FINE_C",
    "FINE_R",      "FINE_BATH",   "EARN",        "CUT_STOCK",   "STK_POST",    "STK_RET",
    "F_END",       "F_OK",        "TAX_RATE",    "TOTAL",       "TAX",         "GRAND_TOTAL",
    "PAY_TYPE",    "CREDIT_CARD", "NATIONAL",    "PASSPORT",    "LIC_NO",      "COUNTRY",
    "M_HOTEL",     "M_ROOM_NO",   "M_ADD1",      "M_ADD2",      "M_ADD4",      "M_ZIP",
    "M_TEL",       "M_FAX",       "M_MOBILE",    "AGENT",       "MAGAZINE",    "PREV_CUST",
    "MILE_BEGIN",  "MILE_RETURN", "FUEL_BEGIN",  "FUEL_RETURN", "RENT_MEMO",   "Total_Price",
    "Total_Rate_Vat", "Total_Vat", "D_BORROW",   "D_LIMIT",     "D_RETURN",    "sum_total",
    "V_DATE"};

// The order pieces of the sort choices, in the group's order.
const std::vector<std::string> kOrders = {" order by V_bill ", " order by m_name ", " order by v_name ",
                                          " order by v_code ", " order by d_borrow ", " order by attrib "};

}  // namespace

Trep_rent::Trep_rent(vcl::TComponent* owner) : RentalReportForm(owner, " รายงานการเช่า / ยืม - คืน", 900, 600) {
  AddPeriod("ตั้งแต่วันที่", "ถึงวันที่", 8, 12);
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", "  จัดเรียงโดย  ",
                              {"เลขใบสำคัญ", "ชื่อลูกค้า", "ชื่อสินค้า", "รหัสสินค้า", "วันที่เช่า", "S/N"}, 240, 4, 420, 76);
  // Six choices in three columns make two rows, which fit the group's height of 76.
  RadioGroup1->SetColumns(3);
  AddCommonButtons("&ประมวลผล", "&รายงาน", "เ&ลิก", 680, 4);
  AddExportButton("รายการเช่า-ยืม.csv", 784, 4);
  AddGrid(108, 400, {{"V_BILL", "เลขใบสำคัญเช่า", 90},
                     {"M_NAME", "ชื่อลูกค้า", 140},
                     {"V_CODE", "รหัสสินค้า", 80},
                     {"V_NAME", "ชื่อสินค้า", 140},
                     {"ATTRIB", "Serial NO.", 80},
                     {"D_BORROW", "วันที่เช่า", 76},
                     {"D_LIMIT", "วันครบกำหนด", 76},
                     {"D_RETURN", "วันคืน", 76},
                     {"RENT_D", "จำนวนวันเช่า", 60},
                     {"PRICE", "ค่าเช่า", 80},
                     {"FINE_BATH", "ค่าปรับ", 70},
                     {"Total_Rate_Vat", "ภาษี", 70},
                     {"Total_Vat", "รวมเงิน", 80},
                     {"R_BILL", "เลขใบสำคัญคืน", 90}});
  RentTotal = AddTotalLine("RentTotal", "ค่าเช่า", "บาท", 8, 8);
  FineTotal = AddTotalLine("FineTotal", "ค่าปรับ", "บาท", 8, 32);
  VatTotal = AddTotalLine("VatTotal", "ภาษี", "บาท", 300, 8);
  GrandTotal = AddTotalLine("GrandTotal", "รวมเงิน", "บาท", 300, 32);

  DeclareFields("v_rent", kRentLineFields, kVatFields);
  // The VAT fields are worked out record by record through this event, so they hold values for the
  // grid, the printed list and AddRowToTotals alike.
  Query1->OnCalcFields = [this](data::TDataSet&) { CalculateVatFields(); };

  QuickRep1->SetTitle(" รายงานการเช่า / ยืม - คืน");
  QuickRep1->AddColumns({{"เลขใบสำคัญ", "V_BILL", 84},
                         {"ชื่อสินค้า", "V_NAME", 150},
                         {"S / N", "ATTRIB", 70},
                         {"วันที่เช่า", "D_BORROW", 64},
                         {"เช่า/วัน", "RENT_D", 36, "", vcl::taRightJustify},
                         {"วันที่คืน", "D_RETURN", 64},
                         {"ค่าเช่า/ค่าปรับ", "Total_Price", 70, kMoneyMask, vcl::taRightJustify},
                         {"ภาษี", "Total_Rate_Vat", 56, kMoneyMask, vcl::taRightJustify},
                         {"รวมเงิน", "Total_Vat", 70, kMoneyMask, vcl::taRightJustify}});
  // The summary is one line of four groups, each a caption, an amount and a unit, running from 4
  // to 738 across. The positions are fixed, so widening one group means moving the groups to its
  // right. The amounts stay blank until ShowTotals fills them.
  report::TQRBand* summary = QuickRep1->Summary;
  QuickRep1->AddText(summary, "QRRentCaption", "ค่าเช่า", 4, 4, 50);
  QRRentTotal = QuickRep1->AddText(summary, "QRRentTotal", "", 56, 4, 90, vcl::taRightJustify);
  QuickRep1->AddText(summary, "QRRentUnit", "บาท", 150, 4, 30);
  QuickRep1->AddText(summary, "QRFineCaption", "ค่าปรับ", 190, 4, 50);
  QRFineTotal = QuickRep1->AddText(summary, "QRFineTotal", "", 242, 4, 90, vcl::taRightJustify);
  QuickRep1->AddText(summary, "QRFineUnit", "บาท", 336, 4, 30);
  QuickRep1->AddText(summary, "QRVatCaption", "ภาษี", 376, 4, 40);
  QRVatTotal = QuickRep1->AddText(summary, "QRVatTotal", "", 418, 4, 90, vcl::taRightJustify);
  QuickRep1->AddText(summary, "QRVatUnit", "บาท", 512, 4, 30);
  QuickRep1->AddText(summary, "QRGrandCaption", "รวมเงิน", 552, 4, 50);
  QRGrandTotal = QuickRep1->AddText(summary, "QRGrandTotal", "", 604, 4, 100, vcl::taRightJustify);
  QuickRep1->AddText(summary, "QRGrandUnit", "บาท", 708, 4, 30);
}

std::vector<std::string> Trep_rent::Statement() {
  std::vector<std::string> statement{" select * from v_rent "};
  // The period is the only condition here, so it brings its own where; the order by has to come
  // after it.
  Append(statement, DateRange(" where ", "D_Borrow"));
  const int sort = RadioGroup1->ItemIndex();
  // The index picks the order piece by position, so kOrders and the captions of RadioGroup1 must
  // keep the same sequence: the fifth choice, the rental date, has index 4 and gives order by
  // d_borrow. With no choice the index is -1, the check fails and the rows come unsorted.
  if (sort >= 0 && sort < static_cast<int>(kOrders.size())) statement.push_back(kOrders[sort]);
  return statement;
}

void Trep_rent::FirstActivation() {
  ReadHaveVat();
  // Nothing has been listed yet, so both outputs stay off until AfterProcess finds rows.
  ReportButton->SetEnabled(false);
  ExportButton->SetEnabled(false);
}

void Trep_rent::AfterProcess() {
  // Tested after each run, so a run that finds nothing switches the buttons off again after an
  // earlier one had switched them on.
  const bool rows = !Query1->IsEmpty();
  ReportButton->SetEnabled(rows);
  ExportButton->SetEnabled(rows);
}

// Without this a second run would add its rows on top of the sums of the first.
void Trep_rent::ClearTotals() {
  rent_.Clear();
  fines_.Clear();
  vat_.Clear();
}

void Trep_rent::AddRowToTotals() {
  // Works on the query's current row. The three amounts are kept apart because each is shown by
  // itself as well as in the grand total.
  rent_.Add(Number("TOTAL"));
  fines_.Add(Number("FINE_BATH"));
  vat_.Add(Number("Total_Rate_Vat"));
}

void Trep_rent::ShowTotals() {
  struct Shown {
    double value;
    vcl::TLabel* onScreen;
    report::TQRLabel* printed;
  };
  // The grand total has no running sum of its own, so it agrees with the three parts: rent 1000,
  // fines 200 and VAT 84 give 1284.
  const double grand = rent_.Value() + fines_.Value() + vat_.Value();
  // Each entry ties a value to its label in the window and its label in the summary band. A
  // further total needs an entry here and both labels created in the constructor.
  for (const Shown& total : {Shown{rent_.Value(), RentTotal, QRRentTotal}, Shown{fines_.Value(), FineTotal, QRFineTotal},
                             Shown{vat_.Value(), VatTotal, QRVatTotal}, Shown{grand, GrandTotal, QRGrandTotal}}) {
    const std::string text = text::FormatFloat(kGrandTotalMask, total.value);
    total.onScreen->SetCaption(text);
    total.printed->SetCaption(text);
  }
}
