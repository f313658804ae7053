#pragma once
// TFirstFamilyLayout: what the report classes of the first layout family
// (TPrnDO8, TPrnDO9, TPrnDO4s, TPrnDO9s, TPrnDO2, TPrnDO1, TPrnORD3,
// TPrnQUO3) share. Their captions are Thai whatever the language setting,
// and so is the amount in words.
//
// Every run of the report prepares it in one order, a later step overriding
// what an earlier one set on the same element:
//   the hand-off (PrintDocKind, PrintPaper) and the design texts back;
//   the document, its lines, party and office (sales_report.h);
//   the logo, read only when the office prints one;
//   the margins: top PRN_TOP, left PRN_LEFT, the bottom what the paper's
//   top and bottom margins make together less PRN_TOP, never below 0;
//   the totals its header stores;
//   the captions by kind and paper; the print style by the office's LINE1;
//   the document set (paper 0);
//   the office block, the document's number and party, the totals;
//   the dates, left out with the office's HIDE_DATE "0".

#include <string>
#include <string_view>

#include "platform/report/computed_text.h"
#include "trade_print/sales_report.h"

namespace trade_print {

// The texts of the payment block.
inline constexpr char kPaymentCaption[] = "ชำระเงินโดย";
inline constexpr char kChequeNote[] = "( ในกรณีชำระด้วยเช็ค โปรดสั่งจ่ายและขีดคร่อมในนาม บริษัทฯ เท่านั้น )";
inline constexpr char kCashChoice[] = "(  ) เงินสด";
inline constexpr char kCardChoice[] = "(  ) บัตรเครดิต  ..............................................................";
inline constexpr char kChequeChoice[] =
    "(  ) เช็คธนาคาร ......................... สาขา .................. เลขที่ ................ ลงวันที่ ................";

class TFirstFamilyLayout : public TSalesReport {
 protected:
  TFirstFamilyLayout(vcl::TComponent* owner, double topAndBottomMarginMm);

  void PrepareReport() final;

  // The steps each design gives.
  virtual void ApplyKindAndPaper() = 0;
  virtual void ApplyPrintStyle(const std::string& line1) = 0;
  virtual void ApplyDocumentSet() = 0;
  virtual void FillOfficeBlock(bool withLogo) = 0;
  virtual void FillDocumentHeader() = 0;
  virtual void FillTotals() = 0;

  // A label whose text every run sets back to `text` before the steps.
  report::TQRLabel* AddDesignLabel(report::TQRBand* band, std::string_view name, const std::string& text,
                                   double left, double top, double width, const vcl::TFont& font,
                                   vcl::TAlignment alignment = vcl::taLeftJustify);

  // The running number of the line, 1, 2, 3 ... across pages, centred.
  report::TQRSysData* AddLineNumber(report::TQRBand* band, double left, double top, double width,
                                    const vcl::TFont& font);

  // "เลขประจำตัวผู้เสียภาษี  " and the office's tax id, "" without one.
  std::string OfficeTaxIdText() const;
  // The party's address on one line: the trimmed first address line, then
  // the second, the district and the zip code, each after a blank when set.
  std::string CustomerAddressOneLine() const;
  // An amount as the totals print it, "##,###,##0.00".
  static std::string Amount(double value);

  // The dates HIDE_DATE "0" leaves out.
  report::TQRDBText* DocumentDate = nullptr;
  report::TQRDBText* DueDate = nullptr;

 private:
  double topAndBottomMarginMm_;
};

}  // namespace trade_print
