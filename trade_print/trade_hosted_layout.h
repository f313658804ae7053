#pragma once
// TTradeHostedLayout: a window that hosts one report, QuickRep1, printing one
// saved trade document on Letter pages: a page header with the office block,
// the party box and the column captions; one detail band per line in auto
// order; a page footer with the totals, the amount in words and the
// signatures. TfPrnIN3 (goods received), TfPrnORD3 (purchase order) and
// TfPrnQUO3 (quotation) are this design with their own tables and captions.
//
// Each print reads PrintDocNo, PrintDocKind, PrintPaper and Language, opens
// the header, its lines, its party and the office row of the document's
// office (the first office row when the document's office has none), and
// prints the totals its header stores. A missing logo file never stops
// the print; the margins never go below 0.
//
// A new host window is created for every print; it is released when its
// preview closes.

#include <string>

#include "common/trade_document_totals.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/report/band.h"
#include "platform/report/image.h"
#include "platform/report/quick_rep.h"
#include "platform/report/shape.h"
#include "platform/report/text_elements.h"
#include "platform/vcl/form.h"

namespace trade_print {

// What tells one hosted layout from another.
struct HostedLayoutStyle {
  const char* headerTable;
  const char* lineTable;
  const char* partyTable;
  bool purchaseOrder;       // the purchase order's title and signature
  bool quotation;           // the quotation's captions, remark line FOOT1, no due date
  double detailHeight;      // px
  bool attributeRows;       // lot rows under the product name (goods received)
};

class TTradeHostedLayout : public vcl::TForm {
 public:
  TTradeHostedLayout(vcl::TComponent* owner, const HostedLayoutStyle& style);
  ~TTradeHostedLayout() override;

  report::TQuickRep* QuickRep1;
  report::TQRBand* PageHeader;
  report::TQRBand* QRBand2;  // detail
  report::TQRBand* PageFooter;

  ado::TADOConnection* Database1;
  ado::TADOQuery* Query1;   // header
  ado::TADOQuery* Query2;   // lines
  ado::TADOQuery* Query3;   // party
  ado::TADOQuery* queryOf;  // office

  report::TQRImage* Logo;
  report::TQRLabel* QRLabel1;   // title
  report::TQRLabel* QRLabel27;  // sub-title
  report::TQRLabel* QRLabel20;  // office name
  report::TQRLabel* QRLabel21;  // office address
  report::TQRLabel* QRLabel22;  // contact
  report::TQRLabel* QRLabel30;  // tax id
  report::TQRLabel* QRLabel13;  // party address line 1
  report::TQRLabel* QRLabel18;  // party address line 2
  report::TQRLabel* QRLabel57;  // number with hyphens
  report::TQRDBText* InvDate;
  report::TQRDBText* DueDate;
  report::TQRDBText* TaxRate;
  report::TQRLabel* QRLabel14;  // reference caption
  report::TQRLabel* QRLabel16;  // due date caption
  report::TQRLabel* QRLabel40;  // first attribute row
  report::TQRLabel* QRLabel41;  // second attribute row
  report::TQRLabel* QRLabel48;  // remark line
  report::TQRLabel* QRLabel56;  // subtotal
  report::TQRLabel* QRLabel55;  // document discount
  report::TQRLabel* QRLabel36;  // its "%"
  report::TQRLabel* QRLabel59;  // after discount
  report::TQRLabel* QRLabel29;  // tax caption
  report::TQRLabel* QRLabel26;  // its "%"
  report::TQRLabel* QRLabel54;  // VAT amount
  report::TQRLabel* QRLabel53;  // grand total
  report::TQRLabel* QRLabel23;  // amount in words
  report::TQRLabel* QRLabel25;  // signatures 1 to 4
  report::TQRLabel* QRLabel44;
  report::TQRLabel* QRLabel24;
  report::TQRLabel* QRLabel58;
  report::TQRShape* QRShape5;
  report::TQRShape* QRShape11;
  report::TQRShape* QRShape15;
  report::TQRShape* QRShape2;

  // What the last print read.
  const TradeDocumentTotals& Totals() const { return totals_; }

 private:
  void BuildPageHeader();
  void BuildDetail();
  void BuildPageFooter();
  report::TQRLabel* Label(report::TQRBand* band, const char* name, std::string caption, double left, double top,
                          double width, bool caption_font = true, vcl::TAlignment alignment = vcl::taLeftJustify);
  report::TQRDBText* Field(report::TQRBand* band, const char* name, data::TDataSet* dataSet, const char* field,
                           double left, double top, double width, const char* mask = "",
                           vcl::TAlignment alignment = vcl::taLeftJustify);
  report::TQRShape* Shape(report::TQRBand* band, const char* name, report::TQRShapeType type, double left,
                          double top, double width, double height);

  void QuickRep1BeforePrint();
  void QRBand2BeforePrint();
  void OpenDocument();
  void OpenOffice(const std::string& officeNo);
  void ReadTotals();
  void ApplyEnglishCaptions();
  void ApplyKindCaptions();
  void ApplyPaperStyle();
  void FillOfficeBlock();
  void FillPartyAddress();
  void FillTotals();
  std::string Office(const char* column) const;
  std::string Party(const char* column) const;

  HostedLayoutStyle style_;
  int kind_ = 0;
  int paper_ = 0;
  TradeDocumentTotals totals_;
  // Form captions that the English setting replaces, and the elements that
  // print only on blank paper.
  std::vector<std::pair<report::TQRLabel*, const char*>> englishCaptions_;
  std::vector<report::TQRPrintable*> blankPaperOnly_;
};

}  // namespace trade_print
