/*
 * Turns the current row of a product list and a window's terms into a filled rental line, without
 * writing it to the database. The product has daily and monthly columns, and the price basis picks
 * which is read.
 */
#include "rental/new_rental_line.h"

#include "platform/data/dataset.h"
#include "platform/data/field.h"

namespace rental {

double ProductDepositPerUnit(const data::TDataSet& product, PriceBasis basis) {
  return ToCurrency(product.FieldByName(basis == PriceBasis::Daily ? "earn" : "earn2")->AsFloat());
}

RentalLine NewRentalLine(const data::TDataSet& product, const NewLineTerms& terms, VatRegime vat) {
  const bool daily = terms.basis == PriceBasis::Daily;
  RentalLine line;
  line.V_CODE = product.FieldByName("pro_no")->AsString();
  line.V_NAME = product.FieldByName("pro_name")->AsString();
  line.FINE_C = product.FieldByName(daily ? "fine_c" : "fine_c2")->AsFloat();
  line.V_MEDIA = std::string(kRentalMedium);
  line.M_CODE = terms.customerCode;
  line.M_NAME = terms.customerName;
  line.ATTRIB = terms.lot;
  line.ATTRIB2 = terms.reference;
  line.REF_ORDER = terms.reference;
  line.D_BORROW = terms.start;
  line.D_LIMIT = terms.end;
  line.RENT_D = terms.periods;
  line.R_PERIOD = StoredPeriod(terms.basis);
  line.QTY = terms.quantity;
  line.P_PER_U = terms.unitPrice;
  line.M_DISPER = terms.discountPercent;
  line.M_F_VAT = std::string(kPricesWithoutVat);
  line.TAX_RATE = kVatPercent;
  // The amounts are worked out on the line itself, so its quantity, discount and VAT rate are
  // already set here.
  SetLineAmounts(line, terms.rent, StoredPrice::BeforeDiscount, vat);
  // Three units at 500 each give 1500; the number of periods plays no part.
  line.EARN = terms.depositPerUnit * line.QTY;
  line.STK_POST = kStockOut;
  line.F_END = std::string(kLineOut);
  line.F_OK_FLAG = std::string(kNotPaid);
  return line;
}

}  // namespace rental
