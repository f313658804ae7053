#pragma once
// TRentContinueDebitNote: the debit note of the continuing-rental report:
// every listed line with its billed days and amount, billed to the customer
// of the selected line, with the office's details, the logo when the office
// setting prn_logo asks for it (and the file can be read), and the amount
// total in Thai words. Made for one preview and then freed.

#include <string>

#include "platform/ado/ado_query.h"
#include "platform/report/image.h"
#include "rental_print/reports/rental_report_layout.h"

class TRentContinueDebitNote : public rental_reports::TRentalReportLayout {
 public:
  explicit TRentContinueDebitNote(vcl::TComponent* owner);
  std::string ClassName() const override { return "TRentContinueDebitNote"; }

  // Takes the lines and the amount total; reads the customer of the lines'
  // current row and the logo setting through `scratch`.
  void SetNote(data::TDataSet& lines, ado::TADOQuery& scratch, double amountTotal);

  report::TQRImage* Logo;
  report::TQRLabel* OfficeNameLine;
  report::TQRLabel* OfficeAddressLine;
  report::TQRLabel* OfficeContactLine;
  report::TQRLabel* CustomerLine;
  report::TQRLabel* CustomerAddressLine;
  report::TQRLabel* BilledFrom;
  report::TQRLabel* AmountInWords;
};
