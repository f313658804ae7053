#pragma once
// DocumentLineSave: how the sales and the purchase window write the lines of
// the shown document. A line is written (a new one, or over its stored row)
// in a transaction of its own, with whatever else the window writes with it;
// the header's totals follow in a second one, from the lines as they are now.
// A line is deleted together with the header totals, in one transaction.
// With every line written or deleted the document's lines are re-stated
// (RestateLineAmounts), so that they add up to the header's VAT.
//
// Every failure is rolled back and named in a message, and the call says it
// failed; nothing is half written. The tables are the window's kind's, read
// at each call, since a window settles its kind at activation.

#include <functional>
#include <string>

#include "common/document_vat.h"
#include "common/trade_document_totals.h"
#include "trade/trade_header.h"
#include "trade/trade_kind.h"
#include "trade/trade_line.h"

namespace ado {
class TADOConnection;
class TADOQuery;
}  // namespace ado

namespace trade {

class DocumentLineSave {
 public:
  // Reloads the document's lines and gives their totals afresh.
  using Recount = std::function<TradeDocumentTotals()>;

  // `connection`, `query`, `kind` and `vatMode` (the office's) are the
  // window's own, which outlive it.
  DocumentLineSave(ado::TADOConnection& connection, ado::TADOQuery& query, const TradeKind* const& kind,
                   const VatMode& vatMode);

  // Writes `line` into the kind's line table, `alsoWrite` on the same
  // query inside the same transaction; false when it failed, which is
  // named: a document no longer stored (in English with `english`), else a
  // lock by another user.
  bool WriteLine(const TradeLine& line, bool adding, bool english, const std::function<void()>& alsoWrite = {});

  // The totals into `header` and into the stored header `number`; false
  // when the header could not be written, which is named: a document no
  // longer stored (in English with `english`), else the totals.
  bool WriteTotals(TradeHeader& header, const TradeDocumentTotals& totals, const std::string& number,
                   bool english);

  // Asks "ต้องการลบข้อมูลนี้ ?" and deletes the line (its key `auto`) of
  // document `number`, rewriting the header totals that `recount` gives
  // without it. Says that it is deleted, or that it failed - a document no
  // longer stored (in English with `english`), else the delete - and then
  // recounts with `header` as it was; true once deleted.
  bool DeleteLine(const TradeLine& line, TradeHeader& header, const std::string& number, const Recount& recount,
                  bool english);

 private:
  ado::TADOConnection& connection_;
  ado::TADOQuery& query_;
  const TradeKind* const& kind_;
  const VatMode& vatMode_;
};

// How a write of a document's lines with its header ended.
enum class HeaderWrite { Written, DocumentGone, Failed };

// Runs `write` in a transaction of `connection` and commits it. Anything in
// it that raised rolls it back: DocumentGone when the document was found no
// longer stored (UpdateStoredHeader), else Failed.
HeaderWrite WriteWithHeader(ado::TADOConnection& connection, const std::function<void()>& write);

// Whether `write` ended Written; else says why: that document `number` is no
// longer stored (in English with `english`), or `failedMessage`.
bool WrittenElseSaid(HeaderWrite write, const std::string& number, bool english, const std::string& failedMessage);

// Runs the header update prepared on `query` inside WriteWithHeader; a
// header that takes nothing - another station has deleted document `number`
// meanwhile - ends the write DocumentGone.
void UpdateStoredHeader(ado::TADOQuery& query, const std::string& number);

// The totals a header stores: its total, discount, VAT and grand total.
void SetHeaderTotals(TradeHeader& header, const TradeDocumentTotals& totals);

}  // namespace trade
