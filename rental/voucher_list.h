#pragma once
// The list of vouchers from which the rental and add-items windows print a
// voucher again (`DBGrid2` on the print page): its columns, its sort choices
// "  จัดเรียงโดย  " (`RadioGroup2`) and the order each choice reads the list in.

#include <string>
#include <vector>

#include "platform/vcl/db_grid.h"

namespace rental {

// By voucher, return voucher, rental date, return date.
inline const std::vector<std::string> kVoucherListSortItems{"ใบเช่า", "ใบคืน", "วันที่เช่า", "วันที่คืน"};

// The ORDER BY of a sort choice; the first for none chosen.
const char* VoucherListOrder(int sortItem);

// The rent voucher, its deposit receipt (the same number), the return
// voucher, the rental and the return dates; the numbers `numberWidth` wide.
void AddVoucherListColumns(vcl::TDBGrid& grid, int numberWidth);

}  // namespace rental
