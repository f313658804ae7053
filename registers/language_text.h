#pragma once
// The product and party registers speak the language of the setting: English
// when Language is "1", Thai otherwise.

#include <string>

#include "common/globals.h"

namespace registers {

inline bool EnglishSetting() { return Language == "1"; }

inline std::string ByLanguage(const char* thai, const char* english) {
  return EnglishSetting() ? english : thai;
}

}  // namespace registers
