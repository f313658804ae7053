#pragma once
// ReportLayout: one run of laying a report out into pages, in the order
// TQuickRep describes (quick_rep.h).

#include <vector>

#include "platform/report/group.h"
#include "platform/report/page.h"
#include "platform/report/quick_rep.h"
#include "platform/report/text_measurer.h"

namespace report {

class ReportLayout {
 public:
  ReportLayout(TQuickRep& report, const TextMeasurer& measurer);
  std::vector<Page> Run();

 private:
  // Moves to the next record to print; false when there is none.
  bool NextRecord();
  void OpenPage();
  void ClosePage(bool lastPage);
  // Prints a band at the current place without a page break (headers).
  void PrintHeaderBand(TQRBandType type);
  // Prints a detail, group or summary band, on a new page when it does not fit.
  bool PrintBodyBand(TQRBand* band);
  // Prints the headers of the groups that start with the current record.
  void OpenGroups();
  // Prints the footers of the groups that ended with the record before the
  // current one (all of them when there are no more records).
  void CloseGroups(bool moreRecords);
  // The outermost group whose value the current record changes; groups_.size() when none.
  std::size_t FirstBreak() const;
  // Runs the band's BeforePrint; whether the band is to print.
  static bool WantsToPrint(TQRBand* band);
  RenderContext ContextAt(double top);
  double BodyBottom();

  TQuickRep& report_;
  const TextMeasurer& measurer_;
  TRectMm area_;
  std::vector<TQRGroup*> groups_;
  std::vector<Page> pages_;
  double y_ = 0;
  bool pageHasBody_ = false;
  bool firstRecordAsked_ = false;
};

}  // namespace report
