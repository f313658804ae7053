/*
 * Issues document numbers and saves headers under them. A new document runs in one transaction:
 * the counter row is locked, the highest stored number is read, the next one is worked out, and
 * the counter, the header and the caller's remaining rows are written. The lock must come before
 * the read, or two stations could work out the same number. The methods share one query object, so
 * a result has to be copied out before the next statement is set.
 */
#include "trade/trade_numbering.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "common/text_helpers.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"

namespace trade {

namespace {

constexpr std::size_t kRunningWidth = 6;
constexpr long kLastRunning = 999999;

}  // namespace

bool IsRunningNumber(const std::string& text) {
  return text.size() == kRunningWidth &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The connection and the kind are held by reference and must outlive this object; rows from
// TradeKindOf do, being static.
TradeNumbering::TradeNumbering(ado::TADOConnection& connection, const TradeKind& kind, std::string databaseKind)
    : connection_(connection), kind_(kind), databaseKind_(std::move(databaseKind)), query_(new ado::TADOQuery) {
  query_->SetConnection(&connection_);
}

TradeNumbering::~TradeNumbering() { delete query_; }

std::string TradeNumbering::LastNumber(const std::string& seriesHead) {
  // SQL Server spells the function substring; the other dialects take substr.
  const std::string head = databaseKind_ == "2" ? "substring(inv_no,1," : "substr(inv_no,1,";
  query_->Close();
  query_->SQL().Clear();
  // The running part has a fixed width with leading zeros, so the highest text is also the highest
  // number.
  query_->SQL().Add(std::string(" select max(inv_no) as last_no from ") + kind_.headerTable);
  query_->SQL().Add(" where " + head + std::to_string(seriesHead.size()) + ") = :phead ");
  query_->ParamByName("phead").SetAsString(seriesHead);
  query_->Open();
  const data::TField* last = query_->FindField("last_no");
  // max over no rows gives one row holding null, which becomes the empty string that NumberAfter
  // takes as a new series.
  std::string number = last != nullptr && !last->IsNull() ? last->AsString() : std::string();
  query_->Close();
  return number;
}

std::optional<std::string> TradeNumbering::NumberAfter(const std::string& seriesHead, const std::string& last,
                                                       const std::string& firstRunning) {
  if (last.empty()) {
    if (!IsRunningNumber(firstRunning)) return std::nullopt;
    return seriesHead + firstRunning;
  }
  // A number no longer than the head has no running part; the length test keeps substr from
  // throwing, and the empty text is refused below.
  const std::string running = last.size() > seriesHead.size() ? last.substr(seriesHead.size()) : std::string();
  if (!IsRunningNumber(running)) return std::nullopt;
  // After AB013000041 with head AB013, the running part 000041 gives 42, padded back to 000042;
  // 999999 gives 1000000 and so no number.
  const long next = std::stol(running) + 1;
  if (next > kLastRunning) return std::nullopt;
  return seriesHead + ZeroPad(std::to_string(next), static_cast<int>(kRunningWidth));
}

void TradeNumbering::WriteCounter(const std::string& number) { UpdateCounter(number); }

void TradeNumbering::LockCounter() {
  // Writing the row takes its lock on a server (the row is written again
  // with the number later), and an SQLite transaction holds the whole file
  // from its beginning anyway.
  UpdateCounter(std::nullopt);
}

void TradeNumbering::UpdateCounter(const std::optional<std::string>& number) {
  const std::string column = kind_.counterColumn;
  query_->Close();
  query_->SQL().Clear();
  // Without a number the column is set to itself, which keeps its value but is still a write.
  query_->SQL().Add(" update que set " + column + " = " + (number ? ":pnumber" : column) + " where que_id = :pid ");
  if (number) query_->ParamByName("pnumber").SetAsString(*number);
  query_->ParamByName("pid").SetAsInteger(1);
  // Without the row the same number would be issued again.
  if (query_->ExecSQL() == 0) throw std::runtime_error("The counter row que_id 1 is missing");
}

void TradeNumbering::RewindCounter(const std::string& seriesHead) { WriteCounter(LastNumber(seriesHead)); }

TradeNumbering::NewHeaderResult TradeNumbering::SaveNewHeader(const std::string& seriesHead,
                                                              const std::string& firstRunning, TradeHeader& header) {
  return SaveNewDocument(seriesHead, firstRunning, header, nullptr);
}

TradeNumbering::NewHeaderResult TradeNumbering::SaveNewDocument(
    const std::string& seriesHead, const std::string& firstRunning, TradeHeader& header,
    const std::function<void(const std::string& number)>& writeRest) {
  try {
    connection_.BeginTrans();
    LockCounter();
    const std::optional<std::string> next = NumberAfter(seriesHead, LastNumber(seriesHead), firstRunning);
    if (!next) {
      connection_.RollbackTrans();
      header.inv_no.clear();
      return NewHeaderResult::NoNumber;
    }
    header.inv_no = *next;
    // The billing group is built from the number, so it has to wait for it and still precede the
    // binding of the header row.
    header.p_bill = BillingGroup(header.due_date, *next, header.cust_no);
    WriteCounter(*next);
    PrepareHeaderInsert(*query_, kind_.headerTable, header);
    query_->ExecSQL();
    if (writeRest) writeRest(*next);
    connection_.CommitTrans();
    return NewHeaderResult::Saved;
  } catch (const std::exception&) {
    // BeginTrans itself may have thrown, and then there is no transaction to roll back.
    if (connection_.InTransaction()) connection_.RollbackTrans();
  }
  header.inv_no.clear();
  return NewHeaderResult::Failed;
}

TradeNumbering::ChangedHeaderResult TradeNumbering::SaveChangedHeader(TradeHeader& header,
                                                                      const std::string& number) {
  // Both members are set before the transaction starts and keep these values even when the result
  // is Missing or Failed.
  header.inv_no = number;
  header.p_bill = BillingGroup(header.due_date, number, header.cust_no);
  try {
    connection_.BeginTrans();
    PrepareHeaderUpdate(*query_, kind_.headerTable, header, number);
    if (query_->ExecSQL() == 0) {
      connection_.RollbackTrans();
      return ChangedHeaderResult::Missing;
    }
    connection_.CommitTrans();
    return ChangedHeaderResult::Saved;
  } catch (const std::exception&) {
    if (connection_.InTransaction()) connection_.RollbackTrans();
    return ChangedHeaderResult::Failed;
  }
}

}  // namespace trade
