#include "common/amount_words.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "platform/data/variant.h"
#include "platform/text/utf8.h"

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

// An amount of whole baht as its decimal digits, without leading zeros ("" for
// none), and its satang. The digits are taken from the amount text as written,
// so any amount a money field holds reads exactly, however large.
struct Amount {
  std::string baht;
  int satang = 0;  // 0 to 99
  bool AboveZero() const { return !baht.empty() || satang > 0; }
  // The baht above the last six digits: the count of millions.
  Amount Millions() const { return {baht.size() > 6 ? baht.substr(0, baht.size() - 6) : "", 0}; }
  bool AtLeastAMillion() const { return baht.size() > 6; }
  // The three-digit group of the baht, counted from the right: 0 the units,
  // 1 the thousands, 2 the millions, 3 the thousands of millions.
  std::string Group(int index) const {
    std::string group = "000";
    for (int i = 0; i < 3; ++i) {
      const auto fromRight = static_cast<std::size_t>(index * 3 + i);
      if (fromRight < baht.size()) group[2 - i] = baht[baht.size() - 1 - fromRight];
    }
    return group;
  }
};

// Adds one to a text of decimal digits ("999" becomes "1000").
void IncrementDecimalDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The amount of a text that data::TextToFloat took as a number above zero:
// its digits shifted by its exponent, rounded to whole satang with a half
// going away from zero as the amount is written (2.675 gives 2.68).
Amount ExactAmount(std::string_view text) {
  text = text::TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto exponentAt = text.find_first_of("eE");
  const long exponent = exponentAt == std::string_view::npos
                            ? 0
                            : std::strtol(std::string(text.substr(exponentAt + 1)).c_str(), nullptr, 10);
  const std::string_view mantissa = text.substr(0, exponentAt);
  const auto pointAt = mantissa.find('.');
  std::string digits(mantissa.substr(0, pointAt));
  if (pointAt != std::string_view::npos) digits += mantissa.substr(pointAt + 1);
  // The number is 0.digits times ten to the power of pointPosition.
  long pointPosition =
      static_cast<long>(pointAt == std::string_view::npos ? mantissa.size() : pointAt) + exponent;
  // Whole baht and the satang digits, padded with zeros on either side.
  if (pointPosition < 0) {
    digits.insert(0, static_cast<std::size_t>(-pointPosition), '0');
    pointPosition = 0;
  }
  const auto wholeDigits = static_cast<std::size_t>(pointPosition);
  if (digits.size() < wholeDigits + 3) digits.append(wholeDigits + 3 - digits.size(), '0');
  std::string kept = digits.substr(0, wholeDigits + 2);  // baht and satang
  if (digits[wholeDigits + 2] >= '5') IncrementDecimalDigits(kept);
  const int satang = (kept[kept.size() - 2] - '0') * 10 + (kept.back() - '0');
  std::string baht = kept.substr(0, kept.size() - 2);
  baht.erase(0, std::min(baht.find_first_not_of('0'), baht.size()));
  return {baht, satang};
}

Amount ReadAmount(const std::string& text) {
  if (!(data::TextToFloat(text) > 0)) return {};
  return ExactAmount(text);
}

// Thai words of the millions of an amount, with no blanks, ending in ล้าน;
// the empty text below a million. The millions group reads through
// MillionsToThaiWords and the thousands of millions through
// ThousandsToThaiWords; the digits above those are millions of millions and
// read in the same way (a million millions is หนึ่งล้านล้าน).
std::string ThaiMillions(const Amount& amount) {
  if (!amount.AtLeastAMillion()) return "";
  return ThaiMillions(amount.Millions()) + ThousandsToThaiWords(amount.Group(3)) +
         MillionsToThaiWords(amount.Group(2)) + "ล้าน";
}

// English words of the millions in the same way, ending in " million ": a
// thousand millions is "one thousand million".
std::string EnglishMillions(const Amount& amount) {
  if (!amount.AtLeastAMillion()) return "";
  std::string words = EnglishMillions(amount.Millions());
  if (amount.Group(3) != "000") words += ThousandsToEnglishWords(amount.Group(3)) + " thousand ";
  return words + MillionsToEnglishWords(amount.Group(2)) + " million ";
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

  const std::string millions = ThaiMillions(amount);
  const std::string thousands =
      amount.Group(1) != "000" ? ThousandsToThaiWords(amount.Group(1)) : "";
  std::string baht =
      amount.Group(0) != "000" ? HundredsToThaiWords(amount.Group(0)) + "บาท" : "บาท";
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

  const std::string millions = EnglishMillions(amount);
  const std::string thousands =
      amount.Group(1) != "000" ? ThousandsToEnglishWords(amount.Group(1)) + " thousand " : "";
  std::string baht =
      amount.Group(0) != "000" ? HundredsToEnglishWords(amount.Group(0)) + " Baht" : "Baht";
  if (amount.satang == 0) {
    baht += " Only ";
  } else {
    baht += " and " + SatangToEnglishWords(std::to_string(amount.satang));
  }

  std::string words = millions;
  if (!thousands.empty()) words += " " + thousands;
  return words + " " + baht;
}
