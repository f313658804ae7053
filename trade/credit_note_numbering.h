#pragma once
// CreditNoteNumbering: saving a new credit note (or a carried-on document)
// under the next number of the VAT sale series, the series it shares with the
// tax invoices of the sales window.
//
// In one transaction: the number after the highest number of the series (or,
// for a series without one, the series head and the first running number
// the user gave), the counter que_inv_v of the counter row (que_id 1; a
// database without that row refuses the save rather than issue the number
// again), the header row with the customer's card and birth date, and
// whatever else the caller writes under the new number, all under the
// counter row's lock, for which other stations' new documents wait
// (trade_numbering.h).

#include <functional>
#include <string>

#include "trade/trade_header.h"
#include "trade/trade_numbering.h"

namespace ado {
class TADOConnection;
class TADOQuery;
}  // namespace ado

namespace trade {

// The header columns of a credit note that TradeHeader does not carry.
struct CreditNoteParty {
  std::string cust_card;
  std::string cust_birth;
};

class CreditNoteNumbering {
 public:
  // `databaseKind` chooses the dialect; `seriesHead` is prefix2 and "2".
  CreditNoteNumbering(ado::TADOConnection& connection, std::string databaseKind, std::string seriesHead);
  ~CreditNoteNumbering();
  CreditNoteNumbering(const CreditNoteNumbering&) = delete;
  CreditNoteNumbering& operator=(const CreditNoteNumbering&) = delete;

  // Whether the series has a number yet (else the first running number is asked).
  bool SeriesStarted();

  enum class Result { Saved, NoNumber, Failed };
  // Saves `header` as a new document, as above; `alsoWrite` runs inside the
  // transaction with the new number and may raise to undo everything.
  // Saved: header.inv_no and p_bill hold the number and its billing group.
  // NoNumber: the series has no next number; Failed: the database refused.
  // Unless Saved, nothing is written.
  Result SaveNew(TradeHeader& header, const CreditNoteParty& party, const std::string& firstRunning,
                 const std::function<void(const std::string& number)>& alsoWrite = {});

 private:
  // The party's columns of the header just inserted under `number`.
  void WriteParty(const std::string& number, const CreditNoteParty& party);

  std::string seriesHead_;
  TradeNumbering series_;
  ado::TADOQuery* query_;
};

}  // namespace trade
