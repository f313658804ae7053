#pragma once
// The rows both databases of the differential check hold: customers, products, orders and
// order lines drawn from a fixed seed, with integer, text, money, float and date columns and
// some nulls. Text values are plain letters and digits, so that the engine's locale order and
// SQLite's byte order agree; no text is empty, since the engine reads an empty text as null.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ldb::differential {

struct Date {
  int Year, Month, Day;
};

// A value of a row: absent (null), an integer, a number, a text or a date.
using Value = std::variant<std::monostate, std::int64_t, double, std::string, Date>;

struct Table {
  std::string Name;
  std::string EngineColumns;  // column list of the engine's CREATE TABLE
  std::string SqliteColumns;  // and of SQLite's
  std::vector<std::vector<Value>> Rows;
};

// Days since 0001-01-01 counted from 1, the engine's date numbers, and back.
std::int32_t EngineDayOf(const Date& date);
Date DateOfEngineDay(std::int32_t day);
std::string IsoText(const Date& date);

// The four tables, the same on every call.
std::vector<Table> SalesTables();

}  // namespace ldb::differential
