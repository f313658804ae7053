/*
 * Builds the list of rented lines from v_rent for a period, narrowed on request by product name,
 * customer name and status. The radio groups drive everything: ProductFilter and CustomerFilter
 * read them each time, and Statement, BindParameters, the entry fields and the cell click all
 * follow these two answers. Statement and BindParameters must therefore agree, since a parameter
 * exists only when its condition was written. The totals run through ClearTotals, AddRowToTotals
 * and ShowTotals, and BeforeReport carries the finished captions over to the printed summary.
 */
#include "rental_print/reports/rflag0.h"

#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "platform/vcl/form_builder.h"

using namespace rental_reports;

namespace {

// Index of the second item in both name groups; index 0 is the one that turns a name filter on.
constexpr int kAllNames = 1;

// The text is cleared in both cases, so a hidden entry keeps no old name. Focus comes last and
// only when shown, because a hidden control cannot take it.
void ShowEntry(vcl::TEdit& entry, bool shown) {
  entry.Clear();
  entry.SetVisible(shown);
  if (shown) entry.SetFocus();
}

}  // namespace

TRflag0::TRflag0(vcl::TComponent* owner) : RentalReportForm(owner, "รายการสินค้าที่ เช่า / ยืม / คืน", 900, 600) {
  AddPeriod("ตั้งแต่วันที่", "ถึงวันที่", 8, 12);
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", "  ชื่อสินค้า  ", {"เฉพาะรายชื่อ", "ทั้งหมด"}, 236, 4, 200, 44);
  RadioGroup1->SetColumns(2);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Edit1 = Place<vcl::TEdit>(*this, this, "Edit1", 236, 52, 200, kReportEntryHeight);
  RadioGroup2 = NewRadioGroup(*this, this, "RadioGroup2", "  ชื่อลูกค้า    ", {"เฉพาะรายชื่อ", "ทั้งหมด"}, 444, 4, 200, 44);
  RadioGroup2->SetColumns(2);
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  Edit2 = Place<vcl::TEdit>(*this, this, "Edit2", 444, 52, 200, kReportEntryHeight);
  RadioGroup3 = NewRadioGroup(*this, this, "RadioGroup3", "  สถานะ      ",
                              {"ระหว่างยืม", "2 คืนแล้ว", "3 คืนเกินกำหนด", "ทั้งหมด"}, 652, 4, 130, 96);
  RadioGroup3->OnClick = [this] { RadioGroup3Click(); };
  AddCommonButtons("&ประมวลผล", "&รายงาน", "เ&ลิก", 792, 4);
  AddGrid(108, 400, {{"V_BILL", "เลขใบสำคัญ", 90},
                     {"V_NAME", "ชื่อสินค้า", 180},
                     {"ATTRIB", "S/N", 80},
                     {"M_NAME", "ชื่อลูกค้า", 160},
                     {"D_BORROW", "วันที่เช่า/ยืม", 90},
                     {"D_LIMIT", "วันครบกำหนด", 90},
                     {"QTY", "จำนวนเช่า/ยืม", 90},
                     {"F_END", "สถานะ", 50}});
  QuantityTotalLabel = AddTotalLine("QuantityTotal", "รวม", "รายการ", 8, 8);
  AmountTotalLabel = AddTotalLine("AmountTotal", "รวมเงิน", "บาท", 300, 8);
  DeclareAllFields("v_rent");

  QuickRep1->SetTitle("รายการระหว่างเช่า / ยืม / คืน");
  QuickRep1->AddColumns({{"เลขใบสำคัญ", "V_BILL", 84},
                         {"ชื่อสินค้า", "V_NAME", 150},
                         {"S/N", "ATTRIB", 60},
                         {"ชื่อลูกค้า", "M_NAME", 130},
                         {"ว.ด.ป.ยืม", "D_BORROW", 64},
                         {"กำหนดส่งคืน", "D_LIMIT", 64},
                         {"จำนวนเช่า", "QTY", 50, "", vcl::taRightJustify},
                         {"สถานะ", "F_END", 36, "", vcl::taCenter}});
  report::TQRBand* summary = QuickRep1->Summary;
  QuickRep1->AddText(summary, "QRQuantityCaption", "รวม", 4, 4, 40);
  QRQuantityTotal = QuickRep1->AddText(summary, "QRQuantityTotal", "", 48, 4, 80, vcl::taRightJustify);
  QuickRep1->AddText(summary, "QRAmountCaption", "รวมเงิน", 200, 4, 50);
  QRAmountTotal = QuickRep1->AddText(summary, "QRAmountTotal", "", 252, 4, 100, vcl::taRightJustify);
  QuickRep1->AddText(summary, "QRAmountUnit", "บาท", 356, 4, 30);
  // The status column prints the bare F_END code, so this note gives the reader its meanings.
  QuickRep1->AddText(summary, "QRNote", "หมายเหตุ   สถานะ  1 = เช่า    2 = คืน  3 = คืนเกินกำหนด", 4, 30, 500);

  // The groups are preset only after both entries exist. Index 3 of RadioGroup3 is the choice for
  // which Statement adds no status condition.
  RadioGroup1->SetItemIndex(kAllNames);
  RadioGroup2->SetItemIndex(kAllNames);
  RadioGroup3->SetItemIndex(3);
}

// DateRange brings the "where", so each later condition can start with "and". Status items 0 to 2
// map to F_END '1' to '3': the second item, index 1, gives F_END = '2'. Index 3 or no selection
// leaves the status open.
std::vector<std::string> TRflag0::Statement() {
  std::vector<std::string> statement{" select * from v_rent "};
  Append(statement, DateRange(" where ", "D_Borrow"));
  if (ProductFilter()) statement.emplace_back(" and V_name like :mProduct ");
  if (CustomerFilter()) statement.emplace_back(" and M_name like :mCustomer ");
  const int status = RadioGroup3->ItemIndex();
  if (status >= 0 && status <= 2) statement.push_back(" and F_END = '" + std::to_string(status + 1) + "'");
  statement.emplace_back(CustomerFilter() ? " order by v_name " : " order by v_bill ");
  return statement;
}

// The name parameters are bound under the same tests that put them in the statement. Spaces around
// the text are dropped and the wildcards added, so " abc " becomes "%abc%" and matches anywhere in
// the name.
void TRflag0::BindParameters() {
  RentalReportForm::BindParameters();
  if (ProductFilter()) Query1->ParamByName("mProduct").SetAsString("%" + text::Trim(Edit1->Text()) + "%");
  if (CustomerFilter()) Query1->ParamByName("mCustomer").SetAsString("%" + text::Trim(Edit2->Text()) + "%");
}

// The click handlers are called directly so that both entries are cleared and hidden to suit the
// preset choice.
void TRflag0::FirstActivation() {
  RadioGroup1->SetItemIndex(kAllNames);
  RadioGroup2->SetItemIndex(kAllNames);
  RadioGroup1Click();
  RadioGroup2Click();
}

void TRflag0::RadioGroup1Click() { ShowEntry(*Edit1, ProductFilter()); }

void TRflag0::RadioGroup2Click() { ShowEntry(*Edit2, CustomerFilter()); }

void TRflag0::RadioGroup3Click() { RadioGroup2Click(); }

// Copies the names of the current row into the entries whose filter is on, ready for the next run;
// it does not run the query itself. An empty result has no row to read, hence the early return.
void TRflag0::DBGrid1CellClick() {
  if (Query1->IsEmpty()) return;
  if (ProductFilter()) Edit1->SetText(Text("V_NAME"));
  if (CustomerFilter()) Edit2->SetText(Text("M_NAME"));
}

void TRflag0::ClearTotals() {
  quantity_.Clear();
  amount_.Clear();
}

void TRflag0::AddRowToTotals() {
  quantity_.Add(Number("QTY"));
  amount_.Add(Number("PRICE"));
}

void TRflag0::ShowTotals() {
  QuantityTotalLabel->SetCaption(text::FormatFloat(kTotalMask, static_cast<double>(quantity_.Value())));
  AmountTotalLabel->SetCaption(text::FormatFloat(kTotalMask, amount_.Value()));
}

// Takes the text already shown on the form, so paper and screen agree; ShowTotals must have run
// before.
void TRflag0::BeforeReport() {
  QRQuantityTotal->SetCaption(QuantityTotalLabel->Caption());
  QRAmountTotal->SetCaption(AmountTotalLabel->Caption());
}
