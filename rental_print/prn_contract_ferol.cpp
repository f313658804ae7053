/*
 * Prints a pump rental contract by handing TPrnContract3 its texts and changing three things: the
 * opening sentence, the fit of one condition line and the visibility of the deposit caption. The
 * texts go in through the base constructor, so the labels exist before the constructor body looks
 * one up by name.
 */
#include "rental_print/prn_contract_ferol.h"

namespace rental_print {

namespace {

// The lessor as this layout set names it in the opening sentence.
constexpr char kLessor[] = "บริษัท ฯ";

}  // namespace

TPrnContractFerol::TPrnContractFerol(vcl::TComponent* owner)
    : TPrnContract3(
          owner,
          {"รุ่น",
           "ข้อตกลง",
           {"1. กระแสไฟฟ้าแรงสูง 380 โวลท์ 3 เฟส จะต้องใช้สายดิน ให้สายดินต่อกับปั๊มอย่างแน่นหนา กรณีมอเตอร์เกิดเสียหายจากการเข้า",
            "กระแสไฟฟ้าไม่ถูกต้องหรือเกิดจากการลัดวงจร ผู้เข่าจะต้องชดใช้ค่าเสียหาย",
            "2. ในกรณีที่ปั๊มสูญหาย หรือเกิดการแตกหัก เสียหาย ทางผู้เช่าจะต้องชดใช้ค่าเสียหายนั้น ๆ โดยไม่มีเงื่อนไข",
            "3. บริษัท ฯ ไม่รับผิดชอบต่ออุบัติเหตุใด ๆ ที่เกิดขึ้น และผู้เช่าจะเรียกร้องค่าเสียหาย อันเกิดจากอุบัติเหตุจากบริษัท ฯ เรามิได้",
            "4. ผู้เช่ายินดีรับผิดชอบค่าใช้จ่ายทั้งหมดหากมีการย้ายปั๊มข้ามหน่วยงานโดยไม่แจ้งให้ทางบริษัท ฯ ผู้ให้เช่าทราบ",
            "5. ปั๊มน้ำที่ให้เช่ายังคงเป็นทรัพย์สินของบริษัท ฯ หากผู้เช่าค้างชำระค่าเช่าไม่ว่าจะเป็นงวดใดก็ตาม "
            "ผู้ให้เช่าขอสงวนสิทธิ์รับปั๊มน้ำกลับคืน และผู้เช่าต้องชำระค่าใช้จ่ายที่เกิดขึ้นทั้งหมด",
            "ผู้ให้เช่าขอสงวนสิทธิ์รับปั๊มน้ำกลับคืน และผู้เช่าต้องชำระค่าใช้จ่ายที่เกิดขึ้นทั้งหมด"},
           true}) {
  // Clause 5 is longer than its line: the part that does not fit is cut.
  auto* clause5 = Find<report::TQRLabel>("AgreementLine6");
  // Labels are numbered by printed line, not by clause: clause 1 takes two lines, so clause 5
  // stands in AgreementLine6.
  clause5->SetTextFit(report::tfClip);
}

std::string TPrnContractFerol::OpeningSentence() const {
  return std::string("ตกลงทำสัญญาเช่าปั๊มน้ำกับ ") + kLessor + " โดยมีเงื่อนไขและรายละเอียด ดังต่อไปนี้";
}

void TPrnContractFerol::FillContract() {
  TPrnContract3::FillContract();
  // Only the exact value "1" hides the caption; "0" or an empty value shows it.
  DepositCaption->SetVisible(Office("HAVE_VAT") != "1");
}

}  // namespace rental_print
