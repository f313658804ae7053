#pragma once
// Trimming as the settings files and the user table need it.

#include <string>
#include <string_view>

namespace shell {

// The text without the blanks and control characters (line breaks, tabs) at
// either end.
std::string Trim(std::string_view text);

// The text without the line breaks (CR, LF) at its end; blanks stay.
std::string WithoutTrailingLineBreaks(std::string_view text);

}  // namespace shell
