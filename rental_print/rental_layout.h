#pragma once
// TRentalLayout: the skeleton every rent voucher, return voucher and deposit
// receipt layout is built on. A layout is a report whose dataset is the
// document's lines: a page header (DetailBand1) with the title, the office and
// customer blocks and the column headings, a detail band (QRBand2) printed once
// per line, and a page footer (QRBand1) with the totals and signatures. The
// header and footer print on every page, the first and last included, and a
// document without lines still prints its header and footer.
//
// Each print (every Preview and Print, the print command of a preview too):
//  1. closes its own connection and gives it BusinessConnectionString, and
//     loads AppPath + "logo.bmp" into the logo;
//  2. opens the lines (Query1) of the layout's statement with the document
//     number as parameter r_bill, the customer of the first line (Query2),
//     and the first rows of rent_sys (Query101) and keldasys (Q_Off);
//  3. keeps its own copy of rent_sys.view1, the logo flag (line2 = "1") and
//     the print style (line1 = "1" blank paper, anything else the
//     pre-printed form);
//  4. lets the layout fill its titles, blocks, visibility and totals (Fill).
// The page header places the logo and the office texts each time it prints,
// and the detail band shows the product code or the running line number by
// the layout's column mode.
//
// A picture file that cannot be loaded does not stop the print: the voucher
// prints without the logo, the office texts where they stand without one.
//
// Lifetime: a window creates the layout, previews or prints it and keeps no
// reference. The layout frees itself after the preview closes when its copy
// of view1 is "0", after printing when it is "1" (closing its queries and its
// connection first); with any other value it stays with its owner. Printing
// from the preview does not free it; closing the preview does.

#include <string>
#include <string_view>
#include <vector>

#include "common/globals.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/report/band.h"
#include "platform/report/barcode_element.h"
#include "platform/report/computed_text.h"
#include "platform/report/image.h"
#include "platform/report/quick_rep.h"
#include "platform/report/shape.h"
#include "platform/report/text_elements.h"
#include "platform/vcl/types.h"

namespace rental_print {

// The faces the layouts were designed with: captions and text, and numbers,
// dates and data.
vcl::TFont CaptionFont(int size, bool bold = false);
vcl::TFont DataFont(int size, bool bold = false);
// A caption two points smaller than the value beside it (a 12-point caption
// by a 14-point value) stands this many design pixels lower, so that both
// share one baseline.
inline constexpr double kCaptionBaselineDrop = 2.5;

// An element's place on its band in design pixels (96 per inch).
struct TBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// Which elements print, by print style and VAT switch. `shown` holds four
// marks, "Y" printed or "-" hidden, for blank paper with VAT, blank paper
// without VAT, the form with VAT and the form without VAT ("YY--": blank paper
// only). With a VAT switch that is neither "0" nor "1", an element whose mark
// depends on VAT keeps its state; the others follow the print style.
struct TVisibilityRow {
  std::string_view shown;
  std::vector<report::TQRPrintable*> elements;
};

// How a layout writes its office block.
struct TOfficeBlockStyle {
  std::string zipSeparator;  // before OF_ZIP
  std::string telPrefix;     // before OF_TEL
  std::string faxPrefix;     // before OF_FAX
  std::string taxIdPrefix;   // before OF_TAXID
};

// Where the page header puts the office texts, in design pixels from the
// band's left edge: the name and the other lines, with and without the logo.
struct TOfficePlacement {
  double nameWithLogo = 0;
  double linesWithLogo = 0;
  double nameWithoutLogo = 0;
  double linesWithoutLogo = 0;
  // Where a number and date block begins at the right of the name and the
  // address: their rows stop a space short of it. 0: no such block.
  double numberBlockLeft = 0;
};

// The sums of a document's lines, and their RENT_MEMO texts run together in
// query order. Each line counts to the satang as it prints. The rent is
// TOTAL, after the line's discount, and the grand total is the rent and the
// VAT so summed, so that the figures printed add up.
struct TVoucherSums {
  double earn = 0;
  double total = 0;
  double tax = 0;
  double grandTotal = 0;
  std::string memos;
};

class TRentalLayout : public report::TQuickRep {
 public:
  explicit TRentalLayout(vcl::TComponent* owner);

  // What the last print read.
  const std::string& View1() const { return view1_; }
  bool LogoFlag() const { return logoFlag_; }
  bool BlankPaper() const { return blankPaper_; }

  report::TQRBand* DetailBand1 = nullptr;  // page header
  report::TQRBand* QRBand2 = nullptr;      // detail, one per line
  report::TQRBand* QRBand1 = nullptr;      // page footer

  ado::TADOConnection* Database1 = nullptr;
  ado::TADOQuery* Query1 = nullptr;    // the document's lines
  ado::TADOQuery* Query2 = nullptr;    // the customer of the first line
  ado::TADOQuery* Query101 = nullptr;  // rent_sys
  ado::TADOQuery* Q_Off = nullptr;     // keldasys
  ado::TADOQuery* Q_Sum = nullptr;     // the lines again, for the totals

  report::TQRImage* Logo = nullptr;
  report::TQRLabel* OfficeName = nullptr;
  report::TQRLabel* OfficeAddress = nullptr;
  report::TQRLabel* OfficeContact = nullptr;
  report::TQRLabel* OfficeTaxId = nullptr;
  // The first column: its heading, and per line the code or the number.
  report::TQRLabel* FirstColumnHeading = nullptr;
  report::TQRDBText* LineCode = nullptr;
  report::TQRSysData* LineNumber = nullptr;

 protected:
  // --- what each layout says ---
  // The lines statement, with the parameter r_bill.
  virtual std::string LinesStatement() const = 0;
  // The document number bound to r_bill.
  virtual std::string DocumentNumber() const = 0;
  // The first-column mode the layout follows.
  virtual SlipColumn ColumnMode() const = 0;
  // Fills the layout once the queries are open.
  virtual void Fill() = 0;
  // The first column's heading as the page header prints it.
  virtual std::string FirstColumnCaption() const;
  // Runs before each line prints, after the first column is chosen.
  virtual void BeforeLine() {}
  // Runs each time the page footer prints.
  virtual void BeforeFooter() {}

  // --- reading what the print opened ---
  // A column of the first rent_sys row, the first keldasys row, the customer
  // row, or the current line; "" (0) when the row is missing.
  std::string Setting(std::string_view column) const;
  std::string Office(std::string_view column) const;
  double OfficeNumber(std::string_view column) const;
  std::string Customer(std::string_view column) const;
  std::string Line(std::string_view column) const;
  double LineNumberValue(std::string_view column) const;
  bool HasCustomer() const;
  // The customer's address as the long layouts print it: the trimmed
  // CUST_ADD1, CUST_ADD2, CUST_ADD4 and CUST_ZIP each followed by a blank,
  // then "Tel. " and " Fax. " with the trimmed numbers when there are any.
  std::string TrimmedCustomerAddress() const;

  // Adds up the rows of the totals statement (its lines, parameter r_bill
  // bound to the document number) in Q_Sum, which is closed again.
  TVoucherSums SumTotals(const std::vector<std::string>& statement);

  // --- the common steps ---
  // Millimetres, top margin PRN_TOP, left PRN_LEFT, bottom 12.5 - PRN_TOP,
  // none of them under the layout's own 5.08.
  void SetMarginsFromSettings();
  void FillOfficeBlock(const TOfficeBlockStyle& style);
  void SetOfficePlacement(const TOfficePlacement& placement) { officePlacement_ = placement; }
  void ApplyVisibility(const std::vector<TVisibilityRow>& rows, std::string_view vatSwitch);

  // --- building the design ---
  void SetPaper(report::TQRPaperSize paper, double lengthMm, double rightMarginMm);
  void SetBandHeights(double headerMm, double detailMm, double footerMm);
  report::TQRLabel* AddLabel(report::TQRBand* band, std::string_view name, std::string caption,
                             TBox box, const vcl::TFont& font,
                             vcl::TAlignment alignment = vcl::taLeftJustify);
  report::TQRDBText* AddField(report::TQRBand* band, std::string_view name, data::TDataSet* dataSet,
                              std::string field, TBox box, const vcl::TFont& font,
                              std::string mask = {},
                              vcl::TAlignment alignment = vcl::taLeftJustify);
  report::TQRShape* AddShape(report::TQRBand* band, std::string_view name,
                             report::TQRShapeType shape, TBox box,
                             report::TQRPenStyle pen = report::psSolid);
  // A signature: a dotted line with its caption centred under it.
  std::vector<report::TQRPrintable*> AddSignature(report::TQRBand* band, std::string_view name,
                                                  std::string caption, TBox line);
  // The amount in words: italic captions, narrowed to fit its line whole.
  report::TQRLabel* AddAmountInWords(report::TQRBand* band, TBox box,
                                     vcl::TAlignment alignment = vcl::taLeftJustify);
  // The logo, the office texts and the first column, as every layout has them.
  void AddCommonElements(TBox logo, double officeTop, double officeWidth,
                         const vcl::TFont& nameFont, TBox heading, TBox lineCode);

 private:
  void PrepareDocument();
  void PlaceOfficeBlock();
  void ShowFirstColumn();
  // Closes the queries and the connection and frees the layout.
  void Release();

  std::string view1_;
  bool logoFlag_ = false;
  bool blankPaper_ = false;
  bool logoLoaded_ = false;
  TOfficePlacement officePlacement_;
};

// Amounts as the layouts print them.
std::string AmountText(std::string_view mask, double amount);
// "<" + the amount in Thai (English) words + ">", of the amount formatted
// "######00.00".
std::string ThaiWordsText(double amount);
std::string EnglishWordsText(double amount);

}  // namespace rental_print
