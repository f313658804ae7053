#pragma once
// Messages the rental windows show from more than one of their handlers.

namespace rental {

inline constexpr const char* kSaveFailedMessage =
    "ไม่สามารถบันทึกข้อมูล ขณะนี้ได้ อาจเกิดจาก User อื่นกำลัง Lock ข้อมูล อยู่ ";
inline constexpr const char* kValueFailedMessage =
    "ไม่สามารถบันทึกข้อมูล ขณะนี้ได้ รายการพิมพ์ต้องยกเลิก อาจเกิดจาก User อื่นกำลัง Lock ข้อมูล อยู่ ";
inline constexpr const char* kCustomerNotFoundMessage = "ไม่พบรหัสนี้..";
inline constexpr const char* kCodeNotFoundMessage = "ไม่พบรหัสนี้... ";
inline constexpr const char* kUnsavedLinesMessage = " มีข้อมูลที่ยังไม่ได้บันทึกเข้าระบบ...กรุณาลบออกก่อน... ";
inline constexpr const char* kNotStockKeptMessage = "สินค้าไม่ตัดสต๊อค ไม่อนุญาตให้เช่า ...";
inline constexpr const char* kNoNumberMessage = "ข้อมูลไม่ถูกต้อง หรือไม่ครบ...   ไม่สามารถบันทึกข้อมูลได้...";
inline constexpr const char* kDrawerFailedMessage = "ไม่สามารถเปิดลิ้นชักเก็บเงินได้...";
inline constexpr const char* kNothingToPrintMessage = "ไม่มีรายการให้พิมพ์...";
// What a counter says when the customer has no lines in the list asked for:
// none still out, or none returned.
inline constexpr const char* kNoItemsOutMessage = "ไม่มีรายการยืม...";
inline constexpr const char* kNoItemsReturnedMessage = "ไม่มีรายการคืนแล้ว ...";
inline const char* NoLinesListedMessage(bool returnedList) {
  return returnedList ? kNoItemsReturnedMessage : kNoItemsOutMessage;
}
inline constexpr const char* kDeleteQuestion = "ต้องการลบข้อมูลนี้ ?";
// The caption of the print questions.
inline constexpr const char* kPrintCaption = "พิมพ์";
inline constexpr const char* kNotEnoughMessage = "จำนวนไม่พอ ...";
// Shown when an edited line asks for more than is left.
inline constexpr const char* kNotEnoughOnEditMessage = "จำนวนไม่พอ...";
inline constexpr const char* kOverQuotaMessage = "ยืมเกินโควต้าสูงสุด ที่กำหนดให้...";
inline constexpr const char* kWrongDateMessage = "ว.ด.ป. ผิด...";

// Amount formats of the totals and of the deposits.
inline constexpr const char* kTotalMask = "###,##0.00;;0";
inline constexpr const char* kDepositMask = "###,##0.00;;0.00";
// Amounts shown on the rental windows' lines and totals.
inline constexpr const char* kAmountMask = "###,###,##0.00";

}  // namespace rental
