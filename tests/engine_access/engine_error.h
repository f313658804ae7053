#pragma once
// The native error code an engine operation raises, for tables of failing cases.

#include <functional>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "tests/support/engine_error.h"

namespace ldb::access_test {

using test_support::CodeOf;

}  // namespace ldb::access_test
