#pragma once
// The thirty right flags of a login user (columns ac1 to ac30 of table
// `market`): each is shown by the check box of the same number in the user
// administration and enables main-menu items, or sets one of the three edit
// rights of the shared state.

#include <array>
#include <string>
#include <vector>

#include "shell/main.h"

namespace shell {

inline constexpr int kRightCount = 30;

struct UserRight {
  const char* caption;                            // of its check box; "" for none
  std::vector<vcl::TMenuItem* TMAIN::*> items;    // the items it enables
  bool* editRight;                                // the edit right it sets, or nullptr
};

// Flag n (1-based, column "ac<n>") is element n - 1.
const std::array<UserRight, kRightCount>& UserRights();

// The column of flag n: "ac1" ... "ac30".
std::string RightColumn(int number);

}  // namespace shell
