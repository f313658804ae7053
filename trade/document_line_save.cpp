// Writing and deleting the lines of a sales or purchase document with its
// header totals.

#include "trade/document_line_save.h"

#include <stdexcept>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/vcl/dialogs.h"
#include "trade/document_queries.h"
#include "trade/line_amounts_restatement.h"
#include "trade/trade_messages.h"

namespace trade {

namespace {

// A document another station has deleted meanwhile.
class DocumentNotStored : public std::runtime_error {
 public:
  // Deriving from std::runtime_error lets this pass through the written function like any other
  // failure, while its own type tells WriteWithHeader that the document is gone.
  explicit DocumentNotStored(const std::string& number) : std::runtime_error("document " + number + " is not stored") {}
};

}  // namespace

HeaderWrite WriteWithHeader(ado::TADOConnection& connection, const std::function<void()>& write) {
  // BeginTrans can itself throw, and then there is no transaction to roll back; hence the test.
  const auto rollBack = [&connection] {
    if (connection.InTransaction()) connection.RollbackTrans();
  };
  try {
    connection.BeginTrans();
    write();
    connection.CommitTrans();
    return HeaderWrite::Written;
  } catch (const DocumentNotStored&) {
    // This handler must stay ahead of the std::exception one, which would also catch
    // DocumentNotStored and report it as Failed.
    rollBack();
    return HeaderWrite::DocumentGone;
  } catch (const std::exception&) {
    rollBack();
    return HeaderWrite::Failed;
  }
}

// The callers here ask this only after WriteWithHeader has returned, so no transaction is held
// open while a message box waits for the user.
bool WrittenElseSaid(HeaderWrite write, const std::string& number, bool english, const std::string& failedMessage) {
  if (write == HeaderWrite::DocumentGone) vcl::ShowMessage(DocumentGoneMessage(number, english));
  if (write == HeaderWrite::Failed) vcl::ShowMessage(failedMessage);
  return write == HeaderWrite::Written;
}

// Relies on ExecSQL giving the number of rows changed. The throw is what undoes the other writes
// of the same transaction.
void UpdateStoredHeader(ado::TADOQuery& query, const std::string& number) {
  if (query.ExecSQL() == 0) throw DocumentNotStored(number);
}

void SetHeaderTotals(TradeHeader& header, const TradeDocumentTotals& totals) {
  header.total = totals.total;
  header.discount = totals.discount;
  header.tax = totals.vat;
  header.sum_total = totals.grandTotal;
}

// kind_ refers to the window's pointer rather than copying it, so a kind assigned later is seen.
// It is dereferenced unchecked and must be set before the first call.
DocumentLineSave::DocumentLineSave(ado::TADOConnection& connection, ado::TADOQuery& query,
                                   const TradeKind* const& kind, const VatMode& vatMode)
    : connection_(connection), query_(query), kind_(kind), vatMode_(vatMode) {}

bool DocumentLineSave::WriteLine(const TradeLine& line, bool adding, bool english,
                                 const std::function<void()>& alsoWrite) {
  const HeaderWrite written = WriteWithHeader(connection_, [&] {
    // A line of a document another station has deleted meanwhile would stand
    // in no document, counted in the stock.
    OpenDocumentHeader(query_, kind_->headerTable, line.inv_no);
    const bool documentStored = !query_.IsEmpty();
    // The same query carries every statement of this transaction, so the header's result is closed
    // before the next one is prepared.
    query_.Close();
    if (!documentStored) throw DocumentNotStored(line.inv_no);
    if (adding)
      PrepareLineInsert(query_, kind_->lineTable, line);
    else
      PrepareLineUpdate(query_, kind_->lineTable, line);
    query_.ExecSQL();
    if (alsoWrite) alsoWrite();
    // Restating comes last so that it covers the line just written. The header's totals are not
    // touched here; WriteTotals stores them in a separate call.
    RestateLineAmounts(query_, kind_->lineTable, line.inv_no, kind_->WithVat(), vatMode_);
  });
  return WrittenElseSaid(written, line.inv_no, english, kLockedMessage);
}

// The totals go into header before the transaction starts and remain there when the write fails,
// whereas DeleteLine puts the earlier header back.
bool DocumentLineSave::WriteTotals(TradeHeader& header, const TradeDocumentTotals& totals,
                                   const std::string& number, bool english) {
  SetHeaderTotals(header, totals);
  const HeaderWrite written = WriteWithHeader(connection_, [&] {
    PrepareTotalsUpdate(query_, kind_->headerTable, header, number);
    UpdateStoredHeader(query_, number);
  });
  return WrittenElseSaid(written, number, english, "ไม่มสามารถ รวมยอดสุดท้ายได้...  ตรวจดูรายการนี้ใหม่ อีกครั้ง...");
}

// A declined question also returns false, with nothing changed and no further message.
bool DocumentLineSave::DeleteLine(const TradeLine& line, TradeHeader& header, const std::string& number,
                                  const Recount& recount, bool english) {
  if (!vcl::Confirm(english ? "Confirm Delete ?" : "ต้องการลบข้อมูลนี้ ?")) return false;
  // Rolling back restores the database but not this object, so a copy is kept for the failure
  // path.
  const TradeHeader before = header;
  const HeaderWrite deleted = WriteWithHeader(connection_, [&] {
    DeleteDocumentLine(query_, kind_->lineTable, line.auto_);
    RestateLineAmounts(query_, kind_->lineTable, number, kind_->WithVat(), vatMode_);
    // The recount runs after the delete and the restating, inside the transaction, so its totals
    // leave the deleted line out.
    SetHeaderTotals(header, recount());
    PrepareTotalsUpdate(query_, kind_->headerTable, header, number);
    UpdateStoredHeader(query_, number);
  });
  if (WrittenElseSaid(deleted, number, english,
                      english ? "Not Complete ... Try again." : "ไม่สามารถดำเนินการได้...กดแก้ไช แล้วทำรายการนี้ใหม่...")) {
    vcl::ShowMessage(english ? "Deleted..." : "ลบรายการแล้ว...");
    return true;
  }
  header = before;
  // The rollback has brought the line back; recounting reloads the lines to match, and the totals
  // it returns are not needed.
  recount();
  return false;
}

}  // namespace trade
