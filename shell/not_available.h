#pragma once
// What a menu item or button says while the window or printout it opens is
// not part of the program yet.

namespace shell {

inline constexpr const char* kNotAvailableMessage = "หน้าต่างนี้ยังไม่พร้อมใช้งาน";

}  // namespace shell
