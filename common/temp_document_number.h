#pragma once
// The placeholder number a new trade document shows until its header is saved
// under its real number: "TEMP" followed by a random whole number from 0 to
// 999998, without leading zeros. It is never written to a table.

#include <string>

std::string NewTempDocumentNumber();
