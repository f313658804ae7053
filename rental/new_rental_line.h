#pragma once
// A line a rental window adds: the product row it was chosen from, the
// customer, the period and the price the window worked out, and what every
// new line starts with.

#include <string>

#include "rental/rental_line.h"

namespace data {
class TDataSet;
}

namespace rental {

// What a window knows of the line it adds, besides the product.
struct NewLineTerms {
  std::string customerCode;  // M_CODE
  std::string customerName;  // M_NAME
  std::string lot;           // ATTRIB
  std::string reference;     // ATTRIB2 and REF_ORDER
  std::string start;         // D_BORROW
  std::string end;           // D_LIMIT
  double periods = 0;        // RENT_D
  PriceBasis basis = PriceBasis::Daily;
  double quantity = 0;
  double unitPrice = 0;
  // What the units cost for the periods before any discount.
  double rent = 0;
  double discountPercent = 0;
  double depositPerUnit = 0;
};

// The deposit per unit of the product the list `product` stands on for the
// basis (`earn` daily, `earn2` monthly), as currency.
double ProductDepositPerUnit(const data::TDataSet& product, PriceBasis basis);

// A new line of the product the list `product` stands on: its code and name,
// and the fine rate of the basis (`fine_c` daily, `fine_c2` monthly); the
// terms; medium kRentalMedium, prices without VAT at kVatPercent, the
// amounts as SetLineAmounts gives them for a line as added; the deposit per
// unit times the units; out on rent (kStockOut, kLineOut) and not paid. The
// number and the dates and times it is written at are the window's.
RentalLine NewRentalLine(const data::TDataSet& product, const NewLineTerms& terms, VatRegime vat);

}  // namespace rental
