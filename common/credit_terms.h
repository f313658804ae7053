#pragma once
// Credit terms and warranty or rental periods: the due date of a document from
// its credit term, and the last day of a period from its term. Both work on
// the "dd/mm/yyyy" Buddhist-era date text. A term is one of the exact texts
// below ("ว." days, "ด." months, "ป." years), compared letter for letter; any
// other text, the empty text included, is no term and leaves the date as it is.
//
// Every term first reads the start's day, month and year as numbers: a start
// whose parts are not numbers raises data::EConvertError whatever the term.
// A start whose parts are numbers but that is not a date: the day terms report
// it through ThaiTextToDate's messages and give kBlankDateText; the month and
// year terms raise data::EConvertError; any other term leaves it as it is.

#include <array>
#include <string>
#include <string_view>

#include "common/thai_date.h"

// The sixteen credit terms in the order the document and party windows list
// them, in Thai and, for the English language setting, in English. The term at
// an index means the same in both lists: a party saved under the English
// setting keeps its English term, and "30 D." still falls due in 30 days.
inline constexpr std::array<std::string_view, 16> kCreditTermTexts = {
    "สด",   "3 ว.", "7 ว.", "15 ว.", "30 ว.", "45 ว.", "60 ว.", "90 ว.",
    "120 ว.", "0 ด.", "1 ด.", "2 ด.",  "3 ด.",  "4 ด.",  "5 ด.",  "6 ด."};
inline constexpr std::array<std::string_view, 16> kCreditTermTextsEnglish = {
    "Cash",  "3 D.", "7 D.", "15 D.", "30 D.", "45 D.", "60 D.", "90 D.",
    "120 D.", "0 M.", "1 M.", "2 M.",  "3 M.",  "4 M.",  "5 M.",  "6 M."};

// The due date of a document dated `startDate` under a credit term of either
// list: cash keeps the date, a day term adds its days, a month term falls due
// at the LAST day of the month that many months on ("0 ด." the end of the
// start month). An empty start date gives the empty text.
std::string DueDateFromTerm(std::string_view startDate, std::string_view term);

// The last day of the month `months` (0 to 6) after the start's month.
std::string AddMonthsToDueDate(const ThaiDateParts& start, int months);

// The last day of a period that includes its start day, for the terms
// "3 ว." "7 ว." "15 ว." "30 ว." "45 ว." "60 ว." "90 ว." "120 ว." "180 ว.",
// "1 ด." to "6 ด." and "1 ป." to "3 ป.". An empty start date raises like any
// other start that is not a date.
std::string ExpiryDateFromTerm(std::string_view startDate, std::string_view term);

// The end of a period of `months` (1 to 6) from the start: the day before the
// same day of the month (a start on the 1st ends on the last day of the month
// before); a start on the 28th or later ends at that day of the month, or the
// month's last day when it is shorter (on the 28th, always the last day).
std::string AddMonthsToExpiry(const ThaiDateParts& start, int months);

// The end of a period of `years` (1 to 3) from the start: the same day and
// month that many years on (29 February becomes 28 February in a common year);
// a start on 1 January ends on 31 December of the year before.
std::string AddYearsToExpiry(const ThaiDateParts& start, int years);
