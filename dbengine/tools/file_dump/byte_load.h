#pragma once
// A value of type T read from bytes of the file, wherever they lie (no alignment needed).

#include <cstdint>
#include <cstring>

namespace ldb::file_dump {

template <class T>
T Load(const std::uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

}  // namespace ldb::file_dump
