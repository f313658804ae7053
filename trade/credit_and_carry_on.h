#pragma once
// CreditAndCarryOn: goods that stay with the customer on consignment are
// credited in full on the document that holds them and carried on to a new
// document of today. The new document takes the source's lines with their
// quantities and amounts; the source keeps its header and lines, but every
// line ends with quantity, unit price, discount, amount, cost, VAT and total
// 0, and both headers' totals follow their lines. The goods' stock effect
// moves with the quantities.
//
// The lines are carried inside the transaction that saves the new header
// (CreditNoteNumbering::SaveNew), so the copy and the clearing succeed or
// fail together: no goods end up in neither document or in both.

#include <cstdint>
#include <string>
#include <vector>

#include "common/document_vat.h"
#include "trade/trade_header.h"

namespace ado {
class TADOConnection;
class TADOQuery;
}  // namespace ado

namespace trade {

class CreditAndCarryOn {
 public:
  // `vatMode` is the office's, for the totals.
  CreditAndCarryOn(ado::TADOConnection& connection, VatMode vatMode);
  ~CreditAndCarryOn();
  CreditAndCarryOn(const CreditAndCarryOn&) = delete;
  CreditAndCarryOn& operator=(const CreditAndCarryOn&) = delete;

  // Inside the caller's transaction: copies the lines of `source` under the
  // number of `target`, dated, timed, officed and customered as `target`,
  // clears the source's lines and writes both headers' totals. Raises on any
  // failure of the database.
  void CarryLines(const std::string& source, const TradeHeader& target);

 private:
  struct SourceLine;
  std::vector<SourceLine> ReadLines(const std::string& source);
  void CopyLine(const SourceLine& line, const TradeHeader& target);
  void ClearLine(std::int64_t key);
  void WriteTotals(const std::string& number);

  ado::TADOConnection& connection_;
  VatMode vatMode_ = VatMode::Unset;
  ado::TADOQuery* query_;
};

}  // namespace trade
