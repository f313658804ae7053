#pragma once
// The local order file ("data_velto.ldb") the order import reads: its
// purchase orders (`tmpord`, lines `tmpord1`), numbered "TORD5" without VAT
// and "TORD6" with it, their received mark (`fg_end`), and its office
// settings row (`keldasys`). Every value is bound as a parameter.

#include <string>

namespace ldb {
class TLDBQuery;
}

namespace trade {

// The mark of an order imported into the business database.
inline constexpr char kOrderReceived[] = "1";

// Opens the settings row of office `officeNo`.
void OpenLocalOfficeSettings(ldb::TLDBQuery& query, const std::string& officeNo);

// Opens the number, date and supplier name of the orders numbered from
// `head`, ordered by `orderColumn`.
void OpenLocalOrders(ldb::TLDBQuery& query, const std::string& head, const std::string& orderColumn);

// Opens the header of order `number`, and its lines.
void OpenLocalOrder(ldb::TLDBQuery& query, const std::string& number);
void OpenLocalOrderLines(ldb::TLDBQuery& query, const std::string& number);

// Whether order `number` carries the received mark.
bool LocalOrderMarkedReceived(ldb::TLDBQuery& query, const std::string& number);

// Marks order `number` received; raises when it is gone or marked already.
void MarkLocalOrderReceived(ldb::TLDBQuery& query, const std::string& number);

}  // namespace trade
