/*
 * Sorts stock lines into receipts and issues by document number, sums them as they are added, and
 * in Close walks the stored lines in order to give each its running balance, so Close comes after
 * the last AddLine.
 */
#include "reports/stock_card_ledger.h"

namespace reports {

StockMove MoveOf(const std::string& documentNumber) {
  if (documentNumber.size() < 5) return StockMove::Neither;
  const char kind = documentNumber[4];
  if (kind == '3' || kind == '4') return StockMove::Receipt;
  if (kind == '1' || kind == '2') return StockMove::Issue;
  return StockMove::Neither;
}

void StockCardLedger::AddOpening(const std::string& documentNumber, double quantity) {
  const StockMove move = MoveOf(documentNumber);
  if (move == StockMove::Receipt) openingReceived_ += quantity;
  if (move == StockMove::Issue) openingIssued_ += quantity;
}

void StockCardLedger::AddLine(StockLine line) {
  const StockMove move = MoveOf(line.number);
  if (move == StockMove::Receipt) received_ += line.quantity;
  if (move == StockMove::Issue) issued_ += line.quantity;
  lines_.push_back(std::move(line));
}

void StockCardLedger::Close() {
  double balance = Opening();
  for (StockLine& line : lines_) {
    const StockMove move = MoveOf(line.number);
    if (move == StockMove::Neither) continue;
    line.received = move == StockMove::Receipt ? line.quantity : 0;
    line.issued = move == StockMove::Issue ? line.quantity : 0;
    // With an opening of 10, a receipt of 5 gives 15 and an issue of 3 after it gives 12. Both
    // optionals were set just above, so they hold values here.
    balance += *line.received - *line.issued;
    line.balance = balance;
  }
}

}  // namespace reports
