/*
 * Builds the return receipt from the shared return layout with its own captions, six columns and a
 * block of fixed terms in the footer band. The work is nearly all in the constructor; Fill just
 * passes the fixed title on.
 */
#include "rental_print/prn_rent5.h"

#include "rental_print/voucher_masks.h"

namespace rental_print {

namespace {

constexpr char kTitle[] = "ใบรับคืน";

// Starts from the shared Thai captions and replaces three, so the others follow
// ThaiReturnCaptions. It is a free function because the base constructor needs the result before
// this object exists.
TReturnCaptions FerolCaptions() {
  TReturnCaptions captions = ThaiReturnCaptions();
  captions.customerCode = "รหัสสมาชิก";
  captions.leftSignature = "ผู้เช่า";
  captions.rightSignature = "ผู้ให้เช่า";
  return captions;
}

}  // namespace

TPrnRent5::TPrnRent5(vcl::TComponent* owner) : TReturnVoucherLayout(owner, FerolCaptions()) {
  SetPaper(report::Letter, 279.4, 5.08);
  SetBandHeights(72.0, 6.3, 85.2);

  AddColumn("Name", "รายการ", "V_NAME", 64, 260);
  AddColumn("Qty", "จำนวน", "QTY", 324, 60, {}, vcl::taCenter);
  AddColumn("DueDate", "วันครบกำหนด", "D_LIMIT", 384, 90, {}, vcl::taCenter);
  AddColumn("ReturnDate", "วันที่คืน", "D_RETURN", 474, 90, {}, vcl::taCenter);
  AddColumn("Deposit", "ประกัน", "EARN", 564, 100, kLineMask, vcl::taRightJustify);
  AddColumn("Fine", "ค่าปรับ", "FINE_BATH", 664, 100, {}, vcl::taRightJustify);

  // The terms take the place of the footer text.
  FooterText->SetCaption("");
  const vcl::TFont text = CaptionFont(12);
  // The heading alone is put in blankPaperOnly_; the three terms and the request to sign are not.
  blankPaperOnly_.push_back(AddLabel(QRBand1, "TermsCaption", "ข้อตกลง", {4, 112, 100, 20}, CaptionFont(12, true)));
  AddLabel(QRBand1, "Term1",
           "1 กรณีมอเตอร์ใหม้ เสียหายจากการเข้าของกระแสไฟฟ้าไม่ถูกต้อง  หรือเกิดจากการลัดวงจร ผู้เช่าจะต้องชดใช้ต่าเสียหาย",
           {4, 134, 760, 20}, text);
  AddLabel(QRBand1, "Term2", "2 กรณีมอเตอร์ใหม้ เสียหายจากการสูบน้ำจนแห้งไม่ท่วมตัวปั๊ม ผู้เช่าจะต้องชดใช้ค่าเสียหาย",
           {4, 156, 760, 20}, text);
  AddLabel(QRBand1, "Term3", "3 กรณีที่ปั๊มมีการแตกหักเสียหาย ทางผู้เช่าจะต้องชดใช้ค่าเสียหายนั้น ๆ โดยไม่มีเงื่อนไข",
           {4, 178, 760, 20}, text);
  AddLabel(QRBand1, "SignAndReturnCopy", "กรุณาลงชื่อรับทราบและส่งสำเนาคืนบริษัท", {4, 204, 760, 20}, text);
}

// The net that FillByVatType returns is not used here.
void TPrnRent5::Fill() { FillByVatType(false, kTitle); }

}  // namespace rental_print
