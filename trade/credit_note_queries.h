#pragma once
// The credit notes' lines in the sales line table (`invoice1`): writing a
// note's line with what it credits, and the VAT sale lines a note may
// credit. Every value is bound as a parameter.

#include <optional>
#include <string>

namespace ado {
class TADOQuery;
}

namespace trade {

struct TradeLine;

// What a credit-note line holds beside the columns of every trade line: the
// document it credits (`inv_ref`), the quantity that document sold
// (`pro_sale`) and the line's old value (`old_total`).
struct CreditedValues {
  std::string inv_ref;
  double pro_sale = 0;
  double old_total = 0;
};

// Writes the note's line: a new one with its number, office, date and time,
// or over the stored line of the same key (`auto`).
void WriteCreditNoteLine(ado::TADOQuery& query, const TradeLine& line, const CreditedValues& credited, bool adding);

// Opens the lines of the VAT sale documents (the digit "2" at the fifth
// place of the number: tax invoices and credit notes), or of document
// `number` alone, by number and product. Where the database's dialect takes
// substring() rather than substr() (`substring`) is the window's choice.
void OpenCreditableLines(ado::TADOQuery& query, const std::optional<std::string>& number, bool substring);

}  // namespace trade
