#pragma once
// The product list of the line panels of the sales and purchase windows:
// searched by code, name or group, and ordered by the column searched.

namespace trade {

inline constexpr const char* kProductColumns[] = {"pro_no", "pro_name", "pro_group"};
inline constexpr const char* kProductOrders[] = {" order by pro_no ", " order by pro_name ", " order by pro_group "};

}  // namespace trade
