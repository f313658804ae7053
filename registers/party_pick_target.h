#pragma once
// PartyPickTarget: what a document window offers the party registers that it
// borrows as pick lists. When a register closes during a pick, it copies its
// current row into the window's party variables and entry boxes (found by
// their names: Edit2 code, Edit3 name, Edit4 street, Edit9 second address
// line, Edit11 province, Edit12 postal code, Edit13 telephone, Edit14 fax,
// ComboBox1 credit term, ComboBox3 salesperson, DBEdit6 discount) and, for a
// customer or supplier, asks the window to recompute its due date from the
// credit term it now shows.
//
// The sales window is registered as "Tmobile", the stock-in window as
// "Tinstock"; a register writes only into one of them that is open.

#include <string>

namespace registers {

inline constexpr const char* kSalesWindowClass = "Tmobile";
inline constexpr const char* kStockInWindowClass = "Tinstock";

class PartyPickTarget {
 public:
  virtual ~PartyPickTarget() = default;

  // The picked party (customer or supplier).
  std::string PartyNo;
  std::string PartyName;
  std::string PartyCard;
  std::string PartyBirth;
  // The customer's discount percent, and the document's copy of it.
  double PickedDiscount = 0;
  double DiscountPercent = 0;
  // The picked salesperson.
  std::string SaleNo;
  std::string SaleName;

  // Takes the credit term shown in ComboBox1 and shows the due date it gives
  // from the document's date.
  virtual void UpdateDueDate() = 0;
};

}  // namespace registers
