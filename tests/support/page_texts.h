#pragma once
// Reading what a printout put on a laid-out page.

#include <string>
#include <string_view>
#include <vector>

#include "platform/report/page.h"

namespace testsupport {

// The text a component printed on the page ("" when it printed none).
std::string TextOf(const report::Page& page, std::string_view component);
// The texts of a component down the page.
std::vector<std::string> TextsOf(const report::Page& page, std::string_view component);

}  // namespace testsupport
