/*
 * Ranks products by the quantity or amount traded in a period and offers the result as a grid, a
 * printed report and a CSV file. Statement builds the grouped query and BindParameters fills in
 * its values; both have to see the same mode and the same HaveVat. The rows add up to a period
 * total that ShowTotals writes into the report, while a second query works out all-time figures
 * for each row as calculated fields. The mode is fixed when the window is created and selects the
 * tables, captions and file name throughout.
 */
#include "reports/best_buy.h"

#include "platform/text/format_mask.h"
#include "platform/vcl/form_builder.h"
#include "reports/line_number_column.h"

using namespace reports;

TBest_Buy::TBest_Buy(vcl::TComponent* owner)
    : TradeReportForm(owner, " สินค้าที่ซื้อมาก", 760, 560), bestSelling_(BestSellerMode == BestSeller::BestSelling) {
  translates_ = true;
  AddPeriod("ตั้งแต่วันที่", "ถึงวันที่", 8, 8);
  Label1 = LabelBegin;
  Label2 = LabelEnd;
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", "  จัดเรียงลำดับโดย  ", {"จำนวน", "ราคา"}, 240, 4, 150, 60, 0);
  SpeedButton3 = ProcessButton = NewButton(*this, this, "SpeedButton3", "ประมวลผล", 410, 4, 100, kReportButtonHeight);
  SpeedButton3->OnClick = [this] { ProcessButtonClick(); };
  SpeedButton2 = AddRowButton("SpeedButton2", "รายงาน", 520, 4);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  Button_CSV = ExportButton = AddRowButton("Button_CSV", "Export CSV", 410, 36);
  Button_CSV->OnClick = [this] { ExportButtonClick(); };
  SpeedButton1 = CloseButton = NewButton(*this, this, "SpeedButton1", "เลิก", 630, 4, 100, kReportButtonHeight);
  SpeedButton1->OnClick = [this] { CloseButtonClick(); };
  AddGrid(72, 420, {{"pro_no", "รหัสสินค้า", 110}, {"pro_name", "ชื่อสินค้า", 260}, {"sqty", "จำนวน", 90},
                    {"st", "เป็นเงิน", 110}});
  DBGrid1->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = false});
  DBGrid1->Columns(2).SetAlignment(vcl::taRightJustify);
  DBGrid1->Columns(3).SetAlignment(vcl::taRightJustify);

  query_msum_pro_qty = Own<ado::TADOQuery>();
  query_msum_pro_qty->SetConnection(Database1);
  // The field names have to match the columns and aliases in Statement. The fields marked
  // fkCalculated are not selected there; AllTimeTotals supplies the all-time sums.
  DeclareFields(*Query1, "invoice1", {"pro_no", "pro_name"});
  Query1->CreateField("sqty", data::ftFloat);
  Query1->CreateField("st", data::ftFloat).SetDisplayFormat(kMoneyMask);
  Query1->CreateField("mcount_pro_no", data::ftFloat, 0, data::TFieldKind::fkCalculated);
  Query1->CreateField("msum_pro_qty", data::ftFloat, 0, data::TFieldKind::fkCalculated);
  Query1->CreateField("msum_total", data::ftFloat, 0, data::TFieldKind::fkCalculated);
  // Runs a query of its own whenever a row's calculated fields are worked out, so the cost grows
  // with the number of products listed.
  Query1->OnCalcFields = [this](data::TDataSet&) { AllTimeTotals(); };

  QuickRep1 = Create<TTradeReportLayout>("QuickRep1");
  QuickRep1->SetDataSet(Query1);
  QuickRep1->AddPrintDateTime();
  QuickRep1->PrintedAt->SetData(report::qrsDate);
  QuickRep1->AddColumns({{"รหัสสินค้า", "pro_no", 110},
                         {"ชื่อสินค้า", "pro_name", 250},
                         {"จำนวน", "sqty", 100, kMoneyMask, vcl::taRightJustify},
                         {"รวมเงิน", "st", 110, kMoneyMask, vcl::taRightJustify}});
  AddLineNumberColumn(*QuickRep1, QuickRep1->NextColumnLeft());
  QuickRep1->AddText(QuickRep1->Summary, "QRTotalCaption", "รวม", 300, 4, 80, vcl::taLeftJustify, true);
  // The total takes its position and width from the amount column, so the columns have to be added
  // first and the figure stays lined up when their widths change.
  const report::TQRDBText* amount = QuickRep1->ColumnText("st");
  // ShowTotals looks this label up by name and replaces the 0.00, so the two names have to stay
  // the same.
  QuickRep1->AddText(QuickRep1->Summary, "QRPeriodTotal", "0.00", amount->Left(), 4, amount->Width(),
                     vcl::taRightJustify)
      ->SetFont(rental_reports::ReportDataFont());
  QuickRep1->BeforePrint = [this](bool&) { BeforePrintRanking(); };

  // Replaces the caption given to the base class, which reads the same in both modes.
  SetCaption(BestSelling() ? " สินค้าที่ขายดี" : " สินค้าที่ซื้อมาก");
  if (Language == "1") SetEnglishCaptions();
}

void TBest_Buy::SetEnglishCaptions() {
  SetCaption(BestSelling() ? " Best Sale" : " Best buy");
  Label1->SetCaption("Begin Date...");
  Label2->SetCaption("End Date...");
  RadioGroup1->SetCaption(" Order By ");
  RadioGroup1->Items().Assign({"Quantity", "Price"});
  // Index 0 is quantity. The English items keep the Thai order because Statement goes by the index
  // and not by the text.
  RadioGroup1->SetItemIndex(0);
  SpeedButton3->SetCaption("&Process");
  SpeedButton2->SetCaption("&Report");
  Button_CSV->SetCaption("&Export to CSV");
  SpeedButton1->SetCaption("&Exit");
  const char* titles[] = {"Product No", "Product Name", "QTY", "Amount"};
  for (int i = 0; i < 4; ++i) DBGrid1->Columns(i).SetTitleCaption(titles[i]);
}

// Lines of every office; the document kind follows the VAT registration.
std::vector<std::string> TBest_Buy::Statement() {
  const TradeSide& side = BestSelling() ? kSales : kPurchases;
  std::vector<std::string> statement = {
      " select   pro_no, pro_name, sum(pro_qty) as sqty, sum(total) as st from " + std::string(side.lines) + " ",
      PeriodCondition(" where ", "Inv_date")};
  // The condition uses HaveVat, and BindParameters binds mKind by the same value, so a change to
  // one has to be matched in the other.
  AddKindCondition(statement, "Inv_No", HaveVat);
  // Only index 1 ranks by amount; any other index, including no selection, ranks by quantity. Both
  // put the largest first.
  Append(statement, {" group by pro_no, pro_name ", RadioGroup1->ItemIndex() == 1 ? " order by st desc "
                                                                                   : " order by sqty desc "});
  return statement;
}

void TBest_Buy::BindParameters(ado::TADOQuery& query) {
  BindPeriod(query);
  const TradeSide& side = BestSelling() ? kSales : kPurchases;
  // With HaveVat neither "0" nor "1", mKind is not bound at all.
  if (HaveVat == "0") query.ParamByName("mKind").SetAsString(side.kindWithoutVat);
  if (HaveVat == "1") query.ParamByName("mKind").SetAsString(side.kindWithVat);
}

void TBest_Buy::ShowTotals() {
  // The figure is the sum of st over the rows, not an all-time amount, and it goes straight into
  // the report label.
  QuickRep1->Find<report::TQRLabel>("QRPeriodTotal")->SetCaption(text::FormatFloat(kMoneyMask, periodTotal_));
}

// The product's lines of every date, kind and office.
void TBest_Buy::AllTimeTotals() {
  query_msum_pro_qty->Close();
  query_msum_pro_qty->SQL().Clear();
  query_msum_pro_qty->SQL().Add(" select pro_qty, total ");
  query_msum_pro_qty->SQL().Add(BestSelling() ? " from invoice1 " : " from order1 ");
  query_msum_pro_qty->SQL().Add(" where pro_no = :mPro_No ");
  query_msum_pro_qty->ParamByName("mPro_No").SetAsString(Text("pro_no"));
  query_msum_pro_qty->Open();
  // Without lines the calculated fields are left unset instead of being given zero.
  if (query_msum_pro_qty->IsEmpty()) {
    query_msum_pro_qty->Close();
    return;
  }
  double quantity = 0;
  double total = 0;
  for (query_msum_pro_qty->First(); !query_msum_pro_qty->Eof(); query_msum_pro_qty->Next()) {
    const data::TField* lineQuantity = query_msum_pro_qty->Fields()[0];
    const data::TField* lineTotal = query_msum_pro_qty->Fields()[1];
    // A null counts as nothing, and each column is tested by itself: quantities 2, null and 3 give
    // 5, and the line with the null quantity still adds its amount.
    if (!lineQuantity->IsNull()) quantity += lineQuantity->AsFloat();
    if (!lineTotal->IsNull()) total += lineTotal->AsFloat();
  }
  query_msum_pro_qty->Close();
  SetCalculated("msum_pro_qty", quantity);
  SetCalculated("msum_total", total);
}

// The name depends on the mode alone and stays Thai when the language is English.
std::string TBest_Buy::ExportFileName() const {
  return BestSelling() ? "รายงานสินค้าที่ขายดี.csv" : "รายงานสินค้าที่ซื้อมาก.csv";
}

void TBest_Buy::SpeedButton2Click() {
  // Set on each click, before Preview. In English, BeforePrintRanking then overwrites the title
  // and the quantity heading, so a change of wording has to be made in both places.
  QuickRep1->SetTitle(BestSelling() ? "รายงานสินค้าที่ขายมาก" : "รายงานสินค้าที่ซื้อมาก");
  QuickRep1->Heading("sqty")->SetCaption(BestSelling() ? "จำนวนขาย" : "จำนวนซื้อ");
  QuickRep1->Preview();
}

// Called through the layout's BeforePrint, so it also covers the captions SpeedButton2Click has
// just set. It returns early for other languages and leaves the Thai texts standing.
void TBest_Buy::BeforePrintRanking() {
  if (Language != "1") return;
  QuickRep1->SetTitle(BestSelling() ? "Report Best Sale" : "Report Best buy");
  // The line number heading is looked up by name because AddLineNumberColumn creates it; the other
  // headings are reached through their field names.
  QuickRep1->Find<report::TQRLabel>("QRNumberHeading")->SetCaption("Item");
  QuickRep1->Heading("pro_no")->SetCaption("Product No.");
  QuickRep1->Heading("pro_name")->SetCaption("Product Name");
  QuickRep1->Heading("sqty")->SetCaption("QTY");
  QuickRep1->Heading("st")->SetCaption("Amount");
  QuickRep1->Find<report::TQRLabel>("QRTotalCaption")->SetCaption("Total");
}
