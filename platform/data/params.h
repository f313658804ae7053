#pragma once
// Statement parameters: named, typed values (":name" in SQL text). Names are
// matched without regard to case. A parameter that was never set is null.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/field_type.h"
#include "platform/data/variant.h"

namespace data {

enum class TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class TParam {
 public:
  explicit TParam(std::string name, TFieldType dataType = ftUnknown,
                  TParamType paramType = TParamType::ptInput)
      : name_(std::move(name)), dataType_(dataType), paramType_(paramType) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  TFieldType DataType() const { return dataType_; }
  void SetDataType(TFieldType type) { dataType_ = type; }
  TParamType ParamType() const { return paramType_; }
  void SetParamType(TParamType type) { paramType_ = type; }
  // True once a value has been assigned (also a null one).
  bool Bound() const { return bound_; }
  void SetBound(bool bound) { bound_ = bound; }

  const Variant& Value() const { return value_; }
  // Takes the value as it is; a parameter of unknown type takes the value's type.
  void SetValue(const Variant& value);
  bool IsNull() const { return value_.IsNull(); }
  // Null, keeping the type.
  void Clear();

  // Each setter also sets the type: ftString, ftFloat, ftInteger (ftLargeint
  // beyond 32 bits), ftBoolean, ftDateTime, ftDate, ftBlob.
  std::string AsString() const { return value_.AsString(); }
  void SetAsString(const std::string& value);
  double AsFloat() const { return value_.AsFloat(); }
  void SetAsFloat(double value);
  std::int64_t AsInteger() const { return value_.AsInteger(); }
  void SetAsInteger(std::int64_t value);
  bool AsBoolean() const { return value_.AsBoolean(); }
  void SetAsBoolean(bool value);
  TDateTime AsDateTime() const { return value_.AsDateTime(); }
  void SetAsDateTime(TDateTime value);
  void SetAsDate(TDateTime value);
  TBytes AsBlob() const { return value_.AsBlob(); }
  void SetAsBlob(const TBytes& value);

  // Name, types, value and bound mark of another parameter.
  void Assign(const TParam& other);

 private:
  void Set(TFieldType type, Variant value);

  std::string name_;
  TFieldType dataType_;
  TParamType paramType_;
  Variant value_;
  bool bound_ = false;
};

class TParams {
 public:
  TParams() = default;
  TParams(const TParams& other);
  TParams& operator=(const TParams& other);
  TParams(TParams&&) = default;
  TParams& operator=(TParams&&) = default;

  // Appends a parameter; the same name may be added only once.
  TParam& CreateParam(TFieldType dataType, const std::string& name,
                      TParamType paramType = TParamType::ptInput);
  void Clear() { items_.clear(); }

  int Count() const { return static_cast<int>(items_.size()); }
  TParam& operator[](int index) { return *items_.at(static_cast<std::size_t>(index)); }
  const TParam& operator[](int index) const {
    return *items_.at(static_cast<std::size_t>(index));
  }

  TParam* FindParam(const std::string& name);
  const TParam* FindParam(const std::string& name) const;
  // Raises EDatabaseError "Parameter 'name' not found" when missing.
  TParam& ParamByName(const std::string& name);
  const TParam& ParamByName(const std::string& name) const;

  // Takes over the values of the parameters of the same name in `source`;
  // the others keep theirs.
  void AssignValues(const TParams& source);

 private:
  std::vector<std::unique_ptr<TParam>> items_;
};

}  // namespace data
