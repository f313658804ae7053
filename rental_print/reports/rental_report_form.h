#pragma once
// RentalReportForm: the design every rental report window follows. A report
// window lists rows chosen by a few filters in a grid, adds them up into a
// totals panel, previews a printed list of the same rows and, in some
// windows, exports them to a CSV file. It writes nothing to the database.
//
//  - Creation: SetupPending is set, the window's own connection takes
//    BusinessConnectionString, and the period pickers (where there are any)
//    show the current month: the first day to the last.
//  - First activation, only while SetupPending is set: the window reads what
//    it needs and sets its choices (FirstActivation), then SetupPending is
//    cleared. The grid stays empty until the user presses the process button.
//  - The process button clears SetupPending and runs RunQuery, then lets the
//    window enable the buttons that need a result (AfterProcess).
//  - RunQuery builds the window's statement (Statement), binds its values,
//    opens it, walks every row once from the first to the last into the
//    running totals, goes back to the first row and shows the totals. It does
//    nothing while SetupPending is set. A statement the database refuses is
//    reported by the platform's error message; the grid stays empty and the
//    totals as they were.
//  - The grid shows the money fields through kMoneyMask and count_day
//    through kDayCountMask, the masks being the fields' display formats.
//  - Export writes the main query, its declared field list in order, as the
//    grid shows it, to AppPath + "CSV/" + the window's file name. The export
//    routine reports the outcome; only a saved file gets the window's own
//    confirmation.
//
// Statements are lists of text pieces joined by line breaks. Every value
// typed or picked by the user is a bound parameter; the period keys are the
// text parameters mBegin and mEnd, compared with the key the statement
// rebuilds from the line's date text in the dialect of DatabaseKind.
//
// Money totals are kept in ten-thousandths of a baht, each amount rounded to
// that as it is added; quantity totals are whole numbers, each line's
// quantity rounded to the nearest one (a half to the even one) first.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/report_window.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dates.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "common/money.h"
#include "rental_print/reports/rental_report_layout.h"

namespace rental_reports {

// Masks of the report windows: money in grids and printouts, the billed days
// of a continuing rental, and totals.
inline constexpr char kMoneyMask[] = "###,###,##0.00";
inline constexpr char kDayCountMask[] = "########";
inline constexpr char kTotalMask[] = "##,###,###.##";
inline constexpr char kGrandTotalMask[] = "##,###,##0.00";

// A total of quantities, each rounded to a whole number (a half to the even one).
class QuantityTotal {
 public:
  void Add(double quantity);
  std::int64_t Value() const { return count_; }
  void Clear() { count_ = 0; }

 private:
  std::int64_t count_ = 0;
};

// A calculated field of a report's field list.
struct CalculatedField {
  std::string_view name;
  data::TFieldType type = data::ftFloat;
  int size = 0;
};

// A grid column: field, title, width.
struct GridColumn {
  std::string field;
  std::string title;
  int width = 80;
};

// The calculated fields of the windows that show VAT, and the one field
// that is declared and never set.
inline const std::vector<CalculatedField> kVatFields = {
    {"Total_Price"}, {"Total_Rate_Vat"}, {"Total_Vat"}, {"sum_total"}};

class RentalReportForm : public ReportWindow {
 public:
  ado::TADOQuery* Query2 = nullptr;    // settings and look-ups
  vcl::TDBGrid* DBGrid1 = nullptr;
  vcl::TPanel* Panel1 = nullptr;       // the totals
  vcl::TButton* ProcessButton = nullptr;
  vcl::TButton* ReportButton = nullptr;
  vcl::TButton* ExportButton = nullptr;  // only in the windows that export
  vcl::TButton* CloseButton = nullptr;
  vcl::TLabel* Label1 = nullptr;       // start picker's caption
  vcl::TDateTimePicker* DateTimePicker1 = nullptr;  // period start
  vcl::TLabel* Label2 = nullptr;       // end picker's caption
  vcl::TDateTimePicker* DateTimePicker2 = nullptr;  // period end
  TRentalReportLayout* QuickRep1 = nullptr;

  bool SetupPending() const { return setupPending_; }
  // Runs the statement and adds up its rows (nothing while SetupPending).
  void RunQuery();

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void ProcessButtonClick();
  void ReportButtonClick();
  void ExportButtonClick();
  void CloseButtonClick();
  void DateTimePicker1Click();

 protected:
  RentalReportForm(vcl::TComponent* owner, const char* caption, int width, int height);

  // --- what each window says, besides its statement and totals ---
  // Binds the statement's parameters; by default the period keys.
  virtual void BindParameters();
  // First activation: settings, choices, buttons.
  virtual void FirstActivation() {}
  // After each press of the process button.
  virtual void AfterProcess() {}
  // Just before the printed list is previewed.
  virtual void BeforeReport() {}
  virtual void DBGrid1CellClick() {}

  // Previews a printout of the main query's rows and comes back to the row
  // the user had selected, which printing walks away from.
  void PreviewOnCurrentRow(report::TQuickRep& layout);

  // --- building the form ---
  // The process, report and close buttons, one above the other.
  void AddCommonButtons(const char* processCaption, const char* reportCaption,
                        const char* closeCaption, int left, int top);
  // The export button; the file goes to AppPath + "CSV/" + fileName.
  void AddExportButton(std::string fileName, int left, int top);
  // The period pickers with the current month, and the month-end rule.
  void AddPeriod(const char* startCaption, const char* endCaption, int left, int top);
  // The grid, under the filters, and its columns.
  void AddGrid(int top, int height, const std::vector<GridColumn>& columns);
  // A line of the totals panel: caption, value (returned) and unit.
  vcl::TLabel* AddTotalLine(const char* name, const char* caption, const char* unit, int left, int top);

  // --- fields ---
  // The field list: each name is a calculated field of `calculated` or a
  // column of the business table (its type and width from the schema).
  void DeclareFields(std::string_view table, const std::vector<std::string_view>& names,
                     const std::vector<CalculatedField>& calculated = {});
  // Every column of the table, in the schema's order, then the calculated fields.
  void DeclareAllFields(std::string_view table, const std::vector<CalculatedField>& calculated = {});
  // The window's copy of HAVE_VAT from the first keldasys row.
  void ReadHaveVat();
  // Total_Price, Total_Rate_Vat and Total_Vat of the row being read, by the
  // window's copy of HAVE_VAT.
  void CalculateVatFields();
  // The first row's column of a statement run on Query2 ("" without a row).
  std::string FirstRowText(const std::string& statement, const std::string& column);

  // --- statements ---
  // The pieces that rebuild the date key of a date-text column after `lead`
  // (" where " or " and "), in the dialect of DatabaseKind.
  static std::vector<std::string> DateKeyPieces(std::string_view lead, std::string_view column);
  // The key pieces followed by " between :mBegin and :mEnd ".
  static std::vector<std::string> DateRange(std::string_view lead, std::string_view column);
  static void Append(std::vector<std::string>& statement, const std::vector<std::string>& pieces);

  bool setupPending_ = true;
  std::string haveVat_;
  bool runsOnFirstActivation_ = true;  // false: no activation step at all
  bool showsBusyCursor_ = false;       // the hourglass while the statement runs

 private:
  std::string exportFileName_;
};

}  // namespace rental_reports
