#pragma once
// Texts and values more than one trade window uses.

#include <string>

namespace trade {

inline constexpr const char* kLockedMessage =
    "ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ";

// A document that another station has deleted meanwhile, by its number.
inline std::string DocumentGoneMessage(const std::string& number, bool english) {
  return english ? "Bill No " + number + " not found, it may have been deleted. Cannot save ..."
                 : "ไม่พบใบสำคัญเลขที่ " + number + " อาจถูกลบไปแล้ว ไม่สามารถบันทึกได้ ...";
}

}  // namespace trade
