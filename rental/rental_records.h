#pragma once
// Reading the fields of the records the rental windows show, and pulsing
// the cash drawer when a document is finished.

#include <string>

namespace ado {
class TADOQuery;
}

namespace rental {

// A column of the current row as text; "" when the query lacks it.
std::string FieldText(const ado::TADOQuery& query, const char* field);

// The customer's address line of the header: "ที่อยู่ : " + the three address
// lines, two blanks, then "Tel. " and "Fax. " with the numbers stored.
std::string CustomerAddressLine(const ado::TADOQuery& customer);

// Sends the pulse to the drawer on the port digit (`keldasys.com_port`, "0"
// none); a port that fails is reported and the document is finished anyway.
void OpenCashDrawer(const std::string& comPort);

}  // namespace rental
