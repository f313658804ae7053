#pragma once
// Amounts in words, printed next to the figure on receipts, tax invoices,
// billing notes, deposit receipts, debit notes and cheques: Thai words when
// Language is "0", English words when it is "1". The blanks inside the
// results are part of the printed output.
//
// The amount is split into the millions, the thousands group, the units group
// and the satang (hundredths of a baht); each group becomes words through its
// group routine and the pieces are joined with fixed texts. A count of
// millions of a million or more is read in the same way, "ล้าน" / " million "
// following each further six digits, so no amount is too large to print.

#include <string>
#include <string_view>

// The amount text is a number in the platform's notation; its digits as
// written are rounded to whole satang (a half away from zero), and an amount
// that rounds to 0.00 or below reads "ศูนย์บาทถ้วน" / "0 Baht only". A text
// that is not a number raises data::EConvertError.
std::string AmountToThaiWords(const std::string& amount);
std::string AmountToEnglishWords(const std::string& amount);

// Words of a three-digit group text ("000" to "999"); raise
// std::invalid_argument for any other text. The hundreds and millions groups
// read as a number up to 999; the thousands group reads its digits as
// hundred-thousands, ten-thousands and thousands.
std::string HundredsToThaiWords(std::string_view group);
std::string ThousandsToThaiWords(std::string_view group);
std::string MillionsToThaiWords(std::string_view group);
std::string HundredsToEnglishWords(std::string_view group);
std::string ThousandsToEnglishWords(std::string_view group);
std::string MillionsToEnglishWords(std::string_view group);

// Words of the satang, a decimal text "0" to "99", followed by "สตางค์ " /
// " Stang "; the empty text for "0". Raise std::invalid_argument for any other text.
std::string SatangToThaiWords(std::string_view satang);
std::string SatangToEnglishWords(std::string_view satang);
