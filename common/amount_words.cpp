#include "common/amount_words.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/data/variant.h"

namespace {

// ---- number words ----

constexpr std::array<std::string_view, 20> kEnglishUnits = {
    "",        "one",     "two",       "three",    "four",     "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
constexpr std::array<std::string_view, 10> kEnglishTens = {
    "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

constexpr std::array<std::string_view, 10> kThaiUnits = {
    "", "หนึ่ง", "สอง", "สาม", "สี่", "ห้า", "หก", "เจ็ด", "แปด", "เก้า"};

// 1 to 99; twenty-one and the like are joined by a hyphen.
std::string EnglishUpTo99(int n) {
  if (n < 20) return std::string(kEnglishUnits[n]);
  std::string words(kEnglishTens[n / 10]);
  if (n % 10 != 0) words += "-" + std::string(kEnglishUnits[n % 10]);
  return words;
}

// 1 to 99: สิบ for ten, ยี่สิบ for twenty, and เอ็ด for a units 1 after a tens digit.
std::string ThaiUpTo99(int n) {
  if (n < 10) return std::string(kThaiUnits[n]);
  const int tens = n / 10;
  const int units = n % 10;
  const std::string tensWord = tens == 1   ? "สิบ"
                               : tens == 2 ? "ยี่สิบ"
                                           : std::string(kThaiUnits[tens]) + "สิบ";
  return tensWord + (units == 1 ? "เอ็ด" : std::string(kThaiUnits[units]));
}

// ---- groups ----

struct Digits {
  int hundreds, tens, units;
  int LastTwo() const { return tens * 10 + units; }
};

Digits ReadGroup(std::string_view group) {
  if (group.size() != 3 || group.find_first_not_of("0123456789") != std::string_view::npos) {
    throw std::invalid_argument("not a three-digit group: '" + std::string(group) + "'");
  }
  return {group[0] - '0', group[1] - '0', group[2] - '0'};
}

int ReadSatang(std::string_view satang) {
  if (satang.empty() || satang.size() > 2 ||
      satang.find_first_not_of("0123456789") != std::string_view::npos) {
    throw std::invalid_argument("not a satang figure: '" + std::string(satang) + "'");
  }
  return std::atoi(std::string(satang).c_str());
}

// A group read as a number up to 999; a last two digits of 0 add nothing.
template <typename UpTo99>
std::string GroupWords(const Digits& d, std::string_view hundredWord, UpTo99 upTo99) {
  std::string words;
  if (d.hundreds != 0) words = upTo99(d.hundreds) + std::string(hundredWord);
  if (d.LastTwo() != 0) words += upTo99(d.LastTwo());
  return words;
}

std::string EnglishGroup(std::string_view group) {
  return GroupWords(ReadGroup(group), " hundred ", EnglishUpTo99);
}

std::string ThaiGroup(std::string_view group) {
  return GroupWords(ReadGroup(group), "ร้อย", ThaiUpTo99);
}

// ---- the amount ----

constexpr std::int64_t kLargestWholeBaht = 999'999'999;

struct Amount {
  std::int64_t baht = 0;  // whole baht
  int satang = 0;         // 0 to 99
  bool AboveZero() const { return baht > 0 || satang > 0; }
  std::string Group(int index) const {  // 0 millions, 1 thousands, 2 units
    static constexpr std::int64_t kDivisors[] = {1'000'000, 1'000, 1};
    const auto value = static_cast<int>(baht / kDivisors[index] % 1000);
    return {static_cast<char>('0' + value / 100), static_cast<char>('0' + value / 10 % 10),
            static_cast<char>('0' + value % 10)};
  }
};

// Whole satang of a value from 0 to below 1e12, rounding a half away from zero
// on the 15 significant digits a double holds reliably, so that 2.675 rounds
// as written (to 2.68) and not as its nearest binary value (2.67499...).
std::int64_t RoundToSatang(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.14e", value);  // d.dddddddddddddde±x
  std::string digits(1, text[0]);
  digits.append(text + 2, 14);
  const int exponent = std::atoi(text + 17);
  const int kept = exponent + 3;  // digits down to the hundredths: at most 14 here
  if (kept <= 0) return kept == 0 && digits[0] >= '5' ? 1 : 0;
  std::int64_t satang = 0;
  for (int i = 0; i < kept; ++i) satang = satang * 10 + (digits[i] - '0');
  if (digits[kept] >= '5') ++satang;
  return satang;
}

Amount ReadAmount(const std::string& text) {
  const auto tooLarge = [&text] {
    return std::out_of_range("amount too large to write in words: " + text);
  };
  const double value = data::TextToFloat(text);
  if (!(value > 0)) return {};
  if (value >= 1e12) throw tooLarge();  // keeps the satang within 64 bits
  const std::int64_t satang = RoundToSatang(value);
  const Amount amount{satang / 100, static_cast<int>(satang % 100)};
  if (amount.baht > kLargestWholeBaht) throw tooLarge();
  return amount;
}

}  // namespace

std::string HundredsToThaiWords(std::string_view group) { return ThaiGroup(group); }
std::string MillionsToThaiWords(std::string_view group) { return ThaiGroup(group); }

std::string ThousandsToThaiWords(std::string_view group) {
  const Digits d = ReadGroup(group);
  std::string words;
  if (d.hundreds != 0) words += std::string(kThaiUnits[d.hundreds]) + "แสน";
  if (d.tens != 0) words += std::string(kThaiUnits[d.tens]) + "หมื่น";
  if (d.units != 0) words += std::string(kThaiUnits[d.units]) + "พัน";
  return words;
}

std::string SatangToThaiWords(std::string_view satang) {
  const int n = ReadSatang(satang);
  return n == 0 ? "" : ThaiUpTo99(n) + "สตางค์ ";
}

std::string HundredsToEnglishWords(std::string_view group) { return EnglishGroup(group); }
std::string ThousandsToEnglishWords(std::string_view group) { return EnglishGroup(group); }
std::string MillionsToEnglishWords(std::string_view group) { return EnglishGroup(group); }

std::string SatangToEnglishWords(std::string_view satang) {
  const int n = ReadSatang(satang);
  return n == 0 ? "" : EnglishUpTo99(n) + " Stang ";
}

std::string AmountToThaiWords(const std::string& text) {
  const Amount amount = ReadAmount(text);
  if (!amount.AboveZero()) return "ศูนย์บาทถ้วน";

  const std::string millions =
      amount.baht >= 1'000'000 ? MillionsToThaiWords(amount.Group(0)) + "ล้าน" : "";
  const std::string thousands =
      amount.Group(1) != "000" ? ThousandsToThaiWords(amount.Group(1)) : "";
  std::string baht =
      amount.Group(2) != "000" ? HundredsToThaiWords(amount.Group(2)) + "บาท" : "บาท";
  if (amount.satang == 0) {
    baht += "ถ้วน";
  } else {
    baht += " " + SatangToThaiWords(std::to_string(amount.satang));
  }

  std::string words = millions;
  if (!thousands.empty()) words += " " + thousands;
  return words + " " + baht;
}

std::string AmountToEnglishWords(const std::string& text) {
  const Amount amount = ReadAmount(text);
  if (!amount.AboveZero()) return "0 Baht only";

  const std::string millions =
      amount.baht >= 1'000'000 ? MillionsToEnglishWords(amount.Group(0)) + " million " : "";
  const std::string thousands =
      amount.Group(1) != "000" ? ThousandsToEnglishWords(amount.Group(1)) + " thousand " : "";
  std::string baht =
      amount.Group(2) != "000" ? HundredsToEnglishWords(amount.Group(2)) + " Baht" : "Baht";
  if (amount.satang == 0) {
    baht += " Only ";
  } else {
    baht += " and " + SatangToEnglishWords(std::to_string(amount.satang));
  }

  std::string words = millions;
  if (!thousands.empty()) words += " " + thousands;
  return words + " " + baht;
}
