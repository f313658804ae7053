/*
 * Adds up purchases, rentals and sales over the chosen period and shows the three sums with their
 * difference. RunQuery() builds one statement per kind and passes each to AddUp(), which runs them
 * one after another through the shared Query1 and gathers the rows into a separate MoneyTotal. No
 * rows remain open afterwards; the captions are the whole result.
 */
#include "reports/profit.h"

#include "platform/text/format_mask.h"
#include "platform/vcl/form_builder.h"

using namespace reports;

Tprofit::Tprofit(vcl::TComponent* owner) : TradeReportForm(owner, "มูลค่าซื้อ/นำเข้า - มูลค่าขาย/จำหน่าย", 460, 300) {
  AddPeriod("ตั้งแต่วันที่", "ถึงวันที่", 8, 8);
  Picker1->OnClick = [this] { Picker1Click(); };
  // Every run covers all offices: the office filter is there but out of reach.
  AddOfficeCombo("สนง / สาขา", 8, 64);
  Label31->SetVisible(false);
  ComboBox2->SetVisible(false);
  ComboBox2->SetEnabled(false);
  ProcessButton = NewButton(*this, this, "ProcessButton", "&ประมวลผล", 330, 8, 100, kReportButtonHeight);
  ProcessButton->OnClick = [this] { ProcessButtonClick(); };
  CloseButton = NewButton(*this, this, "CloseButton", "เ&ลิก", 330, 40, 100, kReportButtonHeight);
  CloseButton->OnClick = [this] { CloseButtonClick(); };
  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(8, 100, 444, 190);
  Label7 = AddTotal("Label7", "รายการซื้อสินค้า", 8, 8);
  Label12 = AddTotal("Label12", "รายการเช่าสินค้า", 8, 40);
  Label6 = AddTotal("Label6", "รายการขายสินค้า", 8, 72);
  Label8 = AddTotal("Label8", "ส่วนต่าง", 8, 104);
}

void Tprofit::FirstActivation() {
  VatType = FirstRowText(" select type_vat from keldasys", "type_vat");
  FillOfficeCombo("invoice");
}

void Tprofit::RunQuery() {
  // Nothing is calculated while the first activation is still pending.
  if (activationPending_) return;
  MoneyTotal purchases;
  MoneyTotal rentals;
  MoneyTotal sales;
  // A rental brings in two columns: a charge of 300 with a late fine of 20 adds 320. The statement
  // has no office condition, hence the false.
  AddUp({" select v_bill, d_borrow, total, fine_bath ", " from v_rent ", PeriodCondition(" where ", "d_borrow")},
        {"total", "fine_bath"}, rentals, false);
  std::vector<std::string> salesStatement = {" select inv_no, inv_date, sum_total ", " from invoice ",
                                             PeriodCondition(" where ", "Inv_date")};
  AddOfficeCondition(salesStatement, "of_no");
  AddUp(salesStatement, {"sum_total"}, sales, true);
  std::vector<std::string> purchaseStatement = {" select inv_no, inv_date, sum_total ", " from order0 ",
                                                PeriodCondition(" where ", "Inv_date")};
  AddOfficeCondition(purchaseStatement, "of_no");
  AddUp(purchaseStatement, {"sum_total"}, purchases, true);
  // Sales of 500 and rentals of 120 against purchases of 400 give 220; the figure is negative when
  // purchases exceed the other two.
  const double difference = sales.Value() + rentals.Value() - purchases.Value();
  Label7->SetCaption(text::FormatFloat(kMoneyMask, purchases.Value()));
  Label12->SetCaption(text::FormatFloat(kMoneyMask, rentals.Value()));
  Label6->SetCaption(text::FormatFloat(kMoneyMask, sales.Value()));
  Label8->SetCaption(text::FormatFloat(kMoneyMask, difference));
}

// Adds to the total without clearing it, so the caller supplies a fresh one. A statement that
// finds no rows leaves it unchanged.
void Tprofit::AddUp(const std::vector<std::string>& statement, const std::vector<std::string>& columns,
                    MoneyTotal& total, bool officed) {
  // Query1 serves all three statements, so the previous result and its SQL text have to go before
  // new pieces are added.
  Query1->Close();
  Query1->SQL().Clear();
  for (const std::string& piece : statement) Query1->SQL().Add(piece);
  BindPeriod(*Query1);
  // The office parameter is bound only for a statement that carries the condition and only when an
  // office is set.
  if (officed && !OfficeNo.empty()) Query1->ParamByName("mOffice").SetAsString(OfficeNo);
  Query1->Open();
  for (Query1->First(); !Query1->Eof(); Query1->Next()) {
    for (const std::string& column : columns) total.Add(Number(column));
  }
  Query1->Close();
}
