#pragma once
// Trep_rent_per: the register of renters: every customer in code order,
// found by the beginning of a code or a name, printed with each renter's
// address, and exported to "รายชื่อลูกค้าที่เช่า - ยืม.csv". The list is read
// once, at the first activation.

#include "rental_print/reports/rental_report_form.h"

class Trep_rent_per : public rental_reports::RentalReportForm {
 public:
  explicit Trep_rent_per(vcl::TComponent* owner);

  vcl::TRadioGroup* RadioGroup1;  // search by code or by name
  vcl::TLabel* Label3;            // what to type
  vcl::TEdit* Edit1;              // the beginning searched for
  vcl::TButton* SearchButton;
  report::TQRLabel* QRAddress;

  void RadioGroup1Click();
  void SearchButtonClick();
  void Edit1KeyPress(char32_t& key);

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters() override {}
  void FirstActivation() override;

 private:
  // Moves to the first customer whose column begins with the text; stays
  // where it was when there is none.
  void LocateBeginning(const std::string& column, const std::string& text);
  std::string AddressLine() const;
};
