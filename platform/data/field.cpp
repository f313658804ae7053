/*
 * Reads and writes one column of the current record by going through the dataset that owns the
 * field, so no value is kept here. The typed reads start from Value(), and the typed writes end in
 * SetValue, which hands the value over unconverted. Coerce is a separate step that turns a value
 * into the form of the field's type and stores nothing.
 */
#include "platform/data/field.h"

#include "platform/data/dataset.h"
#include "platform/data/errors.h"
#include "platform/text/ascii_case.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"

namespace data {
namespace {

// Types for which an empty text is a value of its own. Unknown and variant fields count as such
// because Coerce lets their values through in whatever form they have.
bool HoldsText(TFieldType type) {
  return IsStringFieldType(type) || IsMemoFieldType(type) || type == ftUnknown ||
         type == ftVariant;
}

}  // namespace

TField::TField(TDataSet& dataSet, std::string fieldName, TFieldType dataType, int size,
               TFieldKind kind)
    : dataSet_(dataSet), fieldName_(std::move(fieldName)), dataType_(dataType), size_(size),
      kind_(kind) {}

Variant TField::Value() const {
  Variant value = dataSet_.GetFieldValue(*this);
  // The limit works on reading: with size 3, 'abcd' reads as 'abc' while SetValue passes on the
  // whole text. A size of 0 means no limit, and memos are not cut.
  if (declared_ && size_ > 0 && IsStringFieldType(dataType_) &&
      value.Type() == TVarType::varString) {
    return text::Utf8Left(value.AsString(), static_cast<std::size_t>(size_));
  }
  return value;
}

void TField::SetValue(const Variant& value) { dataSet_.SetFieldValue(*this, value); }

Variant TField::Coerce(const Variant& value) const {
  if (value.IsNull()) return value;
  if (IsStringFieldType(dataType_) || IsMemoFieldType(dataType_)) return value.AsString();
  if (IsIntegerFieldType(dataType_)) return static_cast<long long>(value.AsInteger());
  if (IsFloatFieldType(dataType_)) return value.AsFloat();
  if (dataType_ == ftBoolean) return value.AsBoolean();
  // Date and time must be tested before the general date-time group, which contains them too. The
  // value 1.25 becomes 1 for ftDate and 0.25 for ftTime, but stays 1.25 for ftDateTime.
  if (dataType_ == ftDate) return Variant::FromDateTime(DateOf(value.AsDateTime()));
  if (dataType_ == ftTime) return Variant::FromDateTime(TimeOf(value.AsDateTime()));
  if (IsDateTimeFieldType(dataType_)) return Variant::FromDateTime(value.AsDateTime());
  if (IsBinaryFieldType(dataType_)) return Variant::FromBlob(value.AsBlob());
  return value;
}

std::string TField::AsString() const {
  Variant value = Value();
  if (value.IsNull()) return {};
  // The field's type picks the form, not the value's, so a date field shows no time even if its
  // value carries one.
  switch (dataType_) {
    case ftDate: return DateToText(value.AsDateTime());
    case ftTime: return TimeToText(value.AsDateTime());
    case ftDateTime:
    case ftTimeStamp: return DateTimeToText(value.AsDateTime());
    default: return value.AsString();
  }
}

void TField::SetAsString(const std::string& value) {
  // An empty text clears a field that does not hold text.
  if (value.empty() && !HoldsText(dataType_) && !IsBinaryFieldType(dataType_)) {
    Clear();
  } else {
    SetValue(value);
  }
}

double TField::AsFloat() const { return Value().AsFloat(); }
void TField::SetAsFloat(double value) { SetValue(value); }
std::int64_t TField::AsInteger() const { return Value().AsInteger(); }
// The cast gives Variant the same argument type whether the platform's int64_t is long or long
// long.
void TField::SetAsInteger(std::int64_t value) { SetValue(static_cast<long long>(value)); }
bool TField::AsBoolean() const { return Value().AsBoolean(); }
void TField::SetAsBoolean(bool value) { SetValue(value); }
TDateTime TField::AsDateTime() const { return Value().AsDateTime(); }
void TField::SetAsDateTime(TDateTime value) { SetValue(Variant::FromDateTime(value)); }
TBytes TField::AsBlob() const { return Value().AsBlob(); }
void TField::SetAsBlob(const TBytes& value) { SetValue(Variant::FromBlob(value)); }

std::string TField::DisplayText() const {
  const bool numeric = IsIntegerFieldType(dataType_) || IsFloatFieldType(dataType_);
  if (!numeric || displayFormat_.empty()) return AsString();
  Variant value = Value();
  // Null is tested before the conversion so that it shows as an empty text and not as a formatted
  // number.
  return value.IsNull() ? std::string() : text::FormatFloat(displayFormat_, value.AsFloat());
}

TField* TFields::FindField(const std::string& name) const {
  for (TField* field : items_) {
    if (text::SameText(field->FieldName(), name)) return field;
  }
  return nullptr;
}

TField* TFields::FieldByName(const std::string& name) const {
  TField* field = FindField(name);
  if (field == nullptr) throw EDatabaseError("Field '" + name + "' not found");
  return field;
}

}  // namespace data
