/*
 * Describes a document kind from a fixed table and moves a requested kind to its VAT partner when
 * the office is registered.
 */
#include "trade/trade_kind.h"

#include <array>
#include <stdexcept>

namespace trade {

namespace {

const std::array<TradeKind, 8> kKinds{{
    {1, "invoice", "invoice1", "prefix1", "que_inv_n", 1},
    {2, "invoice", "invoice1", "prefix2", "que_inv_v", 1},
    {3, "order0", "order1", "prefix3", "que_ord_n", 2},
    {4, "order0", "order1", "prefix4", "que_ord_v", 2},
    // Purchase orders move no stock; both VAT states share the fifth head.
    {5, "tmpord", "tmpord1", "prefix5", "que_quo2_n", 0},
    {6, "tmpord", "tmpord1", "prefix5", "que_quo2_v", 0},
    {7, "quotation", "quotation1", "prefix7", "que_quo_n", 4},
    {8, "quotation", "quotation1", "prefix7", "que_quo_v", 4},
}};

}  // namespace

const TradeKind& TradeKindOf(int kind) {
  if (kind < 1 || kind > 8) throw std::out_of_range("No trade document kind " + std::to_string(kind));
  // Kind 1 sits at index 0, so the rows must stay in kind order: kind 7 reads index 6.
  return kKinds[static_cast<std::size_t>(kind - 1)];
}

int KindForOffice(int requestedKind, const std::string& haveVat) {
  // An even kind already carries VAT and stays: with "1", 3 becomes 4 and 4 remains 4.
  if (haveVat == "1" && !DocumentKindCarriesVat(requestedKind)) return requestedKind + 1;
  return requestedKind;
}

}  // namespace trade
