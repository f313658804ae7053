#include "common/credit_terms.h"

#include <algorithm>
#include <optional>

#include "platform/data/errors.h"

namespace {

enum class TermUnit { Cash, Days, Months, Years };

struct Term {
  TermUnit unit;
  int count;
};

// What each entry of kCreditTermTexts and kCreditTermTextsEnglish means.
constexpr std::array<Term, 16> kCreditTerms = {{
    {TermUnit::Cash, 0},
    {TermUnit::Days, 3},
    {TermUnit::Days, 7},
    {TermUnit::Days, 15},
    {TermUnit::Days, 30},
    {TermUnit::Days, 45},
    {TermUnit::Days, 60},
    {TermUnit::Days, 90},
    {TermUnit::Days, 120},
    {TermUnit::Months, 0},
    {TermUnit::Months, 1},
    {TermUnit::Months, 2},
    {TermUnit::Months, 3},
    {TermUnit::Months, 4},
    {TermUnit::Months, 5},
    {TermUnit::Months, 6},
}};

struct PeriodTerm {
  std::string_view text;
  Term term;
};

constexpr std::array<PeriodTerm, 18> kPeriodTerms = {{
    {"3 ว.", {TermUnit::Days, 3}},
    {"7 ว.", {TermUnit::Days, 7}},
    {"15 ว.", {TermUnit::Days, 15}},
    {"30 ว.", {TermUnit::Days, 30}},
    {"45 ว.", {TermUnit::Days, 45}},
    {"60 ว.", {TermUnit::Days, 60}},
    {"90 ว.", {TermUnit::Days, 90}},
    {"120 ว.", {TermUnit::Days, 120}},
    {"180 ว.", {TermUnit::Days, 180}},
    {"1 ด.", {TermUnit::Months, 1}},
    {"2 ด.", {TermUnit::Months, 2}},
    {"3 ด.", {TermUnit::Months, 3}},
    {"4 ด.", {TermUnit::Months, 4}},
    {"5 ด.", {TermUnit::Months, 5}},
    {"6 ด.", {TermUnit::Months, 6}},
    {"1 ป.", {TermUnit::Years, 1}},
    {"2 ป.", {TermUnit::Years, 2}},
    {"3 ป.", {TermUnit::Years, 3}},
}};

std::optional<Term> FindCreditTerm(std::string_view text) {
  for (std::size_t i = 0; i < kCreditTerms.size(); ++i) {
    if (text == kCreditTermTexts[i] || text == kCreditTermTextsEnglish[i]) return kCreditTerms[i];
  }
  return std::nullopt;
}

std::optional<Term> FindPeriodTerm(std::string_view text) {
  for (const auto& entry : kPeriodTerms) {
    if (text == entry.text) return entry.term;
  }
  return std::nullopt;
}

// The date text `days` days after the date of `text`; kBlankDateText (after
// ThaiTextToDate's message) when the text is not a date.
std::string AddDays(std::string_view text, int days) {
  const data::TDateTime date = ThaiTextToDate(text);
  if (date == 0) return std::string(kBlankDateText);
  return DateToThaiText(date + days);
}

// Month `month` of `year`, carried into the next year past December.
void CarryIntoNextYear(int& month, int& year) {
  if (month > 12) {
    month -= 12;
    ++year;
  }
}

ThaiDateParts LastDayOf(int month, int year) { return {DaysInMonth(month, year), month, year}; }

// Month and year terms count from the start's day and month, so a start whose
// day is not 1-31 or whose month is not 1-12 is refused as not being a date
// rather than carried into a month or day that does not exist.
const ThaiDateParts& CalendarStart(const ThaiDateParts& start, std::string_view startDate) {
  if (start.month < 1 || start.month > 12 || start.day < 1 || start.day > 31) {
    throw data::EConvertError("'" + std::string(startDate) + "' is not a valid date");
  }
  return start;
}

}  // namespace

std::string DueDateFromTerm(std::string_view startDate, std::string_view term) {
  if (startDate.empty()) return {};
  // Read before the term is looked at: a start whose parts are not numbers
  // raises whatever the term, and the caller keeps the due date it had.
  const ThaiDateParts start = ReadThaiDateParts(startDate);
  const auto found = FindCreditTerm(term);
  if (!found) return std::string(startDate);
  switch (found->unit) {
    case TermUnit::Days: return AddDays(startDate, found->count);
    case TermUnit::Months:
      return AddMonthsToDueDate(CalendarStart(start, startDate), found->count);
    case TermUnit::Cash:
    case TermUnit::Years: break;
  }
  return std::string(startDate);
}

std::string AddMonthsToDueDate(const ThaiDateParts& start, int months) {
  int month = start.month + months;
  int year = start.year;
  CarryIntoNextYear(month, year);
  return ThaiDateText(LastDayOf(month, year));
}

std::string ExpiryDateFromTerm(std::string_view startDate, std::string_view term) {
  // As for the due date, the start is read first, the empty text included.
  const ThaiDateParts start = ReadThaiDateParts(startDate);
  const auto found = FindPeriodTerm(term);
  if (!found) return std::string(startDate);
  switch (found->unit) {
    case TermUnit::Days: return AddDays(startDate, found->count - 1);
    case TermUnit::Months:
      return AddMonthsToExpiry(CalendarStart(start, startDate), found->count);
    case TermUnit::Years: return AddYearsToExpiry(CalendarStart(start, startDate), found->count);
    case TermUnit::Cash: break;
  }
  return std::string(startDate);
}

std::string AddMonthsToExpiry(const ThaiDateParts& start, int months) {
  int month = start.month + months;
  int year = start.year;
  CarryIntoNextYear(month, year);
  if (start.day == 1) {
    return ThaiDateText(month == 1 ? LastDayOf(12, year - 1) : LastDayOf(month - 1, year));
  }
  if (start.day <= 27) return ThaiDateText({start.day - 1, month, year});
  const int lastDay = DaysInMonth(month, year);
  if (start.day == 28) return ThaiDateText({lastDay, month, year});
  return ThaiDateText({std::min(start.day, lastDay), month, year});
}

std::string AddYearsToExpiry(const ThaiDateParts& start, int years) {
  const int year = start.year + years;
  if (start.day == 1 && start.month == 1) return ThaiDateText(LastDayOf(12, year - 1));
  return ThaiDateText({std::min(start.day, DaysInMonth(start.month, year)), start.month, year});
}
