#pragma once
// ReportWindow: what every report window shares, the rental ones and the
// trade ones alike: an MDI child of its caption and size with its own
// connection to the business database, the main query with the data source
// of its grid, and
// the run that opens the window's statement and adds its rows up. Report
// forms use taller captions, entries and buttons than the document windows;
// their heights are named here.

#include <functional>
#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/data/datetime.h"
#include "platform/vcl/form.h"

class ReportWindow : public vcl::TForm {
 public:
  ado::TADOConnection* Database1 = nullptr;
  ado::TADOQuery* Query1 = nullptr;  // the main query: grid, printouts, CSV
  data::TDataSource* DataSource1 = nullptr;

 protected:
  static constexpr int kReportLabelHeight = 20;
  static constexpr int kReportEntryHeight = 24;
  static constexpr int kReportButtonHeight = 28;

  ReportWindow(vcl::TComponent* owner, const char* caption, int width, int height);

  // --- what each window says ---
  // The statement, as text pieces joined by line breaks.
  virtual std::vector<std::string> Statement() = 0;
  // The totals: cleared, one row added (the main query on that row), shown.
  virtual void ClearTotals() {}
  virtual void AddRowToTotals() {}
  virtual void ShowTotals() {}

  // Opens the statement on the main query, `bindParameters` giving its
  // values, walks every row once from the first to the last into the totals
  // with the grid unpainted, goes back to the first row and shows the totals.
  // A statement the database refuses raises before the totals are touched.
  void OpenAndAddUp(const std::function<void()>& bindParameters);

  // The main query's field on its current row: as text, and as a number (0
  // for a null).
  std::string Text(const std::string& field) const;
  double Number(const std::string& field) const;
};

// "yyyymmdd" of a date's Buddhist-era text: characters 7-10, 4-5 and 1-2.
std::string DateKey(data::TDateTime date);
