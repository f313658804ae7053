#pragma once
// Reading what a printout put on a laid-out page.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/page.h"

namespace testsupport {

// The text a component printed on the page ("" when it printed none).
std::string TextOf(const report::Page& page, std::string_view component);
// The texts of a component down the page.
std::vector<std::string> TextsOf(const report::Page& page, std::string_view component);
// The texts of a component down every page, in order.
std::vector<std::string> TextsOf(const std::vector<report::Page>& pages, std::string_view component);

// A printed amount without its thousands separators, as the amount in words is made of it:
// "1234.50" of "1,234.50".
std::string WithoutGrouping(const std::string& printed);
// A printed amount in satang ("1,535.61" gives 153561, "-7.00" gives -700); a blank one is 0.
std::int64_t SatangOf(const std::string& printed);

}  // namespace testsupport
