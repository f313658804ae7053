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

// What the customer's grade allows; nothing for a customer without a known grade.
struct GradeAllowance {
  double units = 0;            // `other_unit`
  double discountPercent = 0;  // `disc_per`
};

// Reads the allowance of the grade of the customer `customerCode` through `query`, left closed.
GradeAllowance CustomerGradeAllowance(ado::TADOQuery& query, const std::string& customerCode);

}  // namespace rental
