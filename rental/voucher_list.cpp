/*
 * Supplies the sort orders and grid columns of the voucher list.
 */
#include "rental/voucher_list.h"

#include <array>
#include <cstddef>

namespace rental {

const char* VoucherListOrder(int sortItem) {
  static constexpr std::array<const char*, 4> kOrders{" order by v_bill ", " order by r_bill ", " order by d_borrow ",
                                                      " order by d_return "};
  // An index outside 0 to 3 falls back to the first order, so -1 sorts by v_bill and 2 by
  // d_borrow. The entries must keep the sequence of kVoucherListSortItems.
  return kOrders.at(sortItem < 0 || sortItem >= static_cast<int>(kOrders.size()) ? 0
                                                                                   : static_cast<std::size_t>(sortItem));
}

void AddVoucherListColumns(vcl::TDBGrid& grid, int numberWidth) {
  grid.AddColumn("V_BILL", "ใบเช่า", numberWidth);
  grid.AddColumn("V_BILL", "ใบประกัน", numberWidth);
  grid.AddColumn("R_BILL", "ใบคืน", numberWidth);
  grid.AddColumn("D_BORROW", "วันที่เช่า", 90);
  grid.AddColumn("D_RETURN", "วันที่คืน", 90);
}

}  // namespace rental
