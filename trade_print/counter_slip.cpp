/*
 * Provides the common part of the narrow slips: the bands, the caption and figure rows, the
 * payment block and the preparation order. A derived slip must create OfficeName and OfficeAddress
 * and call AddPaymentAndClosing before PrepareReport runs, because that method writes to those
 * labels unchecked.
 */
#include "trade_print/counter_slip.h"

#include "common/globals.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "trade_print/layout_constants.h"

namespace trade_print {

namespace {

constexpr double kCaptionWidth = 96;
// Captions end at 96, so figures start after a gap of 4 and take the remaining 112 of the 212
// width.
constexpr double kFigureLeft = 100;

}  // namespace

TCounterSlip::TCounterSlip(vcl::TComponent* owner) : TSalesReport(owner) {
  Page().SetPaperSize(report::Default);
  // The inherited bands keep their names, but here PageHeader is the title and PageFooter the
  // summary.
  PageHeader->SetBandType(report::rbTitle);
  PageFooter->SetBandType(report::rbSummary);
  AddLogo(PageHeader, 0, 0, 50);
}

TCounterSlip::TAmountRow TCounterSlip::AddAmountRow(std::string_view name, std::string thai, std::string english,
                                                    double top) {
  auto* caption = AddCaption(PageFooter, std::string(name) + "Caption", std::move(thai), std::move(english), 0, top,
                             kCaptionWidth, Eucrosia(10, true), vcl::taRightJustify);
  auto* figure = AddLabel(PageFooter, name, "", kFigureLeft, top, kSlipWidth - kFigureLeft, Cordia(10),
                          vcl::taRightJustify);
  return {caption, figure};
}

void TCounterSlip::AddPaymentAndClosing(double top) {
  const TAmountRow cash = AddAmountRow("CashReceived", "รับมา", "Cash.", top);
  const TAmountRow change = AddAmountRow("Change", "เงินทอน", "Change", top + kSlipRowHeight);
  CashReceived = cash.figure;
  Change = change.figure;
  // Kept together so that PrepareReport can show or hide the payment as one. The rule and closing
  // line have fixed places and don't move up when it is hidden.
  paymentRows_ = {cash.caption, cash.figure, change.caption, change.figure};
  AddShape(PageFooter, "ClosingRule", report::qrsHorLine, 0, top + 2 * kSlipRowHeight + 4, kSlipWidth, 1);
  AddCaption(PageFooter, "ClosingLine", "< ใบเสร็จรับเงิน ไม่ใช่ใบกำกับภาษี >", "< Not TaxInvoice >", 0,
             top + 2 * kSlipRowHeight + 8, kSlipWidth, Eucrosia(10), vcl::taCenter);
}

std::string TCounterSlip::Amount(double value) { return text::FormatFloat(kAmountMask, value); }

void TCounterSlip::PrepareReport() {
  // A slip reads neither the kind nor the paper: a sale is in the sales tables.
  StartPreparation(0, 0);
  OpenDocument(PrintDocNo);
  SetSlipMargins();
  LoadLogo(Office("LINE4") == "1");

  OfficeName->SetCaption(Office("OF_NAME"));
  std::string address = text::Trim(Office("OF_ADD1"));
  for (const char* column : {"OF_ADD2", "OF_ADD4", "OF_ZIP"}) address += PrefixedWhenSet(" ", Office(column));
  OfficeAddress->SetCaption(address);

  // Both amounts must be recorded; one alone hides the rows. A recorded change of 0 still prints,
  // since presence is tested and not the value.
  const bool paid = SlipCashReceived.has_value() && SlipChange.has_value();
  Show(paymentRows_, paid);
  CashReceived->SetCaption(paid ? Amount(*SlipCashReceived) : std::string());
  Change->SetCaption(paid ? Amount(*SlipChange) : std::string());
  // Runs last, with the document already open and the common captions set.
  FillSlip();
}

}  // namespace trade_print
