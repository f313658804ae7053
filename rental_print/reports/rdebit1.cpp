/*
 * Lists the rental lines of a period with their VAT figures and shows five totals under the grid.
 * The dataset fills the calculated fields row by row through CalculateVatFields; AddRowToTotals
 * then reads the finished values into three accumulators, and ShowTotals derives the remaining two
 * figures from them. The printed list does not use these accumulators but has sum elements of its
 * own.
 */
#include "rental_print/reports/rdebit1.h"

#include "platform/text/format_mask.h"

using namespace rental_reports;

TRdebit1::TRdebit1(vcl::TComponent* owner) : RentalReportForm(owner, " รายงานแสดงรายรับ", 900, 600) {
  AddPeriod("ตั้งแต่วันที่", "ถึงวันที่", 8, 12);
  AddCommonButtons("&ประมวลผล", "&รายงาน", "เ&ลิก", 680, 4);
  AddGrid(108, 400, {{"V_BILL", "เลขใบเช่า", 90},
                     {"V_NAME", "ชื่อสินค้า", 150},
                     {"RENT_D", "จำนวนวัน", 60},
                     {"PRICE", "ค่าเช่า", 80},
                     {"FINE_BATH", "ค่าปรับ", 70},
                     {"Total_Price", "รวม", 80},
                     {"Total_Rate_Vat", "ภาษี", 70},
                     {"Total_Vat", "รวมเงิน", 80},
                     {"D_BORROW", "ว.ด.ป. เช่า", 76},
                     {"D_RETURN", "ว.ด.ป. คืน", 76},
                     {"R_BILL", "เลขใบคืน", 90}});
  RentTotal = AddTotalLine("RentTotal", "ค่าเช่า", "บาท", 8, 8);
  FineTotal = AddTotalLine("FineTotal", "ค่าปรับ", "บาท", 8, 32);
  SumTotal = AddTotalLine("SumTotal", "รวม", "บาท", 8, 56);
  VatTotal = AddTotalLine("VatTotal", "ภาษี", "บาท", 300, 8);
  GrandTotal = AddTotalLine("GrandTotal", "รวมเงิน", "บาท", 300, 32);

  // The view's own fields are declared along with the calculated ones, because a dataset given
  // declared fields creates no others when it opens.
  DeclareAllFields("v_rent", kVatFields);
  Query1->OnCalcFields = [this](data::TDataSet&) { CalculateVatFields(); };

  QuickRep1->SetTitle("รายงานแสดงรายรับ");
  QuickRep1->AddColumns({{"เลขใบสำคัญ", "V_BILL", 84},
                         {"ชื่อสินค้า", "V_NAME", 150},
                         {"วันที่เช่า", "D_BORROW", 64}});
  QuickRep1->AddText(QuickRep1->Summary, "QRSumCaption", "รวม", 4, 4, 60);
  // Read before the money columns are added, while it still marks where the first of them will
  // start. Each step of 80 is the column width of 76 plus a gap of 4, so a changed width below
  // must be changed here too.
  double left = QuickRep1->NextColumnLeft();
  for (const char* field : {"PRICE", "FINE_BATH", "Total_Price", "Total_Rate_Vat", "Total_Vat"}) {
    QuickRep1->AddSum(std::string("QRSum_") + field, field, left, 76, kMoneyMask);
    left += 80;
  }
  QuickRep1->AddColumns({{"ค่าเช่า", "PRICE", 76, kMoneyMask, vcl::taRightJustify},
                         {"ค่าปรับ", "FINE_BATH", 76, kMoneyMask, vcl::taRightJustify},
                         {"รวม", "Total_Price", 76, kMoneyMask, vcl::taRightJustify},
                         {"ภาษี", "Total_Rate_Vat", 76, kMoneyMask, vcl::taRightJustify},
                         {"รวมเงิน", "Total_Vat", 76, kMoneyMask, vcl::taRightJustify}});
}

std::vector<std::string> TRdebit1::Statement() {
  std::vector<std::string> statement{" select * from v_rent "};
  Append(statement, DateRange(" where ", "D_Borrow"));
  return statement;
}

void TRdebit1::FirstActivation() { ReadHaveVat(); }

// The accumulators live as long as the form; without this a second run would add its rows on top
// of the first.
void TRdebit1::ClearTotals() {
  rent_.Clear();
  fines_.Clear();
  vat_.Clear();
}

void TRdebit1::AddRowToTotals() {
  rent_.Add(Number("TOTAL"));
  fines_.Add(Number("FINE_BATH"));
  vat_.Add(Number("Total_Rate_Vat"));
}

void TRdebit1::ShowTotals() {
  // The sum and the grand total are derived here and not accumulated: rent 1000, fines 50 and VAT
  // 73.50 show 1050 as the sum and 1123.50 as the grand total.
  const double sum = rent_.Value() + fines_.Value();
  RentTotal->SetCaption(text::FormatFloat(kTotalMask, rent_.Value()));
  FineTotal->SetCaption(text::FormatFloat(kTotalMask, fines_.Value()));
  SumTotal->SetCaption(text::FormatFloat(kTotalMask, sum));
  VatTotal->SetCaption(text::FormatFloat(kTotalMask, vat_.Value()));
  GrandTotal->SetCaption(text::FormatFloat(kTotalMask, sum + vat_.Value()));
}
