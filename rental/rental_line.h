#pragma once
// RentalLine: one line of a rental document. A rental is stored as lines only:
// each row of `v_rent` is one item line and repeats the voucher's header data
// (voucher number, customer, dates, times); there is no header table. The
// rental quotations (`tmp_rent`), bookings (`tmp_book`) and contracts
// (`contract`) keep their lines in the same layout.
//
// Members carry the column names (F_OK as F_OK_FLAG). Texts start empty and numbers at 0, which is
// also what a column missing from a list query reads as.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/money.h"
#include "platform/data/datetime.h"

namespace data {
class TDataSet;
class TParams;
}  // namespace data

namespace rental {

// F_END, the line status (`RentLineStatus`). No line is ever written with "0",
// so a list filtered on it starts empty.
inline constexpr std::string_view kLineNeverWritten = "0";
inline constexpr std::string_view kLineOut = "1";
inline constexpr std::string_view kLineReturnedOnTime = "2";
inline constexpr std::string_view kLineReturnedLate = "3";

// F_OK, the paid flag.
inline constexpr std::string_view kNotPaid = "0";
inline constexpr std::string_view kPaid = "1";

// STK_POST (`StockPost`): stock and quota sums count the lines that are out.
inline constexpr double kStockOut = 1;
inline constexpr double kStockBack = 0;

// The prices a line is charged by. R_PERIOD stores the index of the item
// ("รายวัน" / "รายเดือน") of the price-mode box that chose them.
enum class PriceBasis { Daily, Monthly };
// R_PERIOD "0" daily; any other text monthly.
PriceBasis PriceBasisOf(std::string_view rPeriod);
// The R_PERIOD text of a basis: "0" daily, "1" monthly.
std::string StoredPeriod(PriceBasis basis);
// The basis the price-mode box's item index chooses: daily for the first item
// or none.
PriceBasis PriceBasisAt(int itemIndex);

// What the rental window writes into every new line.
inline constexpr std::string_view kRentalMedium = "5";      // V_MEDIA
inline constexpr std::string_view kPricesWithoutVat = "0";  // M_F_VAT

// Name and width of the line list's computed price-mode column.
inline constexpr std::string_view kPeriodMarkField = "mr_period";
inline constexpr int kPeriodMarkSize = 2;

struct RentalLine {
  std::int64_t AUTO = 0;
  std::string V_BILL;
  std::string V_DATE;
  std::string V_TIME;
  std::string V_MEDIA;
  std::string R_BILL;
  std::string F_BILL;
  std::string S_BILL;
  std::string V_CODE;
  std::string V_NAME;
  std::string V_TYPE;
  std::string M_CODE;
  std::string M_NAME;
  std::string M_DRIVER;
  double RENT_D = 0;
  double QTY = 0;
  std::string RATE;
  double P_PER_U = 0;
  double PRICE = 0;
  double M_DISPER = 0;
  double M_DISBATH = 0;
  double ADD_PER = 0;
  std::string M_F_VAT;
  double TAX_RATE = 0;
  double TOTAL = 0;
  double TAX = 0;
  double GRAND_TOTAL = 0;
  double FINE_C = 0;
  double FINE_R = 0;
  double FINE_BATH = 0;
  double EARN = 0;
  double STK_POST = 0;
  double STK_RET = 0;
  std::string F_END;
  // Column F_OK: the bare name is taken by a POSIX macro.
  std::string F_OK_FLAG;
  std::string PAY_TYPE;
  std::string CREDIT_CARD;
  std::string PASSPORT;
  std::string LIC_NO;
  std::string NATIONAL;
  std::string COUNTRY;
  std::string M_HOTEL;
  std::string M_ROOM_NO;
  std::string M_TEL;
  std::string M_FAX;
  std::string M_MOBILE;
  std::string M_ADD1;
  std::string M_ADD2;
  std::string M_ADD4;
  std::string M_ZIP;
  std::string AGENT;
  std::string MAGAZINE;
  std::string PREV_CUST;
  std::string MILE_BEGIN;
  std::string MILE_RETURN;
  double FUEL_BEGIN = 0;
  double FUEL_RETURN = 0;
  std::string RENT_MEMO;
  std::string ATTRIB;
  std::string CUT_STOCK;
  std::string ATTRIB2;
  std::string REF_ORDER;
  std::string D_BORROW;
  std::string D_LIMIT;
  std::string D_RETURN;
  std::string R_PERIOD;
  std::string RETURN_MEMO;
  std::string T_BORROW;
  std::string T_RETURN;

  bool operator==(const RentalLine&) const = default;
};

// Whole days from `start` to `end`, rounded: the period count of a line.
int DaysBetween(data::TDateTime start, data::TDateTime end);

// A line is rented for one day at least: the message refusing a period of
// `days` from `start` to `end` (date texts) that ends on or before its start,
// naming both dates; empty for a period of a day or more.
std::string PeriodRefusal(int days, const std::string& start, const std::string& end);
std::string PeriodRefusal(data::TDateTime start, data::TDateTime end);

// The period a line is stored with: D_BORROW and D_LIMIT the texts of
// `start` and `end`, RENT_D the whole days between them, so that the count
// stored is always that of the dates stored. Returns PeriodRefusal of the
// period, and leaves `line` as it was when it is refused.
[[nodiscard]] std::string SetLinePeriod(RentalLine& line, data::TDateTime start, data::TDateTime end);

// Whether the office charges VAT on the lines (`HaveVat` "1": registered).
enum class VatRegime { LumpSum, Registered };
VatRegime VatRegimeOf(std::string_view haveVat);

// What the PRICE column of a line holds: a line as added stores the rent
// before its discount percent, a line as edited stores it after.
enum class StoredPrice { BeforeDiscount, AfterDiscount };

// `amount` as currency: to four decimals, a half away from zero.
double ToCurrency(double amount);

// What a line's units cost for its periods at its unit price: P_PER_U x QTY x RENT_D.
double UndiscountedRent(const RentalLine& line);

// `amount` less `percent` of it; a percent of 0 or below takes nothing off.
double LessDiscountPercent(double amount, double percent);

// The PRICE and TOTAL of a line whose rent before any discount is `rent`,
// with the discount percent `percent` and the baht discount `baht`. Each is
// taken to the satang from the figure stored before it: PRICE the rent as
// `stored` says; TOTAL the PRICE, less the percent when PRICE is before it,
// then less the baht discount when above 0 (1.005 less 50 % stores PRICE
// 1.01 and TOTAL 0.51). What a window shows of a line's rent is this TOTAL.
struct DiscountedRent {
  double price = 0;
  double total = 0;
};
DiscountedRent DiscountRent(double rent, double percent, double baht, StoredPrice stored);

// The line's amounts from its rent (`rent`: what the window charges for the
// units and periods before any discount) and its discounts M_DISPER and
// M_DISBATH: PRICE and TOTAL as DiscountRent gives them; TAX the VAT of
// kVatPercent on TOTAL for a registered office, else 0; GRAND_TOTAL TOTAL and
// TAX. Each is a sum of money charged, taken to the satang (ToSatang) as it
// is computed, so that what is stored, shown, printed and added up is one
// figure.
void SetLineAmounts(RentalLine& line, double rent, StoredPrice stored, VatRegime vat);

// Declares on a closed list query every column of the line layout, with the
// widths the lines are bound to, and the computed column `mr_period`. The query
// then fails to open on a table that lacks one of the columns. The query's
// OnCalcFields handler fills `mr_period` with SetPeriodMark.
void DeclareRentalLineFields(data::TDataSet& list);

// "ว." (day) for daily prices (R_PERIOD "0"), "ด." (month) for anything else.
std::string PeriodMark(std::string_view rPeriod);

// Fills `mr_period` of the record being calculated from its R_PERIOD.
void SetPeriodMark(data::TDataSet& list);

// The current record of a line list. Columns the list does not select, and
// NULLs, read as empty text or 0.
RentalLine ReadRentalLine(const data::TDataSet& list);

// Binds the line's values to the parameters of an insert statement that
// names them after the columns: ":pV_BILL", ":pQTY" ... (the lot and the
// reference ":pV_ATTRIB" and ":pV_ATTRIB2"). Parameters of other names are
// left to the caller.
void BindRentalLine(data::TParams& parameters, const RentalLine& line);

}  // namespace rental
