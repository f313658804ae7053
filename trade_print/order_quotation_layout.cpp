/*
 * Adapts the Letter sales design to documents with their own tables. The style passed in supplies
 * the tables, title, remark and first signature, while CarriesVat() decides the tax caption, the
 * header rate and the totals read from the header.
 */
#include "trade_print/order_quotation_layout.h"

namespace trade_print {

namespace {

// Detail band heights by the attribute rows a line prints.
constexpr double kTwoRows = 69;
constexpr double kOneRow = 51;
constexpr double kNoRow = 25;

}  // namespace

TOrderQuotationLayout::TOrderQuotationLayout(vcl::TComponent* owner, TOrderQuotationStyle style)
    : TFirstLetterLayout(owner, false), style_(std::move(style)) {}

TradeDocumentTotals TOrderQuotationLayout::StoredTotals() const { return StoredTotalsOfHeader(CarriesVat()); }

void TOrderQuotationLayout::ApplyKindAndPaper() {
  QRLabel1->SetCaption(style_.title);
  QRLabel27->SetCaption("");
  QRLabel29->SetCaption(CarriesVat() ? "ภาษี [VAT]" : "");
  Show({QRDBText13, QRLabel26}, CarriesVat());
  QRLabel14->SetCaption("อ้างถึง");
  QRLabel48->SetCaption(style_.remark);
  Show(paymentBlock_, false);
  QRLabel25->SetCaption(style_.signature);
  QRLabel58->SetCaption("ผู้จัดการ");
  // Only the first and the fourth signature places print.
  QRLabel44->SetCaption("");
  QRLabel24->SetCaption("");
  Show({QRShape11, QRShape15}, false);
}

void TOrderQuotationLayout::PrepareLine() {
  const std::string first = LineText("ATTRIB");
  const std::string second = LineText("ATTRIB2");
  // The second attribute decides first: with ATTRIB2 set the band is 69 high even if ATTRIB is
  // empty, and the first row then prints blank above it. With only ATTRIB set it is 51, with
  // neither 25.
  QRBand2->SetHeight(!second.empty() ? kTwoRows : !first.empty() ? kOneRow : kNoRow);
  QRLabel40->SetCaption(first);
  QRLabel41->SetCaption(second);
  QRLabel40->SetVisible(!first.empty() || !second.empty());
  QRLabel41->SetVisible(!second.empty());
}

}  // namespace trade_print
