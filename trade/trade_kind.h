#pragma once
// The document kinds of the trade document windows and what each kind uses:
// its header and line tables, the keldasys column of its series head, the
// digit that follows the head in its numbers, its counter column in `que`,
// and the stock movement its lines make.
//
//   kind  documents                        tables                head     digit
//   1, 2  sales (delivery note, tax inv.)  invoice / invoice1    prefix1/2  1/2
//   3, 4  purchases with goods received    order0 / order1       prefix3/4  3/4
//   5, 6  purchase orders                  tmpord / tmpord1      prefix5    5/6
//   7, 8  sales quotations                 quotation / quotation1 prefix7   7/8
// Odd kinds are documents of an office without VAT registration, even kinds
// the VAT documents (common/document_vat.h).

#include <string>

#include "common/document_vat.h"

namespace trade {

struct TradeKind {
  int kind = 0;
  const char* headerTable = "";
  const char* lineTable = "";
  const char* headColumn = "";  // keldasys column holding the 4-character head
  const char* counterColumn = "";
  // stk_post of a new line: 2 goods in, 1 goods out, 0 no movement.
  double stockPost = 0;

  // "3" for kind 3: the fifth character of every number of the kind.
  std::string Digit() const { return std::to_string(kind); }
  bool WithVat() const { return DocumentKindCarriesVat(kind); }
  bool MovesStockIn() const { return kind == 3 || kind == 4; }
  bool IsPurchaseOrder() const { return kind == 5 || kind == 6; }
};

// The kind's description; raises std::out_of_range for a kind outside 1..8.
const TradeKind& TradeKindOf(int kind);

// The kind a menu item asked for, settled by the office's VAT registration
// (keldasys.have_vat): "1" turns the odd kinds into their VAT kinds; any
// other value keeps the kind.
int KindForOffice(int requestedKind, const std::string& haveVat);

}  // namespace trade
