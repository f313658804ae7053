#pragma once
// TField: one column of the current record of a dataset, read and written in
// the form the caller asks for (AsString, AsFloat, AsInteger, ...).
//
// A field stores values in the form of its type (text, integer, float,
// Boolean, date-time, bytes); writing converts into that form and raises
// EConvertError when it cannot. Reading converts as data::Variant does,
// except that date and time fields read as their date or time text.
//
// Fields belong to their dataset. Fields the program declares before opening
// (CreateField) stay across Close and Open; without them the dataset makes
// one field per definition when it opens and drops them when it closes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/field_type.h"
#include "platform/data/variant.h"

namespace data {

class TDataSet;

enum class TFieldKind { fkData, fkCalculated };

class TField {
 public:
  TField(TDataSet& dataSet, std::string fieldName, TFieldType dataType, int size,
         TFieldKind kind);
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  TDataSet& DataSet() const { return dataSet_; }
  const std::string& FieldName() const { return fieldName_; }
  TFieldType DataType() const { return dataType_; }
  int Size() const { return size_; }
  TFieldKind FieldKind() const { return kind_; }
  bool Calculated() const { return kind_ == TFieldKind::fkCalculated; }
  // Position in the dataset's field list (0-based).
  int Index() const { return index_; }
  // 1-based column of a data field bound to a definition; 0 for calculated fields.
  int FieldNo() const { return fieldNo_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // A field the program declared keeps its declared size as a limit: a longer
  // text reads as its first Size characters.
  bool Declared() const { return declared_; }

  // Value of the current record (null while the dataset has no record).
  Variant Value() const;
  void SetValue(const Variant& value);
  bool IsNull() const { return Value().IsNull(); }
  void Clear() { SetValue(Variant()); }

  std::string AsString() const;
  void SetAsString(const std::string& value);
  double AsFloat() const;
  void SetAsFloat(double value);
  std::int64_t AsInteger() const;
  void SetAsInteger(std::int64_t value);
  bool AsBoolean() const;
  void SetAsBoolean(bool value);
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime value);
  TBytes AsBlob() const;
  void SetAsBlob(const TBytes& value);

  // The mask a numeric field shows its value with ("###,###,##0.00"; see
  // text::FormatFloat). Empty: the value's plain text. Fields of other types
  // show their plain text whatever the mask.
  const std::string& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(std::string mask) { displayFormat_ = std::move(mask); }

  // The text a grid, a CSV file or a printed data text shows: a numeric value
  // through DisplayFormat, "" for null.
  std::string DisplayText() const;

  // The value converted into the form this field's type stores; raises
  // EConvertError when it does not convert.
  Variant Coerce(const Variant& value) const;

 private:
  friend class TDataSet;
  void Bind(int index, int fieldNo, int calcIndex) {
    index_ = index;
    fieldNo_ = fieldNo;
    calcIndex_ = calcIndex;
  }

  TDataSet& dataSet_;
  std::string fieldName_;
  TFieldType dataType_;
  int size_;
  TFieldKind kind_;
  int index_ = -1;
  int fieldNo_ = 0;
  int calcIndex_ = -1;
  bool readOnly_ = false;
  bool declared_ = false;
  std::string displayFormat_;
};

// The fields of a dataset in their order; Fields()[0] is the first column.
class TFields {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TField* operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }
  // By name without regard to case; nullptr when missing.
  TField* FindField(const std::string& name) const;
  // Raises EDatabaseError "Field 'name' not found" when missing.
  TField* FieldByName(const std::string& name) const;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  friend class TDataSet;
  std::vector<TField*> items_;
};

}  // namespace data
