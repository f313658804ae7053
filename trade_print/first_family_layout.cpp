/*
 * Runs a print job for a family of designs as a template method: PrepareReport fixes the order,
 * and derived classes supply the steps that set captions, visibility and figures. It also gives
 * the designs shared helpers for labels, line numbers, the customer's address and amounts.
 */
#include "trade_print/first_family_layout.h"

#include "common/globals.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"

namespace trade_print {

TFirstFamilyLayout::TFirstFamilyLayout(vcl::TComponent* owner, double topAndBottomMarginMm)
    : TSalesReport(owner), topAndBottomMarginMm_(topAndBottomMarginMm) {}

report::TQRLabel* TFirstFamilyLayout::AddDesignLabel(report::TQRBand* band, std::string_view name,
                                                     const std::string& text, double left, double top,
                                                     double width, const vcl::TFont& font,
                                                     vcl::TAlignment alignment) {
  // The same text in both languages: these layouts print Thai only.
  return AddCaption(band, name, text, text, left, top, width, font, alignment);
}

report::TQRSysData* TFirstFamilyLayout::AddLineNumber(report::TQRBand* band, double left, double top,
                                                      double width, const vcl::TFont& font) {
  auto* number = Create<report::TQRSysData>(band, "LineNumber");
  number->SetBounds(left, top, width, 21);
  number->SetData(report::qrsDetailNo);
  number->SetFont(font);
  number->SetAlignment(vcl::taCenter);
  return number;
}

void TFirstFamilyLayout::PrepareReport() {
  StartPreparation(PrintDocKind, PrintPaper);
  OpenDocument(PrintDocNo);
  const bool withLogo = LoadLogo(Office("LINE4") != "0");
  SetMargins(topAndBottomMarginMm_);
  ReadDocumentTotals();
  ApplyKindAndPaper();
  ApplyPrintStyle(Office("LINE1"));
  // Runs after the print style so that the paper 0 settings prevail over those of LINE1. The Fill
  // steps come later still and may switch elements again.
  if (Paper() == 0) ApplyDocumentSet();
  FillOfficeBlock(withLogo);
  FillDocumentHeader();
  FillTotals();
  Show({DocumentDate, DueDate}, Office("HIDE_DATE") != "0");
}

std::string TFirstFamilyLayout::OfficeTaxIdText() const {
  const std::string taxId = Office("OF_TAXID");
  return taxId.empty() ? std::string() : "เลขประจำตัวผู้เสียภาษี  " + taxId;
}

std::string TFirstFamilyLayout::CustomerAddressOneLine() const {
  // Just the first column is trimmed here. When it is empty the result begins with the blank put
  // before the next value, so a caller that wants no leading blank has to trim again.
  std::string line = text::Trim(Customer("CUST_ADD1"));
  for (const char* column : {"CUST_ADD2", "CUST_ADD4", "CUST_ZIP"}) line += PrefixedWhenSet(" ", Customer(column));
  return line;
}

// 1234.5 gives "1,234.50" and 0 gives "0.00".
std::string TFirstFamilyLayout::Amount(double value) { return text::FormatFloat("##,###,##0.00", value); }

}  // namespace trade_print
