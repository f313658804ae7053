#pragma once
// The native error code an engine operation raises, for tables of failing cases.

#include <functional>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb::access_test {

// The native error code of the ELDBException that `action` raises; 0 when it raises none.
inline int CodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ELDBException& e) {
    return e.NativeError();
  }
  return 0;
}

}  // namespace ldb::access_test
