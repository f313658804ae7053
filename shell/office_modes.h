#pragma once
// The window modes the office settings row (table `keldasys`) stores as
// one-character texts, read once at start-up. The settings window edits
// those texts directly, so a mode is never written back and the rows shops
// have stay as they are.

#include <string_view>

#include "common/globals.h"

namespace shell {

// FG_STOCK: "0" lot zero; any other text, empty included, the office lot.
StockLot StockLotOf(std::string_view fgStock);
// OS: "1" paged buttons; any other text, empty included, the navigator.
DocumentNavigation NavigationOf(std::string_view os);

}  // namespace shell
