#pragma once
// Messages the rental window shows from more than one of its handlers.

namespace rental {

inline constexpr const char* kSaveFailedMessage =
    "ไม่สามารถบันทึกข้อมูล ขณะนี้ได้ อาจเกิดจาก User อื่นกำลัง Lock ข้อมูล อยู่ ";
inline constexpr const char* kValueFailedMessage =
    "ไม่สามารถบันทึกข้อมูล ขณะนี้ได้ รายการพิมพ์ต้องยกเลิก อาจเกิดจาก User อื่นกำลัง Lock ข้อมูล อยู่ ";
inline constexpr const char* kNotEnoughMessage = "จำนวนไม่พอ ...";
inline constexpr const char* kWrongDateMessage = "ว.ด.ป. ผิด...";

// ReturnSlipKind: the return layouts print a return voucher, or a deposit
// refund receipt.
inline constexpr const char* kReturnVoucherSlip = "0";
inline constexpr const char* kDepositRefundSlip = "1";

// Amount formats of the totals and of the deposits.
inline constexpr const char* kTotalMask = "###,##0.00;;0";
inline constexpr const char* kDepositMask = "###,##0.00;;0.00";

}  // namespace rental
