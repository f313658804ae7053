#pragma once
// The small settings files of the data folder ("App_Database.txt",
// "App_Cash.txt") as the settings windows read and write them: one value,
// taken trimmed, written as the only line of the file.

#include <string>

namespace shell {

// Holds the cash drawer's port.
inline constexpr const char* kCashDrawerFile = "App_Cash.txt";

// The file's whole text, trimmed; vcl::EFOpenError when it cannot be read.
std::string ReadSettingsValue(const std::string& path);

// Replaces the file with one line holding `value`; vcl::EFOpenError when it
// cannot be written (a read-only folder), leaving the old file as it was.
void WriteSettingsValue(const std::string& path, const std::string& value);

}  // namespace shell
