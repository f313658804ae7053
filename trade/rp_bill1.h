#pragma once
// TrPbill1: the report of the payables window's billing groups (Letter,
// portrait): the month of the group the list stands on, one row per group
// with its supplier and total, page numbers, and the total of all groups. It
// runs over the window's group list as it stands, and prints even when the
// list is empty. Thai, or English with the language setting "1".

#include <string>

#include "platform/data/dataset.h"
#include "platform/report/band.h"
#include "platform/report/computed_text.h"
#include "platform/report/quick_rep.h"
#include "platform/report/text_elements.h"

class TrPbill1 : public report::TQuickRep {
 public:
  explicit TrPbill1(vcl::TComponent* owner);
  std::string ClassName() const override { return "TrPbill1"; }

  // The group list, the group it stands on and the total of all groups.
  void SetBillingGroups(data::TDataSet* groups, const std::string& currentGroup, double grandTotal);

  report::TQRLabel* Title;
  report::TQRLabel* MonthLine;
  report::TQRLabel* ItemHeading;
  report::TQRLabel* GroupHeading;
  report::TQRLabel* SupplierHeading;
  report::TQRLabel* AmountHeading;
  report::TQRLabel* GrandTotalCaption;
  report::TQRLabel* GrandTotal;
  report::TQRLabel* PageCaption;

 private:
  report::TQRLabel* AddLabel(report::TQRBand* band, const char* name, std::string caption, double left, double top,
                             double width, vcl::TAlignment alignment = vcl::taLeftJustify);
  void rPbill1BeforePrint();
  // "เดือน มีนาคม พ.ศ. 2567" or "Month 03 Year 2567" from the group's due month.
  std::string MonthLineText(bool english) const;

  std::string currentGroup_;
  double grandTotal_ = 0;
};
