#pragma once
// What the report window tests share: a fresh business database of each kind
// with its installation rows and the test's own data, a data folder with its
// CSV folder as AppPath, the clock fixed on 15/05/2567 09:00, Thai language,
// and every preview and print recorded instead of shown.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/clock.h"
#include "platform/ado/ado_connection.h"
#include "platform/data/dataset.h"
#include "platform/report/output.h"
#include "platform/report/page.h"
#include "platform/vcl/driver.h"
#include "tests/support/business_database.h"

namespace testsupport {

// Keeps the pages of every preview and print.
class RecordingOutput : public report::ReportOutput {
 public:
  void ShowPreview(report::TQuickRep& report) override;
  void SendToPrinter(report::TQuickRep& report) override;
  std::vector<std::string> previews;             // class names
  std::vector<std::string> names;                // report component names
  std::vector<std::vector<report::Page>> pages;  // per preview or print
  int printed = 0;
};

class ReportWindowTest : public BusinessDatabaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The test's rows, written after the installation rows.
  virtual void InsertData(ado::TADOConnection& connection) = 0;

  void PickPeriod(vcl::TDateTimePicker& start, vcl::TDateTimePicker& end, const std::string& from,
                  const std::string& to);
  // The display texts of a field down a dataset's rows.
  static std::vector<std::string> ColumnOf(data::TDataSet& dataSet, const std::string& field);
  // The texts a component printed on every page of the last preview or print.
  std::vector<std::string> Printed(const std::string& component) const;
  // A CSV file of the data folder read back into UTF-8 lines (CR LF ended).
  std::vector<std::string> CsvLines(const std::string& fileName) const;

  vcl::TestDriver driver;
  std::unique_ptr<ScopedFixedClock> clock;
  std::shared_ptr<RecordingOutput> output;
  std::unique_ptr<report::ScopedReportOutput> outputScope;
  std::filesystem::path dataFolder;
};

}  // namespace testsupport
