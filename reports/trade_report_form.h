#pragma once
// TradeReportForm: the design every trade report window follows. A report
// window selects business rows for a period (and, in most windows, an
// office), shows them in a read-only grid with totals beneath it, previews
// printouts of them and writes them to a CSV file. It writes nothing to the
// business database.
//
//  - Creation: the window's own connection takes BusinessConnectionString and
//    ActivationPending is set; the window places its pickers.
//  - First activation, only while ActivationPending is set: the window reads
//    its mode and settings, sets its captions (English ones when Language is
//    "1" in the windows that translate), disables the buttons that need rows
//    and fills the office combo: the "all" entry, then every office number
//    of the header table. Later activations change nothing.
//  - The process button writes the office of the combo into OfficeNo (empty
//    for "all") and runs RunQuery.
//  - RunQuery shows the hourglass and detaches the grid, builds the window's
//    statement (one line per piece), binds its values, opens it, walks every
//    row into the totals, runs the window's further total statements and
//    shows the totals; then re-attaches the grid, whose data change enables
//    or disables the print and CSV buttons by whether there are rows. A
//    statement the database refuses is reported by the platform's error
//    message; the cursor and the grid are restored all the same, the grid
//    stays empty and the totals keep the last run's values.
//  - The CSV button writes the main query's fields in order to
//    AppPath + "CSV/" + the window's file name; only a saved file gets the
//    window's confirmation, a failure is reported once by the export itself.
//
// Statements compare the key "yyyymmdd" the dialect of DatabaseKind rebuilds
// from a date-text column with the bound period keys mBegin and mEnd; the
// office (mOffice), the document kind digit (mKind) and every typed value are
// bound parameters too.

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/globals.h"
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

namespace reports {

// Masks of the trade reports: screen totals and grid money, and printouts.
inline constexpr char kMoneyMask[] = "###,###,##0.00";
inline constexpr char kPrintMask[] = "##,###,##0.00";

// An amount in ten-thousandths of a baht, so that long sums add up exactly.
inline std::int64_t TenThousandths(double amount) { return std::llround(amount * 10000); }

// The two sides of trade: the header and line tables and the kind digits of
// their documents without and with VAT registration.
struct TradeSide {
  const char* header;
  const char* lines;
  const char* kindWithoutVat;
  const char* kindWithVat;
};
inline constexpr TradeSide kPurchases{"order0", "order1", "3", "4"};
inline constexpr TradeSide kSales{"invoice", "invoice1", "1", "2"};

// A calculated field of a window's field list.
struct CalculatedField {
  std::string_view name;
  int size = 0;  // 0: a number; otherwise a text of that width
};

// A grid column: field, title, width, hidden.
struct GridColumn {
  std::string field;
  std::string title;
  int width = 80;
  bool visible = true;
};

// The office filter value of an office combo text: empty for the "all"
// entry ("ทั้งหมด", and "All" where `acceptsEnglish`), else the trimmed text.
std::string OfficeFromCombo(const std::string& text, bool acceptsEnglish);

// The expression that rebuilds the "yyyymmdd" key of a date-text column, in
// the dialect of DatabaseKind; raises EDatabaseError for an unknown kind.
std::string DateKeyOf(std::string_view column);
// substr(column, start, length) in the dialect of DatabaseKind.
std::string Substring(std::string_view column, int start, int length);

// --- statement pieces ---
// `lead` + the key of the date-text column + " between :mBegin and :mEnd ".
std::string PeriodCondition(std::string_view lead, std::string_view column);
// " and <column> = :mOffice " while OfficeNo is set, else nothing.
void AddOfficeCondition(std::vector<std::string>& statement, std::string_view column);
// " and <kind digit of the number column> = :mKind " when the VAT switch is
// "0" or "1", else nothing.
void AddKindCondition(std::vector<std::string>& statement, std::string_view numberColumn, const std::string& vatSwitch);
void Append(std::vector<std::string>& statement, const std::vector<std::string>& pieces);

class TradeReportForm : public ReportWindow {
 public:
  ado::TADOQuery* Query_Temp = nullptr;  // settings, office list, look-ups
  vcl::TDBGrid* DBGrid1 = nullptr;
  vcl::TPanel* Panel1 = nullptr;  // the totals
  vcl::TLabel* LabelBegin = nullptr;
  vcl::TDateTimePicker* Picker1 = nullptr;
  vcl::TLabel* LabelEnd = nullptr;
  vcl::TDateTimePicker* Picker2 = nullptr;
  vcl::TLabel* Label31 = nullptr;  // office caption
  vcl::TComboBox* ComboBox2 = nullptr;  // office
  vcl::TButton* ProcessButton = nullptr;
  vcl::TButton* ExportButton = nullptr;
  vcl::TButton* CloseButton = nullptr;

  bool ActivationPending() const { return activationPending_; }
  // Builds and opens the statement, adds up its rows and shows the totals.
  virtual void RunQuery();

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void ProcessButtonClick();
  void ExportButtonClick();
  void CloseButtonClick();
  void DataSource1DataChange();

 protected:
  TradeReportForm(vcl::TComponent* owner, const char* caption, int width, int height);

  // --- what each window says, besides its statement and totals ---
  // Binds the statement's parameters: by default the period keys.
  virtual void BindParameters(ado::TADOQuery& query);
  virtual void FirstActivation() {}
  // After the grid is back: the window's rules for what shows.
  virtual void AfterRun() {}
  // The CSV file name (without folder) for the current mode.
  virtual std::string ExportFileName() const { return {}; }

  // --- building the form ---
  // A button enabled only while the main query has rows.
  vcl::TButton* AddRowButton(const char* name, const char* caption, int left, int top, int width = 100);
  void AddProcessExportClose(const char* processCaption, int left, int top);
  void AddPeriod(const char* startCaption, const char* endCaption, int left, int top);
  // The pickers on the first and last day of the current month.
  void SetPeriodToCurrentMonth();
  // The start picker's month-end rule: Picker2 becomes its month's last day.
  void Picker1MonthEnd();
  void AddOfficeCombo(const char* caption, int left, int top);
  void AddGrid(int top, int height, const std::vector<GridColumn>& columns);
  // A caption and its value label ("0.00") in the totals panel.
  vcl::TLabel* AddTotal(const char* name, const char* caption, int left, int top);

  // --- fields ---
  // Declares the main query's fields: each name a calculated field of
  // `calculated` or a column of the business table, its type and width taken
  // from the schema ("table.column" names a column of another table).
  void DeclareFields(ado::TADOQuery& query, std::string_view table, const std::vector<std::string_view>& names,
                     const std::vector<CalculatedField>& calculated = {});
  void SetCalculated(const std::string& field, double value);
  // The amounts of a row of trade lines, calculated as each row is read:
  // its gross amount, unit price times quantity, into `grossField`; its
  // amount after discount (price) into Total_price; its VAT (tax) into
  // Total_rate_vat; then whatever `alsoCalculate` adds.
  void CalculateLineAmounts(const std::string& grossField, const std::function<void()>& alsoCalculate = {});

  // --- first activation ---
  // The office combo: the "all" entry, then every of_no of the header table.
  void FillOfficeCombo(std::string_view headerTable);
  // The first row's column of a statement run on Query_Temp ("" without a row).
  std::string FirstRowText(const std::string& statement, const std::string& column);
  bool InEnglish() const { return translates_ && Language == "1"; }

  // Binds mOffice and mKind where the statement has them.
  static void BindOfficeAndKind(ado::TADOQuery& query, const TradeSide& side, const std::string& vatSwitch);
  void BindPeriod(ado::TADOQuery& query) const;

  bool translates_ = false;  // English captions and messages with Language "1"
  bool activationPending_ = true;
  std::vector<vcl::TButton*> rowButtons_;
};

}  // namespace reports
