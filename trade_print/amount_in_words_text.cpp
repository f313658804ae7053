/*
 * Formats the amount to two decimals first, so 1234.5 becomes "1234.50", then spells that figure
 * out between angle brackets.
 */
#include "trade_print/amount_in_words_text.h"

#include "common/amount_words.h"
#include "platform/text/format_mask.h"

namespace trade_print {

std::string BracketedAmountInWords(double amount, bool english) {
  const std::string figure = text::FormatFloat("#######0.00", amount);
  return "<" + (english ? AmountToEnglishWords(figure) : AmountToThaiWords(figure)) + ">";
}

}  // namespace trade_print
