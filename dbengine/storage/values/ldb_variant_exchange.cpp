// TLDBVariant's exchange with the dataset model's value type.

#include <limits>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/engine_code_page.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {
namespace {

// The type code that an array of bytes carries among variants (array flag with byte elements).
constexpr int kByteArrayVariantCode = 0x2011;

}  // namespace

// There is no default case: a type added to TVarType needs its own case here, or the variant
// silently keeps what it held before.
void TLDBVariant::SetAsVariant(const data::Variant& value) {
  switch (value.Type()) {
    case data::TVarType::varNull: SetNull(); break;
    case data::TVarType::varBoolean: SetAsBoolean(value.AsBoolean()); break;
    case data::TVarType::varInteger: {
      const std::int64_t number = value.AsInteger();
      // The value picks the width: 2147483647 goes to SetAsInteger, 2147483648 to SetAsLargeInt.
      // The range test has to come before the cast, which would otherwise lose the upper bits.
      if (number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max())
        SetAsInteger(static_cast<std::int32_t>(number));
      else
        SetAsLargeInt(number);
      break;
    }
    case data::TVarType::varFloat: SetAsDouble(value.AsFloat()); break;
    case data::TVarType::varString: SetAsString(Utf8ToEngineNarrow(value.AsString())); break;
    case data::TVarType::varDateTime: SetAsDateTime(value.AsDateTime()); break;
    case data::TVarType::varBlob:
      // The code is printed in decimal, so the message ends in 8209. GetAsVariant does hand blobs
      // out, so a blob cannot make the round trip through these two methods.
      throw ELDBException::CreateFmt(EngineError::UnsupportedVariantTypeToSet, "Unsupported Variant Type %s",
                                     std::to_string(kByteArrayVariantCode));
  }
}

data::Variant TLDBVariant::GetAsVariant() const {
  // Null is settled before the type is looked at, so a null of any type, even one the switch
  // refuses, comes out as a plain Null.
  if (IsNull()) return data::Variant::Null();
  switch (DataType()) {
    case bdtChar:
    case bdtString: return data::Variant(EngineNarrowToUtf8(AsString()));
    case bdtWideChar:
    case bdtWideString: return data::Variant(EngineWideToUtf8(AsWideString()));
    // All integer types widen to one, so the width is lost: a bdtByte of 5 passed back through
    // SetAsVariant becomes a 32-bit integer.
    case bdtShortInt:
    case bdtSmallInt:
    case bdtInteger:
    case bdtLargeInt:
    case bdtByte:
    case bdtWord:
    case bdtCardinal: return data::Variant(static_cast<long long>(AsLargeInt()));
    case bdtSingle:
    case bdtFloat:
    case bdtExtended:
    case bdtCurrency: return data::Variant(AsDouble());
    case bdtDate: return data::Variant(AsDate());
    case bdtTime: return data::Variant(AsTime());
    case bdtDateTime: return data::Variant::FromDateTime(AsDateTime());
    case bdtLogical: return data::Variant(AsBoolean());
    case bdtBlob: return data::Variant::FromBlob(data::TBytes(Data(), Data() + DataSize()));
    default:
      throw ELDBException::CreateFmt(EngineError::UnsupportedVariantTypeToGet, "Unsupported Variant Type %s",
                                     BaseTypeToName(DataType()));
  }
}

}  // namespace ldb
