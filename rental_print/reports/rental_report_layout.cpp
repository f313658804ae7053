/*
 * Builds the printed list in steps: the constructor makes the bands, title and page number, then
 * the window adds columns and sums. nextLeft_ carries the horizontal position from one AddColumns
 * call to the next, and texts_ keeps the data texts for ColumnText. Columns and sums take the
 * report's dataset at the moment they are added, so SetDataSet must come first.
 */
#include "rental_print/reports/rental_report_layout.h"

#include "platform/report/units.h"

namespace rental_reports {

namespace {

// Millimetres, unlike the positions below, which share the design pixels of the column widths.
constexpr double kMarginMm = 10;
constexpr double kFirstColumnLeft = 4;
constexpr double kColumnGap = 4;
constexpr double kHeadingTop = 48;
constexpr double kLineHeight = 22;
constexpr double kPageCaptionLeft = 600;

}  // namespace

vcl::TFont ReportCaptionFont(int size, bool bold) {
  return {"EucrosiaUPC", size, vcl::clBlack, bold, false, false};
}

vcl::TFont ReportDataFont(int size) { return {"CordiaUPC", size, vcl::clBlack, false, false, false}; }

TRentalReportLayout::TRentalReportLayout(vcl::TComponent* owner)
    : report::TQuickRep(owner), nextLeft_(kFirstColumnLeft) {
  SetUnits(report::MM);
  Page().SetPaperSize(report::Letter);
  Page().SetOrientation(report::poPortrait);
  Page().SetTopMargin(kMarginMm);
  Page().SetBottomMargin(kMarginMm);
  Page().SetLeftMargin(kMarginMm);
  Page().SetRightMargin(kMarginMm);
  // A query without rows still gives a printout, with its title and headings.
  SetPrintIfEmpty(true);

  PageHeader = Create<report::TQRBand>("PageHeader");
  PageHeader->SetBandType(report::rbPageHeader);
  // 48 + 22 + 6 = 76: the heading line and a gap of 6 beneath it.
  PageHeader->SetHeight(kHeadingTop + kLineHeight + 6);
  Detail = Create<report::TQRBand>("Detail");
  Detail->SetBandType(report::rbDetail);
  Detail->SetHeight(kLineHeight);
  Summary = Create<report::TQRBand>("Summary");
  Summary->SetBandType(report::rbSummary);
  Summary->SetHeight(3 * kLineHeight);
  for (report::TQRBand* band : {PageHeader, Detail, Summary}) report::PlaceIn(*band, *this);

  Title = AddText(PageHeader, "Title", "", kFirstColumnLeft, 8, 560, vcl::taLeftJustify, true);
  // Replaces the size 12 font that AddText gives each label.
  Title->SetFont(ReportCaptionFont(16, true));
  PageCaption = AddText(PageHeader, "PageCaption", "หน้า", kPageCaptionLeft, 14, 40);
  PageNumber = Create<report::TQRSysData>(PageHeader, "PageNumber");
  PageNumber->SetBounds(kPageCaptionLeft + 44, 14, 60, kLineHeight);
  PageNumber->SetData(report::qrsPageNumber);
  PageNumber->SetFont(ReportDataFont());
}

// Call at most once, as each call creates a band. The existing labels move over and keep their
// left positions; only their tops change to suit the low band.
void TRentalReportLayout::NumberPagesAtTheFoot() {
  PageFooter = Create<report::TQRBand>("PageFooter");
  PageFooter->SetBandType(report::rbPageFooter);
  PageFooter->SetHeight(kLineHeight + 4);
  report::PlaceIn(*PageFooter, *this);
  report::PlaceIn(*PageCaption, *PageFooter);
  report::PlaceIn(*PageNumber, *PageFooter);
  PageCaption->SetTop(2);
  PageNumber->SetTop(2);
}

void TRentalReportLayout::AddColumns(const std::vector<ReportColumn>& columns,
                                     report::TQRBand* headingBand, double headingTop) {
  for (const ReportColumn& column : columns) {
    // Numbering continues across calls, so names stay unique when a window adds columns in several
    // steps.
    const std::string name = "Column" + std::to_string(texts_.size() + 1);
    AddText(headingBand != nullptr ? headingBand : PageHeader, name + "Heading", column.heading, nextLeft_,
            headingTop >= 0 ? headingTop : kHeadingTop, column.width, column.alignment, true);
    auto* text = Create<report::TQRDBText>(Detail, name);
    text->SetBounds(nextLeft_, 2, column.width, kLineHeight - 2);
    text->SetDataSet(DataSet());
    text->SetDataField(column.field);
    text->SetMask(column.mask);
    text->SetFont(ReportDataFont());
    text->SetAlignment(column.alignment);
    texts_.push_back(text);
    // Widths of 80 and 100 place columns at 4 and 88 and leave 192 for the next. Nothing here
    // checks the page width.
    nextLeft_ += column.width + kColumnGap;
  }
}

report::TQRLabel* TRentalReportLayout::AddText(report::TQRBand* band, std::string_view name,
                                               std::string caption, double left, double top,
                                               double width, vcl::TAlignment alignment, bool bold) {
  auto* label = Create<report::TQRLabel>(band, name);
  label->SetBounds(left, top, width, kLineHeight);
  label->SetCaption(std::move(caption));
  label->SetFont(ReportCaptionFont(12, bold));
  label->SetAlignment(alignment);
  return label;
}

// `left` is the caller's choice; to stand under a column it must be worked out from that column's
// position.
report::TQRExpr* TRentalReportLayout::AddSum(std::string_view name, const std::string& field,
                                             double left, double width, std::string mask) {
  auto* sum = Create<report::TQRExpr>(Summary, name);
  sum->SetBounds(left, 4, width, kLineHeight);
  sum->SetSumOf(DataSet(), field);
  sum->SetMask(std::move(mask));
  sum->SetFont(ReportDataFont());
  sum->SetAlignment(vcl::taRightJustify);
  return sum;
}

// Matches the field name exactly, letter case included, and returns the first column added for it.
// The result is null when no column prints the field, so callers must allow for that.
report::TQRDBText* TRentalReportLayout::ColumnText(std::string_view field) const {
  for (report::TQRDBText* text : texts_) {
    if (text->DataField() == field) return text;
  }
  return nullptr;
}

}  // namespace rental_reports
