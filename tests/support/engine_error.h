#pragma once
// The native error code an engine operation raises, for tables of failing cases, compared
// with the engine's name for it.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

// A code as the engine reports it (a number) is the error of that name when the numbers agree.
constexpr bool operator==(std::int32_t number, EngineError error) { return number == static_cast<std::int32_t>(error); }
// A name in a failure or a trace is shown by its number, as the engine's messages show it.
inline std::ostream& operator<<(std::ostream& out, EngineError error) {
  return out << static_cast<std::int32_t>(error);
}

}  // namespace ldb

namespace ldb::test_support {

// No error: what a case expects when its step raises nothing.
inline constexpr EngineError kNoEngineError{};

// The native error code of the ELDBException that `action` raises; 0 when it raises none.
inline int CodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ELDBException& e) {
    return e.NativeError();
  }
  return 0;
}

// The ELDBException that `step` raises; a test failure when it raises none.
template <class Step>
ELDBException CaughtFrom(Step&& step) {
  try {
    step();
  } catch (const ELDBException& e) {
    return e;
  }
  ADD_FAILURE() << "no ELDBException";
  return ELDBException(static_cast<EngineError>(0), "none");
}

}  // namespace ldb::test_support
