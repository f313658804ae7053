/*
 * Copies the series heads out of the settings row, settles the kind and builds the numbering for
 * it. Settle has to run before anything else: Head and Numbering both go through Kind, which
 * throws until a kind is set.
 */
#include "trade/kind_series.h"

#include <stdexcept>

#include "trade/mobile_fields.h"

namespace trade {

void KindSeries::Settle(const data::TDataSet& settings, int requestedKind, ado::TADOConnection& connection,
                        const std::string& databaseKind) {
  // Kinds count from 1 and the array from 0, so the head of kind 8 lies in slot 7.
  for (int kind = 1; kind <= 8; ++kind)
    heads_[static_cast<std::size_t>(kind - 1)] = FieldText(settings, TradeKindOf(kind).headColumn);
  kind_ = &TradeKindOf(KindForOffice(requestedKind, FieldText(settings, "have_vat")));
  numbering_ = std::make_unique<TradeNumbering>(connection, *kind_, databaseKind);
}

const TradeKind& KindSeries::Kind() const {
  if (kind_ == nullptr) throw std::logic_error("the document kind is not settled yet");
  return *kind_;
}

std::string KindSeries::Head() const { return heads_[static_cast<std::size_t>(Kind().kind - 1)] + Kind().Digit(); }

TradeNumbering& KindSeries::Numbering() const {
  // Called only for its check, which throws before a null numbering_ could be dereferenced.
  Kind();
  return *numbering_;
}

}  // namespace trade
