/*
 * Lays out a narrow receipt in two stages. The constructor places the bands, captions and data
 * fields at fixed positions; number, date, customer name and line figures are bound there to the
 * columns of Query1 and Query2. PrepareReport() then opens the chosen document and fills what a
 * bound field cannot give: the title by kind and paper, the joined addresses, the stored totals
 * and the amount in words. It also moves the closing rule and resizes the page header to suit the
 * party's address.
 */
#include "trade_print/pos_slip_detail_vat.h"

#include "common/globals.h"
#include "common/money.h"
#include "platform/data/variant.h"
#include "platform/report/units.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"

namespace trade_print {

namespace {

constexpr double kSlipWidth = 212;  // 56 mm
// The page header with and without the party's address, in millimetres.
constexpr double kHeaderWithAddressMm = 70.4;
constexpr double kRuleWithAddressMm = 68.8;
// With 56 mm as 212 pixels, this box runs from 192 to about 253, above the rule at about 260 and
// the header's end at about 266. A taller box needs the rule and header constants raised too.
constexpr double kAddressBoxMm = 16.1;
constexpr double kHeaderWithoutAddressMm = 54.8;
// The rule then stands at about pixel 196, just under the customer row that starts at 172.
constexpr double kRuleWithoutAddressMm = 51.9;

}  // namespace

tPos_Slip_Detail_Vat::tPos_Slip_Detail_Vat(vcl::TComponent* owner) : TSalesReport(owner) {
  Page().SetPaperSize(report::Letter);
  // As a summary band the totals print once, after the last line, instead of at the foot of each
  // page.
  PageFooter->SetBandType(report::rbSummary);
  ColumnHeader = Create<report::TQRBand>("ColumnHeader");
  ColumnHeader->SetBandType(report::rbColumnHeader);
  ColumnHeader->SetHeight(20);
  report::PlaceIn(*ColumnHeader, *this);
  PageHeader->SetHeight(report::MmToPixels(kHeaderWithAddressMm));
  QRBand2->SetHeight(18);
  PageFooter->SetHeight(100);

  report::TQRBand* band = PageHeader;
  const vcl::TFont small = Cordia(10);
  QRLabel12 =
      AddLabel(band, "QRLabel12", "ใบเสร็จรับเงิน Vat", 0, 0, kSlipWidth, Eucrosia(12, true), vcl::taCenter);
  AddLogo(band, 0, 24, report::MmToPixels(13));
  AddField(band, "DocumentNumber", Query1, "INV_NO", 90, 24, kSlipWidth - 90, small, {}, vcl::taRightJustify);
  AddField(band, "DocumentDate", Query1, "INV_DATE", 90, 42, kSlipWidth - 90, small, {}, vcl::taRightJustify);
  QRLabel20 = AddLabel(band, "QRLabel20", "", 0, 74, kSlipWidth, Eucrosia(12, true), vcl::taCenter);
  // The office address takes four lines at most, so that the tax-id line
  // under it keeps its own above the rule.
  QRRichText1 = AddLabel(band, "QRRichText1", "", 0, 94, kSlipWidth, Eucrosia(9), vcl::taCenter);
  // The box ends at 94 + 58 = 152, one pixel above the tax-id label at 153.
  QRRichText1->SetHeight(58);
  QRRichText1->SetWordWrap(true);
  QRLabel9 = AddLabel(band, "QRLabel9", "", 0, 153, kSlipWidth, Eucrosia(9), vcl::taCenter);
  AddShape(band, "OfficeRule", report::qrsHorLine, 0, 170, kSlipWidth, 1);
  AddLabel(band, "CustomerCaption", "ลูกค้า", 0, 172, 40, Eucrosia(10, true));
  AddField(band, "CustomerName", Query1, "CUST_NAME", 42, 172, kSlipWidth - 42, small);
  QRRichText2 = AddLabel(band, "QRRichText2", "", 0, 192, kSlipWidth, Eucrosia(9), vcl::taCenter);
  QRRichText2->SetWordWrap(true);
  QRShape3 = AddShape(band, "QRShape3", report::qrsHorLine, 0, report::MmToPixels(kRuleWithAddressMm),
                          kSlipWidth, 1);

  vcl::TFont heading = Eucrosia(10, true);
  heading.underline = true;
  AddLabel(ColumnHeader, "QtyHeading", "จำนวน", 0, 0, 40, heading);
  AddLabel(ColumnHeader, "NameHeading", "รายการ", 42, 0, 100, heading);
  AddLabel(ColumnHeader, "AmountHeading", "จำนวนเงิน", 142, 0, 70, heading, vcl::taRightJustify);

  // These fields repeat the left edges and widths of the column headings: 0 to 40, 42 to 142 and
  // 142 to 212. A column changed in one band must be changed in the other.
  AddField(QRBand2, "LineQty", Query2, "PRO_QTY", 0, 0, 40, small);
  AddField(QRBand2, "LineName", Query2, "PRO_NAME", 42, 0, 100, small);
  AddField(QRBand2, "LineAmount", Query2, "PRICE", 142, 0, 70, small, "###,###,##0.00", vcl::taRightJustify);

  report::TQRBand* summary = PageFooter;
  AddShape(summary, "SummaryRule", report::qrsHorLine, 0, 0, kSlipWidth, 1);
  const vcl::TFont caption = Eucrosia(10, true);
  AddLabel(summary, "SubtotalCaption", "รวมเงิน", 0, 4, 96, caption, vcl::taRightJustify);
  AddLabel(summary, "VatCaption", "ภาษี " + data::FloatToText(kVatPercent) + " %", 0, 20, 96, caption, vcl::taRightJustify);
  AddLabel(summary, "TotalCaption", "เป็นเงิน", 0, 36, 96, caption, vcl::taRightJustify);
  QRLabel56 = AddLabel(summary, "QRLabel56", "", 100, 4, kSlipWidth - 100, small, vcl::taRightJustify);
  QRLabel54 = AddLabel(summary, "QRLabel54", "", 100, 20, kSlipWidth - 100, small, vcl::taRightJustify);
  QRLabel53 = AddLabel(summary, "QRLabel53", "", 100, 36, kSlipWidth - 100, small, vcl::taRightJustify);
  AddShape(summary, "WordsRule", report::qrsHorLine, 0, 56, kSlipWidth, 1);
  QRLabel22 = AddLabel(summary, "QRLabel22", "", 0, 60, kSlipWidth, Eucrosia(10), vcl::taCenter);
  QRLabel22->SetTextFit(report::tfNarrow);
}

// Skips empty parts together with their separators: "A", "", "C" and telephone "5" give "A  C โทร.
// 5". The first part is taken as it is, so when it is empty the line begins with the separator of
// the next part; with all four empty the result is empty.
std::string tPos_Slip_Detail_Vat::AddressLine(const std::string& first, const std::string& second,
                                              const std::string& third, const std::string& telephone) {
  std::string line = first;
  if (!second.empty()) line += "  " + second;
  if (!third.empty()) line += "  " + third;
  if (!telephone.empty()) line += " โทร. " + telephone;
  return line;
}

void tPos_Slip_Detail_Vat::PrepareReport() {
  // The order matters: kind and paper are set and the document opened before Office(), Customer()
  // and Totals() are read for the captions below.
  StartPreparation(PrintDocKind, PrintPaper);
  OpenDocument(PrintDocNo);
  const bool vatDocument = PrintsVat();
  SetSlipMargins();
  ReadDocumentTotals();
  LoadLogo(Office("LINE4") == "1");

  // Each branch sets the title, so the constructor's text never decides it. Pairs not named fall
  // to the last branch: kind 1 on paper 0 or kind 2 on paper 3, for example, print the plain
  // receipt title.
  if (Kind() == 1 && (Paper() == 1 || Paper() == 2)) {
    QRLabel12->SetCaption("-----");
  } else if (Kind() == 2 && Paper() == 0) {
    QRLabel12->SetCaption("");
  } else if (Kind() == 2 && Paper() == 1) {
    QRLabel12->SetCaption("ใบส่งสินค้า/ใบกำกับภาษี");
  } else if (Kind() == 2 && Paper() == 2) {
    QRLabel12->SetCaption("ใบเสร็จรับเงิน/ใบกำกับภาษี");
  } else {
    QRLabel12->SetCaption("ใบเสร็จรับเงิน Vat");
  }

  QRLabel20->SetCaption(Office("OF_NAME"));
  QRLabel9->SetCaption("เลขประจำตัวผู้เสียภาษี " + Office("OF_TAXID"));
  QRRichText1->SetCaption(AddressLine(Office("OF_ADD1"), Office("OF_ADD2"), Office("OF_ADD4"), Office("OF_TEL")));
  const std::string party =
      AddressLine(Customer("CUST_ADD1"), Customer("CUST_ADD2"), Customer("CUST_ADD4"), Customer("CUST_TEL"));
  QRRichText2->SetCaption(party);
  // Trimming makes an address of blanks count as none, while a telephone alone still counts as
  // one. The box, the rule and the header height all follow this one flag; changing only some of
  // them would leave a gap or let the rule cross the text.
  const bool withAddress = !text::Trim(party).empty();
  QRRichText2->SetHeight(withAddress ? report::MmToPixels(kAddressBoxMm) : 0);
  QRRichText2->SetVisible(withAddress);
  QRShape3->SetTop(report::MmToPixels(withAddress ? kRuleWithAddressMm : kRuleWithoutAddressMm));
  PageHeader->SetHeight(report::MmToPixels(withAddress ? kHeaderWithAddressMm : kHeaderWithoutAddressMm));

  const TradeDocumentTotals& totals = Totals();
  // Without VAT the figure is blanked rather than printed as 0.00; subtotal and total print in
  // either case.
  QRLabel54->SetCaption(vatDocument ? text::FormatFloat("##,###,##0.00", totals.vat) : std::string());
  QRLabel56->SetCaption(text::FormatFloat("##,###,##0.00", totals.total));
  QRLabel53->SetCaption(text::FormatFloat("###,###,##0.00", totals.grandTotal));
  // The words are Thai in every language.
  QRLabel22->SetCaption(ThaiAmountInWordsText());
}

}  // namespace trade_print
