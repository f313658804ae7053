/*
 * Evaluates the text functions by handing each operator to one Evaluate method, which leaves its
 * result in Value. Operands pass through AsText first, so numbers and other non-text values are
 * handled as strings, and most methods then split into a wide and a narrow path. Type and size are
 * answered separately from the value. For a concatenation, asking for the size also wraps operands
 * in casts, which later evaluations then go through.
 */
#include "dbengine/sql/functions/expr_node_string_function.h"

#include <algorithm>

#include "dbengine/sql/functions/expr_node_cast.h"
#include "dbengine/sql/functions/text_functions.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

// A copy of a value as text (a non-text value converted to STRING).
TLDBVariant AsText(const TLDBVariant& value) {
  TLDBVariant text(value);
  // A null is left unconverted, so callers can still test for it; wide text stays wide.
  if (!text.IsNull() && !text.IsString()) text.ConvertTo(bdtString);
  return text;
}

template <class Text>
Text Substring(const Text& text, std::int32_t start, std::int32_t length) {
  // Positions count from 1, and a start below 1 is moved to 1 without shortening the length. For
  // 'abcdef', start 3 and length 2 become substr(2, 2), which is 'cd'.
  if (start < 1) start = 1;
  // A start past the end gives an empty text; without this test substr would throw. A negative
  // length must be caught too, since as an unsigned number it would mean the whole rest.
  if (length < 0 || start > static_cast<std::int32_t>(text.size())) return Text();
  return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length));
}

}  // namespace

TLDBVariant& TLDBExprNodeStringFunction::GetValue() {
  switch (Operator) {
    case opConcat: EvaluateConcatenation(); break;
    case opUpper:
    case opLower:
    case opTrim:
    case opLTrim:
    case opRTrim: EvaluateCaseOrTrim(); break;
    case opLength: EvaluateLength(); break;
    case opPos: EvaluatePosition(); break;
    case opSubstring: EvaluateSubstring(); break;
    default:
      throw ELDBException::CreateFmt(EngineError::UnknownArithmeticOperator, "Unknown operator: '%s'",
                                     OperatorToName(Operator));
  }
  return Value;
}

void TLDBExprNodeStringFunction::EvaluateConcatenation() {
  // The first part is turned into text before the others are added, so that the sum starts out as
  // text even when the expression begins with a number.
  Value = AsText(Operand(0)->GetValue());
  // A null part leaves the text as it is; only nulls give null.
  for (std::size_t i = 1; i < OperandCount(); ++i) Value.Add(Operand(i)->GetValue());
}

void TLDBExprNodeStringFunction::EvaluateCaseOrTrim() {
  Value = AsText(Operand(0)->GetValue());
  if (Value.IsNull()) return;
  // TRIM sets both flags, LTRIM and RTRIM one each; for UPPER and LOWER they go unused.
  const bool leading = Operator == opTrim || Operator == opLTrim;
  const bool trailing = Operator == opTrim || Operator == opRTrim;
  if (Value.IsWideString()) {
    const std::u16string text = Value.AsWideString();
    Value.SetAsWideString(Operator == opUpper   ? UpperWide(text)
                          : Operator == opLower ? LowerWide(text)
                                                : TrimText(text, leading, trailing));
  } else {
    const std::string text = Value.AsString();
    const std::string result = Operator == opUpper   ? UpperNarrow(text)
                               : Operator == opLower ? LowerNarrow(text)
                                                     : TrimText(text, leading, trailing);
    // A text trimmed to nothing is a null, as an empty text is everywhere.
    const std::uint8_t type = Value.DataType();
    // The type is read before clearing, so the result keeps the text type of its source.
    Value.Clear(type);
    Value.SetAsString(result);
  }
}

void TLDBExprNodeStringFunction::EvaluateLength() {
  const TLDBVariant text = AsText(Operand(0)->GetValue());
  Value.Clear(bdtInteger);
  // A null text has length 0 here, not a null length.
  Value.SetAsInteger(text.IsNull() ? 0 : text.GetStringLength());
}

void TLDBExprNodeStringFunction::EvaluatePosition() {
  const TLDBVariant needle = AsText(Operand(0)->GetValue());
  const TLDBVariant haystack = AsText(Operand(1)->GetValue());
  // Unlike LENGTH, which answers a null with 0, both texts must pass the null check before the
  // search.
  needle.CheckNotNull();
  haystack.CheckNotNull();
  std::size_t found;
  // The haystack decides the width of the search, and the needle is read in that same width.
  if (haystack.IsWideString())
    found = haystack.AsWideString().find(needle.AsWideString());
  else
    found = haystack.AsString().find(needle.AsString());
  Value.Clear(bdtInteger);
  // The result counts from 1 and 0 means not found: 'c' in 'abc' is found at index 2 and gives 3.
  Value.SetAsInteger(found == std::string::npos ? 0 : static_cast<std::int32_t>(found) + 1);
}

void TLDBExprNodeStringFunction::EvaluateSubstring() {
  const std::int32_t start = Operand(1)->GetValue().AsInteger();
  TLDBVariant text = AsText(Operand(0)->GetValue());
  if (text.IsNull()) {
    Value.Clear(bdtString);
    return;
  }
  // Without a length the whole text's length is used, and substr stops at the end: 'abcdef' from 4
  // asks for 6 characters and gets 'def'.
  const std::int32_t length = OperandCount() > 2 ? Operand(2)->GetValue().AsInteger() : text.GetStringLength();
  if (text.IsWideString()) {
    const std::u16string part = Substring(text.AsWideString(), start, length);
    Value.Clear(text.DataType());
    Value.SetAsWideString(part);
  } else {
    const std::string part = Substring(text.AsString(), start, length);
    Value.Clear(text.DataType());
    Value.SetAsString(part);
  }
}

std::uint8_t TLDBExprNodeStringFunction::GetDataType() {
  switch (Operator) {
    case opLength:
    case opPos: return aftInteger;
    case opConcat: return TLDBExprNode::GetDataType();
    default: {
      const std::uint8_t type = Operand(0)->GetDataType();
      if (IsStringAdvancedType(type)) return type;
      // A memo operand yields an ordinary string type of the same width, narrow or wide.
      const std::uint8_t base = AdvancedTypeToBaseType(type);
      if (base == bdtMemo) return aftString;
      if (base == bdtWideMemo) return aftWideString;
      return type;
    }
  }
}

std::int32_t TLDBExprNodeStringFunction::GetDataSize() {
  switch (Operator) {
    case opLength:
    case opPos: return 0;
    case opConcat: {
      // Every part is cast to the result's type, so that the sizes add up in that type.
      const std::uint8_t type = GetDataType();
      for (auto& operand : Operands) {
        // Operands of the right type and existing casts are skipped, so repeated calls do not
        // stack casts.
        if (operand->GetDataType() == type || dynamic_cast<TLDBExprNodeCast*>(operand.get())) continue;
        operand = std::make_unique<TLDBExprNodeCast>(std::move(operand), type, nullptr);
      }
      return SumOfOperandSizes();
    }
    case opSubstring: {
      // A known source size serves as the upper bound, since a part is never longer than its text.
      // Size 0 on a string type means none is stated; then the length operand is evaluated, or the
      // default of 4096 applies.
      const std::int32_t size = Operand(0)->GetDataSize();
      if (size != 0 || !IsStringAdvancedType(GetDataType())) return size;
      return OperandCount() > 2 ? Operand(2)->GetValue().AsInteger() : kDefaultTextSize;
    }
    default: return Operand(0)->GetDataSize();
  }
}

}  // namespace ldb
