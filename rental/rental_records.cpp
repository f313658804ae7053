/*
 * Turns columns of an open query into text for the rental windows and fires the cash drawer.
 * Missing columns and a failing port are absorbed here, so callers need no handling of their own
 * for either.
 */
#include "rental/rental_records.h"

#include "platform/ado/ado_query.h"
#include "platform/serial/cash_drawer.h"
#include "platform/serial/serial_error.h"
#include "platform/vcl/dialogs.h"
#include "rental/rent_new_messages.h"

namespace rental {

// FindField gives null for an unknown column, and that null becomes the empty text.
std::string FieldText(const ado::TADOQuery& query, const char* field) {
  const data::TField* found = query.FindField(field);
  return found != nullptr ? found->AsString() : std::string();
}

std::string CustomerAddressLine(const ado::TADOQuery& customer) {
  std::string address = "ที่อยู่ : " + FieldText(customer, "cust_add1") + " " + FieldText(customer, "cust_add2") +
                        " " + FieldText(customer, "cust_add4") + "  ";
  if (const std::string tel = FieldText(customer, "cust_tel"); !tel.empty()) address += "Tel. " + tel;
  if (const std::string fax = FieldText(customer, "cust_fax"); !fax.empty()) address += "Fax. " + fax;
  return address;
}

// Only serial errors are caught; an exception of another type still reaches the caller.
void OpenCashDrawer(const std::string& comPort) {
  try {
    serial::PulseCashDrawer(comPort);
  } catch (const serial::ESerialError&) {
    vcl::ShowMessage(kDrawerFailedMessage);
  }
}

}  // namespace rental
