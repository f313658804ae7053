/*
 * Converts its first operand to the storage type of the target, refuses integers that do not
 * survive the conversion, and cuts text to a length. The length comes from the optional second
 * operand, which is evaluated both for the value and for the declared size. Without it, a text
 * target takes its declared size from the source type through TextSizeOfType.
 */
#include "dbengine/sql/functions/expr_node_cast.h"

#include <cmath>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

// Text types keep the operand's own size; the others get a fixed width with room for the sign. An
// integer needs 11 characters, as in -2147483648, and a large integer 20.
std::int32_t TextSizeOfType(std::uint8_t advancedType, std::int32_t operandSize) {
  switch (advancedType) {
    case aftChar: case aftString: case aftWideChar: case aftWideString:
    case aftBytes: case aftVarBytes: case aftBlob: case aftGraphic: return operandSize;
    case aftShortInt: case aftAutoincShortInt: return 4;
    case aftSmallInt: case aftAutoincSmallInt: return 6;
    case aftInteger: case aftAutoinc: case aftAutoincInteger: return 11;
    case aftLargeInt: case aftAutoincLargeInt: return 20;
    case aftByte: case aftAutoincByte: return 3;
    case aftWord: case aftAutoincWord: return 5;
    case aftCardinal: case aftAutoincCardinal: return 10;
    case aftSingle: case aftFloat: case aftExtended: return 26;
    case aftLogical: return 5;
    case aftCurrency: return 21;
    case aftDate: case aftTime: case aftDateTime: case aftTimeStamp: return 26;
    case aftMemo: case aftFormattedMemo: case aftWideMemo: return kDefaultTextSize;
    case aftGuid: return 38;
    default:
      throw ELDBException::CreateFmt(EngineError::UnsupportedDataTypeForText, "Unsupported data type '%s'",
                                     AdvancedTypeToName(advancedType));
  }
}

TLDBExprNodeCast::TLDBExprNodeCast(std::unique_ptr<TLDBExprNode> value, std::uint8_t targetType,
                                   std::unique_ptr<TLDBExprNode> lengthNode)
    : TLDBExprNode(opCast, false, false), TargetType(targetType) {
  // The value has to be added first, because GetValue and GetDataSize read it as operand 0.
  AddOperand(std::move(value));
  if (lengthNode) LengthNode = AddOperand(std::move(lengthNode));
}

TLDBVariant& TLDBExprNodeCast::GetValue() {
  Value = Operand(0)->GetValue();
  const std::uint8_t base = AdvancedTypeToBaseType(TargetType);
  if (Value.IsNull()) {
    // A null stays null but takes on the target's storage type.
    Value.Clear(base);
    return Value;
  }
  // ConvertTo changes Value in place, so the source is kept for the range check and for the type
  // name in its error. The check compares whole parts: were 70000 to come out as 4464, the two
  // would differ and the cast would raise, while a fraction that is merely dropped passes.
  const TLDBVariant original(Value);
  Value.ConvertTo(base);
  // A number that does not fit an integer target is refused, not wrapped.
  if (IsIntegerBaseType(base) && original.IsNumeric() && std::trunc(original.AsExtended()) != Value.AsExtended())
    throw ELDBException::CreateFmt(EngineError::CannotCastValue, "Cannot cast from '%s' to '%s'",
                                   BaseTypeToName(original.DataType()), BaseTypeToName(base));
  if (IsStringBaseType(base)) {
    const std::int32_t length = LengthNode ? LengthNode->GetValue().AsInteger() : kDefaultTextSize;
    if (Value.GetStringLength() > length) {
      if (Value.IsWideString())
        Value.SetAsWideString(Value.AsWideString().substr(0, static_cast<std::size_t>(length)));
      else
        Value.SetAsString(Value.AsString().substr(0, static_cast<std::size_t>(length)));
    }
  }
  return Value;
}

std::int32_t TLDBExprNodeCast::GetDataSize() {
  if (LengthNode) return LengthNode->GetValue().AsInteger();
  if (!IsStringAdvancedType(TargetType)) return 0;
  // The source decides the width: an integer cast to text without a length reports 11, a memo
  // 4096.
  return TextSizeOfType(Operand(0)->GetDataType(), Operand(0)->GetDataSize());
}

}  // namespace ldb
