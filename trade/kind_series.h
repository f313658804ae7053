#pragma once
// KindSeries: the document kind a sales or purchase window works in and the
// number series of that kind. The main menu asks for a kind (the window's
// Tag); the office's VAT registration (keldasys.have_vat) settles it, and the
// office row's head of the kind (trade_kind.h) with the kind's digit starts
// every number of the series. Settled as each window first activates, since
// the office settings may have changed since the last one was open.

#include <array>
#include <memory>
#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/data/dataset.h"
#include "trade/trade_kind.h"
#include "trade/trade_numbering.h"

namespace trade {

class KindSeries {
 public:
  // Settles the kind asked for by `requestedKind` from the office settings
  // row `settings`, whose series heads it keeps; the series is numbered on
  // `connection` in the SQL of `databaseKind`.
  void Settle(const data::TDataSet& settings, int requestedKind, ado::TADOConnection& connection,
              const std::string& databaseKind);

  // The settled kind; raises std::logic_error before the first Settle.
  const TradeKind& Kind() const;
  // The head and digit every number of the series starts with, as "ORDN3".
  std::string Head() const;
  TradeNumbering& Numbering() const;

 private:
  std::array<std::string, 8> heads_;
  const TradeKind* kind_ = nullptr;
  std::unique_ptr<TradeNumbering> numbering_;
};

}  // namespace trade
