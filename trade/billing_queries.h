#pragma once
// The billing groups of the trade documents: every sales (`invoice`) and
// purchase (`order0`) header carries its group in `p_bill` (the due year and
// month, the kind digit and the party: trade_header.h) and its payment status
// in `fg_ok`. The billing windows list a period's groups, a group's
// documents, and set the status of a group's documents. Every value is bound
// as a parameter; where the database's dialect takes substring() rather than
// substr() (`substring`) is the window's choice.

#include <string>

namespace ado {
class TADOQuery;
}

namespace trade {

// Due dates from `from` to `to`, both as the Buddhist-era text dd/mm/yyyy.
struct DueRange {
  std::string from;
  std::string to;
};

// Opens the groups (p_bill, cust_no, cust_name) of the sales of kind digit
// `digit` due in `due` with status `status`, by customer name, each with the
// total of its documents not billed yet (msum_sum_total).
void OpenSalesBillingGroups(ado::TADOQuery& query, const DueRange& due, int status, const std::string& digit,
                            bool substring);

// Opens the sales of group `group` due in `due` with status `status` that
// are not billed yet, by number.
void OpenUnbilledSalesOfGroup(ado::TADOQuery& query, const std::string& group, int status, const DueRange& due,
                              bool substring);

// Opens the groups (p_bill, cust_no, cust_name) of the purchases of kind
// digit `digit` whose due period (two-digit year and month, "6701") is
// `period`, with status `status`, by group.
void OpenPurchaseBillingGroups(ado::TADOQuery& query, const std::string& period, const std::string& digit,
                               int status, bool substring);

// Opens the grand totals (sum_total) of the purchases of group `group` with status `status`.
void OpenPurchaseTotalsOfGroup(ado::TADOQuery& query, const std::string& group, int status);

// Opens the purchases of group `group` with status `status` not billed yet, by number.
void OpenUnbilledPurchasesOfGroup(ado::TADOQuery& query, const std::string& group, int status);

// Sets the payment status of document `number` of `headerTable`; raises
// when the document is gone, so that it does not pass for a settled one.
void SetPaymentStatus(ado::TADOQuery& query, const std::string& headerTable, const std::string& number, int status);

}  // namespace trade
