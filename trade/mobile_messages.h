#pragma once
// Texts of the sales window that more than one of its handlers use, the
// registers it opens as pick lists, and its display masks.

namespace trade {

inline constexpr const char* kCustomerRegister = "TRef_Cust_Sql";
inline constexpr const char* kSalesStaffRegister = "TRef_Sale_Sql";

inline constexpr const char* kCustomerNotFoundMessage = "ไม่พบ รหัสลูกค้านี้..";
inline constexpr const char* kCannotSaveMessage = "ไม่สามารถบันทึกข้อมูลได้...";
inline constexpr const char* kNoSearchThai = "ไม่มีรายการค้นหา...";
inline constexpr const char* kNoDataEnglish = "No Data...";

// Amounts in the totals row, and money in the grids.
inline constexpr const char* kTotalMask = "##,###,##0.00";
inline constexpr const char* kGridMoneyMask = "###,###,##0.00";

}  // namespace trade
