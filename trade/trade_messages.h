#pragma once
// Texts and values more than one trade window uses.

namespace trade {

inline constexpr const char* kLockedMessage =
    "ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ";

// The VAT rate, in percent, a credit note is written with.
inline constexpr double kVatRate = 7;

}  // namespace trade
