#pragma once
// TRdebit1: the income of the rental lines started in the period: rent,
// fines, their sum, VAT and the grand total. The printed list sums its own
// columns.

#include "rental_print/reports/rental_report_form.h"

class TRdebit1 : public rental_reports::RentalReportForm {
 public:
  explicit TRdebit1(vcl::TComponent* owner);

  vcl::TLabel* RentTotal;
  vcl::TLabel* FineTotal;
  vcl::TLabel* SumTotal;
  vcl::TLabel* VatTotal;
  vcl::TLabel* GrandTotal;

 protected:
  std::vector<std::string> Statement() override;
  void FirstActivation() override;
  void ClearTotals() override;
  void AddRowToTotals() override;
  void ShowTotals() override;

 private:
  MoneyTotal rent_;
  MoneyTotal fines_;
  MoneyTotal vat_;
};
