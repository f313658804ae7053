#pragma once
// The month and day names that TOSTRING writes. They follow the process's regional
// settings; the program may replace them at start-up (English until then).

#include <array>
#include <string>

namespace ldb {

struct TLDBDateNames {
  std::array<std::string, 12> LongMonthNames;   // January first
  std::array<std::string, 12> ShortMonthNames;
  std::array<std::string, 7> LongDayNames;      // Sunday first
  std::array<std::string, 7> ShortDayNames;
};

TLDBDateNames& EngineDateNames();

}  // namespace ldb
