#pragma once
// Trent_pbill: the rental billing note of the debtor report: the lines the
// report lists, billed to the customer of the line selected when the note is
// asked for, with the office's and the customer's details, the note number
// (the Buddhist year's last two digits, the month and the customer code) and
// the rent total in Thai words. It is made for one preview and then freed.
// The logo prints when AppPath + "logo.bmp" can be read, and is left out
// otherwise.

#include <string>

#include "platform/report/image.h"
#include "rental_print/reports/rental_report_layout.h"

class Trent_pbill : public rental_reports::TRentalReportLayout {
 public:
  explicit Trent_pbill(vcl::TComponent* owner);
  std::string ClassName() const override { return "Trent_pbill"; }

  // Takes the lines, the customer of their current row and the rent total.
  void SetBill(data::TDataSet& lines, double rentTotal);

  report::TQRBand* TitleBand;
  report::TQRImage* Logo;
  report::TQRLabel* NoteNumber;
  report::TQRLabel* NoteDate;
  report::TQRLabel* OfficeNameLine;
  report::TQRLabel* OfficeAddressLine;
  report::TQRLabel* OfficeContactLine;
  report::TQRLabel* CustomerName;
  report::TQRLabel* CustomerAddressLine;
  report::TQRLabel* BilledFrom;
  report::TQRLabel* AmountInWords;
  report::TQRLabel* RentTotal;
};
