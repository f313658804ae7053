#pragma once
// Trep_rent: every rental line whose rental started in the period, in the
// order chosen, with its rent, fine and VAT; totals of rent, fines, VAT and
// the grand total; the printed list and the CSV file "รายการเช่า-ยืม.csv".

#include "rental_print/reports/rental_report_form.h"

class Trep_rent : public rental_reports::RentalReportForm {
 public:
  explicit Trep_rent(vcl::TComponent* owner);

  vcl::TRadioGroup* RadioGroup1;  // sort
  vcl::TLabel* RentTotal;
  vcl::TLabel* FineTotal;
  vcl::TLabel* VatTotal;
  vcl::TLabel* GrandTotal;
  report::TQRLabel* QRRentTotal;
  report::TQRLabel* QRFineTotal;
  report::TQRLabel* QRVatTotal;
  report::TQRLabel* QRGrandTotal;

 protected:
  std::vector<std::string> Statement() override;
  void FirstActivation() override;
  void AfterProcess() override;
  void ClearTotals() override;
  void AddRowToTotals() override;
  void ShowTotals() override;

 private:
  MoneyTotal rent_;
  MoneyTotal fines_;
  MoneyTotal vat_;
};
