#pragma once
// MIMETOBIN('base64 text'): the bytes the text encodes, as a STRING value.

#include <string>

#include "dbengine/sql/expressions/expr_node.h"

namespace ldb {

class TLDBExprNodeBlob : public TLDBExprNode {
public:
  explicit TLDBExprNodeBlob(std::unique_ptr<TLDBExprNode> literal);

  TLDBVariant& GetValue() override;
  std::uint8_t GetDataType() override { return aftString; }
  std::int32_t GetDataSize() override { return 0; }
};

}  // namespace ldb
