#pragma once
// Texts of the purchase window that more than one of its handlers use, and
// the registers it opens as pick lists.

#include "trade/trade_messages.h"

namespace trade {

inline constexpr const char* kSupplierRegister = "TRef_Supply_Sql";
inline constexpr const char* kStaffRegister = "TRef_Sale_Sql";
inline constexpr const char* kWindowNotAvailableMessage = "หน้าต่างนี้ยังไม่พร้อมใช้งาน";

inline constexpr const char* kPartyNotFoundMessage = "ไม่พบ รหัสลูกค้านี้..";
inline constexpr const char* kCannotProcessThai =
    " ยังไม่สามารถกำหนดเลขที่ใบสำคัญตอนนี้ได้ ... รอสักครู่ และดำเนินการใหม่อีกครั้ง";
inline constexpr const char* kCannotProcessEnglish = " Cannot Process Now.. Do it again...";

// Amounts on screen.
inline constexpr const char* kAmountMask = "##,###,##0.00";

}  // namespace trade
