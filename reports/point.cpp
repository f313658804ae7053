/*
 * Prints the products whose stock has fallen below their reorder point. The received and sold sums
 * are loaded into open1 and open2 when the form is created, and OnHand() combines them with the
 * product's own quantity for each row. The query returns the whole product table; the selection
 * happens during printing, where the detail band is suppressed for rows that are not below the
 * limit.
 */
#include "reports/point.h"

#include "platform/vcl/form_builder.h"

using namespace reports;

TPoint::TPoint(vcl::TComponent* owner) : TradeReportForm(owner, " รายงานสินค้าถึงจุดสั่งซื้อ", 360, 150) {
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", "  จัดเรียงลำดับโดย  ", {"รหัสสินค้า", "ชื่อสินค้า"}, 8, 8, 200, 80, 0);
  // One button under two names, so code working through ProcessButton reaches this one as well.
  SpeedButton1 = ProcessButton = NewButton(*this, this, "SpeedButton1", "&รายงาน", 220, 12, 100, kReportButtonHeight);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton2 = CloseButton = NewButton(*this, this, "SpeedButton2", "เ&ลิก", 220, 48, 100, kReportButtonHeight);
  SpeedButton2->OnClick = [this] { CloseButtonClick(); };

  DeclareFields(*Query1, "product", {"PRO_NO", "PRO_NAME", "PRO_TOTAL", "PRO_RORDER", "m_pro_total"},
                {{"m_pro_total"}});
  Query1->OnCalcFields = [this](data::TDataSet&) { SetCalculated("m_pro_total", OnHand()); };

  QPoint = Create<TTradeReportLayout>("QPoint");
  QPoint->SetDataSet(Query1);
  QPoint->SetTitle("รายงานสินค้าถึงจุดสั่งซื้อ");
  QPoint->AddColumns({{"รหัสสินค้า", "PRO_NO", 110},
                      {"ชื่อสินค้า", "PRO_NAME", 260},
                      {"จำนวนต่ำสุด", "PRO_RORDER", 100, kMoneyMask, vcl::taRightJustify},
                      {"จำนวนที่มี", "m_pro_total", 100, kMoneyMask, vcl::taRightJustify}});
  QPoint->BeforePrint = [this](bool&) { BeforePrintPoint(); };
  // Clearing printBand skips the line on paper only; the row stays in Query1.
  QPoint->Detail->BeforePrint = [this](bool& printBand) { printBand = BelowReorderPoint(); };

  // Runs after the controls exist, since it rewrites their captions.
  if (Language == "1") SetEnglishCaptions();
  // FormCreate() is called explicitly as part of this handler. The sums are read once here, so
  // stock movements entered while the form is open do not count until OpenStockSums() runs again.
  OnCreate = [this] {
    FormCreate();
    SetTop(5);
    SetLeft(5);
    OpenStockSums();
  };
}

void TPoint::SetEnglishCaptions() {
  SetCaption("Product lower limit");
  RadioGroup1->SetCaption(" Order By ");
  RadioGroup1->Items().Assign({"Product No.", "Product Name"});
  RadioGroup1->SetItemIndex(0);
  SpeedButton1->SetCaption("&Report");
  SpeedButton2->SetCaption("E&xit");
}

// Both sums are grouped by product, giving one figure per code: lines marked 2.00 in Order1 are
// goods in, those marked 1.00 in invoice1 are goods out.
void TPoint::OpenStockSums() {
  open1.Load(*Query_Temp, {" select Pro_No , sum(Pro_Qty) as s_qty from Order1 ", " where stk_post = 2.00 ",
                           " group by pro_no  "});
  open2.Load(*Query_Temp, {" select Pro_No , sum(Pro_Qty) as s_qty from invoice1 ", " where stk_post = 1.00 ",
                           " group by pro_no  "});
}

// An opening quantity of 10 with 5 received and 8 sold gives 7.
double TPoint::OnHand() const {
  const std::string code = Text("PRO_NO");
  return Number("PRO_TOTAL") + open1.Of(code) - open2.Of(code);
}

// The comparison is strict: with a reorder point of 7, a product with 7 on hand is left out and
// one with 6 is printed. It reads the calculated field, so OnCalcFields must have run for the row.
bool TPoint::BelowReorderPoint() const { return Number("m_pro_total") < Number("PRO_RORDER"); }

std::vector<std::string> TPoint::Statement() {
  return {" select * from Product ", RadioGroup1->ItemIndex() == 1 ? " order by pro_Name " : " order by pro_No "};
}

void TPoint::SpeedButton1Click() {
  RunQuery();
  QPoint->Preview();
}

// Applies the English wording as the printout starts; headings are found by field name, so these
// names must match those given to AddColumns().
void TPoint::BeforePrintPoint() {
  if (Language != "1") return;
  QPoint->SetTitle("Limit Number to buy");
  QPoint->Heading("PRO_NO")->SetCaption("Product No.");
  QPoint->Heading("PRO_NAME")->SetCaption("Product Name");
  QPoint->Heading("PRO_RORDER")->SetCaption("Limit Number");
  QPoint->Heading("m_pro_total")->SetCaption("Balance");
}
