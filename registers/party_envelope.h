#pragma once
// TPartyEnvelope: the address envelope of a customer, supplier or
// salesperson, as the three party registers print it (A4 portrait, 10 mm
// margins, one band printed once). The register asks for the party by its
// code; the envelope reads the party's row again and the office's name and
// address from the first row of the office settings (keldasys), and shows
// its preview. The caption before the address reads "กรุณาส่ง", or "TO"
// with the English language setting.
//
// The envelope belongs to the register window that creates it and may be
// previewed any number of times.

#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/report/band.h"
#include "platform/report/quick_rep.h"
#include "platform/report/text_elements.h"

namespace registers {

enum class TPartyTable { Customer, Supplier, Staff };

class TPartyEnvelope : public report::TQuickRep {
 public:
  explicit TPartyEnvelope(vcl::TComponent* owner);

  // Reads the party with the code from its table and previews its envelope.
  void PreviewParty(TPartyTable table, const std::string& code);

  report::TQRBand* QRBand1;
  report::TQRLabel* SenderName;
  report::TQRLabel* SenderAddress;
  report::TQRLabel* ToCaption;
  report::TQRLabel* PartyName;
  report::TQRLabel* AddressLine1;
  report::TQRLabel* AddressLine2;
  report::TQRLabel* AddressLine3;

  ado::TADOConnection* Database1;
  ado::TADOQuery* Query1;  // the party
  ado::TADOQuery* Q_Off;   // the office settings

  void QRBand1BeforePrint();

 private:
  std::string PartyColumn(const char* customerColumn, const char* staffColumn) const;

  TPartyTable table_ = TPartyTable::Customer;
};

}  // namespace registers
