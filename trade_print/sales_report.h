#pragma once
// TSalesReport: what every sales layout shares, whatever its paper. A report
// whose dataset is the document's lines, with its own connection and four
// queries: the header (Query1), the lines in auto order (Query2), the party
// (Query3) and the office settings (queryOf).
//
// Every generation of the report (Preview, Print, and printing from the
// preview) runs the layout's whole preparation again: it re-reads
// PrintDocNo, PrintDocKind, PrintPaper and Language, restores the design
// texts and visibility of every element and reopens the document, so that
// nothing of an earlier run stays.
//
// The document is read from the tables of its kind (invoice / invoice1 for
// sales, order0 / order1 and the supplier for purchases; a layout of orders
// or quotations names its own) and the settings
// from the office row of the document's own office, the first office row
// when that office has none. The logo file is read only when the office
// prints a logo, and a missing one leaves the logo out. A bottom margin
// never goes below 0.
//
// The report frees itself when its preview closes (the office's view1 "0")
// or after it was sent to the printer (view1 "1"), unless the layout decides
// otherwise, closing its queries and connection first.

#include <string>
#include <string_view>
#include <vector>

#include "common/document_vat.h"
#include "common/trade_document_totals.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/report/band.h"
#include "platform/report/image.h"
#include "platform/report/quick_rep.h"
#include "platform/report/shape.h"
#include "platform/report/text_elements.h"

namespace trade_print {

vcl::TFont Eucrosia(int size, bool bold = false);
vcl::TFont Cordia(int size, bool bold = false);

// The tables a document is read from.
struct TDocumentTables {
  std::string header;
  std::string lines;
  std::string party;
};

class TSalesReport : public report::TQuickRep {
 public:
  explicit TSalesReport(vcl::TComponent* owner);

  // What the last preparation read.
  const TradeDocumentTotals& Totals() const { return totals_; }

  report::TQRBand* PageHeader = nullptr;
  report::TQRBand* QRBand2 = nullptr;  // detail
  report::TQRBand* PageFooter = nullptr;

  ado::TADOConnection* Database1 = nullptr;
  ado::TADOQuery* Query1 = nullptr;   // header
  ado::TADOQuery* Query2 = nullptr;   // lines
  ado::TADOQuery* Query3 = nullptr;   // party
  ado::TADOQuery* queryOf = nullptr;  // office settings

 protected:
  // The layout's preparation and its per-line step.
  virtual void PrepareReport() = 0;
  virtual void PrepareLine() {}
  // The tables of the document: invoice / invoice1 and the customer for
  // sales, order0 / order1 and the supplier for purchases (kinds 3 and 4).
  virtual TDocumentTables DocumentTables() const;
  // The totals the document prints: those its header stores, for a kind
  // whose totals the report prints (KindPrintsTotals), else none.
  virtual TradeDocumentTotals StoredTotals() const;
  // Whether the report frees itself when its preview closes, and after it
  // was sent to the printer: by the office's view1 ("0" and "1").
  virtual bool ReleasedAfterPreview() const { return view1_ == "0"; }
  virtual bool ReleasedAfterPrint() const { return view1_ == "1"; }

  // --- building the design ---
  report::TQRLabel* AddLabel(report::TQRBand* band, std::string_view name, std::string caption, double left,
                             double top, double width, const vcl::TFont& font,
                             vcl::TAlignment alignment = vcl::taLeftJustify);
  // A caption with its Thai (design) and English texts.
  report::TQRLabel* AddCaption(report::TQRBand* band, std::string_view name, std::string thai,
                               std::string english, double left, double top, double width,
                               const vcl::TFont& font, vcl::TAlignment alignment = vcl::taLeftJustify);
  report::TQRDBText* AddField(report::TQRBand* band, std::string_view name, data::TDataSet* dataSet,
                              std::string field, double left, double top, double width, const vcl::TFont& font,
                              std::string mask = {}, vcl::TAlignment alignment = vcl::taLeftJustify);
  report::TQRShape* AddShape(report::TQRBand* band, std::string_view name, report::TQRShapeType shape,
                             double left, double top, double width, double height);
  report::TQRImage* AddLogo(report::TQRBand* band, double left, double top, double size);

  // --- the common steps ---
  // Takes the document's kind and paper and Language, shows every element
  // and gives the captions their Thai texts, or the English ones with
  // Language "1".
  void StartPreparation(int kind, int paper);
  // Opens the header, the lines in `lineOrder`, the party and the office of
  // the document `number`.
  void OpenDocument(const std::string& number, std::string_view lineOrder = "auto");
  // Loads the logo when `wanted`; whether it shows (a missing file leaves
  // it out).
  bool LoadLogo(bool wanted);
  // Top PRN_TOP, left PRN_LEFT, bottom `topAndBottomMm` - PRN_TOP, all at least 0.
  void SetMargins(double topAndBottomMm);
  // The counter slips' margins: top PRN_TOP and left PRN_LEFT, each at least
  // kSlipEdgeMarginMm, and that margin at the bottom.
  void SetSlipMargins();
  // Takes the document's totals (StoredTotals) for the run.
  void ReadDocumentTotals();
  // The totals of the header, of a document with VAT or without.
  TradeDocumentTotals StoredTotalsOfHeader(bool withVat) const;
  // Head, series digit and running number of a document number with hyphens.
  static std::string PrintedNumber(const std::string& number);
  // "<" + the grand total in Thai or English words + ">".
  std::string AmountInWordsText() const;
  // "<" + the grand total in Thai words + ">", whatever the language.
  std::string ThaiAmountInWordsText() const;
  // The office's address with each trimmed part followed by a blank, and its
  // contact pairs, each only when the trimmed value is set.
  std::string OfficeAddressText() const;
  std::string OfficeContactText(std::string_view telPrefix) const;
  // The party's address on two lines: the trimmed first address line and
  // the second when set; then the district, zip, telephone and fax, each
  // when set.
  std::string CustomerAddressLine1() const;
  std::string CustomerAddressLine2() const;

  std::string Header(std::string_view column) const;
  double HeaderNumber(std::string_view column) const;
  std::string Customer(std::string_view column) const;
  std::string Office(std::string_view column) const;
  double OfficeNumber(std::string_view column) const;
  std::string LineText(std::string_view column) const;
  double LineNumber(std::string_view column) const;
  bool English() const { return language_ == "1"; }
  int Kind() const { return kind_; }
  // Whether the report prints totals for its kind: the sales and purchase
  // kinds 1 to 4.
  bool KindPrintsTotals() const { return kind_ >= 1 && kind_ <= 4; }
  // Whether the document of the report's kind carries VAT
  // (common/document_vat.h).
  bool CarriesVat() const { return DocumentKindCarriesVat(kind_); }
  // Whether the report prints a VAT figure: a kind it prints totals for
  // that carries VAT.
  bool PrintsVat() const { return KindPrintsTotals() && CarriesVat(); }
  int Paper() const { return paper_; }
  bool FullTaxTitle() const;

  static void Show(const std::vector<report::TQRPrintable*>& elements, bool shown);

  report::TQRImage* Logo = nullptr;

 private:
  struct TCaption {
    report::TQRLabel* label;
    std::string thai;
    std::string english;
  };
  void Release();

  std::vector<TCaption> captions_;
  std::vector<report::TQRPrintable*> allElements_;
  int kind_ = 0;
  int paper_ = 0;
  std::string language_;
  std::string view1_;
  TradeDocumentTotals totals_;
};

// Text followed by the trimmed value, or "" when that is empty.
std::string PrefixedWhenSet(std::string_view prefix, std::string_view value);

}  // namespace trade_print
