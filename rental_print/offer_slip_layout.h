#pragma once
// TOfferSlipLayout: what the rental quotation slip (TPrnTrent3) and the
// booking slip (TPrnTbook3) share. Letter paper; the page header with the
// logo and office block, the number and date, the customer's name, code and
// address and the column headings between two rules; one detail band per
// line, two text rows high when the line has a reference (ATTRIB2, printed
// under the item name); the totals once after the last line (QRBand1, a
// summary band); and a page footer with a rule, "หน้า" and the page number
// on every page. The first column follows RentSlipColumnMode.
//
// On the pre-printed form (rent_sys.line1 other than "1") the title, the
// captions and some headings are printed on the paper already and are
// hidden; each slip says which.

#include <string>
#include <vector>

#include "rental_print/rental_layout.h"

namespace rental_print {

class TOfferSlipLayout : public TRentalLayout {
 public:
  report::TQRLabel* Title = nullptr;
  report::TQRLabel* CustomerAddress = nullptr;
  report::TQRDBText* LineReference = nullptr;
  report::TQRLabel* GrandTotal = nullptr;
  report::TQRLabel* AmountInWords = nullptr;
  report::TQRBand* PageFooterBand1 = nullptr;

  // Design heights of a line without and with a reference.
  static constexpr double kOneRowLine = 21;
  static constexpr double kTwoRowLine = 43;

 protected:
  // `dateField` is the column printed beside "วันที่".
  TOfferSlipLayout(vcl::TComponent* owner, const std::string& title, const std::string& dateField);

  SlipColumn ColumnMode() const override;
  void BeforeLine() override;

  // A heading between the rules and the line's column under it.
  struct Column {
    const char* name;        // the element names: name + "Heading", "Line" + name
    const char* heading;
    const char* field;
    TBox box;                // heading box; the line's column has the same left and width
    std::string mask;
    vcl::TAlignment alignment;
    bool printedOnForm;      // the heading prints on the form too
  };
  // Adds the columns after the first; the item name column comes first.
  void AddColumns(const std::vector<Column>& columns);
  // The frame with the amount in words and "รวมทั้งสิ้น" + the grand total at
  // the given top of the summary band.
  void AddGrandTotal(double top);
  // Margins, office block, customer address, grand total and words; then
  // the visibility rows of the layout with the blank-paper-only elements.
  void FillSlip(double grandTotal, std::vector<TVisibilityRow> rows);

  // Elements printed on blank paper only.
  std::vector<report::TQRPrintable*> blankPaperOnly_;
};

}  // namespace rental_print
