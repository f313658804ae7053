#pragma once
// StockCardLedger: the movement of one product over a period. The fifth
// character of a document number classes a line as a receipt ("3", "4"), an
// issue ("1", "2") or neither, whatever table the line comes from. Lines
// before the period make the opening balance; the period's lines, in the
// order given (date order), each carry the running balance: the opening
// balance plus the receipts minus the issues of every line up to and
// including it. A line of neither class is listed with no receipt, issue or
// balance and changes nothing.

#include <optional>
#include <string>
#include <vector>

namespace reports {

enum class StockMove { Receipt, Issue, Neither };

// The class of a line by its document number.
StockMove MoveOf(const std::string& documentNumber);

struct StockLine {
  std::string number;
  std::string date;  // "dd/mm/yyyy", Buddhist era
  std::string time;
  std::string dueDate;
  std::string party;
  std::string partyName;
  double documentTotal = 0;
  int settled = 0;
  std::string product;
  std::string productName;
  double quantity = 0;
  std::string unit;
  double price = 0;
  // Set by the ledger once the lines are in order.
  std::optional<double> received{};
  std::optional<double> issued{};
  std::optional<double> balance{};
};

class StockCardLedger {
 public:
  // A line dated before the period.
  void AddOpening(const std::string& documentNumber, double quantity);
  // A line of the period.
  void AddLine(StockLine line);
  // Works out the receipt, issue and balance of every line.
  void Close();

  double Opening() const { return openingReceived_ - openingIssued_; }
  double Closing() const { return Opening() + received_ - issued_; }
  const std::vector<StockLine>& Lines() const { return lines_; }

 private:
  double openingReceived_ = 0;
  double openingIssued_ = 0;
  double received_ = 0;
  double issued_ = 0;
  std::vector<StockLine> lines_;
};

}  // namespace reports
