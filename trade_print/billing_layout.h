#pragma once
// TBillingLayout: the skeleton of the billing note (TprnBill2) and the
// receipt (TReceipt) of the receivables billing window, on Letter portrait:
// a page header with the office lines, the number (the billing group) and
// the customer; one row per document of the billing note (running number,
// number, date, due date, amount); a page footer with the total and the
// amount in words. The window hands over its document list and what it read
// of the billing note before it previews the layout.

#include <string>

#include "platform/data/dataset.h"
#include "platform/report/band.h"
#include "platform/report/computed_text.h"
#include "platform/report/quick_rep.h"
#include "platform/report/shape.h"
#include "platform/report/text_elements.h"

namespace trade_print {

// What the billing window knows of the billing note it prints.
struct BillingNote {
  data::TDataSet* documents = nullptr;  // the documents of the note, one row each
  std::string number;                   // the billing group p_bill
  double total = 0;
  std::string customerName;
  std::string customerAddress;
};

class TBillingLayout : public report::TQuickRep {
 public:
  explicit TBillingLayout(vcl::TComponent* owner);

  void SetBillingNote(const BillingNote& note);

  report::TQRBand* PageHeader;
  report::TQRBand* Detail;
  report::TQRBand* PageFooter;
  report::TQRLabel* Title;
  report::TQRLabel* OfficeName;
  report::TQRLabel* OfficeAddress;
  report::TQRLabel* OfficeContact;
  report::TQRLabel* NumberCaption;
  report::TQRLabel* Number;
  report::TQRLabel* DateCaption;
  report::TQRLabel* CustomerCaption;
  report::TQRLabel* CustomerName;
  report::TQRLabel* AddressCaption;
  report::TQRLabel* DescriptionCaption;
  report::TQRLabel* ItemHeading;
  report::TQRLabel* NumberHeading;
  report::TQRLabel* DateHeading;
  report::TQRLabel* DueDateHeading;
  report::TQRLabel* AmountHeading;
  report::TQRSysData* LineNumber;
  report::TQRDBText* LineInvNo;
  report::TQRLabel* TotalCaption;
  report::TQRLabel* Total;
  report::TQRLabel* AmountInWords;

 protected:
  report::TQRLabel* AddLabel(report::TQRBand* band, const char* name, std::string caption, double left, double top,
                             double width, vcl::TAlignment alignment = vcl::taLeftJustify);
  // Sets the captions of the language; called at every print.
  virtual void ApplyCaptions(bool english) = 0;
  const BillingNote& Note() const { return note_; }

 private:
  void FillPage();

  BillingNote note_;
};

}  // namespace trade_print
