#pragma once
// The pieces of form the rental windows share beyond the window layer's form
// builder: the price modes, the columns of a rental line list and the totals
// row under it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/db_grid.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"

namespace rental {

// The two price modes, in the order of their index ("0" daily, "1" monthly).
inline const std::vector<std::string> kPriceModeItems{"รายวัน", "รายเดือน"};

// The columns of a rental or quotation line list (`DBGrid1`), the status
// column headed `statusHeading`, then the paid flag "P" when asked for.
void AddRentalLineColumns(vcl::TDBGrid& grid, const std::string& statusHeading, bool withPaidFlag);

// The columns of a list of returned lines (`DBGrid6`, and the cancel-return
// page's `DBGrid5`): product, lot, units, the rent and return vouchers, the
// dates, late days, fine rate and fine, status "#" and paid flag "P".
void AddReturnedLineColumns(vcl::TDBGrid& grid);

// The totals under a line list: count "จำนวน" (`ledit7`), amounts "รวมเงิน"
// (`ledit3`), VAT "ภาษี" (`ledit4`), deposits "เงินประกัน" (`Label21`) and the
// grand total "รวมทั้งสิ้น" (`ledit5`), each with its caption label.
struct TotalsRow {
  static TotalsRow Create(vcl::TForm& form, vcl::TWinControl* parent);

  // Shows the amounts, the VAT, the deposits, the grand total and the units.
  void ShowSums(double amounts, double vat, double deposits, double grandTotal, std::int64_t units) const;

  // Each total: its caption label, then the label that shows the value.
  vcl::TLabel *Label7 = nullptr, *ledit7 = nullptr;
  vcl::TLabel *Label4 = nullptr, *ledit3 = nullptr;
  vcl::TLabel *Label5 = nullptr, *ledit4 = nullptr;
  vcl::TLabel *Label20 = nullptr, *Label21 = nullptr;
  vcl::TLabel *Label6 = nullptr, *ledit5 = nullptr;
};

}  // namespace rental
