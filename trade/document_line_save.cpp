// Writing and deleting the lines of a sales or purchase document with its
// header totals.

#include "trade/document_line_save.h"

#include <stdexcept>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/vcl/dialogs.h"
#include "trade/document_queries.h"
#include "trade/trade_messages.h"

namespace trade {

namespace {

// Runs `write` in a transaction of `connection`: true once committed; rolled
// back, false when anything in it raised.
bool InTransaction(ado::TADOConnection& connection, const std::function<void()>& write) {
  try {
    connection.BeginTrans();
    write();
    connection.CommitTrans();
    return true;
  } catch (const std::exception&) {
    if (connection.InTransaction()) connection.RollbackTrans();
    return false;
  }
}

}  // namespace

void SetHeaderTotals(TradeHeader& header, const trade_print::DocumentTotals& totals) {
  header.total = totals.total;
  header.discount = totals.discount;
  header.tax = totals.vat;
  header.sum_total = totals.grandTotal;
}

DocumentLineSave::DocumentLineSave(ado::TADOConnection& connection, ado::TADOQuery& query,
                                   const TradeKind* const& kind)
    : connection_(connection), query_(query), kind_(kind) {}

bool DocumentLineSave::WriteLine(const TradeLine& line, bool adding, bool english,
                                 const std::function<void()>& alsoWrite) {
  bool documentStored = true;
  const bool written = InTransaction(connection_, [&] {
    // A line of a document another station has deleted meanwhile would stand
    // in no document, counted in the stock.
    OpenDocumentHeader(query_, kind_->headerTable, line.inv_no);
    documentStored = !query_.IsEmpty();
    query_.Close();
    if (!documentStored) throw std::runtime_error("document " + line.inv_no + " is not stored");
    if (adding)
      PrepareLineInsert(query_, kind_->lineTable, line);
    else
      PrepareLineUpdate(query_, kind_->lineTable, line);
    query_.ExecSQL();
    if (alsoWrite) alsoWrite();
  });
  if (!written)
    vcl::ShowMessage(documentStored ? std::string(kLockedMessage) : DocumentGoneMessage(line.inv_no, english));
  return written;
}

bool DocumentLineSave::WriteTotals(TradeHeader& header, const trade_print::DocumentTotals& totals,
                                   const std::string& number, bool english) {
  SetHeaderTotals(header, totals);
  bool documentStored = true;
  const bool written = InTransaction(connection_, [&] {
    PrepareTotalsUpdate(query_, kind_->headerTable, header, number);
    // No header updated: another station has deleted the document meanwhile.
    documentStored = query_.ExecSQL() != 0;
    if (!documentStored) throw std::runtime_error("document " + number + " is not stored");
  });
  if (!written)
    vcl::ShowMessage(documentStored ? std::string("ไม่มสามารถ รวมยอดสุดท้ายได้...  ตรวจดูรายการนี้ใหม่ อีกครั้ง...")
                                    : DocumentGoneMessage(number, english));
  return written;
}

bool DocumentLineSave::DeleteLine(const TradeLine& line, TradeHeader& header, const std::string& number,
                                  const Recount& recount, bool english) {
  if (!vcl::Confirm(english ? "Confirm Delete ?" : "ต้องการลบข้อมูลนี้ ?")) return false;
  const bool deleted = InTransaction(connection_, [&] {
    DeleteDocumentLine(query_, kind_->lineTable, line.auto_);
    SetHeaderTotals(header, recount());
    PrepareTotalsUpdate(query_, kind_->headerTable, header, number);
    query_.ExecSQL();
  });
  if (!deleted) {
    vcl::ShowMessage(english ? "Not Complete ... Try again." : "ไม่สามารถดำเนินการได้...กดแก้ไช แล้วทำรายการนี้ใหม่...");
    recount();
    return false;
  }
  vcl::ShowMessage(english ? "Deleted..." : "ลบรายการแล้ว...");
  return true;
}

}  // namespace trade
