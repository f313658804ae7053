#pragma once
// Numbering of trade documents. A number (`DocumentNumber`) has 11
// characters: the 4-character head of the kind (keldasys), the kind digit and
// a 6-digit running number. The series head is the head and the digit.
//
// The next number is the highest number of its series plus one, read inside
// the transaction that saves the header under it, after that transaction has
// taken the lock of the counter row (`que`, que_id 1): a station that saves a
// new document meanwhile waits for the first to end and then reads the number
// the first saved, so stations queue for numbers instead of colliding. inv_no
// stays the header table's key, the last guard. A series without a number yet
// starts from the running number the user gives (asked before the save).
// A database without the counter row refuses the save rather than issue a
// number again.
// A series stops at 999999: there is no next number.

#include <functional>
#include <optional>
#include <string>

#include "trade/trade_header.h"
#include "trade/trade_kind.h"

namespace ado {
class TADOConnection;
class TADOQuery;
}  // namespace ado

namespace trade {

class TradeNumbering {
 public:
  // `databaseKind` chooses the dialect ("2" SQL Server, "3" SQLite, "4" PostgreSQL).
  TradeNumbering(ado::TADOConnection& connection, const TradeKind& kind, std::string databaseKind);
  ~TradeNumbering();
  TradeNumbering(const TradeNumbering&) = delete;
  TradeNumbering& operator=(const TradeNumbering&) = delete;

  // The highest number of the series in the kind's header table, "" when none.
  std::string LastNumber(const std::string& seriesHead);
  // The number after `last` of the series, or after nothing the series head
  // with `firstRunning`; nothing when the running part is not 6 digits or
  // the series is full.
  static std::optional<std::string> NumberAfter(const std::string& seriesHead, const std::string& last,
                                                const std::string& firstRunning);
  // Writes the number into the kind's counter column of the `que` row
  // (que_id 1); raises when the database has no such row.
  void WriteCounter(const std::string& number);
  // Takes the lock of the counter row for the connection's open transaction:
  // another station's new document waits for it until this transaction
  // ends. Taken before the highest number is read. Raises when the row is
  // missing.
  void LockCounter();
  // Rewinds the kind's counter to the highest number left in the series.
  void RewindCounter(const std::string& seriesHead);

  enum class NewHeaderResult { Saved, NoNumber, Failed };
  // Saves a new header under the next number of the series, in one
  // transaction of the connection: the number after the highest of the series
  // (or the series head and `firstRunning` for a series without one) goes into
  // header.inv_no and the billing group, the counter and the header row are
  // written, all under the counter row's lock. NoNumber: the series has no
  // next number; Failed: the database refused. Unless Saved,
  // nothing is written and header.inv_no is empty.
  NewHeaderResult SaveNewHeader(const std::string& seriesHead, const std::string& firstRunning,
                                TradeHeader& header);
  // As SaveNewHeader; `writeRest` then writes what else belongs to the new
  // document (its lines) under the number, inside the same transaction;
  // anything it raises fails the save.
  NewHeaderResult SaveNewDocument(const std::string& seriesHead, const std::string& firstRunning,
                                  TradeHeader& header,
                                  const std::function<void(const std::string& number)>& writeRest);
  enum class ChangedHeaderResult { Saved, Missing, Failed };
  // Rewrites the saved header `number` with the header's values and the
  // billing group of its due date, in one transaction. Missing: no header
  // of that number is stored (another station deleted it); Failed: the
  // database refused. Unless Saved, nothing is written.
  ChangedHeaderResult SaveChangedHeader(TradeHeader& header, const std::string& number);

 private:
  // Sets the kind's counter column of the counter row to `number`, or to
  // itself when none; raises when the row is missing.
  void UpdateCounter(const std::optional<std::string>& number);

  ado::TADOConnection& connection_;
  const TradeKind& kind_;
  std::string databaseKind_;
  ado::TADOQuery* query_;
};

// Whether a typed running number is 6 characters of digits.
bool IsRunningNumber(const std::string& text);

}  // namespace trade
