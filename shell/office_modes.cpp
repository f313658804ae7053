/*
 * Turns the one-character texts of the office settings into window modes, looking each text up in
 * a small constant table and falling back to the mode the caller passes.
 */
#include "shell/office_modes.h"

#include <algorithm>
#include <array>

namespace shell {

namespace {

template <typename Mode>
struct StoredMode {
  std::string_view text;
  Mode mode;
};

// The mode a stored text names; `unknown` for a text no row names.
template <typename Mode, std::size_t N>
Mode ModeOf(const std::array<StoredMode<Mode>, N>& table, std::string_view text, Mode unknown) {
  // Compares the whole text without trimming: "0" gives LotZero, while "0 " or an empty text
  // matches no row and gives OfficeLot.
  const auto found = std::ranges::find(table, text, &StoredMode<Mode>::text);
  return found == table.end() ? unknown : found->mode;
}

constexpr std::array<StoredMode<StockLot>, 2> kStockLotTexts{{
    {"0", StockLot::LotZero},
    {"1", StockLot::OfficeLot},
}};

constexpr std::array<StoredMode<DocumentNavigation>, 2> kNavigationTexts{{
    {"0", DocumentNavigation::Navigator},
    {"1", DocumentNavigation::PagedButtons},
}};

}  // namespace

StockLot StockLotOf(std::string_view fgStock) { return ModeOf(kStockLotTexts, fgStock, StockLot::OfficeLot); }

DocumentNavigation NavigationOf(std::string_view os) {
  return ModeOf(kNavigationTexts, os, DocumentNavigation::Navigator);
}

}  // namespace shell
