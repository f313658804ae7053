#include "dbengine/sql/functions/expr_node_blob.h"

#include "dbengine/storage/crypto/string_format_hex.h"

namespace ldb {

TLDBExprNodeBlob::TLDBExprNodeBlob(std::unique_ptr<TLDBExprNode> literal) : TLDBExprNode(opMimeToBin, false, false) {
  AddOperand(std::move(literal));
}

TLDBVariant& TLDBExprNodeBlob::GetValue() {
  // The bytes may hold zeros, so they are stored by their own length (and a terminator).
  std::string bytes = TStringFormat_MIME64::Class().FromText(Operand(0)->GetValue().AsString());
  Value.Clear(bdtString);
  if (bytes.empty()) return Value;
  bytes.push_back('\0');
  Value.SetData(bytes.data(), static_cast<std::int32_t>(bytes.size()), bdtString, true);
  return Value;
}

}  // namespace ldb
