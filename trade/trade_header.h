#pragma once
// TradeHeader: the header row of a trade document, one per document, in the
// header table of its kind (invoice, order0, tmpord, quotation). The sales,
// purchase and credit-note windows all keep their document in this record and
// write it through the statements below, every value a bound parameter.
//
// Members carry the column names. Texts start empty and numbers at 0: a new
// document starts from these values, never from the document shown before.

#include <string>
#include <string_view>
#include <vector>

namespace ado {
class TADOQuery;
}
namespace data {
class TDataSet;
}

namespace trade {

// fg_ok, the payment status of a document.
inline constexpr int kPaymentNotProcessed = 0;
inline constexpr int kPaymentReceived = 1;
inline constexpr int kPaymentWaiting = 2;

struct TradeHeader {
  std::string inv_no, of_no, ret_no, ref_bill, p_bill, inv_type, inv_date, inv_time, warn_date, ret_date;
  std::string cust_no, cust_name, sale_no, sale_name, ref_order;
  double tax_rate = 0, total = 0, tax = 0, sum_total = 0;
  std::string due_date, get_bill;
  int fg_bill = 0;
  std::string get_money;
  int fg_money = 0;
  std::string money_ok;
  int fg_ok = 0;
  std::string cust_cre;
  double cust_disc = 0, earn = 0, discount = 0;
  std::string fp, fg_end, fg_bye;
};

// Whether the term is one of the sixteen credit terms of the term lists, in
// Thai or in English.
bool IsListedCreditTerm(std::string_view term);
// The payment status a document saved under the term starts with: received
// for cash ("สด", "Cash"), else not processed.
int PaymentStatusOfTerm(std::string_view term);

// The header at the dataset's current row; columns the dataset lacks stay empty.
TradeHeader ReadTradeHeader(const data::TDataSet& dataSet);

// The billing group of a document: "0", the last two digits of the due date's
// year, the due date's month, the kind digit (fifth character of the number)
// and the party code, e.g. "068034S0012". Empty parts stay empty.
std::string BillingGroup(const std::string& dueDate, const std::string& number, const std::string& partyCode);

// Sets the query to insert the header into `table`, its values bound.
void PrepareHeaderInsert(ado::TADOQuery& query, const std::string& table, const TradeHeader& header);
// Sets the query to rewrite every column of the header whose inv_no is `number`.
void PrepareHeaderUpdate(ado::TADOQuery& query, const std::string& table, const TradeHeader& header,
                         const std::string& number);
// Sets the query to write the totals (total, discount, tax, sum_total) of `number`.
void PrepareTotalsUpdate(ado::TADOQuery& query, const std::string& table, const TradeHeader& header,
                         const std::string& number);

}  // namespace trade
