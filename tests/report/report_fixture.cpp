/*
 * Builds the small report and its data for the layout and output tests, and records what an output
 * is asked to do. The SmallReport constructor opens a data set of the given lines, sets the report
 * to millimetres, creates the bands and then places the texts on them. Tests compute expected
 * positions from these sizes, so changing a height or offset here changes their numbers.
 */
#include "report_fixture.h"

namespace report_test {

using namespace report;

std::unique_ptr<data::TRowsetDataSet> LinesDataSet(const std::vector<Line>& lines) {
  auto dataSet = std::make_unique<data::TRowsetDataSet>();
  dataSet->FieldDefs().Add("CODE", data::ftString, 13);
  dataSet->FieldDefs().Add("NAME", data::ftString, 80);
  dataSet->FieldDefs().Add("AMOUNT", data::ftFloat);
  // Values go in by position, so their order must match the fields added above.
  for (const Line& line : lines) dataSet->AppendRow({line.code, line.name, line.amount});
  dataSet->Open();
  return dataSet;
}

void RecordingOutput::ShowPreview(TQuickRep& report) {
  calls.push_back("preview");
  // Counted at the moment of the call, so a later layout does not change what was recorded.
  pageCounts.push_back(report.Pages().size());
}

void RecordingOutput::SendToPrinter(TQuickRep& report) {
  calls.push_back("print");
  pageCounts.push_back(report.Pages().size());
}

namespace {

TQRBand* MakeBand(TQuickRep& report, const char* name, TQRBandType type, double heightMm) {
  auto* band = report.Create<TQRBand>(&report, name);
  band->SetBandType(type);
  // Read in the report's current unit, so it means millimetres only after SetUnits(MM).
  band->Size().SetHeight(heightMm);
  return band;
}

template <class T>
T* MakeText(TQRBand& band, const char* name, double leftMm) {
  // The report that owns the band creates the text too, with the band as its parent; the band must
  // therefore have an owner. Every text sits 1 mm below the top of its band, the "+ 1" in the
  // tests' expected positions.
  auto* text = band.Owner()->Create<T>(&band, name);
  text->Size().SetLeft(leftMm);
  text->Size().SetTop(1);
  text->Size().SetWidth(60);
  text->Size().SetHeight(6);
  return text;
}

}  // namespace

// The header declares dataSet before report, so the data set is built first and destroyed last,
// and the report never outlives the data it points to.
SmallReport::SmallReport(const std::vector<Line>& lines)
    : dataSet(LinesDataSet(lines)), report(std::make_unique<TQuickRep>(nullptr)) {
  report->SetName("QuickRep1");
  report->SetUnits(MM);
  report->SetDataSet(dataSet.get());
  title = MakeBand(*report, "TitleBand", rbTitle, 20);
  pageHeader = MakeBand(*report, "PageHeaderBand", rbPageHeader, 20);
  columnHeader = MakeBand(*report, "ColumnHeaderBand", rbColumnHeader, 20);
  detail = MakeBand(*report, "DetailBand", rbDetail, 10);
  summary = MakeBand(*report, "SummaryBand", rbSummary, 20);
  pageFooter = MakeBand(*report, "PageFooterBand", rbPageFooter, 20);

  titleLabel = MakeText<TQRLabel>(*title, "TitleLabel", 0);
  titleLabel->SetCaption("Title");
  headerLabel = MakeText<TQRLabel>(*pageHeader, "HeaderLabel", 0);
  headerLabel->SetCaption("Header");
  columnLabel = MakeText<TQRLabel>(*columnHeader, "ColumnLabel", 0);
  columnLabel->SetCaption("Code");
  codeText = MakeText<TQRDBText>(*detail, "CodeText", 0);
  codeText->SetDataSet(dataSet.get());
  codeText->SetDataField("CODE");
  detailNo = MakeText<TQRSysData>(*detail, "DetailNo", 100);
  detailNo->SetData(qrsDetailNo);
  summarySum = MakeText<TQRExpr>(*summary, "SummarySum", 0);
  summarySum->SetSumOf(dataSet.get(), "AMOUNT");
  summarySum->SetMask("#,##0.00");
  // Set on this sum only; footerSum keeps the default.
  summarySum->SetResetAfterPrint(true);
  pageNo = MakeText<TQRSysData>(*pageFooter, "PageNo", 0);
  pageNo->SetData(qrsPageNumber);
  pageNo->SetText("Page ");
  footerSum = MakeText<TQRExpr>(*pageFooter, "FooterSum", 100);
  footerSum->SetSumOf(dataSet.get(), "AMOUNT");
  footerSum->SetMask("0");
}

std::vector<std::string> TextComponents(const Page& page) {
  std::vector<std::string> names;
  for (const PageText& text : page.texts) names.push_back(text.component);
  return names;
}

std::vector<Line> NumberedLines(int count) {
  std::vector<Line> lines;
  // For i = 3 this adds {"L3", "Item", 3.0}; a count of zero or less gives an empty list.
  for (int i = 1; i <= count; ++i) lines.push_back({"L" + std::to_string(i), "Item", static_cast<double>(i)});
  return lines;
}

}  // namespace report_test
