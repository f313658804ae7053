#pragma once
// TRflag0: lines rented in the period, optionally of one product name and
// one customer name (parts of the names match) and of one status, with the
// total quantity and rent.

#include "rental_print/reports/rental_report_form.h"

class TRflag0 : public rental_reports::RentalReportForm {
 public:
  explicit TRflag0(vcl::TComponent* owner);

  vcl::TRadioGroup* RadioGroup1;  // product: one name or all
  vcl::TEdit* Edit1;              // product name
  vcl::TRadioGroup* RadioGroup2;  // customer: one name or all
  vcl::TEdit* Edit2;              // customer name
  vcl::TRadioGroup* RadioGroup3;  // status
  vcl::TLabel* QuantityTotalLabel;
  vcl::TLabel* AmountTotalLabel;
  report::TQRLabel* QRQuantityTotal;
  report::TQRLabel* QRAmountTotal;

  void RadioGroup1Click();
  void RadioGroup2Click();
  void RadioGroup3Click();

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters() override;
  void FirstActivation() override;
  void ClearTotals() override;
  void AddRowToTotals() override;
  void ShowTotals() override;
  void BeforeReport() override;
  void DBGrid1CellClick() override;

 private:
  bool ProductFilter() const { return RadioGroup1->ItemIndex() == 0; }
  bool CustomerFilter() const { return RadioGroup2->ItemIndex() == 0; }
  rental_reports::QuantityTotal quantity_;
  MoneyTotal amount_;
};
