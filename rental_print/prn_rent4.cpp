/*
 * Lays out the return voucher and fills it at print time. The constructor sets paper, bands,
 * columns and the label for the words; Fill passes the title on and turns the net it gets back
 * into Thai words, and BeforeLine fits the row height to the line.
 */
#include "rental_print/prn_rent4.h"

#include "rental_print/voucher_masks.h"

namespace rental_print {

namespace {

constexpr double kReturnLineRowMm = 5.8;
constexpr double kReturnLineWithMemoRowsMm = 11.9;

}  // namespace

TPrnRent4::TPrnRent4(vcl::TComponent* owner) : TReturnVoucherLayout(owner, ThaiReturnCaptions()) {
  SetPaper(report::Letter, 279.4, 7.62);
  SetBandHeights(72.0, kReturnLineRowMm, 40.7);

  AddColumn("Name", "รายการ", "V_NAME", 64, 260);
  AddColumn("Qty", "จำนวน", "QTY", 324, 60, {}, vcl::taCenter);
  AddColumn("DueDate", "วันครบกำหนด", "D_LIMIT", 384, 90, {}, vcl::taCenter);
  AddColumn("ReturnDate", "วันที่คืน", "D_RETURN", 474, 90, {}, vcl::taCenter);
  AddColumn("Deposit", "ประกัน", "EARN", 564, 100, kLineMask, vcl::taRightJustify);
  AddColumn("Fine", "ค่าปรับ", "FINE_BATH", 664, 100, {}, vcl::taRightJustify);
  AddField(QRBand2, "LineReturnMemo", Query1, "RETURN_MEMO", {64, 24, 500, 19}, DataFont(12));

  AmountInWords = AddAmountInWords(QRBand1, {390, 32, 374, 20}, vcl::taRightJustify);
}

void TPrnRent4::Fill() {
  const TReturnNet net = FillByVatType(true, "ใบคืนเงินประกัน/ใบรับเปลี่ยน");
  AmountInWords->SetCaption(ThaiWordsText(net.amount));
}

// The height is set for both cases because the band keeps its last value: after a memo line of
// 11.9 mm, a line without one must go back to 5.8 mm.
void TPrnRent4::BeforeLine() {
  QRBand2->SetHeight(report::MmToPixels(Line("RETURN_MEMO").empty() ? kReturnLineRowMm : kReturnLineWithMemoRowsMm));
}

}  // namespace rental_print
