/*
 * Adds item text, remarks and signatures to the long rent voucher. Fill writes what holds for the
 * whole voucher, BeforeLine prepares each item row and BeforeFooter the reference remark.
 */
#include "rental_print/prn_rent3.h"

namespace rental_print {

namespace {

constexpr double kItemRowMm = 5.6;
constexpr double kItemWithAttrib2RowsMm = 11.4;

}  // namespace

TPrnRent3::TPrnRent3(vcl::TComponent* owner) : TLongRentVoucher(owner) {
  SetPaper(report::Default, 279.4, 7.62);
  SetBandHeights(71.2, kItemRowMm, 35.2);

  ItemText = AddLabel(QRBand2, "ItemText", "", kItemBox, DataFont(12));
  AddField(QRBand2, "LineAttrib2", Query1, "ATTRIB2", {64, 22, 250, 19}, DataFont(12));

  RemarkText = AddLabel(QRBand1, "RemarkText", "", {4, 32, 380, 20}, CaptionFont(12));
  RemarkLine = AddLabel(QRBand1, "RemarkLine", "", {4, 52, 380, 20}, CaptionFont(12));
  FooterSentence = AddLabel(QRBand1, "FooterSentence", "", {4, 72, 560, 20}, CaptionFont(12));
  AddSignature(QRBand1, "LesseeSignature", "ผู้เช่า", {150, 100, 180, 4});
  const auto staff = AddSignature(QRBand1, "StaffSignature", "เจ้าหน้าที่", {450, 100, 180, 4});
  // Appended, not assigned, so entries already in the inherited list are kept.
  blankPaperOnly_.push_back(FooterSentence);
  blankPaperOnly_.insert(blankPaperOnly_.end(), staff.begin(), staff.end());
}

void TPrnRent3::Fill() {
  const TVoucherSums sums = SumVoucherLines();
  RemarkText->SetCaption(sums.memos);
  SetMarginsFromSettings();
  FillVoucher(sums);
  FooterSentence->SetCaption(Setting("foot1"));
}

void TPrnRent3::BeforeLine() {
  // The item and its lot are written only when a first column is chosen.
  if (ColumnMode() != SlipColumn::None) ItemText->SetCaption(Line("V_NAME") + "  " + Line("ATTRIB"));
  // Set for every line, because a tall row would otherwise stay tall for the next item. ATTRIB2
  // stands at 22 to 41; at 96 pixels an inch the heights are about 21 and 43.
  QRBand2->SetHeight(report::MmToPixels(Line("ATTRIB2").empty() ? kItemRowMm : kItemWithAttrib2RowsMm));
}

void TPrnRent3::BeforeFooter() {
  const std::string reference = Line("REF_ORDER");
  // An empty reference clears the label, so an earlier remark does not linger.
  RemarkLine->SetCaption(reference.empty() ? std::string() : "Remark " + reference);
}

}  // namespace rental_print
