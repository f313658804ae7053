#pragma once
// Display masks for numbers and texts, the one routine behind the windows'
// labels, the fields' display formats and the printed reports.
//
// Number masks ("##,###,##0.00", "###,##0.00;;0", "######00.00", "0"):
//  - Up to three sections separated by ";": positive, negative, zero. An empty
//    or missing negative section prints the positive one with a leading "-";
//    an empty or missing zero section prints the positive one.
//  - "0" is a digit always printed, "#" a digit printed only when the number
//    has one there. Before the decimal point, the integer part is printed in
//    full however few placeholders there are, padded with zeros up to the
//    placeholders from the first "0". After it, the number is rounded to the
//    count of placeholders (a half away from zero); trailing zeros beyond the
//    last "0" are dropped, and so is the decimal point when no digit follows.
//  - A "," among the integer placeholders groups the integer digits by three
//    with kThousandsSeparator; "." prints as kDecimalSeparator.
//  - Text in quotes ('...' or "...") and every other character is copied as
//    it stands ("คืน  ###,##0.00;;0" prints the word before the amount).
//  - The number is read to 15 significant digits before it is rounded, so a
//    stored 1.005 prints "1.01" with two decimals. A number that rounds to
//    zero prints with the zero section and without a minus sign.
//  - An empty mask prints the number in its shortest general form.
//
// Text masks ("####-#-######"): each "#" takes the next character of the
// text and every other character is copied between them, so "INVN1000001"
// prints "INVN-1-000001". Literals after the last character given are left
// out, and characters beyond the last "#" are kept at the end.

#include <string>
#include <string_view>

namespace text {

inline constexpr char kThousandsSeparator = ',';
inline constexpr char kDecimalSeparator = '.';

std::string FormatFloat(std::string_view mask, double value);

// `value` as `mask` prints it: rounded, by the same rule, to the decimals of
// the mask's section for its sign, so that figures summed this way add up to
// the sum of what printed. An empty mask prints every digit: `value` itself.
double RoundAsPrinted(std::string_view mask, double value);

std::string FormatMaskText(std::string_view mask, std::string_view value);

}  // namespace text
