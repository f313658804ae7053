#pragma once
// DocumentRegisterForm: the register of the contracts (Trep_contract) or of
// the bookings (Trep_booking): their lines, optionally of a range of entry
// dates (V_DATE) and of customers whose name holds the typed text, by number
// or by customer name. It has no first-activation step: the statement runs
// on each press of the process button.

#include <string>
#include <vector>

#include "rental_print/reports/rental_report_form.h"

namespace rental_reports {

struct DocumentRegisterDesign {
  const char* caption;
  const char* table;
  const char* numberTitle;  // the number column's title in the grid and the sort choice
  const char* printedNumberTitle;
  bool booking;             // the booked days in the grid
  const char* title;
};

class DocumentRegisterForm : public RentalReportForm {
 public:
  vcl::TRadioGroup* RadioGroup1;  // date range: all or chosen
  vcl::TRadioGroup* RadioGroup2;  // customer: all or chosen
  vcl::TLabel* Label3;            // "ชื่อลูกค้า"
  vcl::TEdit* Edit1;              // customer name
  vcl::TRadioGroup* RadioGroup3;  // sort
  report::TQRLabel* QRPeriod;

  void RadioGroup1Click();
  void RadioGroup2Click();

 protected:
  DocumentRegisterForm(vcl::TComponent* owner, const DocumentRegisterDesign& design);

  std::vector<std::string> Statement() override;
  void BindParameters() override;
  void BeforeReport() override;
  void DBGrid1CellClick() override;

 private:
  bool DateRangeChosen() const { return RadioGroup1->ItemIndex() == 1; }
  bool CustomerChosen() const { return RadioGroup2->ItemIndex() == 1; }
  std::string table_;
};

}  // namespace rental_reports
