#pragma once
// TRproduct2: how often each product was rented: the quantity of every line
// ever written, per product code, least or most rented first or by code.
// The name shown is that of the first line found with the code.

#include "rental_print/reports/rental_report_form.h"

class TRproduct2 : public rental_reports::RentalReportForm {
 public:
  explicit TRproduct2(vcl::TComponent* owner);

  vcl::TRadioGroup* RadioGroup1;  // order
  ado::TADOQuery* Query3;         // the product name of a code

  void RadioGroup1Click();

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters() override {}
  void FirstActivation() override;

 private:
  std::string LookupRentedProductName(const std::string& code);
};
