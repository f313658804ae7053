#pragma once
// The lines of the rental documents: every rental document is its lines, one
// row each, in a lines table of the same layout - rent vouchers ("v_rent"),
// contracts ("contract"), quotations ("tmp_rent") and bookings ("tmp_book").
// A document is the lines sharing its number (`v_bill`); a return voucher the
// rent lines sharing a return number (`r_bill`). Every value is bound as a
// parameter; the statements that write a line take the line's values through
// BindRentalLine, or from the caller by the parameter names given here.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace ado {
class TADOQuery;
}

namespace rental {

inline constexpr const char* kRentLines = "v_rent";
inline constexpr const char* kContractLines = "contract";

// ---- reading ----

// Makes `query` select the lines of the document `number` of `table` in the
// order they were entered; OpenDocumentLines opens them too.
void SelectDocumentLines(ado::TADOQuery& query, const std::string& table, const std::string& number);
void OpenDocumentLines(ado::TADOQuery& query, const std::string& table, const std::string& number);

// Makes `query` select the rent lines of the return voucher `returnNo`.
void SelectReturnLines(ado::TADOQuery& query, const std::string& returnNo);

// The order a customer's lines are listed in.
enum class LineOrder {
  AsStored,           // as the database gives them
  ByEntry,            // in the order they were entered
  LatestReturnFirst,  // the latest return date first
};

// Makes `query` select the lines of the customer `customerCode` in `table`
// whose status (`f_end`) is one of `statuses`, or every line of the customer
// when none is given; OpenCustomerLines opens them too.
void SelectCustomerLines(ado::TADOQuery& query, const std::string& table, const std::string& customerCode,
                         std::initializer_list<std::string_view> statuses, LineOrder order);
void OpenCustomerLines(ado::TADOQuery& query, const std::string& table, const std::string& customerCode,
                       std::initializer_list<std::string_view> statuses, LineOrder order);

// Whether the customer has any line of the product in `table`. Reads through
// `query`, left closed.
bool CustomerHasProductLines(ado::TADOQuery& query, const std::string& table, const std::string& customerCode,
                             const std::string& productCode);

// The units of the product the customer holds on rent now (stock posted).
// Reads through `query`, left closed.
double UnitsOutWithCustomer(ado::TADOQuery& query, const std::string& customerCode, const std::string& productCode);

// The deposits of the rent voucher `rentNo`. Reads through `query`, left closed.
double VoucherDeposits(ado::TADOQuery& query, const std::string& rentNo);

// Opens the numbers of the rent vouchers with lines of the status `status`, each once.
void OpenVoucherNumbers(ado::TADOQuery& query, std::string_view status);

// The rows of the list of rent vouchers to print again: the number, return
// number, rental and return dates of every line, of each distinct
// combination, or one row per voucher.
enum class VoucherRows { EveryLine, Distinct, OnePerVoucher };
void OpenVoucherList(ado::TADOQuery& query, VoucherRows rows, const char* order);

// The quotations and bookings to print again, one row each, by number or
// (with `byName`) by the customer's name.
void OpenQuotationList(ado::TADOQuery& query, bool byName);
void OpenBookingList(ado::TADOQuery& query, bool byName);

// The return columns of the rent lines of the return voucher `returnNo`, or
// of the one line `lineAuto`.
void OpenReturnVoucherView(ado::TADOQuery& query, const std::string& returnNo);
void OpenReturnedLineView(ado::TADOQuery& query, std::int64_t lineAuto);

// Whether a booking of the product and lot overlaps the range from `begin`
// to `end` (year-first dates). Reads through `query`, left closed.
bool BookingOverlaps(ado::TADOQuery& query, const std::string& productCode, const std::string& lot,
                     const std::string& begin, const std::string& end);

// Opens the rent lines whose paid flag (`f_ok`) is `paidFlag`, by voucher;
// only those whose customer's name holds `namePart` when one is given.
void OpenLinesByPaidFlag(ado::TADOQuery& query, std::string_view paidFlag, const std::optional<std::string>& namePart);

// ---- writing ----

// Makes `query` insert a line into `table`: the columns every lines table
// has, then `extraColumns`. Each value is the parameter ":p" + the column
// (the lot and the reference ":pV_ATTRIB" and ":pV_ATTRIB2"), for
// BindRentalLine and the caller to bind.
void PrepareLineInsert(ado::TADOQuery& query, const std::string& table,
                       std::initializer_list<std::string_view> extraColumns = {});

// Makes `query` write an edited line of `table` back (the line `:p_AUTO`):
// its product, lot, reference, quantity, dates, period, prices, deposit,
// amounts and fine, then `extraColumns`; each value named as
// PrepareLineInsert names it.
void PrepareEditedLineUpdate(ado::TADOQuery& query, const std::string& table,
                             std::initializer_list<std::string_view> extraColumns = {});

// Makes `query` write a contract line back whole (the line `:p_AUTO`), its
// values named as PrepareLineInsert names them.
void PrepareContractUpdate(ado::TADOQuery& query);

// Makes `query` record the return of the rent line `:p_AUTO`, only while it
// is out (`:p_out`): return number, due and return dates, return time, fine,
// memo, status, paid flag and stock posting.
void PrepareReturnUpdate(ado::TADOQuery& query);

// Makes `query` take the return of the rent line `:p_AUTO` back: the return
// number and date, fine, status and stock posting, with the fine rate when
// the line is restored, and the paid flag when the return is undone.
void PrepareReturnUndo(ado::TADOQuery& query, bool restore);

// Makes `query` write the paid flag `:pF_OK` of the rent line `:p_AUTO`.
void PreparePaidFlagUpdate(ado::TADOQuery& query);

// Deletes the line `lineAuto` of `table` through `query`. Raises what the database raises.
void DeleteLine(ado::TADOQuery& query, const std::string& table, std::int64_t lineAuto);

}  // namespace rental
