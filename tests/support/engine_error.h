#pragma once
// The native error code an engine operation raises, for tables of failing cases.

#include <gtest/gtest.h>

#include <functional>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb::test_support {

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
