#pragma once
// TSalesLayout: the Letter sales layouts (delivery note, tax invoice, receipt
// and document set of a saved sale). A page header with the title, the office
// block, the party box and the column headings; one detail band per line in
// auto order; a page footer with the totals, the amount in words, the payment
// block and four signatures. Header and footer print on every page, the first
// and last included, and an empty document still prints both.
//
// Every generation of the report (Preview, Print, and printing from the
// preview) runs the whole preparation again: it re-reads PrintDocNo,
// PrintDocKind, PrintPaper and Language, reopens the document, restores the
// design state of every element and then applies the switches in a fixed
// order, a later step overriding an earlier one.
//
// The document is read from the tables of its kind (invoice / invoice1 for
// sales, order0 / order1 for purchases) and the settings from the office row
// of the document's own office, the first office row when that office has
// none. The logo file is read only when the office prints a logo, and a
// missing one leaves the logo out. The bottom margin never goes below 0.
//
// The layout frees itself when its preview closes (view1 "0") or after it
// was sent to the printer (view1 "1"), closing its queries and connection.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/report/band.h"
#include "platform/report/computed_text.h"
#include "platform/report/image.h"
#include "platform/report/quick_rep.h"
#include "platform/report/shape.h"
#include "platform/report/text_elements.h"
#include "trade_print/sales_totals.h"

namespace trade_print {

// What tells the Letter sales layouts apart.
struct TSalesLayoutStyle {
  bool lineNumberColumn = false;  // running line number instead of the product code
  bool largeType = false;         // party, detail and totals values in 14 pt
  bool customerTaxId = true;      // the customer's tax id and attention name
  bool fullTaxTitles = false;     // kind 2 always gets the full tax-invoice titles
  double oneRowDetail = 20;       // detail band heights, px
  double threeRowDetail = 64;
};

class TSalesLayout : public report::TQuickRep {
 public:
  TSalesLayout(vcl::TComponent* owner, const TSalesLayoutStyle& style);

  // What the last preparation computed.
  const TSalesTotals& Totals() const { return totals_; }

  report::TQRBand* PageHeader = nullptr;
  report::TQRBand* QRBand2 = nullptr;  // detail
  report::TQRBand* PageFooter = nullptr;

  ado::TADOConnection* Database1 = nullptr;
  ado::TADOQuery* Query1 = nullptr;   // header
  ado::TADOQuery* Query2 = nullptr;   // lines
  ado::TADOQuery* Query3 = nullptr;   // customer
  ado::TADOQuery* queryOf = nullptr;  // office settings

 private:
  // A caption with its Thai and English texts.
  struct TCaption {
    report::TQRLabel* label;
    std::string thai;
    std::string english;
  };

  void BuildPageHeader();
  void BuildDetail();
  void BuildPageFooter();
  report::TQRLabel* AddLabel(report::TQRBand* band, std::string_view name, std::string caption, double left,
                             double top, double width, const vcl::TFont& font,
                             vcl::TAlignment alignment = vcl::taLeftJustify);
  report::TQRLabel* AddCaption(report::TQRBand* band, std::string_view name, std::string thai,
                               std::string english, double left, double top, double width,
                               const vcl::TFont& font, vcl::TAlignment alignment = vcl::taLeftJustify);
  report::TQRDBText* AddField(report::TQRBand* band, std::string_view name, data::TDataSet* dataSet,
                              std::string field, double left, double top, double width, const vcl::TFont& font,
                              std::string mask = {}, vcl::TAlignment alignment = vcl::taLeftJustify);
  report::TQRShape* AddShape(report::TQRBand* band, std::string_view name, report::TQRShapeType shape,
                             double left, double top, double width, double height);

  // The preparation, in order.
  void PrepareReport();
  void RestoreDesign();
  void ApplyLanguage();
  void OpenDocument();
  void LoadLogo();
  void SetMargins();
  void ComputeDocumentTotals();
  void ApplyKindAndPaper();
  void ApplyPrintStyle();
  void ApplyDocumentSet();
  void FillOfficeBlock();
  void FillCustomer();
  void FillTotals();
  void ApplyDates();
  void PrepareLine();
  void Release();

  std::string Header(std::string_view column) const;
  double HeaderNumber(std::string_view column) const;
  std::string Customer(std::string_view column) const;
  std::string Office(std::string_view column) const;
  double OfficeNumber(std::string_view column) const;
  bool English() const { return language_ == "1"; }

  static void Show(const std::vector<report::TQRPrintable*>& elements, bool shown);

  TSalesLayoutStyle style_;
  std::vector<TCaption> captions_;
  std::vector<report::TQRPrintable*> allElements_;
  // Groups the switches show and hide.
  std::vector<report::TQRPrintable*> frames_;
  std::vector<report::TQRPrintable*> numberAndDateCaptions_;
  std::vector<report::TQRPrintable*> partyCaptions_;
  std::vector<report::TQRPrintable*> columnHeadings_;
  std::vector<report::TQRPrintable*> totalsCaptions_;
  std::vector<report::TQRPrintable*> titles_;
  std::vector<report::TQRPrintable*> officeBlock_;
  std::vector<report::TQRPrintable*> signatureRules_;
  std::vector<report::TQRPrintable*> paymentBox_;

  int kind_ = 0;
  int paper_ = 0;
  std::string language_;
  std::string view1_;
  TSalesTotals totals_;

 public:
  // Elements the steps write, named as they print.
  report::TQRImage* Logo = nullptr;
  report::TQRLabel* Title = nullptr;
  report::TQRLabel* SubTitle = nullptr;
  report::TQRLabel* OfficeName = nullptr;
  report::TQRLabel* OfficeAddress = nullptr;
  report::TQRLabel* OfficeContact = nullptr;
  report::TQRLabel* OfficeTaxId = nullptr;
  report::TQRLabel* AttentionName = nullptr;
  report::TQRDBText* CustomerTaxId = nullptr;
  report::TQRLabel* CustomerTaxIdCaption = nullptr;
  report::TQRLabel* CustomerAddress1 = nullptr;
  report::TQRLabel* CustomerAddress2 = nullptr;
  report::TQRLabel* DocumentNumber = nullptr;
  report::TQRDBText* DocumentDate = nullptr;
  report::TQRDBText* DueDate = nullptr;
  report::TQRDBText* LineCode = nullptr;
  report::TQRSysData* LineNumber = nullptr;
  report::TQRDBText* LineAttrib = nullptr;
  report::TQRDBText* LineAttrib2 = nullptr;
  report::TQRLabel* Statement = nullptr;
  report::TQRLabel* PaymentCaption = nullptr;
  report::TQRLabel* ChequeNote = nullptr;
  report::TQRLabel* CashChoice = nullptr;
  report::TQRLabel* CardChoice = nullptr;
  report::TQRLabel* ChequeChoice = nullptr;
  report::TQRLabel* Total = nullptr;
  report::TQRLabel* Discount = nullptr;
  report::TQRLabel* AfterDiscount = nullptr;
  report::TQRLabel* TaxCaption = nullptr;
  report::TQRDBText* TaxRate = nullptr;
  report::TQRLabel* PercentSign = nullptr;
  report::TQRLabel* Vat = nullptr;
  report::TQRLabel* GrandTotal = nullptr;
  report::TQRLabel* AmountInWords = nullptr;
  report::TQRLabel* ReceiverSignature = nullptr;
  report::TQRLabel* DelivererSignature = nullptr;
  report::TQRLabel* CollectorSignature = nullptr;
  report::TQRLabel* ManagerSignature = nullptr;
  report::TQRShape* ReceiverSignatureLine = nullptr;
  report::TQRShape* DelivererSignatureLine = nullptr;
  report::TQRShape* CollectorSignatureLine = nullptr;
  report::TQRShape* ManagerSignatureLine = nullptr;
};

}  // namespace trade_print
