/*
 * Builds the surroundings a report window needs, then reads back what the window produced. SetUp
 * fills the database first, then points the program's globals at it and at a new data folder, and
 * last fixes the clock and installs the recording output. Reports sent to preview or print end up
 * in that recorder, from which Printed takes its texts, while CsvLines reads exported files from
 * the folder.
 */
#include "tests/support/report_window_test.h"

#include <fstream>
#include <iterator>

#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/datetime.h"
#include "platform/report/quick_rep.h"
#include "platform/text/cp874.h"
#include "platform/vcl/dates.h"
#include "tests/support/business_tables_test.h"

namespace testsupport {

// The three lists grow together, so one index names the same report in each.
void RecordingOutput::ShowPreview(report::TQuickRep& report) {
  previews.push_back(report.ClassName());
  names.push_back(report.Name());
  pages.push_back(report.Pages());
}

// A print is recorded as a preview too, so previews counts both and printed tells how many were
// prints.
void RecordingOutput::SendToPrinter(report::TQuickRep& report) {
  ++printed;
  ShowPreview(report);
}

void ReportWindowTest::SetUp() {
  BusinessDatabaseTest::SetUp();
  // A skip in the base SetUp returns only from that function, so it is checked again here;
  // dataFolder then stays empty, which TearDown tests.
  if (IsSkipped()) return;
  {
    ado::TADOConnection connection;
    testsupport::OpenInstalledBusinessDatabase(connection, ConnectionString(), DatabaseKind());
    InsertData(connection);
  }
  dataFolder = NewTestFolder("veltorent_reports_");
  std::filesystem::create_directories(dataFolder / "CSV");
  AppPath = dataFolder.string() + "/";
  BusinessConnectionString = ConnectionString();
  ::DatabaseKind = GetParam();
  Language = "0";
  // The year 2024 is 2567 in the Buddhist era, 543 years ahead.
  clock = std::make_unique<ScopedFixedClock>(data::EncodeDate(2024, 5, 15) + data::EncodeTime(9, 0, 0));
  output = std::make_shared<RecordingOutput>();
  outputScope = std::make_unique<report::ScopedReportOutput>(output);
}

void ReportWindowTest::TearDown() {
  outputScope.reset();
  clock.reset();
  if (!dataFolder.empty()) {
    // With an error code, a folder that cannot be removed does not throw out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }
}

void ReportWindowTest::PickPeriod(vcl::TDateTimePicker& start, vcl::TDateTimePicker& end, const std::string& from,
                                  const std::string& to) {
  driver.PickDate(start, ThaiTextToDate(from));
  driver.PickDate(end, ThaiTextToDate(to));
}

std::vector<std::string> ReportWindowTest::ColumnOf(data::TDataSet& dataSet, const std::string& field) {
  std::vector<std::string> texts;
  const data::TField* column = dataSet.FieldByName(field);
  // The row count is not asked for: the first row without a record ends the loop.
  for (int row = 0;; ++row) {
    const auto record = dataSet.RecordDisplayTexts(row, {column});
    if (!record) break;
    texts.push_back(record->front());
  }
  return texts;
}

std::vector<std::string> ReportWindowTest::Printed(const std::string& component) const {
  std::vector<std::string> texts;
  if (output->pages.empty()) return texts;
  for (const report::Page& page : output->pages.back()) {
    for (const report::PageText* text : page.TextsOf(component)) texts.push_back(text->text);
  }
  return texts;
}

std::vector<std::string> ReportWindowTest::CsvLines(const std::string& fileName) const {
  // Binary mode keeps the CR LF pairs that the split below looks for; a file that cannot be opened
  // gives no lines.
  std::ifstream file(dataFolder / "CSV" / fileName, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string text = text::Cp874ToUtf8(bytes);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    // Text after the last CR LF is dropped: "a\r\n\r\nb" gives "a" and an empty line, but not "b".
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace testsupport
