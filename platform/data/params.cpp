/*
 * Holds named parameters, each with a type, a value and a mark that it has been bound. The setters
 * go through Set, which changes the three together; SetValue respects a type already known, while
 * the typed setters replace it. The list owns its parameters, refuses a duplicate name on creation
 * and can take over values from another list by name.
 */
#include "platform/data/params.h"

#include <limits>

#include "platform/data/errors.h"
#include "platform/text/ascii_case.h"

namespace data {
namespace {

// The type follows the size of the number: 2147483647 gives ftInteger and 2147483648 gives
// ftLargeint.
TFieldType IntegerType(std::int64_t number) {
  const bool fits32 = number >= std::numeric_limits<std::int32_t>::min() &&
                      number <= std::numeric_limits<std::int32_t>::max();
  return fits32 ? ftInteger : ftLargeint;
}

TFieldType TypeOfValue(const Variant& value) {
  switch (value.Type()) {
    // Null says nothing about a type, so the parameter stays open for a later value to decide it.
    case TVarType::varNull: return ftUnknown;
    case TVarType::varBoolean: return ftBoolean;
    case TVarType::varInteger: return IntegerType(value.AsInteger());
    case TVarType::varFloat: return ftFloat;
    case TVarType::varString: return ftString;
    case TVarType::varDateTime: return ftDateTime;
    case TVarType::varBlob: return ftBlob;
  }
  return ftUnknown;
}

}  // namespace

void TParam::Set(TFieldType type, Variant value) {
  dataType_ = type;
  value_ = std::move(value);
  bound_ = true;
}

void TParam::SetValue(const Variant& value) {
  // The value is not converted to a known type: a text set on an ftInteger parameter stays a text
  // under that type.
  Set(dataType_ == ftUnknown ? TypeOfValue(value) : dataType_, value);
}

// Null counts as a bound value here, and the type is kept.
void TParam::Clear() { Set(dataType_, Variant()); }

void TParam::SetAsString(const std::string& value) { Set(ftString, value); }
void TParam::SetAsFloat(double value) { Set(ftFloat, value); }
void TParam::SetAsInteger(std::int64_t value) {
  Set(IntegerType(value), Variant(static_cast<long long>(value)));
}
void TParam::SetAsBoolean(bool value) { Set(ftBoolean, value); }
void TParam::SetAsDateTime(TDateTime value) { Set(ftDateTime, Variant::FromDateTime(value)); }
void TParam::SetAsDate(TDateTime value) { Set(ftDate, Variant::FromDateTime(DateOf(value))); }
void TParam::SetAsBlob(const TBytes& value) { Set(ftBlob, Variant::FromBlob(value)); }

void TParam::Assign(const TParam& other) {
  name_ = other.name_;
  dataType_ = other.dataType_;
  paramType_ = other.paramType_;
  value_ = other.value_;
  bound_ = other.bound_;
}

TParams::TParams(const TParams& other) { *this = other; }

TParams& TParams::operator=(const TParams& other) {
  // Without this test, clearing the list would also empty the source. The assignment makes new
  // parameters, so references to the old ones become invalid.
  if (this == &other) return *this;
  items_.clear();
  for (const auto& item : other.items_) items_.push_back(std::make_unique<TParam>(*item));
  return *this;
}

TParam& TParams::CreateParam(TFieldType dataType, const std::string& name,
                             TParamType paramType) {
  if (FindParam(name) != nullptr) {
    throw EDatabaseError("Duplicate parameter name '" + name + "'");
  }
  // Each parameter has its own allocation, so the returned reference survives later additions.
  items_.push_back(std::make_unique<TParam>(name, dataType, paramType));
  return *items_.back();
}

TParam* TParams::FindParam(const std::string& name) {
  for (auto& item : items_) {
    if (text::SameText(item->Name(), name)) return item.get();
  }
  return nullptr;
}

const TParam* TParams::FindParam(const std::string& name) const {
  // The cast is sound because the search changes nothing, and the result is const again for the
  // caller.
  return const_cast<TParams*>(this)->FindParam(name);
}

TParam& TParams::ParamByName(const std::string& name) {
  TParam* param = FindParam(name);
  if (param == nullptr) throw EDatabaseError("Parameter '" + name + "' not found");
  return *param;
}

const TParam& TParams::ParamByName(const std::string& name) const {
  return const_cast<TParams*>(this)->ParamByName(name);
}

void TParams::AssignValues(const TParams& source) {
  for (auto& item : items_) {
    if (const TParam* from = source.FindParam(item->Name())) {
      // Assign copies the name too, so this list's own spelling is saved and put back. Type and
      // bound mark come from the source; parameters without a match stay as they are, and none are
      // added.
      std::string name = item->Name();
      item->Assign(*from);
      item->SetName(std::move(name));
    }
  }
}

}  // namespace data
