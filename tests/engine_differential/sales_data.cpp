/*
 * Builds four related tables of pseudo-random rows and converts between calendar dates and day
 * numbers. One generator, created afresh in each SalesTables call, feeds the tables in turn, so
 * adding, removing or reordering a draw changes the rows that come after it. Products are drawn
 * before order lines because the lines reuse their prices. Date arithmetic goes through a day
 * count relative to 1970-01-01, which the engine's day numbers shift to their own start.
 */
#include "sales_data.h"

#include <array>
#include <cstdio>

namespace ldb::differential {
namespace {

// A fixed-seed generator of its own, so that the rows do not depend on the library's
// distributions.
class Draw {
public:
  std::uint32_t Below(std::uint32_t n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // Takes the upper 31 bits of the state, as the low bits of such a generator repeat in short
    // cycles. The result lies in 0 to n - 1, and n must not be zero.
    return static_cast<std::uint32_t>(state_ >> 33) % n;
  }
  bool Chance(std::uint32_t percent) { return Below(100) < percent; }

private:
  std::uint64_t state_ = 20260105;
};

// Days from 1970-01-01 of a civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Months count from March, so a leap day falls at the end of the year: March 1 gives 0 and
  // February 29 gives 337 + 28 = 365.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Date CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // The corrections take out leap days before dividing. On the last day of an era, 146096, they
  // give (146096 - 100 + 4 - 1) / 365 = 399; without the final term it would be 400, a year too
  // far.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

const std::int64_t kFirstDay = DaysFromCivil(1, 1, 1);

Date AddDays(const Date& date, int days) {
  return CivilFromDays(DaysFromCivil(date.Year, date.Month, date.Day) + days);
}

std::string Numbered(const char* prefix, int number) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%04d", prefix, number);
  return text;
}

constexpr std::array kCities{"Bangkok", "Chiangmai", "Hatyai", "Khonkaen", "Phuket", "Udon"};
constexpr std::array kCategories{"Books", "Food", "Tools", "Toys"};
constexpr std::array kStatuses{"open", "paid", "void"};
constexpr int kCustomers = 300;
constexpr int kProducts = 80;
constexpr int kOrders = 1500;

}  // namespace

std::int32_t EngineDayOf(const Date& date) {
  // The + 1 makes 0001-01-01 day 1; DateOfEngineDay takes it off again.
  return static_cast<std::int32_t>(DaysFromCivil(date.Year, date.Month, date.Day) - kFirstDay + 1);
}

Date DateOfEngineDay(std::int32_t day) { return CivilFromDays(kFirstDay + day - 1); }

std::string IsoText(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
  return text;
}

std::vector<Table> SalesTables() {
  Draw draw;
  // The value is drawn by the caller before the null chance, so both draws are spent even when the
  // result is null.
  const auto maybe = [&](std::uint32_t nullPercent, Value value) {
    if (draw.Chance(nullPercent)) value = Value{};
    return value;
  };
  Table customers{"customers", "cust_id integer, name varchar(30), city varchar(20), grade integer, joined date",
                  "cust_id INTEGER, name TEXT, city TEXT, grade INTEGER, joined TEXT", {}};
  for (int id = 1; id <= kCustomers; ++id)
    customers.Rows.push_back({std::int64_t{id}, Numbered("Cust", id),
                              maybe(10, std::string(kCities[draw.Below(kCities.size())])),
                              maybe(15, std::int64_t{1 + draw.Below(5)}),
                              AddDays({2020, 1, 1}, static_cast<int>(draw.Below(1500)))});
  Table products{"products", "prod_id integer, title varchar(30), price money, category varchar(10)",
                 "prod_id INTEGER, title TEXT, price REAL, category TEXT", {}};
  std::vector<double> prices;
  for (int id = 1; id <= kProducts; ++id) {
    prices.push_back((100 + draw.Below(49900)) / 100.0);
    products.Rows.push_back({std::int64_t{id}, Numbered("Prod", id), prices.back(),
                             maybe(5, std::string(kCategories[draw.Below(kCategories.size())]))});
  }
  Table orders{"orders", "order_id integer, cust_id integer, order_date date, status varchar(10)",
               "order_id INTEGER, cust_id INTEGER, order_date TEXT, status TEXT", {}};
  Table lines{"order_lines", "order_id integer, line_no integer, prod_id integer, qty integer, price float",
              "order_id INTEGER, line_no INTEGER, prod_id INTEGER, qty INTEGER, price REAL", {}};
  for (int id = 1; id <= kOrders; ++id) {
    // Some orders name a customer that does not exist, some none.
    orders.Rows.push_back({std::int64_t{id}, maybe(3, std::int64_t{1 + draw.Below(kCustomers + 20)}),
                           AddDays({2023, 1, 1}, static_cast<int>(draw.Below(730))),
                           std::string(kStatuses[draw.Below(kStatuses.size())])});
    // Zero to four lines, so some orders can have none.
    const int lineCount = static_cast<int>(draw.Below(5));
    for (int line = 1; line <= lineCount; ++line) {
      const int product = 1 + static_cast<int>(draw.Below(kProducts + 5));
      // Product numbers run to kProducts + 5; 81 to 85 match no product and have no entry in
      // prices, so their price is null.
      const Value price = product <= kProducts ? Value{prices[static_cast<std::size_t>(product - 1)]} : Value{};
      lines.Rows.push_back({std::int64_t{id}, std::int64_t{line}, std::int64_t{product},
                            maybe(3, std::int64_t{1 + draw.Below(10)}), maybe(4, price)});
    }
  }
  return {customers, products, orders, lines};
}

}  // namespace ldb::differential
