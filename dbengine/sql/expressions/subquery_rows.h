#pragma once

#include <cstdint>

#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

// The rows of one run of a subquery, read forwards.
class TLDBSubqueryRows {
public:
  virtual ~TLDBSubqueryRows() = default;
  virtual std::int32_t FieldCount() const = 0;
  virtual bool First() = 0;  // false when there is no row
  virtual bool Next() = 0;   // false past the last row
  // The current row's value of the first field.
  virtual void ReadFirstField(TLDBVariant& value) = 0;
};

}  // namespace ldb
