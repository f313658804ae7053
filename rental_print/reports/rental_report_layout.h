#pragma once
// TRentalReportLayout: the printed list of a rental report window. It is
// bound to the window's main query and kept hidden in the window until the
// Report button previews it:
//  - page header, on every page: the title, "หน้า" and the page number, and
//    the column headings;
//  - detail: one line per row of the query, one data text per column;
//  - summary, once after the last row: the totals the window gives it.
// The window adds its columns from left to right and its summary texts; the
// layout reads nothing itself.

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/report/band.h"
#include "platform/report/computed_text.h"
#include "platform/report/quick_rep.h"
#include "platform/report/text_elements.h"
#include "platform/vcl/types.h"

namespace rental_reports {

// One column of the list: its heading, the field it prints, its width in
// design pixels (96 per inch) and the mask of a number.
struct ReportColumn {
  std::string heading;
  std::string field;
  double width = 80;
  std::string mask = {};
  vcl::TAlignment alignment = vcl::taLeftJustify;
};

// The faces of the report lists: captions, and data.
vcl::TFont ReportCaptionFont(int size = 12, bool bold = false);
vcl::TFont ReportDataFont(int size = 12);

class TRentalReportLayout : public report::TQuickRep {
 public:
  // Letter, portrait, with an empty title; the window sets the dataset
  // (SetDataSet), the title and the paper.
  explicit TRentalReportLayout(vcl::TComponent* owner);
  std::string ClassName() const override { return "TRentalReportLayout"; }

  report::TQRBand* PageHeader = nullptr;
  report::TQRBand* Detail = nullptr;
  report::TQRBand* Summary = nullptr;
  report::TQRBand* PageFooter = nullptr;  // only with NumberPagesAtTheFoot
  report::TQRLabel* Title = nullptr;
  report::TQRLabel* PageCaption = nullptr;
  report::TQRSysData* PageNumber = nullptr;

  void SetTitle(std::string title) { Title->SetCaption(std::move(title)); }
  // Moves "หน้า" and the page number from the page header into a page
  // footer, for the printouts that number their pages at the bottom.
  void NumberPagesAtTheFoot();

  // Adds the columns after those already there, each heading above its text,
  // the texts reading the report's dataset.
  // The headings go to `headingBand` at `headingTop` when given.
  void AddColumns(const std::vector<ReportColumn>& columns, report::TQRBand* headingBand = nullptr,
                  double headingTop = -1);
  // The left edge of the next column.
  double NextColumnLeft() const { return nextLeft_; }

  // A text of the summary band (or of another band) at the given place.
  report::TQRLabel* AddText(report::TQRBand* band, std::string_view name, std::string caption,
                            double left, double top, double width,
                            vcl::TAlignment alignment = vcl::taLeftJustify, bool bold = false);
  // The sum of a field over the printed lines, in the summary band.
  report::TQRExpr* AddSum(std::string_view name, const std::string& field, double left, double width,
                          std::string mask);
  // The data text of a column, by its field.
  report::TQRDBText* ColumnText(std::string_view field) const;

 private:
  double nextLeft_;
  std::vector<report::TQRDBText*> texts_;
};

}  // namespace rental_reports
