/*
 * Derives a constant's type and size from the value it holds when asked.
 */
#include "dbengine/sql/expressions/expr_node_const.h"

namespace ldb {

std::uint8_t TLDBExprNodeConst::GetDataType() { return BaseTypeToAdvancedType(Value.DataType()); }

std::int32_t TLDBExprNodeConst::GetDataSize() {
  if (Value.IsNull() || !Value.IsString()) return 0;
  return Value.GetStringLength();
}

}  // namespace ldb
