/*
 * Lays a report out into pages by walking its records once. Run() pulls records with NextRecord()
 * and, for each, opens the groups that start, prints the detail band and closes the groups that
 * end. Header and body bands print at y_ on the last of pages_, and y_ then moves down by their
 * height. An object serves one run: firstRecordAsked_ and groups_ are not reset.
 */
#include "platform/report/layout.h"

#include "platform/report/computed_text.h"

namespace report {

ReportLayout::ReportLayout(TQuickRep& report, const TextMeasurer& measurer)
    : report_(report), measurer_(measurer) {}

std::vector<Page> ReportLayout::Run() {
  bool printReport = true;
  if (report_.BeforePrint) report_.BeforePrint(printReport);
  if (!printReport) return {};
  area_ = report_.Page().PrintAreaMm();

  bool more = NextRecord();
  if (!more && !report_.PrintIfEmpty()) return {};
  OpenPage();
  const auto expressions = report_.Expressions();
  for (TQRBand* band : report_.Bands()) {
    auto* group = dynamic_cast<TQRGroup*>(band);
    if (group == nullptr || !group->Enabled()) continue;
    group->value_.reset();
    groups_.push_back(group);
  }
  while (more) {
    ++report_.detailNumber_;
    OpenGroups();
    if (PrintBodyBand(report_.BandOfType(rbDetail))) {
      // The sums read the current record, so they must run before NextRecord(); the group footers
      // printed afterwards then include it.
      for (TQRExpr* expression : expressions) expression->Accumulate();
    }
    more = NextRecord();
    CloseGroups(more);
  }
  PrintBodyBand(report_.BandOfType(rbSummary));
  ClosePage(true);
  return std::move(pages_);
}

bool ReportLayout::NextRecord() {
  const bool first = !firstRecordAsked_;
  firstRecordAsked_ = true;
  if (data::TDataSet* dataSet = report_.DataSet()) {
    if (!dataSet->Active()) return false;
    if (first) {
      dataSet->First();
    } else {
      dataSet->Next();
    }
    return !dataSet->Eof();
  }
  if (report_.OnNeedData) {
    bool moreData = false;
    report_.OnNeedData(moreData);
    return moreData;
  }
  // With neither a dataset nor OnNeedData the report has exactly one record, so the detail band is
  // tried once.
  return first;
}

void ReportLayout::OpenPage() {
  Page page;
  page.number = ++report_.pageNumber_;
  page.width = report_.Page().PaperWidthMm();
  page.height = report_.Page().PaperHeightMm();
  // The page must be in pages_ before the handler and the headers run, as ContextAt() refers to
  // the last one.
  pages_.push_back(std::move(page));
  y_ = area_.top;
  pageHasBody_ = false;
  if (report_.OnStartPage) report_.OnStartPage();
  if (report_.PageNumber() > 1 || report_.FirstPageHeader()) PrintHeaderBand(rbPageHeader);
  if (report_.PageNumber() == 1) PrintHeaderBand(rbTitle);
  PrintHeaderBand(rbColumnHeader);
}

void ReportLayout::ClosePage(bool lastPage) {
  if (lastPage && !report_.LastPageFooter()) return;
  TQRBand* footer = report_.BandOfType(rbPageFooter);
  if (!WantsToPrint(footer)) return;
  // The footer's top depends on its height, so it is measured first: a bottom of 287 and a height
  // of 10 put it at 277.
  const double height = footer->PrintHeightMm(ContextAt(0));
  RenderContext context = ContextAt(area_.Bottom() - height);
  footer->Render(context);
}

void ReportLayout::PrintHeaderBand(TQRBandType type) {
  TQRBand* band = report_.BandOfType(type);
  if (!WantsToPrint(band)) return;
  RenderContext context = ContextAt(y_);
  const double height = band->PrintHeightMm(context);
  band->Render(context);
  y_ += height;
}

void ReportLayout::OpenGroups() {
  for (std::size_t i = FirstBreak(); i < groups_.size(); ++i) {
    groups_[i]->value_ = groups_[i]->CurrentValue();
    PrintBodyBand(groups_[i]);
  }
}

void ReportLayout::CloseGroups(bool moreRecords) {
  const std::size_t first = moreRecords ? FirstBreak() : 0;
  if (first >= groups_.size()) return;
  // The footers belong to the group that just ended: they print while its
  // last record is the current one.
  data::TDataSet* dataSet = report_.DataSet();
  // dataSet is not null here: without one every break value is empty, so no group breaks while
  // records remain.
  if (moreRecords) dataSet->Prior();
  // Inner groups close before outer ones, and clearing the value makes OpenGroups() start them
  // anew.
  for (std::size_t i = groups_.size(); i-- > first;) {
    PrintBodyBand(groups_[i]->FooterBand());
    groups_[i]->value_.reset();
  }
  if (moreRecords) dataSet->Next();
}

std::size_t ReportLayout::FirstBreak() const {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i]->value_ != groups_[i]->CurrentValue()) return i;
  }
  return groups_.size();
}

bool ReportLayout::PrintBodyBand(TQRBand* band) {
  if (!WantsToPrint(band)) return false;
  double height = band->PrintHeightMm(ContextAt(y_));
  // Only a page that already holds a body band is left, so a band taller than a page still prints
  // on a fresh one. At y_ 275 with the body ending at 280, a height of 10 breaks.
  if (pageHasBody_ && y_ + height > BodyBottom()) {
    ClosePage(false);
    OpenPage();
    height = band->PrintHeightMm(ContextAt(y_));
  }
  // Built after any page break, since OpenPage() adds to pages_ and that can move the pages a
  // context refers to.
  RenderContext context = ContextAt(y_);
  band->Render(context);
  y_ += height;
  pageHasBody_ = true;
  return true;
}

bool ReportLayout::WantsToPrint(TQRBand* band) {
  if (band == nullptr) return false;
  bool printBand = true;
  if (band->BeforePrint) band->BeforePrint(printBand);
  return printBand;
}

RenderContext ReportLayout::ContextAt(double top) {
  return RenderContext{pages_.back(), measurer_, report_, area_.left, top, area_.Right()};
}

double ReportLayout::BodyBottom() {
  const TQRBand* footer = report_.BandOfType(rbPageFooter);
  const double footerHeight = footer != nullptr ? footer->PrintHeightMm(ContextAt(0)) : 0;
  return area_.Bottom() - footerHeight;
}

}  // namespace report
