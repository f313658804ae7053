#pragma once
// The customers of the rental windows (`Customer`) and their grades
// (`grade`): the customer of a code, and what the grade allows - the units
// of one product a customer may hold at once and the member discount.

#include <string>

namespace ado {
class TADOQuery;
}

namespace rental {

// Opens the customer of `code` on `query`; empty when there is none.
void OpenCustomer(ado::TADOQuery& query, const std::string& code);

// Opens every grade on `query`.
void OpenGrades(ado::TADOQuery& query);

// What a member may still take of a product: the units its grade allows
// (`other_unit`) less the units of the product out with the member now, on
// the lines of every voucher; and the grade's discount percent (`disc_per`).
// A customer without a known grade is allowed nothing.
struct MemberQuota {
  double unitsLeft = 0;
  double discountPercent = 0;
};

// Reads the quota of member `customerCode` for product `productCode`
// through `query`, left closed.
MemberQuota MemberQuotaOf(ado::TADOQuery& query, const std::string& customerCode, const std::string& productCode);

}  // namespace rental
