#pragma once
// TBillingListLayout: the report of a billing window's list of billing groups
// or notes (Letter, portrait): the title, the month of the group the list
// stands on, one row per group or note with its party and total, page
// numbers, and the total of all. It runs over the window's list as it
// stands, and prints even when the list is empty. The payables and the
// receivables billing reports differ only in their words, the party they
// name and the column their totals come from.

#include <optional>
#include <string>

#include "platform/data/dataset.h"
#include "platform/report/band.h"
#include "platform/report/computed_text.h"
#include "platform/report/quick_rep.h"
#include "platform/report/text_elements.h"

namespace trade_print {

// The words of a billing list in one language.
struct BillingListCaptions {
  std::string title;
  std::string itemHeading;
  std::string groupHeading;
  std::string partyHeading;
  std::string amountHeading;
  std::string grandTotalCaption;
  std::string pageCaption;
};

// What sets one billing list apart from the other.
struct BillingListKind {
  BillingListCaptions thai;
  // The words printed with the language setting "1"; a list without them is
  // printed in Thai alone.
  std::optional<BillingListCaptions> english;
  // The party the list names: its heading is "<party>Heading", its rows "Line<party>".
  std::string party;
  // The list's column holding the total of each row, and how it is shown.
  std::string totalColumn;
  std::string totalMask;
};

class TBillingListLayout : public report::TQuickRep {
 public:
  TBillingListLayout(vcl::TComponent* owner, BillingListKind kind);

  // The list, the group it stands on and the total of all its rows.
  void SetBillingList(data::TDataSet* rows, const std::string& currentGroup, double grandTotal);

  report::TQRLabel* Title;
  report::TQRLabel* MonthLine;
  report::TQRLabel* ItemHeading;
  report::TQRLabel* GroupHeading;
  report::TQRLabel* PartyHeading;
  report::TQRLabel* AmountHeading;
  report::TQRLabel* GrandTotalCaption;
  report::TQRLabel* GrandTotal;
  report::TQRLabel* PageCaption;

 private:
  report::TQRLabel* AddLabel(report::TQRBand* band, const std::string& name, std::string caption, double left,
                             double top, double width, vcl::TAlignment alignment = vcl::taLeftJustify);
  void ApplyCaptions(const BillingListCaptions& captions);
  void FillPage();
  // "เดือน มีนาคม พ.ศ. 2567" or "Month 03 Year 2567" from the group's due month.
  std::string MonthLineText(bool english) const;

  BillingListKind kind_;
  std::string currentGroup_;
  double grandTotal_ = 0;
};

// The Thai name of a month "01" to "12"; any other text is December's.
std::string ThaiMonthName(const std::string& month);

}  // namespace trade_print
