/*
 * Saves a new document by handing its header to the series' SaveNewDocument with a callback, which
 * adds the party's columns and then whatever the caller writes. The outcome is reduced to three
 * results, and the caller's header is put back as it was unless the save succeeded.
 */
#include "trade/credit_note_numbering.h"

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "trade/trade_kind.h"

namespace trade {

namespace {

// Credit notes are numbered in the series of the VAT sales.
constexpr int kVatSaleKind = 2;

}  // namespace

CreditNoteNumbering::CreditNoteNumbering(ado::TADOConnection& connection, std::string databaseKind,
                                         std::string seriesHead)
    : seriesHead_(std::move(seriesHead)),
      series_(connection, TradeKindOf(kVatSaleKind), std::move(databaseKind)),
      query_(new ado::TADOQuery) {
  // The same connection as the series uses, so that WriteParty's update belongs to the transaction
  // that inserts the header.
  query_->SetConnection(&connection);
}

CreditNoteNumbering::~CreditNoteNumbering() { delete query_; }

bool CreditNoteNumbering::SeriesStarted() { return !series_.LastNumber(seriesHead_).empty(); }

// An update by number, so the header row must already be inserted. The four id_code columns share
// one parameter.
void CreditNoteNumbering::WriteParty(const std::string& number, const CreditNoteParty& party) {
  query_->Close();
  query_->SQL().Clear();
  query_->SQL().Add(" update invoice set cust_card = :pcust_card, cust_birth = :pcust_birth, ");
  query_->SQL().Add(" id_code1 = :pempty, id_code2 = :pempty, id_code3 = :pempty, id_code4 = :pempty ");
  query_->SQL().Add(" where inv_no = :pinv_no ");
  query_->ParamByName("pcust_card").SetAsString(party.cust_card);
  query_->ParamByName("pcust_birth").SetAsString(party.cust_birth);
  query_->ParamByName("pempty").SetAsString("");
  query_->ParamByName("pinv_no").SetAsString(number);
  query_->ExecSQL();
}

CreditNoteNumbering::Result CreditNoteNumbering::SaveNew(
    TradeHeader& header, const CreditNoteParty& party, const std::string& firstRunning,
    const std::function<void(const std::string& number)>& alsoWrite) {
  // Kept so that a failed save does not leave the header with a number or billing group that was
  // never stored.
  const std::string unsaved = header.inv_no;
  const std::string unsavedGroup = header.p_bill;
  // The header goes into invoice as any VAT sale's, the party's columns after it.
  const TradeNumbering::NewHeaderResult result =
      series_.SaveNewDocument(seriesHead_, firstRunning, header, [&](const std::string& number) {
        WriteParty(number, party);
        // The default argument is an empty function, and calling that would throw.
        if (alsoWrite) alsoWrite(number);
      });
  if (result == TradeNumbering::NewHeaderResult::Saved) return Result::Saved;
  header.inv_no = unsaved;
  header.p_bill = unsavedGroup;
  return result == TradeNumbering::NewHeaderResult::NoNumber ? Result::NoNumber : Result::Failed;
}

}  // namespace trade
