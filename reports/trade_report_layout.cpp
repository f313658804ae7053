/*
 * Adds to the rental list the parts a trade list needs: a print time, a document group with its
 * footer band, and caption and value lines in the summary. AddDocumentFooter has to run before
 * AddFooterText and AddFooterSum, which place their elements on the band it creates. AddFooterSum
 * and Heading start from ColumnText, so the column they name must have been added first.
 */
#include "reports/trade_report_layout.h"

#include "platform/report/computed_text.h"
#include "platform/report/text_elements.h"
#include "reports/trade_report_form.h"

namespace reports {

namespace {

constexpr double kLineHeight = 22;

}  // namespace

TTradeReportLayout::TTradeReportLayout(vcl::TComponent* owner) : rental_reports::TRentalReportLayout(owner) {
  NumberPagesAtTheFoot();
  // Kept so that ShowDetailLines(true) can restore the band after hiding it; a height set on the
  // band later is not picked up.
  detailHeight_ = Detail->Height();
}

void TTradeReportLayout::AddPrintDateTime() {
  PrintedAt = Create<report::TQRSysData>(PageHeader, "PrintedAt");
  PrintedAt->SetBounds(560, 8, 160, kLineHeight);
  PrintedAt->SetData(report::qrsDateTime);
  PrintedAt->SetFont(rental_reports::ReportDataFont());
}

report::TQRLabel* TTradeReportLayout::AddDocumentFooter(const std::string& breakField, std::string caption) {
  DocumentGroup = Create<report::TQRGroup>("DocumentGroup");
  DocumentGroup->SetBreakField(breakField);
  // The group band takes no room of its own; it only watches the break field, and the footer band
  // does the printing.
  DocumentGroup->SetHeight(0);
  DocumentFooter = Create<report::TQRBand>("DocumentFooter");
  DocumentFooter->SetBandType(report::rbGroupFooter);
  // 30 high: footer texts start at 4 and are 20 high, which leaves 6 below them.
  DocumentFooter->SetHeight(kLineHeight + 8);
  DocumentGroup->SetFooterBand(DocumentFooter);
  report::PlaceIn(*DocumentGroup, *this);
  report::PlaceIn(*DocumentFooter, *this);
  return AddText(DocumentFooter, "FooterCaption", std::move(caption), 4, 4, 60, vcl::taLeftJustify, true);
}

report::TQRDBText* TTradeReportLayout::AddFooterText(std::string_view name, const std::string& field, double left,
                                                     double width) {
  auto* text = Create<report::TQRDBText>(DocumentFooter, name);
  text->SetBounds(left, 4, width, kLineHeight - 2);
  text->SetDataSet(DataSet());
  text->SetDataField(field);
  text->SetFont(rental_reports::ReportDataFont());
  return text;
}

report::TQRExpr* TTradeReportLayout::AddFooterSum(const std::string& field) {
  const report::TQRDBText* column = ColumnText(field);
  auto* sum = Create<report::TQRExpr>(DocumentFooter, "Footer" + field);
  // Takes the column's left and width, so the sum stays aligned with the figures above it.
  sum->SetBounds(column->Left(), 4, column->Width(), kLineHeight - 2);
  sum->SetSumOf(DataSet(), field);
  sum->SetMask(kPrintMask);
  sum->SetResetAfterPrint(true);
  sum->SetFont(rental_reports::ReportDataFont());
  sum->SetAlignment(vcl::taRightJustify);
  return sum;
}

report::TQRLabel* TTradeReportLayout::AddSummaryLine(std::string_view name, std::string caption, int line,
                                                     double valueLeft) {
  const double top = 4 + line * kLineHeight;
  if (Summary->Height() < top + kLineHeight + 4) Summary->SetHeight(top + kLineHeight + 4);
  // The caption starts 124 left of the value and is 120 wide, leaving a gap of 4; valueLeft below
  // 124 would start it outside the band.
  AddText(Summary, std::string(name) + "Caption", std::move(caption), valueLeft - 124, top, 120);
  return AddText(Summary, name, "0.00", valueLeft, top, 100, vcl::taRightJustify);
}

void TTradeReportLayout::ShowDetailLines(bool shown) {
  Detail->SetHeight(shown ? detailHeight_ : 0);
  // Applies to each element alike, so showing the lines again also reveals one that was hidden on
  // its own.
  for (report::TQRPrintable* element : Detail->Elements()) element->SetVisible(shown);
}

report::TQRLabel* TTradeReportLayout::Heading(std::string_view field) const {
  // Headings are found by name, the column text's name plus "Heading"; renaming either element
  // breaks the lookup.
  return Find<report::TQRLabel>(ColumnText(field)->Name() + "Heading");
}

}  // namespace reports
