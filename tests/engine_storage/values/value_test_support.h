#pragma once
// Small helpers of the value tests: values in storage form, the regional settings of a test,
// and the native error code an action fails with.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/engine_text_format.h"
#include "tests/support/engine_error.h"

namespace ldb::testing_support {

using Bytes = std::vector<std::uint8_t>;

template <class T>
Bytes Stored(T value) {
  Bytes bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

inline Bytes StoredText(const std::string& text) {
  Bytes bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

inline Bytes StoredWide(const std::u16string& text) {
  Bytes bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

template <class T>
T Read(const std::uint8_t* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// Restores the process's regional settings when a test that changes them ends.
class RegionalSettingsGuard {
public:
  RegionalSettingsGuard() : saved_(EngineFormatSettings()) {}
  ~RegionalSettingsGuard() { EngineFormatSettings() = saved_; }

private:
  TLDBFormatSettings saved_;
};

using test_support::CodeOf;

}  // namespace ldb::testing_support
