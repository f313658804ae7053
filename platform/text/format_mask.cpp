/*
 * Prints numbers and texts through display masks, and rounds a number to what its mask would show.
 * FormatFloat picks a section, ParseSection turns it into tokens and counts, ToDecimal and Round
 * bring the value to decimal digits, and SectionWriter walks the tokens to set those digits among
 * the literals. RoundAsPrinted uses the same ToDecimal and Round, so its results stay in step with
 * the printed figures. FormatMaskText stands apart and works on characters through DecodeUtf8.
 */
#include "platform/text/format_mask.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/text/utf8.h"

namespace text {
namespace {

// The magnitude of a number as decimal digits: 0.d1d2d3... x 10^pointPos.
struct Decimal {
  std::string digits;  // no leading zeros; empty for zero
  int pointPos = 0;    // digits before the decimal point

  bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

// Stopping at 15 digits hides the binary error: 1.005 is stored slightly below itself, yet reads
// as 1.00500000000000 and rounds up.
constexpr int kSignificantDigits = 15;

// Takes apart the scientific form that snprintf rounds: 1234.5 prints as 1.23450000000000e+03,
// which gives digits 123450000000000 and pointPos 4. The value must be finite and not negative, as
// a sign would shift the positions cut below.
Decimal ToDecimal(double magnitude) {
  Decimal d;
  if (magnitude == 0) return d;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, magnitude);
  const std::string s(buffer);
  const auto e = s.find('e');
  d.digits = s.substr(0, 1) + s.substr(2, e - 2);
  d.pointPos = std::atoi(s.c_str() + e + 1) + 1;
  return d;
}

// Rounds to `decimals` digits after the point, a half away from zero.
void Round(Decimal& d, int decimals) {
  // How many leading digits survive: for 1.005 with two decimals 1 + 2 = 3, so the 5 at index 3
  // decides and 100 becomes 101.
  const int keep = d.pointPos + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return;
  // The value is below a tenth of the last printed place, as 0.0005 is with two decimals (keep is
  // -1).
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
    d.digits[static_cast<std::size_t>(i)] = '0';
    --i;
  }
  if (i >= 0) {
    ++d.digits[static_cast<std::size_t>(i)];
  } else {
    // The kept digits were all nines, or none was kept: 999.5 to no decimals becomes 1000, and
    // 0.005 to two decimals becomes 0.01.
    d.digits.insert(d.digits.begin(), '1');
    ++d.pointPos;
  }
}

std::string IntegerDigits(const Decimal& d) {
  if (d.pointPos <= 0 || d.IsZero()) return {};
  std::string digits = d.digits.substr(0, static_cast<std::size_t>(d.pointPos));
  digits.resize(static_cast<std::size_t>(d.pointPos), '0');
  return digits;
}

std::string FractionDigits(const Decimal& d, int decimals) {
  std::string digits;
  for (int i = 0; i < decimals; ++i) {
    // Negative for zeros right after the point: 0.05 has pointPos -1, so i = 0 yields 0 and i = 1
    // yields the 5.
    const int index = d.pointPos + i;
    const bool present = index >= 0 && index < static_cast<int>(d.digits.size());
    digits += present ? d.digits[static_cast<std::size_t>(index)] : '0';
  }
  return digits;
}

enum class TokenKind { Literal, IntegerDigit, Point, FractionDigit };

struct Token {
  TokenKind kind;
  std::string text;  // the literal's text
};

struct Section {
  std::vector<Token> tokens;
  int integerPlaceholders = 0;
  int minIntegerDigits = 0;
  int fractionPlaceholders = 0;
  int minFractionDigits = 0;
  bool grouping = false;
};

bool IsQuote(char c) { return c == '"' || c == '\''; }

// The sections of a mask, split at the ";" outside quotes.
std::vector<std::string_view> SplitSections(std::string_view mask) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (IsQuote(c)) {
      quote = c;
    } else if (c == ';') {
      sections.push_back(mask.substr(start, i - start));
      start = i + 1;
    }
  }
  // Pushed unconditionally, so even an empty mask gives one section and callers can read index 0.
  sections.push_back(mask.substr(start));
  return sections;
}

Section ParseSection(std::string_view text) {
  Section section;
  bool afterPoint = false;
  int firstIntegerZero = -1;
  auto literal = [&section](std::string_view s) {
    // Joining neighbours keeps a multibyte character, which arrives here byte by byte, whole in
    // one token.
    if (!section.tokens.empty() && section.tokens.back().kind == TokenKind::Literal) {
      section.tokens.back().text += s;
    } else {
      section.tokens.push_back({TokenKind::Literal, std::string(s)});
    }
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsQuote(c)) {
      const auto end = text.find(c, i + 1);
      const auto stop = end == std::string_view::npos ? text.size() : end;
      literal(text.substr(i + 1, stop - i - 1));
      i = stop;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        ++section.fractionPlaceholders;
        if (c == '0') section.minFractionDigits = section.fractionPlaceholders;
        section.tokens.push_back({TokenKind::FractionDigit, {}});
      } else {
        if (c == '0' && firstIntegerZero < 0) firstIntegerZero = section.integerPlaceholders;
        ++section.integerPlaceholders;
        section.tokens.push_back({TokenKind::IntegerDigit, {}});
      }
    } else if (c == '.') {
      if (!afterPoint) section.tokens.push_back({TokenKind::Point, {}});
      afterPoint = true;
    } else if (c == ',') {
      if (!afterPoint) section.grouping = true;
    } else {
      literal(text.substr(i, 1));
    }
  }
  if (firstIntegerZero >= 0) section.minIntegerDigits = section.integerPlaceholders - firstIntegerZero;
  return section;
}

// Lays the digits of a value over the tokens. The value must already be rounded to the section's
// placeholders, since FractionDigits cuts without rounding. The section must outlive the writer,
// and out_ accumulates, so a writer serves one call of Write.
class SectionWriter {
 public:
  SectionWriter(const Section& section, const Decimal& value) : section_(section) {
    integer_ = IntegerDigits(value);
    if (static_cast<int>(integer_.size()) < section.minIntegerDigits) {
      integer_.insert(0, static_cast<std::size_t>(section.minIntegerDigits) - integer_.size(), '0');
    }
    fraction_ = FractionDigits(value, section.fractionPlaceholders);
    const auto lastKept = fraction_.find_last_not_of('0');
    const std::size_t kept = lastKept == std::string::npos ? 0 : lastKept + 1;
    // Both sizes are at most the placeholder count, so this only shortens: 1.5 under "0.0##" goes
    // from 500 to 5.
    fraction_.resize(std::max(kept, static_cast<std::size_t>(section.minFractionDigits)));
  }

  std::string Write() {
    // The digit index that the first integer placeholder holds; digits before
    // it have no placeholder of their own and print with it.
    const int offset = section_.integerPlaceholders - static_cast<int>(integer_.size());
    int placeholder = 0;
    int fractionIndex = 0;
    for (const Token& token : section_.tokens) {
      switch (token.kind) {
        case TokenKind::Literal:
          out_ += token.text;
          break;
        case TokenKind::IntegerDigit: {
          // With 1234567 under "###,##0" the offset is -1, so the first placeholder prints digits
          // 0 and 1. With 5 the offset is 5, and the first five placeholders get negative indexes
          // and print nothing.
          const int digit = placeholder - offset;
          if (placeholder == 0) {
            for (int j = 0; j < digit && j < static_cast<int>(integer_.size()); ++j) WriteDigit(j);
          }
          if (digit >= 0 && digit < static_cast<int>(integer_.size())) WriteDigit(digit);
          ++placeholder;
          break;
        }
        case TokenKind::Point:
          // A mask such as ".00" has no placeholder for the integer part, so it prints here: 12.5
          // gives 12.50.
          if (section_.integerPlaceholders == 0) {
            for (int j = 0; j < static_cast<int>(integer_.size()); ++j) WriteDigit(j);
          }
          if (!fraction_.empty()) out_ += kDecimalSeparator;
          break;
        case TokenKind::FractionDigit:
          if (fractionIndex < static_cast<int>(fraction_.size())) {
            out_ += fraction_[static_cast<std::size_t>(fractionIndex)];
          }
          ++fractionIndex;
          break;
      }
    }
    return out_;
  }

 private:
  void WriteDigit(int index) {
    out_ += integer_[static_cast<std::size_t>(index)];
    // Grouping counts from the right: in 1234567 a separator follows the 1 (6 left) and the 4 (3
    // left).
    const int remaining = static_cast<int>(integer_.size()) - index - 1;
    if (section_.grouping && remaining > 0 && remaining % 3 == 0) out_ += kThousandsSeparator;
  }

  const Section& section_;
  std::string integer_;
  std::string fraction_;
  std::string out_;
};

std::string GeneralFormat(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*g", kSignificantDigits, value);
  std::string s(buffer);
  const auto e = s.find('e');
  if (e != std::string::npos) s[e] = 'E';
  if (kDecimalSeparator != '.') {
    const auto point = s.find('.');
    if (point != std::string::npos) s[point] = kDecimalSeparator;
  }
  return s;
}

}  // namespace

std::string FormatFloat(std::string_view mask, double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (mask.empty()) return GeneralFormat(value);

  const auto sections = SplitSections(mask);
  auto present = [&sections](std::size_t index) {
    return index < sections.size() && !sections[index].empty();
  };
  const bool negative = value < 0;
  std::size_t chosen = 0;
  if (negative && present(1)) chosen = 1;
  if (value == 0 && present(2)) chosen = 2;

  Section section = ParseSection(sections[chosen]);
  Decimal decimal = ToDecimal(std::fabs(value));
  Round(decimal, section.fractionPlaceholders);
  // Rounding may have made the value zero, so the section is chosen again: -0.004 under "0.00;;0"
  // prints 0.
  if (decimal.IsZero() && value != 0 && present(2)) {
    chosen = 2;
    section = ParseSection(sections[chosen]);
  }
  const bool minus = negative && chosen == 0 && !decimal.IsZero();
  return (minus ? "-" : "") + SectionWriter(section, decimal).Write();
}

// Rebuilds the number from its rounded digits: 2.345 under "0.00" leaves 235 with exponent -2, and
// 235 / 100 is 2.35.
double RoundAsPrinted(std::string_view mask, double value) {
  if (mask.empty() || !std::isfinite(value)) return value;
  const auto sections = SplitSections(mask);
  const bool negativeSection = value < 0 && sections.size() > 1 && !sections[1].empty();
  Decimal decimal = ToDecimal(std::fabs(value));
  Round(decimal, ParseSection(sections[negativeSection ? 1 : 0]).fractionPlaceholders);
  if (decimal.IsZero()) return 0;
  // At most 15 digits: the whole number and the power of ten are exact, so
  // the one division or multiplication gives the nearest double.
  const double digits = std::strtod(decimal.digits.c_str(), nullptr);
  const int exponent = decimal.pointPos - static_cast<int>(decimal.digits.size());
  const double magnitude = exponent < 0 ? digits / std::pow(10.0, -exponent) : digits * std::pow(10.0, exponent);
  return value < 0 ? -magnitude : magnitude;
}

std::string FormatMaskText(std::string_view mask, std::string_view value) {
  std::string out;
  // Held back until a "#" finds a character to follow them, so "INVN" under "####-#-######" prints
  // with no trailing dash.
  std::string pendingLiterals;
  std::size_t pos = 0;
  for (const char c : mask) {
    if (c != '#') {
      pendingLiterals += c;
      continue;
    }
    if (pos >= value.size()) break;
    out += pendingLiterals;
    pendingLiterals.clear();
    const std::size_t start = pos;
    // Called only to move pos; the raw bytes are copied, so malformed ones pass through unchanged.
    DecodeUtf8(value, pos);
    out += value.substr(start, pos - start);
  }
  out += value.substr(std::min(pos, value.size()));
  return out;
}

}  // namespace text
